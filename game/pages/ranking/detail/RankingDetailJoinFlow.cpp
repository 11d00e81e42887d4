/*
 * Takes the player into the community shown on the ranking detail page, by one of two routes
 * chosen by whether they already belong to one. Both routes reach the server through the view
 * model and the player through the callbacks in the actions. The shared dialog model carries the
 * previews' verdicts and messages from one to the other. OpenCommunityJoinDialog and Alert must be
 * set, since they are called unchecked, while Notify, ErrorMessage and WaitFrames may be left
 * empty.
 */
#include "game/pages/ranking/detail/RankingDetailJoinFlow.h"

#include <optional>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"

namespace nerolu {

namespace {

constexpr const char* kLeaveTitle = "LeaveCommunity";
constexpr const char* kJoinTitle = "Community";

// Joins the reasons with line breaks and drops empty ones, so no blank line appears: "A", an empty
// text and "B" become two lines.
void AppendLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  if (!text.empty()) text += "\n";
  text += line;
}

void NotifyJoined(const RankingDetailPageActions& actions) {
  if (actions.Notify) actions.Notify("JoinNotification");
}

}  // namespace

plat::Task<bool> RankingDetailJoinFlow::RunAsync(std::shared_ptr<UIRankingDetailMainViewModel> viewModel,
                                                 RankingDetailPageActions actions, plat::CancellationToken token) {
  // Both routes use these three pointers without checking them again, so this test has to stay
  // ahead of them.
  if (!viewModel || !viewModel->CommunityData || !viewModel->CommunityJoinDialogViewModel) co_return false;
  if (viewModel->IsJoinedCommunityMySelf) {
    plat::Task<bool> flow = LeaveAndJoinAsync(std::move(viewModel), std::move(actions), token);
    co_return co_await flow;
  }
  plat::Task<bool> flow = DirectJoinAsync(std::move(viewModel), std::move(actions), token);
  co_return co_await flow;
}

plat::Task<bool> RankingDetailJoinFlow::LeaveAndJoinAsync(std::shared_ptr<UIRankingDetailMainViewModel> viewModel,
                                                          RankingDetailPageActions actions, plat::CancellationToken token) {
  // Local copies stay usable across the awaits below, even if the view model's own members are
  // reassigned meanwhile.
  const auto dialog = viewModel->CommunityJoinDialogViewModel;
  const auto community = viewModel->CommunityData;
  // Captures the actions by reference, which holds because they live in this coroutine's frame;
  // the lambda must not outlive it.
  const auto ErrorText = [&actions] { return actions.ErrorMessage ? actions.ErrorMessage() : std::string("ErrorMessage"); };
  dialog->DisplayMode = UICommunityJoinDialogDisplayMode::LeaveAndJoin;
  dialog->CommunityId = community->Id;
  dialog->CommunityName = community->CommunityName;
  plat::Task<std::int64_t> open = actions.OpenCommunityJoinDialog(token);
  // Any result but the decision ends the flow before the server has been asked anything.
  if (co_await open != kiv::Kiv::H("Decision")) co_return false;

  // Both previews before any change: a refusal of either, or a preview that brought no
  // answer, leaves the player where they are. What an earlier page left in the shared model
  // is not trusted: a preview without an answer counts as a refusal.
  dialog->IsLeaveable = false;
  dialog->LeaveErrorMessage.clear();
  plat::Task<bool> prepareLeave = viewModel->OnPrepareLeavingUserGroupApiAsync(token);
  const bool leaveable = co_await prepareLeave;
  plat::Task<bool> prepareJoin = viewModel->OnPrepareJoiningUserGroupApiAsync(community->Id, token);
  const bool joinAnswered = co_await prepareJoin;

  std::string reasons;
  const bool leaveRefused = !leaveable;
  if (leaveRefused) AppendLine(reasons, dialog->LeaveErrorMessage.empty() ? ErrorText() : dialog->LeaveErrorMessage);
  const bool joinRefused = !joinAnswered || !dialog->IsJoinable;
  // The answer is tested before the message because ErrorMessage, unlike LeaveErrorMessage, isn't
  // cleared above and could still hold an earlier preview's text.
  if (joinRefused) AppendLine(reasons, joinAnswered && !dialog->ErrorMessage.empty() ? dialog->ErrorMessage : ErrorText());
  const std::optional<std::uint64_t> id = viewModel->TryParseCommunityId();
  if (leaveRefused || joinRefused) {
    if (reasons.empty()) reasons = ErrorText();
    // One alert covers both refusals, and the leave title wins. If the leave is refused with "A"
    // and the join preview brings no answer, it shows "A" and the general error text on two lines
    // under "LeaveCommunity".
    plat::Task<> alert = actions.Alert(leaveRefused ? kLeaveTitle : kJoinTitle, reasons, token);
    co_await alert;
    co_return false;
  }
  // Has to come before the leave: an id that can't be parsed stops the flow while the player is
  // still in the former community. Coming after the refusals, it doesn't swallow their alert.
  if (!id) co_return false;

  plat::Task<bool> leave = viewModel->OnLeaveUserGroupApiAsync(token);
  // The join is tried only once the leave has succeeded; a failed leave is reported and ends the
  // flow.
  if (!co_await leave) {
    plat::Task<> alert = actions.Alert(kLeaveTitle, ErrorText(), token);
    co_await alert;
    co_return false;
  }
  plat::Task<bool> join = viewModel->OnJoinUserGroupApiAsync(*id, token);
  if (!co_await join) co_return false;
  NotifyJoined(actions);
  co_return true;
}

// Asks the join preview before opening the dialog, the reverse of the other route, so a refused
// player never sees the dialog.
plat::Task<bool> RankingDetailJoinFlow::DirectJoinAsync(std::shared_ptr<UIRankingDetailMainViewModel> viewModel,
                                                        RankingDetailPageActions actions, plat::CancellationToken token) {
  const auto dialog = viewModel->CommunityJoinDialogViewModel;
  const auto community = viewModel->CommunityData;
  const auto ErrorText = [&actions] { return actions.ErrorMessage ? actions.ErrorMessage() : std::string("ErrorMessage"); };
  plat::Task<bool> prepare = viewModel->OnPrepareJoiningUserGroupApiAsync(community->Id, token);
  const bool answered = co_await prepare;
  // Without an answer, IsJoinable and ErrorMessage may date from an earlier preview, so neither is
  // used and the general error text is shown.
  if (!answered || !dialog->IsJoinable) {
    const std::string message = answered && !dialog->ErrorMessage.empty() ? dialog->ErrorMessage : ErrorText();
    plat::Task<> alert = actions.Alert(kJoinTitle, message, token);
    co_await alert;
    co_return false;
  }
  dialog->DisplayMode = UICommunityJoinDialogDisplayMode::DirectJoin;
  dialog->CommunityId = community->Id;
  dialog->CommunityName = community->CommunityName;
  plat::Task<std::int64_t> open = actions.OpenCommunityJoinDialog(token);
  if (co_await open != kiv::Kiv::H("Decision")) co_return false;
  // The pause falls between the dialog's decision and the join request; without a WaitFrames
  // callback the join follows directly.
  if (actions.WaitFrames) {
    plat::Task<> wait = actions.WaitFrames(DirectJoinWaitFrames, token);
    co_await wait;
  }
  const std::optional<std::uint64_t> id = viewModel->TryParseCommunityId();
  // Nothing has changed on the server yet, so an id that doesn't parse just ends the flow, without
  // an alert.
  if (!id) co_return false;
  plat::Task<bool> join = viewModel->OnJoinUserGroupApiAsync(*id, token);
  if (!co_await join) co_return false;
  NotifyJoined(actions);
  co_return true;
}

}  // namespace nerolu
