#pragma once
// ResultHistoryPageRegistrations: registers the result history page's component types with
// plat::ComponentRegistry, its template's fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class ResultHistoryPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
