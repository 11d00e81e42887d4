#pragma once
// The opening cut scenes of a game: what a cut-scene player is played with
// (InGameCutSceneParameter), one queued request of the cut-scene job, and one entry of the
// runtime state's CutSceneDataArray (the kind's player; null for a kind without one);
// likewise the seagull players of the random job.

#include <functional>
#include <memory>

#include "framework/logic/actionstate/IActionStatePlayer.h"
#include "game/app/asset/AssetKinds.h"
#include "game/ingame/state/InGameSkillEffectParameter.h"

namespace nerolu {

struct InGameCutSceneParameter {
  std::shared_ptr<InGameSkillEffectParameterContainer> SkillEffectParameterContainer;
  std::shared_ptr<InGameItemUseEffectParameter> ItemUseEffectParameter;
};

struct InGameCutSceneRequest {
  InGameCutSceneKind Kind = InGameCutSceneKind::None;
  InGameCutSceneParameter Parameter;
  std::function<void()> OnComplete;
};

struct InGameCutSceneData {
  std::shared_ptr<kiv::IActionStatePlayer> CutScenePlayer;
};

/// One entry of the runtime state's RandomActionDataArray (by InGameRandomActionKind).
struct InGameRandomActionData {
  std::shared_ptr<kiv::IActionStatePlayer> RandomActionPlayer;
};

}  // namespace nerolu
