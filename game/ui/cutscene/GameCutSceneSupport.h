#pragma once
// GameCutSceneSupport: what the game's cut scenes do alike that does not depend on the
// view's type: the two sorting layers they draw on, the move of a part's render group to
// one of them, and the title's outline material for the Chinese locales.

#include <memory>

namespace plat {
class GameObject;
class Material;
class Text;
}  // namespace plat

namespace nerolu {

class GameCutSceneSupport {
 public:
  /// The sorting layers the cut scenes draw on.
  static constexpr const char* CutSceneLayer = "CutScene";
  static constexpr const char* CutSceneFrontLayer = "CutSceneFront";
  /// Moves the render group of `part` (its canvas, made when it has none) to the sorting
  /// layer `layerName`, sorting on its own; nothing for null.
  static void MoveToSortingLayer(plat::GameObject* part, const char* layerName);
  /// Whether the selected locale takes the alternative outline material ("zh-CN", "zh-Hant").
  [[nodiscard]] static bool IsOutlineLocale();
  /// Sets `label`'s shared font material to `material` when IsOutlineLocale and both are set.
  static void ApplyTitleFontTweak(plat::Text* label, const std::shared_ptr<plat::Material>& material);
  /// The two sorting layers, added to the project's when missing.
  static void EnsureSortingLayers();
};

}  // namespace nerolu
