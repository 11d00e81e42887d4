#pragma once
// BootPageRegistrations: registers the boot pages' component types with
// plat::ComponentRegistry, their templates' fields read by kiv::UIBase:
//   "UIAppBoot", "UIAppBootLifeTimeScope", "UIAssetDownload", "UIAssetDownloadLifeTimeScope",
//   "UIGameBoot", "UIGameBootLifeTimeScope", "UIPlaceholderPage"
// PagesComponentRegistry calls it.

namespace nerolu {

class BootPageRegistrations {
 public:
  static void RegisterComponents();
};

}  // namespace nerolu
