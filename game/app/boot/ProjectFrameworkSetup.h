#pragma once
// ProjectFrameworkSetup: the game's settings of two framework services, set on the
// framework's scene object before the framework's scope builds (put it ahead of the
// scope among the object's components). When it wakes it makes the child objects the
// scope finds its services on: "UILayer" with one UI rectangle per layer name, on the
// UI's screen-overlay canvas with its raycaster, "PageChanger" with the page graph, the
// first page and the layer names, "EventSystem" (the page changer's default event
// system, playing the device's touches through the UI), and, when
// loading settings are given, "UILoadingProvider" with those settings and its layer (and
// "UINotificationProvider" likewise for the notification banners, "UIDialogProvider" for
// the dialogs, "UICutSceneProvider" for the cut scenes).
//
// In scene data: {"$type": "ProjectFrameworkSetup", "uiLayers": ["Page", ...],
//   "pageChanger": {"pageSettings": ref, "firstPageName": "AppBoot", "defaultScene": ref,
//                   "pageLayerName": "Page", "pageBackLayerName": "PageBack",
//                   "debugUILayerName": "Debug"},
//   "loading": {"settings": ref, "layerName": "Loading"},
//   "notification": {"settings": ref, "layerName": "Notification"},
//   "dialog": {"settings": ref, "layerName": "Dialog"},
//   "cutScene": {"settings": ref, "layerName": "CutScene"}}

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace nerolu {

class ProjectFrameworkSetup final : public plat::Cloneable<ProjectFrameworkSetup, plat::Behaviour> {
 public:
  ProjectFrameworkSetup() = default;
  ProjectFrameworkSetup(const ProjectFrameworkSetup& other) = default;

  std::vector<std::string> uiLayers;
  std::string pageSettings;
  std::string defaultScene;
  std::string firstPageName;
  std::string pageLayerName;
  std::string pageBackLayerName;
  std::string debugUILayerName;
  /// The loading overlays' settings asset; none when empty.
  std::string loadingSettings;
  std::string loadingLayerName;
  /// The notification banners' settings asset; none when empty.
  std::string notificationSettings;
  std::string notificationLayerName;
  /// The dialogs' settings asset (a UIDialogSettings list); none when empty.
  std::string dialogSettings;
  std::string dialogLayerName;
  /// The cut scenes' settings asset (a UICutSceneSettings list); none when empty.
  std::string cutSceneSettings;
  std::string cutSceneLayerName;

 protected:
  void Awake() override;
};

}  // namespace nerolu
