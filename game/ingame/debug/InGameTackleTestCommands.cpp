/*
 * Drives the tackle actions of all deck cells together, for trying them out in a debug build. The
 * play command is a coroutine that cancels, reloads and then plays, while the three finish
 * commands run straight through FinishAllTackleActions. All of them reach the job system through
 * their `services` and report their end with SetEnd. The list item at the end is separate: it
 * keeps the row data it was last given and runs that row's action on a click.
 */
#include "game/ingame/debug/InGameTackleTestCommands.h"

#ifndef NDEBUG

#include <utility>

#include "game/ingame/frame/job/InGameTackleActionJobs.h"

namespace nerolu {

InGamePlayAllTackleAnimTestCommand& InGamePlayAllTackleAnimTestCommand::SetParameter(InGameTackleActionKind actionKind) {
  _actionKind = actionKind;
  return *this;
}

// Fields are carried over by hand, so a new field has to be added here or the copy keeps its
// default. Copying `services` copies shared pointers: both commands work on the same job system
// and state.
std::shared_ptr<kiv::ICommand> InGamePlayAllTackleAnimTestCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->_actionKind = _actionKind;
  copy->services = services;
  return copy;
}

void InGamePlayAllTackleAnimTestCommand::Execute(plat::CancellationToken token) {
  plat::Task<> task = ExecuteAsync(std::move(token));
  // forget: the command server holds the command until it ends (SetEnd)
  task.Forget();
}

plat::Task<> InGamePlayAllTackleAnimTestCommand::ExecuteAsync(plat::CancellationToken token) {
  // Holds the command across the awaits below, since the coroutine uses its members after each
  // one. This requires the command to be owned by a shared_ptr.
  const std::shared_ptr<kiv::ICommand> keep = shared_from_this();
  const auto job = services.playTackleActionJobSystem;
  if (job) {
    // Cells count from 1. Disabled cells are cancelled too, and all cancels come before the first
    // reload.
    for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) job->Cancel(DeckPosition(i));
    // Reloads run one after another, and playing waits for the last of them, so no cell starts
    // while another is still loading.
    for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) {
      const DeckPosition position(i);
      // An unset callback counts as every cell disabled; calling an empty std::function would
      // throw.
      if (!services.isEnableDeckCell || !services.isEnableDeckCell(position)) continue;
      plat::Task<> reload = job->ReloadAction(position, _actionKind, token);
      co_await reload;
    }
    for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) {
      const DeckPosition position(i);
      // Asked again because a cell's state may have changed during the awaited reloads.
      if (!services.isEnableDeckCell || !services.isEnableDeckCell(position)) continue;
      InGameTackleActionParameter parameter;
      if (services.inGameRuntimeState) {
        // Cell numbers start at 1 and the array at 0, so cell 1 reads entry 0. Without a runtime
        // state the default parameter is played.
        parameter = services.inGameRuntimeState->TackleStateDataArray[static_cast<std::size_t>(i - 1)].TackleActionParameter;
      }
      job->PlayAction(position, _actionKind, std::move(parameter), true, false, false);
    }
  }
  // Outside the `if`, so that the command also ends when there is no job system.
  SetEnd();
}

// Unlike the play command, this does not ask whether a cell is enabled: every cell from 1 to
// DeckCellCount gets the call. Without a job system it returns at once, and the calling command
// still ends itself.
void FinishAllTackleActions(const InGameTackleTestServices& services, InGameTackleTestFinish how) {
  const auto& job = services.playTackleActionJobSystem;
  if (!job) return;
  for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) {
    const DeckPosition position(i);
    switch (how) {
      case InGameTackleTestFinish::Success:
        job->FinishSuccess(position);
        break;
      case InGameTackleTestFinish::Failed:
        job->FinishFailed(position);
        break;
      case InGameTackleTestFinish::Plain:
        job->Finish(position);
        break;
    }
  }
}

std::shared_ptr<kiv::ICommand> InGamePlayAllTackleFinishSuccessTestCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->services = services;
  return copy;
}
void InGamePlayAllTackleFinishSuccessTestCommand::Execute(plat::CancellationToken /*token*/) {
  FinishAllTackleActions(services, InGameTackleTestFinish::Success);
  SetEnd();
}

std::shared_ptr<kiv::ICommand> InGamePlayAllTackleFinishFailedTestCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->services = services;
  return copy;
}
void InGamePlayAllTackleFinishFailedTestCommand::Execute(plat::CancellationToken /*token*/) {
  FinishAllTackleActions(services, InGameTackleTestFinish::Failed);
  SetEnd();
}

std::shared_ptr<kiv::ICommand> InGamePlayAllTackleFinishTestCommand::DeepCopy() const {
  auto copy = DeepCopyBase();
  copy->services = services;
  return copy;
}
void InGamePlayAllTackleFinishTestCommand::Execute(plat::CancellationToken /*token*/) {
  FinishAllTackleActions(services, InGameTackleTestFinish::Plain);
  SetEnd();
}

// The pointer form of any_cast gives null for another type instead of throwing. Such a target, or
// a null row pointer, leaves the earlier data in place, and the row is still activated and its
// clip played. The title is a copy, so a later change of Text shows only after the next update.
plat::Task<> UIInGameTestListItem::UpdateItemData(const std::any& target, plat::CancellationToken /*token*/) {
  if (const auto* data = std::any_cast<std::shared_ptr<ScrollItemData>>(&target); data && *data) data_ = *data;
  if (data_) title_ = data_->Text;
  isActive_ = true;
  if (playClip) playClip("Entry");
  co_return;
}

void UIInGameTestListItem::OnClickedExecButton() {
  if (data_ && data_->ExecTestAction) data_->ExecTestAction();
}

}  // namespace nerolu

#endif  // NDEBUG
