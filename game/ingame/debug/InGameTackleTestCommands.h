#pragma once
// Debug tools for the tackle presentations of all deck cells at once: commands a debug
// tool sends to the in-game command server (no game code makes them, and the in-game
// command factory does not know their names), and a row of a test list that runs its
// action. They exist only in debug builds (NDEBUG not defined).
//
// InGamePlayAllTackleAnimTestCommand cancels every cell's tackle action, reloads the
// kind's graph on each enabled cell, then requests the kind on each enabled cell with the
// cell's current parameter. The three finish commands end every cell's current action as
// succeeded, failed or plainly. Each command ends itself (SetEnd) when its work is done.

#ifndef NDEBUG

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "framework/logic/command/CommandBase.h"
#include "game/app/asset/AssetKinds.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class InGamePlayTackleActionJobSystem;

/// What the test commands work on; the commands take these from the in-game scope.
struct InGameTackleTestServices {
  std::shared_ptr<InGamePlayTackleActionJobSystem> playTackleActionJobSystem;
  std::shared_ptr<InGameRuntimeState> inGameRuntimeState;
  /// Whether the deck reports the cell enabled.
  std::function<bool(DeckPosition)> isEnableDeckCell;
};

class InGamePlayAllTackleAnimTestCommand final : public kiv::CommandBase<InGamePlayAllTackleAnimTestCommand> {
 public:
  InGamePlayAllTackleAnimTestCommand() : CommandBase("InGamePlayAllTackleAnimTestCommand") {}
  InGamePlayAllTackleAnimTestCommand& SetParameter(InGameTackleActionKind actionKind);
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Execute(plat::CancellationToken token) override;
  plat::Task<> ExecuteAsync(plat::CancellationToken token);

  InGameTackleTestServices services;
  InGameTackleActionKind _actionKind = InGameTackleActionKind::WaitZavo;
};

/// How a finish command ends each cell's current action.
enum class InGameTackleTestFinish { Success, Failed, Plain };

class InGamePlayAllTackleFinishSuccessTestCommand final
    : public kiv::CommandBase<InGamePlayAllTackleFinishSuccessTestCommand> {
 public:
  InGamePlayAllTackleFinishSuccessTestCommand() : CommandBase("InGamePlayAllTackleFinishSuccessTestCommand") {}
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Execute(plat::CancellationToken token) override;
  InGameTackleTestServices services;
};

class InGamePlayAllTackleFinishFailedTestCommand final
    : public kiv::CommandBase<InGamePlayAllTackleFinishFailedTestCommand> {
 public:
  InGamePlayAllTackleFinishFailedTestCommand() : CommandBase("InGamePlayAllTackleFinishFailedTestCommand") {}
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Execute(plat::CancellationToken token) override;
  InGameTackleTestServices services;
};

class InGamePlayAllTackleFinishTestCommand final : public kiv::CommandBase<InGamePlayAllTackleFinishTestCommand> {
 public:
  InGamePlayAllTackleFinishTestCommand() : CommandBase("InGamePlayAllTackleFinishTestCommand") {}
  [[nodiscard]] std::shared_ptr<kiv::ICommand> DeepCopy() const override;
  void Execute(plat::CancellationToken token) override;
  InGameTackleTestServices services;
};

/// Ends every cell's current tackle action as `how` says.
void FinishAllTackleActions(const InGameTackleTestServices& services, InGameTackleTestFinish how);

/// A row of a debug test list: its title and the action it runs.
struct ScrollItemData {
  std::string Text;
  std::function<void()> ExecTestAction;
};

class UIInGameTestListItem {
 public:
  /// Takes `target` when it holds a std::shared_ptr<ScrollItemData> (else nothing); shows the title, shows
  /// the row and plays its "Entry" clip. Completes at once.
  plat::Task<> UpdateItemData(const std::any& target, plat::CancellationToken token);
  void Hide() { isActive_ = false; }
  void SetActiveIfLoaded() { isActive_ = true; }
  /// Runs the row's action when there is one.
  void OnClickedExecButton();

  [[nodiscard]] const std::shared_ptr<ScrollItemData>& Data() const noexcept { return data_; }
  [[nodiscard]] const std::string& Title() const noexcept { return title_; }
  [[nodiscard]] bool IsActive() const noexcept { return isActive_; }
  /// The clips played, for the view (only "Entry").
  std::function<void(const std::string&)> playClip;

 private:
  std::shared_ptr<ScrollItemData> data_;
  std::string title_;
  bool isActive_ = false;
};

}  // namespace nerolu

#endif  // NDEBUG
