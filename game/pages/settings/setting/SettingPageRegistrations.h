#pragma once
// SettingPageRegistrations: registers the settings page's component types with
// plat::ComponentRegistry, its template's fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class SettingPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
