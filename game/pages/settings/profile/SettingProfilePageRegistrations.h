#pragma once
// SettingProfilePageRegistrations: registers the profile page's component types with
// plat::ComponentRegistry (their templates' fields read by kiv::UIBase), and installs the
// web pages' "UserGroups" destination's parameter: the profile page opening its community
// join dialog on start. PagesComponentRegistry calls it.

namespace nerolu {

class SettingProfilePageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
