/*
 * Turns the strings read from scene data into the child objects and components that the
 * framework's services run on. All the work happens once, in Awake, and every object is made under
 * this component's own object, so it shares that object's lifetime. The UI layers and the page
 * changer are always made, while the four providers depend on their settings.
 */
#include "game/app/boot/ProjectFrameworkSetup.h"

#include "framework/page/change/PageChanger.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/input/TouchInputModule.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"

namespace nerolu {

void ProjectFrameworkSetup::Awake() {
  plat::GameObject& host = gameObject();
  auto layerObject = plat::GameObject::CreateUI("UILayer", &host);
  // The layers share one screen-overlay canvas: a later layer draws, and takes touches,
  // above an earlier one.
  auto canvas = layerObject->AddComponent<plat::Canvas>();
  // Sits on the canvas object so that the graphics drawn there can be hit by touches; without it
  // the event system would find nothing on these layers.
  layerObject->AddComponent<plat::GraphicRaycaster>();
  auto layer = layerObject->AddComponent<kiv::UILayer>();
  layer->SetRootCanvas(canvas);
  // Creation order becomes both the sibling order and the list order. With "Page" then "Loading",
  // the loading rectangle is the second child and covers the page. An empty list leaves a canvas
  // without layers.
  for (const auto& name : uiLayers) {
    auto rect = plat::GameObject::CreateUI(name, layerObject.get())->GetComponent<plat::RectTransform>();
    layer->uiLayerList().push_back({rect});
  }

  auto changer = plat::GameObject::Create("PageChanger", &host)->AddComponent<kiv::PageChanger>();
  // An empty string leaves the changer's own reference as it was, instead of replacing it with a
  // reference to an empty address.
  if (!pageSettings.empty()) changer->pageSettings = plat::AssetReference(pageSettings);
  if (!defaultScene.empty()) changer->defaultScene = plat::AssetReference(defaultScene);
  // The names, unlike the two references above, are copied even when empty and so overwrite what
  // the changer had.
  changer->firstPageName = firstPageName;
  changer->pageLayerName = pageLayerName;
  changer->pageBackLayerName = pageBackLayerName;
  changer->debugUILayerName = debugUILayerName;

  auto eventSystemObject = plat::GameObject::Create("EventSystem", &host);
  changer->defaultEventSystem = eventSystemObject->AddComponent<plat::EventSystem>();
  // Placed on the same object as the event system, which takes its input from the modules beside
  // it.
  eventSystemObject->AddComponent<plat::TouchInputModule>();

  // The settings string alone decides whether the provider exists; a layer name given without
  // settings has no effect. The three blocks below follow the same rule.
  if (!loadingSettings.empty()) {
    auto loading = plat::GameObject::Create("UILoadingProvider", &host)->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back(loadingSettings);
    loading->SetUILayerName(loadingLayerName);
  }
  if (!notificationSettings.empty()) {
    auto notifications =
        plat::GameObject::Create("UINotificationProvider", &host)->AddComponent<kiv::UINotificationProvider>();
    notifications->SettingsList().emplace_back(notificationSettings);
    notifications->SetUILayerName(notificationLayerName);
  }
  if (!dialogSettings.empty()) {
    auto dialogs = plat::GameObject::Create("UIDialogProvider", &host)->AddComponent<kiv::UIDialogProvider>();
    dialogs->DialogSettingsList().emplace_back(dialogSettings);
    dialogs->SetDialogUILayerName(dialogLayerName);
  }
  if (!cutSceneSettings.empty()) {
    auto cutScenes = plat::GameObject::Create("UICutSceneProvider", &host)->AddComponent<kiv::UICutSceneProvider>();
    // Appends to the provider's list, so entries already in it stay.
    cutScenes->CutSceneSettingsList().emplace_back(cutSceneSettings);
    cutScenes->SetCutSceneUILayerName(cutSceneLayerName);
  }
}

}  // namespace nerolu
