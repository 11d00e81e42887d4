/*
 * Carries out one seagull state per request, taken from its setup text. InitializeData looks up
 * the group object once and keeps it in the slot; UpdateData then either asks it for one clip and
 * completes in that same update, or counts a flight down over many updates. The flight clock lives
 * in the slot, while extra time comes in through a variable of the player.
 */
#include "game/ingame/presentation/seagull/SeagullActionStateSystem.h"

#include "framework/core/object/RectTransformExtension.h"
#include "framework/core/variable/VariableContainer.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGameActionSettingsTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace nerolu {
namespace {

// The initialiser runs for its registering effect during static initialisation; nothing reads the
// value, hence maybe_unused.
[[maybe_unused]] const bool kSeagullSettingsRegistered = RegisterInGameActionSettingsType<SeagullActionSettings>();

/// The SeagullObject of the first scene object named "SeagullGroup" in the loaded scenes.
std::shared_ptr<SeagullObject> FindSeagullGroup() {
  plat::Engine* engine = plat::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  plat::SceneManager& scenes = engine->scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    for (const auto& root : scenes.GetSceneAt(i).GetRootGameObjects()) {
      if (!root) continue;
      // A root that bears the name itself is taken directly; otherwise its hierarchy is searched.
      plat::Transform* found = root->name() == SeagullActionStateSystem::SeagullGroupName
                                   ? &root->transform()
                                   : kiv::RectTransformExtension::FindRecursive(root->transform(),
                                                                               SeagullActionStateSystem::SeagullGroupName);
      // The first match settles the result: if it has no SeagullObject, later roots are not tried
      // and the null makes UpdateData complete the request.
      if (found != nullptr) return found->gameObject().GetComponent<SeagullObject>();
    }
  }
  return nullptr;
}

}  // namespace

SeagullSetupData::SeagullSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("seagullState", seagullState);
}

std::shared_ptr<kiv::ActionStateSystemBase> SeagullActionStateSystem::Create() {
  return std::make_shared<SeagullActionStateSystem>();
}

std::shared_ptr<SeagullSetupData> SeagullActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void SeagullActionStateSystem::InitializeData(Slot& slot) {
  slot.SeagullObject = FindSeagullGroup();
  slot.FlyTime = 0.0f;
  slot.PreSeagullState = InGameSeagullStateType::None;
  // The clock is set here because UpdateData runs repeatedly and would restart the count.
  if (slot.ActionSetup && slot.ActionSetup->seagullState == InGameSeagullStateType::Fly) slot.FlyTime = FlyTimeSec;
}

void SeagullActionStateSystem::UpdateData(float deltaTime, Slot& slot, plat::CancellationToken /*token*/) {
  if (!slot.SeagullObject || slot.Player.expired()) {
    CompleteData(slot);
    return;
  }
  const InGameSeagullStateType state = slot.ActionSetup ? slot.ActionSetup->seagullState : InGameSeagullStateType::None;
  slot.PreSeagullState = state;
  switch (state) {
    case InGameSeagullStateType::Entry:
      slot.SeagullObject->PlayEntryAnim();
      break;
    case InGameSeagullStateType::Fly: {
      if (const auto variables = PlayerVariables(slot)) {
        const float additional = variables->Get(AdditionalTimeVariable, 0.0f);
        if (additional > 0.0f) {
          // Reset as it is taken, since a value left in place would be added again on every
          // update.
          variables->Set(AdditionalTimeVariable, 0.0f);
          slot.FlyTime += additional;
        }
      }
      // Extra time is added before the step is taken off, so it still counts on the last update:
      // 0.01 s left, 3 s added and a step of 0.02 s leave 2.99 s.
      slot.FlyTime -= deltaTime;
      if (slot.FlyTime > 0.0f) return;
      break;
    }
    case InGameSeagullStateType::Exit:
      slot.SeagullObject->PlayExitAnim();
      break;
    case InGameSeagullStateType::Cross:
      slot.SeagullObject->PlayCrossAnim();
      break;
    case InGameSeagullStateType::CrossDefault:
      slot.SeagullObject->PlayCrossDefaultAnim();
      break;
    case InGameSeagullStateType::None:
    default:
      break;
  }
  CompleteData(slot);
}

}  // namespace nerolu
