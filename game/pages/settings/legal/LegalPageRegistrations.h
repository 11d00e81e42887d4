#pragma once
// LegalPageRegistrations: registers the legal page's component types with
// plat::ComponentRegistry. PagesComponentRegistry calls it.

namespace nerolu {

class LegalPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
