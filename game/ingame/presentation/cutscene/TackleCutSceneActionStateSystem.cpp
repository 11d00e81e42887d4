/*
 * Takes each slot through Start, Playing and End. InitializeData resets the slot and can send it
 * straight to End; UpdateData fills the view model, starts the opening call and then polls
 * IsSkipEnd; DisposeData starts the closing call if EndsCutScene is set. The view model belongs to
 * the system, not to a slot, so a later request's fill overwrites an earlier one's. The opening
 * and closing calls run as tasks in calls_, and no update waits for them.
 */
#include "game/ingame/presentation/cutscene/TackleCutSceneActionStateSystem.h"

#include <utility>

#include "framework/logic/actionstate/ActionStateConst.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSettingsTypes.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {
namespace {

// The registration runs as this constant's initializer, during static initialization; the value
// itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kTackleCutSceneSettingsRegistered =
    RegisterInGameActionSettingsType<TackleCutSceneActionSettings>();

using Mode = UIInGameGetCutSceneDisplayMode;

/// "<kind>: <what>" (appended in place: gcc 12 at -O3 misreads the bounds of a
/// temporary's concatenation here).
std::string CutSceneMessage(const char* what) {
  std::string message(TackleCutSceneActionStateSystem::Const::ActionName);
  message.append(": ").append(what);
  return message;
}

/// The request's catch parameter, or null (logged) when its player carries none.
const InGameCatchZavoParameter* CatchParameterOf(const InGameTackleActionPlayer& player) {
  const InGameCatchZavoParameter* parameter = player.Parameter.CatchZavoParameter.get();
  if (parameter == nullptr) {
    kiv::KivLog::ErrorLog([] { return CutSceneMessage("the player carries no catch parameter"); });
  }
  return parameter;
}

/// Fills `model` from `catchZavo` for a scene of `cutSceneType`.
void FillCutSceneViewModel(UIInGameGetCutSceneViewModel& model, const InGameCatchZavoParameter& catchZavo,
                           Mode cutSceneType) {
  // The groups write different fields and the model is reused between scenes, so a field outside
  // the chosen group keeps its earlier value: a FightMode fill does not touch ZavoName.
  switch (cutSceneType) {
    case Mode::FightMode:
    case Mode::TackleBreakingMode:
    case Mode::FishingMode:
    case Mode::WhaleFishingMode:
    case Mode::LineBreakingMode:
      model.DisplayMode = cutSceneType;
      model.WhaleType = catchZavo.WhaleType;
      model.IsWhale = catchZavo.IsWhale;
      model.WhaleHitCount = catchZavo.WhaleHitCount;
      break;
    case Mode::GetZavoMode:
    case Mode::GetWhaleMode:
    case Mode::GetSquidMode:
      model.ZavoName = catchZavo.ZavoName;
      // The mode shown comes from the catch here, not from the setup as in the group above: a
      // setup of GetZavoMode with a catch marked GetWhaleMode shows GetWhaleMode.
      model.DisplayMode = catchZavo.DisplayMode;
      model.IsNew = catchZavo.IsNew;
      model.RarityStar = catchZavo.RarityStar;
      model.UrlZavoImageViewModel = std::make_shared<UIUrlImageViewModel>(catchZavo.ZavoImageURL);
      model.YieldParameters = catchZavo.YieldParameters;
      model.ZavoType = catchZavo.ZavoType;
      model.ZavoWeight = catchZavo.ZavoWeight;
      model.AllRank = catchZavo.AllRank;
      model.ZavoRank = catchZavo.ZavoRank;
      model.TokenValue = catchZavo.TokenValue;
      model.CommissionPercent = catchZavo.CommissionPercent;
      break;
    case Mode::LineBreakMode:
    case Mode::TackleBrokeMode:
    case Mode::TackleBreakNoTapMode:
      model.ZavoName = catchZavo.ZavoName;
      model.DisplayMode = catchZavo.DisplayMode;
      model.IsWhale = catchZavo.IsWhale;
      model.UrlZavoImageViewModel = std::make_shared<UIUrlImageViewModel>(catchZavo.ZavoImageURL);
      model.ZavoWeight = catchZavo.ZavoWeight;
      model.TokenValue = catchZavo.TokenValue;
      model.TokenIncreaseAmount = catchZavo.TokenIncreaseAmount;
      break;
    // A type without a case still gets the tackle fields below, while DisplayMode stays as it was.
    default:
      break;
  }
  model.UrlTackleImageViewModel = std::make_shared<UIUrlImageViewModel>(catchZavo.TackleImageUrl);
  model.TackleHp = catchZavo.TackleHp;
  model.TacklePreHp = catchZavo.TacklePreHp;
  model.TackleRarityStar = catchZavo.TackleRarityStar;
  // Clears the flag left by the previous scene; if it stayed true, the next update in Playing
  // would move the player on at once.
  model.IsSkipEnd = false;
}

}  // namespace

TackleCutSceneSetupData::TackleCutSceneSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("cutSceneType", cutSceneType);
  reader.Read("isStay", isStay);
}

// Both calls are public function members and can be replaced after construction; StartCall treats
// an empty one as nothing to do.
TackleCutSceneActionStateSystem::TackleCutSceneActionStateSystem()
    : PlayCutScene([](bool isStay, plat::CancellationToken token) {
        return UIUtil::PlayInGameGetCutSceneAsync(isStay, std::move(token));
      }),
      EndCutScene([](bool isStay, plat::CancellationToken token) {
        return UIUtil::EndInGameGetCutSceneAsync(isStay, std::move(token));
      }) {}

TackleCutSceneActionStateSystem::~TackleCutSceneActionStateSystem() { calls_.Dispose(); }

std::shared_ptr<kiv::ActionStateSystemBase> TackleCutSceneActionStateSystem::Create() {
  return std::make_shared<TackleCutSceneActionStateSystem>();
}

std::shared_ptr<TackleCutSceneSetupData> TackleCutSceneActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleCutSceneActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _inGameGetCutSceneViewModel = TryResolveKindService<UIInGameGetCutSceneViewModel>(resolver, Const::ActionName);
  _inGameRuntimeState = TryResolveKindService<InGameRuntimeState>(resolver, Const::ActionName);
}

void TackleCutSceneActionStateSystem::StartCall(const CutSceneCall& call, bool isStay, plat::CancellationToken token) {
  if (!call) return;
  // The task holds its own copy of the call, so it does not depend on the member that was passed
  // by reference.
  calls_.Start(
      [call](plat::CancellationToken /*scope*/, bool stay, plat::CancellationToken request) -> plat::Task<> {
        plat::Task<> run = call(stay, std::move(request));
        co_await run;
      },
      isStay, std::move(token));
}

void TackleCutSceneActionStateSystem::InitializeData(Slot& slot) {
  slot.UpdateState = TackleCutSceneUpdateState::Start;
  slot.EndsCutScene = false;
  // Stands in when the slot has no setup, giving GetZavoMode and no stay; it is declared first
  // because the reference below may bind to it.
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  if (setup.cutSceneType != Mode::WhaleFishingMode) return;
  const auto player = std::dynamic_pointer_cast<InGameTackleActionPlayer>(slot.Player.lock());
  const InGameCatchZavoParameter* catchZavo = player ? player->Parameter.CatchZavoParameter.get() : nullptr;
  // The catch's DisplayMode decides, not IsWhale: a whale-fishing setup plays for GetWhaleMode and
  // is skipped for GetZavoMode. A missing catch stays in Start, so that UpdateData can log it and
  // complete the slot.
  if (catchZavo == nullptr || catchZavo->DisplayMode == Mode::GetWhaleMode) return;
  // No whale was caught: the whale-fishing scene is skipped and the player moves on.
  slot.UpdateState = TackleCutSceneUpdateState::End;
  // State and flag are set before ChangeState, which can end this request while it runs;
  // DisposeData must already see the flag to start the closing call.
  slot.EndsCutScene = true;
  player->ChangeState(kiv::ActionStateConst::SystemStateKeyWordNextStateId, false);
}

void TackleCutSceneActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  switch (slot.UpdateState) {
    // Reached when InitializeData skipped the scene and the slot is still held; nothing is left to
    // do but complete it.
    case TackleCutSceneUpdateState::End:
      CompleteData(slot);
      return;
    case TackleCutSceneUpdateState::Playing: {
      if (!_inGameGetCutSceneViewModel || !_inGameGetCutSceneViewModel->IsSkipEnd) return;
      slot.UpdateState = TackleCutSceneUpdateState::End;
      const auto player = std::dynamic_pointer_cast<InGameTackleActionPlayer>(slot.Player.lock());
      // Read before the player moves on, because the slot may be ended during that call and taken
      // by another request; the saved serial still names the request meant here.
      const std::uint64_t serial = slot.Serial;
      // Moving on cancels the state's requests, this one included; should the player not
      // hold it any more, the request ends here all the same.
      if (player) player->SkipCurrentState(kiv::ActionStateConst::SystemStateKeyWordNextStateId, false);
      CompleteData(slot, serial);
      return;
    }
    case TackleCutSceneUpdateState::Start:
    default:
      break;
  }
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  const InGameCatchZavoParameter* catchZavo = player ? CatchParameterOf(*player) : nullptr;
  // Logged only when the catch was found, so a request that fails earlier does not add a second
  // message here.
  if (catchZavo != nullptr && !_inGameGetCutSceneViewModel) {
    kiv::KivLog::ErrorLog([] { return CutSceneMessage("no cut-scene view model was filled in"); });
  }
  // EndsCutScene is still false at this exit, so DisposeData starts no closing call for a scene
  // that was never opened.
  if (catchZavo == nullptr || !_inGameGetCutSceneViewModel) {
    CompleteData(slot);
    return;
  }
  const SetupData defaults;
  const SetupData& setup = slot.ActionSetup ? *slot.ActionSetup : defaults;
  FillCutSceneViewModel(*_inGameGetCutSceneViewModel, *catchZavo, setup.cutSceneType);
  // Set before the opening call starts, so that an end arriving at any point from here on also
  // closes the scene.
  slot.EndsCutScene = true;
  slot.UpdateState = TackleCutSceneUpdateState::Playing;
  StartCall(PlayCutScene, setup.isStay, slot.CancelToken);
}

void TackleCutSceneActionStateSystem::DisposeData(Slot& slot) {
  if (!slot.EndsCutScene) return;
  // Cleared before the closing call, so a second DisposeData on the same request does not close
  // the scene twice.
  slot.EndsCutScene = false;
  const bool isStay = slot.ActionSetup && slot.ActionSetup->isStay;
  // Uses a fresh token instead of slot.CancelToken: the end may itself come from a cancel, and the
  // closing call has to run all the same.
  StartCall(EndCutScene, isStay, plat::CancellationToken());
}

}  // namespace nerolu
