#pragma once
// How a game cut scene's view is named for templates: under its class name, its fields
// read by the timeline cut scene's and the game base's readers and then by its own, its
// handler table kept for the binding by name (UIGameCutScene.h). For the cut scenes'
// sources only (it brings the JSON header).
//
//   void UIItemCraftCutScene::RegisterComponent() {
//     RegisterGameCutSceneComponent<UIItemCraftCutScene>(
//         "UIItemCraftCutScene", {{"OnClickCloseBtn", &UIItemCraftCutScene::OnClickCloseBtn}},
//         [](UIItemCraftCutScene& c, const nlohmann::json& j) { GameCutSceneLink(j, "urlImage", c.urlImage); });
//   }

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/engine/Material.h"

namespace nerolu {

/// Sets `link`'s path from the string member `key` of `j`, when it has one.
template <class T>
void GameCutSceneLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// A material from the object member `key` of `j` (as in ".mat" files), or null.
inline std::shared_ptr<plat::Material> GameCutSceneMaterial(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return nullptr;
  auto material = std::make_shared<plat::Material>();
  from_json(*it, *material);
  return material;
}

/// Registers the cut-scene view T under `name`, its template fields read as the timeline
/// cut scene's and the game base's ("titleText", "outlineMaterial") and then by
/// `readFields` when given, with the handlers its buttons and signals may name.
template <class T>
void RegisterGameCutSceneComponent(const char* name, std::vector<typename T::Handler> handlers = {},
                                   std::function<void(T&, const nlohmann::json&)> readFields = nullptr) {
  T::HandlerTable() = std::move(handlers);
  plat::ComponentRegistry::Register<T>(name, [readFields = std::move(readFields)](T& c, const nlohmann::json& j) {
    if constexpr (std::is_base_of_v<kiv::UITimeLineCutScene, T>) kiv::UITimeLineCutScene::ReadTemplateFields(c, j);
    GameCutSceneLink(j, "titleText", c.titleText);
    if (auto material = GameCutSceneMaterial(j, "outlineMaterial")) c.outlineMaterial = std::move(material);
    if (readFields) readFields(c, j);
  });
}

}  // namespace nerolu
