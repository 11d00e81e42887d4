#pragma once
// TitlePageRegistrations: registers the title page's component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase:
//   "UITitleLifeTimeScope" (the page view registers beside it)
// PagesComponentRegistry calls it.

namespace nerolu {

class TitlePageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
