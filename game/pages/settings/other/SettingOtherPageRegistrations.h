#pragma once
// SettingOtherPageRegistrations: registers the other-settings page's component types with
// plat::ComponentRegistry, its template's fields read by kiv::UIBase.
// PagesComponentRegistry calls it.

namespace nerolu {

class SettingOtherPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
