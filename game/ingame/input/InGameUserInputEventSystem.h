#pragma once
// InGameUserInputEventSystem ("Event" group): the player's input during a fishing game.
// Its machine (WaitStart, CheckAllSkillEffectInput, CheckGamePlayInput) says what counts:
// the skip button while the opening effects play, the deck and the back button once the
// game is on. Input is switched on at StartGame, off while any in-game cut scene plays,
// and off for good at TimeUp.
//
// A plain tap on a biting cell publishes TapHitZavoDeck, on a cell with a second bite
// TapMultiHitZavoDeck, and on a quiet cell asks the tackle system for the miss-tap
// penalty; a long tap on a quiet cell opens its panel. The back button shows the
// back-home confirmation, whose confirm publishes TimeUp (also while input is off).
//
// The handlers are bound to the deck view model, the footer view model and the
// confirmation view model at set-up; page parts are reached through InGameFishingPage.
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/deck/input/FishingDeckCellTaps.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/fishing/InGameFishingPage.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace kiv {
class TouchGestureDispatcher;
struct TouchParameter;
}  // namespace kiv
namespace plat {
class Camera;
}

namespace nerolu {

class FishingDeck;
class FishingDeckViewModel;
class InGamePlayCutSceneActionJobSystem;
class InGameTackleStateControlSystem;
class UIInGameConfirmationDisplayViewModel;
class UIPageFooterViewModel;

class InGameUserInputEventSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameUserInputStateSettings.asset";
  static constexpr std::int64_t WaitStart = kiv::Kiv::H("WaitStart");
  static constexpr std::int64_t CheckAllSkillEffectInput = kiv::Kiv::H("CheckAllSkillEffectInput");
  static constexpr std::int64_t CheckGamePlayInput = kiv::Kiv::H("CheckGamePlayInput");
  static constexpr std::int64_t InitState = WaitStart;
};

class InGameUserInputEventSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameUserInputEventSystem>;
  using StateConst = InGameUserInputEventSystemStateConst;

  struct Services {
    std::shared_ptr<InGameRuntimeState> runtimeState;
    std::shared_ptr<InGameTackleStateControlSystem> tackleStateControlSystem;
    std::shared_ptr<InGamePlayCutSceneActionJobSystem> cutSceneActionJobSystem;
    std::shared_ptr<FishingDeckViewModel> fishingDeckViewModel;
    /// The on-screen deck (its touches follow the input switch); null: none.
    std::function<std::shared_ptr<FishingDeck>()> fishingDeck;
    std::shared_ptr<UIPageFooterViewModel> pageFooterViewModel;
    std::shared_ptr<UIInGameConfirmationDisplayViewModel> confirmationDisplayViewModel;
    /// Asks the server for a cell's panel data (the view model's GetDeckDetailApi).
    std::function<void(DeckPosition)> requestDeckDetail;
    InGameFishingPage page;
    /// The player's taps (null: the one KivInput reaches).
    std::shared_ptr<kiv::TouchGestureDispatcher> touchGestureDispatcher;
    /// The camera the deck is seen through (empty: the main camera).
    std::function<std::shared_ptr<plat::Camera>()> camera;
  };

  explicit InGameUserInputEventSystem(Services services);
  ~InGameUserInputEventSystem() override;

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void TerminateSystem() override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void OnStartGameEvent(const kiv::EventParameter& ep) override;
  void OnStartPlayCutScene(const kiv::EventParameter& ep) override;
  void OnEndPlayCutScene(const kiv::EventParameter& ep) override;
  void OnTimeUpEvent(const kiv::EventParameter& ep) override;
  void OnPreAllSkillEffectEvent(const kiv::EventParameter& ep) override;
  void OnPostAllSkillEffectEvent(const kiv::EventParameter& ep) override;

  // The input handlers (bound at set-up; public for the page and the tests).
  void OnAllEffectSkip();
  void OnSelectDeckCell(DeckPosition position, bool isLongTap);
  void OnUnSelectDeckCell(bool isOtherCellSelect, DeckPosition position);
  void OnBackButtonClick();
  void OnBackHomeContinueClick();
  void OnBackHomeConfirmClick();
  /// A finished tap on the screen: pressed and released on the deck cell it lands on,
  /// while input is on. A finger held within the tap distance past the deck's long-tap
  /// time is a long touch of the cell under it, once, and its tap is dropped.
  void OnTouchGesture(const kiv::TouchParameter& touchParameter);

  void SetEnableInput(bool isEnable);
  [[nodiscard]] bool IsEnableInput() const noexcept { return isEnableInput_; }
  [[nodiscard]] bool CheckState(std::int64_t stateId) const;
  void ChangeState(std::int64_t stateId);

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameUserInputEventSystem>& table);

 private:
  plat::Task<> State_WaitStart(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_CheckAllSkillEffectInput(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_CheckGamePlayInput(Machine& machine, std::any parameter, plat::CancellationToken token);
  [[nodiscard]] bool AcceptsGamePlayInput() const;
  void StopState();
  void DisposeState();

  Services services_;
  std::shared_ptr<Machine> machine_;
  bool isEnableInput_ = false;
  kiv::Handle touchHandle_;
  bool isTouchSubscribed_ = false;
  /// The first finger's taps and long touches on the deck's cells.
  FishingDeckCellTaps deckCellTaps_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
