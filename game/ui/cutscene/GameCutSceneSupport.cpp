/*
 * Puts cut-scene parts on sorting layers and switches a title's font material by locale.
 * MoveToSortingLayer refers to a layer only by its name, so EnsureSortingLayers has to run before
 * parts are moved.
 */
#include "game/ui/cutscene/GameCutSceneSupport.h"

#include <string>

#include "framework/presentation/localize/KivLocalize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

void GameCutSceneSupport::MoveToSortingLayer(plat::GameObject* part, const char* layerName) {
  if (!part) return;
  auto canvas = part->GetComponent<plat::Canvas>();
  if (!canvas) canvas = part->AddComponent<plat::Canvas>();
  // Without the override a nested canvas sorts with its parent, whatever layer it names.
  canvas->set_overrideSorting(true);
  canvas->set_sortingLayerName(layerName);
}

bool GameCutSceneSupport::IsOutlineLocale() {
  const std::string code = kiv::KivLocalize::GetSelectLocaleCode();
  // Exact match: a bare "zh" gives false.
  return code == "zh-CN" || code == "zh-Hant";
}

void GameCutSceneSupport::ApplyTitleFontTweak(plat::Text* label, const std::shared_ptr<plat::Material>& material) {
  if (!label || !material || !IsOutlineLocale()) return;
  label->set_fontSharedMaterial(material);
}

void GameCutSceneSupport::EnsureSortingLayers() {
  for (const char* name : {CutSceneLayer, CutSceneFrontLayer}) {
    // Id 0 counts as missing, so a known name is not added twice.
    if (plat::SortingLayer::NameToID(name) == 0) (void)plat::SortingLayer::Add(name);
  }
}

}  // namespace nerolu
