#pragma once
// InGameStateControlSystem: walks one fishing game through its phases (a control system):
// WaitStart → InitGame → StartStateSelect → AllSkillDisplay → StartGame → PlayGame →
// FinishGame, on a function state machine whose transitions come from the settings'
// inGameStateSettings asset. The open, start and finish commands end with PreInitGame,
// PostPreStartGame and FinishGame, and the machine answers each with a phase change; the
// three named events ("next", "play_game", "next") come from the asset. Every transition
// runs inside the call that asks for it. FinishGame ends the loop (IsGameLoopEnd, result
// kind GameResult) and finishes the system.
//
// A state that fails (its step throws, or the asset lacks an event a state fires) stops
// there and hands the failure to the failure handler, which the loop controller sets to
// end the game cleanly; without a handler the failure goes on to the unobserved-failure
// hook. A cancelled page ends a state quietly. Without the asset no machine is made and
// every phase change is ignored. Main thread only.

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/app/asset/AssetKinds.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"

namespace kiv {
class CameraProvider;
class IAnimatablePageObject;
}  // namespace kiv

namespace nerolu {

class AnimalService;
struct ProjectSettings;
class UIInGame;
class UIInGameStaminaInfo;
class UIInGameStaminaInfoViewModel;

class InGameStateControlSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameStateSettings.asset";
  static constexpr std::int64_t WaitStart = kiv::Kiv::H("WaitStart");
  static constexpr std::int64_t InitState = WaitStart;
  static constexpr std::int64_t InitGame = kiv::Kiv::H("InitGame");
  static constexpr std::int64_t StartStateSelect = kiv::Kiv::H("StartStateSelect");
  static constexpr std::int64_t AllSkillDisplay = kiv::Kiv::H("AllSkillDisplay");
  static constexpr std::int64_t StartGame = kiv::Kiv::H("StartGame");
  static constexpr std::int64_t PlayGame = kiv::Kiv::H("PlayGame");
  static constexpr std::int64_t FinishGame = kiv::Kiv::H("FinishGame");
  static constexpr std::int64_t TestMode = kiv::Kiv::H("TestMode");
  static constexpr std::int64_t PlayHistory = kiv::Kiv::H("PlayHistory");
  struct InitGameEvent {
    static constexpr std::string_view Next = "next";
  };
  struct StartStateSelectEvent {
    static constexpr std::string_view PlayGame = "play_game";
    static constexpr std::string_view PlayTestMode = "play_test_mode";
    static constexpr std::string_view PlayHistory = "play_history";
  };
  struct StartGameEvent {
    static constexpr std::string_view Next = "next";
  };
};

class InGameStateControlSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameStateControlSystem>;
  /// Prepares one page part during InitGame (the parts are awaited together).
  using PartInitializer = std::function<plat::Task<>(plat::CancellationToken)>;
  /// Plays an opening cut scene to its end (the cut-scene job's PlayCutSceneAsync).
  using PlayCutScene = std::function<plat::Task<>(InGameCutSceneKind, plat::CancellationToken)>;

  struct Services {
    std::shared_ptr<InGameRuntimeState> runtimeState;
    /// The page's display mode (GamePlay for a new game, Restart for a resumed one).
    std::function<InGameDisplayMode()> displayMode;
    std::weak_ptr<UIInGame> uiInGame;
    std::weak_ptr<UIInGameStaminaInfo> staminaInfo;
    std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel;
    /// The other page parts this build has (footer, deck, panels).
    std::vector<PartInitializer> parts;
    /// Empty: the opening cut scenes are not played.
    PlayCutScene playCutScene;
    /// The game-play scope's animal provider: InitGame brings the seagull group in
    /// (null: no seagulls).
    std::shared_ptr<AnimalService> animalService = nullptr;
    /// What the page changer animates with the page during its transitions (the deck
    /// service; null: nothing).
    std::shared_ptr<kiv::IAnimatablePageObject> animatablePageObject = nullptr;
    /// cameraZoomDefault gives the default camera's orthographic size (null: the camera
    /// is left as it is).
    std::shared_ptr<const ProjectSettings> projectSettings = nullptr;
    std::shared_ptr<kiv::CameraProvider> cameraProvider = nullptr;
    /// The tips dialog's view model, set to the first-fishing tip before it opens (null:
    /// the dialog shows what the model holds).
    std::shared_ptr<UITipsDialogViewModel> tipsDialogViewModel = nullptr;
  };

  /// Where the seagull group flies from, relative to its template's place.
  static constexpr float SeagullOffsetY = -10.0f;

  explicit InGameStateControlSystem(Services services);

  /// InitGame's steps around the event group's switch: `prepare` after the parts are
  /// initialised, the seagull group brought in (at its template's place plus
  /// (0, SeagullOffsetY, 0)), the page's animated object handed to the page changer and
  /// the camera's zoom set (the set display's loading look, the deck's land distance, touch
  /// triggers and land looks), `show` once the group is on (the deck and footer shown
  /// without animation). Empty: none.
  void SetPartSteps(std::function<void()> prepare, std::function<void()> show) {
    prepareParts_ = std::move(prepare);
    showParts_ = std::move(show);
  }

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void TerminateSystem() override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void OnEndLoadEvent(const kiv::EventParameter& ep) override;
  void OnPreInitGameEvent(const kiv::EventParameter& ep) override;
  void OnPostPreStartGameEvent(const kiv::EventParameter& ep) override;
  void OnFinishGameEvent(const kiv::EventParameter& ep) override;
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) override;

  /// Where a failed state goes (the loop controller ends the game with it).
  void SetFailureHandler(std::function<void(std::exception_ptr)> handler) { failureHandler_ = std::move(handler); }

  // The machine's small operations (all transitions end the current state and run at once).
  void InitState(plat::CancellationToken token);
  void StartState();
  void StopState();
  void DisposeState();
  void UpdateState(float deltaTime);
  [[nodiscard]] bool CheckState(std::int64_t state) const;
  void ChangeState(std::int64_t state, std::any parameter = {});
  /// The current state's event map's transition; an unlisted event throws std::out_of_range.
  void ExecStateEvent(std::string_view eventName, std::any parameter = {});
  void PushState(std::int64_t state, std::any parameter = {});
  void PopState();
  void AllPopState();
  void SetEndState();

  /// The default camera's orthographic size := the settings' cameraZoomDefault; nothing
  /// without a provider, settings or default camera. The scene end uses it too.
  static void ApplyDefaultCameraZoom(const std::shared_ptr<kiv::CameraProvider>& cameraProvider,
                                     const std::shared_ptr<const ProjectSettings>& settings);

  /// The first-fishing tips are due: a new game, the tutorial enabled, the flag not yet set.
  [[nodiscard]] bool ShouldShowFirstFishingStartTips() const;

  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return machine_; }
  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameStateControlSystem>& table);

 private:
  plat::Task<> State_WaitStart(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_InitGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_StartStateSelect(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_AllSkillDisplay(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_StartGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_PlayGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_FinishGame(Machine& machine, std::any parameter, plat::CancellationToken token);

  plat::Task<> InitGameSteps(plat::CancellationToken token);
  plat::Task<> AllSkillDisplaySteps(plat::CancellationToken token);
  void StartGameSteps();
  /// Hands a state's failure on (see the file's comment).
  void Fail(std::exception_ptr failure);
  [[nodiscard]] InGameDisplayMode DisplayMode() const;

  Services services_;
  std::function<void(std::exception_ptr)> failureHandler_;
  std::shared_ptr<Machine> machine_;
  std::function<void()> prepareParts_;
  std::function<void()> showParts_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
