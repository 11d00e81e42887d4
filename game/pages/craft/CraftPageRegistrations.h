#pragma once
// CraftPageRegistrations: registers the craft page's component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class CraftPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
