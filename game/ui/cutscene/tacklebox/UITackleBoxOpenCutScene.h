#pragma once
// UITackleBoxOpenCutScene, key "TackleBoxOpen": the tackle that came out of an opened box.
// Its initialisation starts the great-success timeline on the cut scene's own director
// when the tackle came out rarer than its box, else the normal one, and shows the tackle's
// rarity, parts (as many as both the list and the part views allow), picture and points
// and the box's body picture for its rarity (a rarity without one leaves the picture).
// Close ends the play and runs the close delegate.
//
// Template fields, besides the game cut scene's (the title's alternative material is
// "whiteOutlineMaterial"): "raritySymbol", "urlTackleImage", "lurePointValue",
// "reelPointValue", "linePointValue", "rodPointValue", "tackleBoxBodyImage" (paths),
// "tacklePartsArray" (array of paths), "tackleBoxBodySprites" (sprite names, one per
// rarity), "normalSuccessTimeline", "highlySuccessTimeline" (timelines). The timeline play
// drives the director.

#include <memory>
#include <string>
#include <vector>

#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITackleBoxOpenCutScene : public UIGameCutScene<UITackleBoxOpenCutScene, UITackleBoxOpenCutSceneViewModel> {
 public:
  UITackleBoxOpenCutScene() = default;
  UITackleBoxOpenCutScene(const UITackleBoxOpenCutScene& other);
  /// Names the view for templates under its class name, with its handler.
  static void RegisterComponent();

  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIUrlImage> urlTackleImage;
  std::vector<kiv::ComponentLink<UITackleParts>> tacklePartsArray;
  kiv::ComponentLink<UIPointValue> lurePointValue;
  kiv::ComponentLink<UIPointValue> reelPointValue;
  kiv::ComponentLink<UIPointValue> linePointValue;
  kiv::ComponentLink<UIPointValue> rodPointValue;
  std::vector<std::string> tackleBoxBodySprites;
  kiv::ComponentLink<plat::Image> tackleBoxBodyImage;
  std::shared_ptr<plat::TimelineAsset> normalSuccessTimeline;
  std::shared_ptr<plat::TimelineAsset> highlySuccessTimeline;

  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Ends the play, then runs the close delegate.
  void OnClickCloseBtn();

 protected:
  void OnCreated() override;
};

}  // namespace nerolu
