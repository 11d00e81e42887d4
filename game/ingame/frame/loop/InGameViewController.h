#pragma once
// InGameViewController: the scene controller of the page "in_game". The scene start
// prepares one fishing game: the view model's load, the three system groups (added to the
// world's root in the order Event, Job, Control, so that is their run order), every
// system added, initialised one after another and the loading overlay's display switched
// off (an overlay opened from here on blocks input without showing anything). It then
// starts the loop in its task scope and completes.
//
// The loop opens the invisible overlay (the phase machine closes it on EndLoad), starts
// the systems and, once every frame at the late-update timing, stores the frame's time
// step in the runtime state, runs the world, the action world (time scale 3 in quick-zavo
// mode, else 1) and the command server with the frame count, and counts the frame, until
// the runtime state's IsGameLoopEnd is set (a loop end inside a frame still runs that
// frame's action world and command server). It then terminates the systems and the action
// world and changes to "in_game_result" with the finish result (result kind GameResult)
// or to "home" (Home).
//
// The scene start also switches the deck's gestures off, stores the zavo fight's time
// bounds as constant global variables (a constant already there stays) and keeps the
// screen awake; the scene end gives the screen's sleep back to the phone's setting,
// clears the deck's cell-select callback, puts the default camera's zoom back to the
// project's default, hides every cell's tap gauge and hit rate and ends the InGame
// lifetime.
//
// A failure inside the loop or a phase (a throwing command, a state event the state
// settings lack) ends the game cleanly: the systems are terminated, the invisible overlay
// is closed, the error goes to the error display and the page changes to "home". A page
// left meanwhile (its token cancelled) ends the loop without a page change.

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "framework/logic/actionstate/ActionWorld.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/page/scene/PageSceneViewControllerBase.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/async/TaskScope.h"
#include "platform/di/LifetimeScope.h"

namespace kiv {
class CameraProvider;
}  // namespace kiv

namespace nerolu {

class FishingDeckService;
struct ProjectSettings;
class InGameStateControlSystem;
class UIInGameViewModel;

class InGameViewController final : public plat::Cloneable<InGameViewController, kiv::PageSceneViewControllerBase> {
 public:
  /// The error code with which a failed game is reported.
  static constexpr const char* GameFailureErrorCode = "E0100";
  static constexpr const char* EventInGameResult = "in_game_result";
  static constexpr const char* EventHome = "home";

  struct Services {
    std::shared_ptr<InGameRuntimeState> runtimeState;
    std::shared_ptr<UIInGameViewModel> viewModel;
    std::shared_ptr<ProjectGameSystemWorld> world;
    std::shared_ptr<kiv::ActionWorld> actionWorld;
    std::shared_ptr<InGameCommandServer> commandServer;
    /// The phase machine, whose failures end the game (null: none to watch).
    std::shared_ptr<InGameStateControlSystem> stateControlSystem;
    /// The scope commands and action systems are injected from.
    std::weak_ptr<plat::di::LifetimeScope> lifetimeScope;
    /// Fires a page event at the game's end; empty: KivPage::ChangePage (same-page check
    /// on, history kept, no forced fade).
    std::function<void(const std::string&, std::shared_ptr<kiv::IPageParameter>)> changePage;
    /// The page's deck (null: none to set up or reset).
    std::shared_ptr<FishingDeckService> fishingDeckService = nullptr;
    /// The scene end's camera zoom (null: the camera is left as it is).
    std::shared_ptr<const ProjectSettings> projectSettings = nullptr;
    std::shared_ptr<kiv::CameraProvider> cameraProvider = nullptr;
  };

  InGameViewController() = default;
  InGameViewController(const InGameViewController& other) : Cloneable(other) {}

  void Construct(Services services) { services_ = std::move(services); }
  [[nodiscard]] const Services& services() const noexcept { return services_; }

  plat::Task<> InitializeSceneAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                    plat::CancellationToken token) override;
  void TerminateScene() override;

  /// Adds the systems to their groups, initialises them and switches the overlay's display off.
  plat::Task<> InitializeSystemAsync(plat::CancellationToken token);
  /// The overlay's display back on, then the world and the action world terminated.
  static void TerminateSystem(const Services& services);
  /// The zavo fight's time bounds as constant global variables under Kiv::H of their
  /// names; a name left empty, or one that holds a constant already, is skipped.
  static void StoreZavoFightVariables(const InGameSettings& settings);

  /// Whether the loop is running.
  [[nodiscard]] bool IsLoopRunning() const noexcept { return tasks_.RunningCount() > 0; }
  /// The failure that ended the last game, if any.
  [[nodiscard]] std::exception_ptr Failure() const noexcept { return loop_ ? loop_->failure : nullptr; }

 protected:
  void OnDestroy() override;

 private:
  struct LoopState {
    std::exception_ptr failure;
  };
  static plat::Task<> RunGameLoopAsync(Services services, std::shared_ptr<LoopState> loop,
                                       plat::CancellationToken token);
  static void EndGame(const Services& services, const LoopState& loop);

  Services services_;
  std::shared_ptr<LoopState> loop_;
  plat::TaskScope tasks_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
