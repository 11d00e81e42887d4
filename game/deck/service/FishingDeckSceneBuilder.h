#pragma once
// FishingDeckSceneBuilder: the deck's scene content made in code: the service object with
// the deck view, its three offset transforms, 16 cells (each under its own parent, with
// its land, tackle, item, icon, bubble, add-cell, loading, spray, gauge and hit-rate
// parts), the Blue and Tile backgrounds and the clip player holding the open, close and
// move clips at the lengths given.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class GameObject;
}

namespace nerolu {

class FishingDeckService;

struct FishingDeckSceneClips {
  /// Clip name and length in seconds; a clip left out counts as finished when played.
  std::vector<std::pair<std::string, float>> clips{{"BlueEntry", 0.5f}, {"BlueExist", 0.5f}, {"TileEntry", 0.5f},
                                                   {"TileExist", 0.5f}, {"Exist", 0.5f},      {"DeckMoveUp", 0.25f},
                                                   {"DeckMoveDown", 0.25f}};
};

class FishingDeckSceneBuilder {
 public:
  /// Makes the tree under a new root object "FishingDeckService" (under `parent` when
  /// given) and returns the service component; the cells' default positions are saved.
  static std::shared_ptr<FishingDeckService> Build(plat::GameObject* parent = nullptr,
                                                   const FishingDeckSceneClips& clips = {});
};

}  // namespace nerolu
