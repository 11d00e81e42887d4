#include "game/app/env/DefaultServerErrorReactions.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/flag/KivFlag.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/env/ServerNoticeDialogs.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "platform/engine/Application.h"
#include "platform/text/DateTimeFormatter.h"

namespace nerolu {
namespace {

plat::CancellationToken PageToken() { return kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{}); }

std::string WindowText(const std::optional<plat::DateTime>& begin, const std::optional<plat::DateTime>& end) {
  if (!begin) return {};
  std::string text = plat::FormatDateTime(*begin, "yyyy/MM/dd HH:mm") + " - ";
  text += end ? plat::FormatDateTime(*end, "yyyy/MM/dd HH:mm") : kiv::KivLocalize::Str("TitleString", "ToBeDetermined");
  return text;
}

plat::Task<> Alert(std::string title, std::string message, plat::CancellationToken token) {
  auto dialog = kiv::KivUI::OpenAlertDialogAsync(std::move(title), std::move(message),
                                                 kiv::KivLocalize::CommonStr("Ok"), std::string(), token);
  co_await dialog;
}

// Awaits one step of the sign-out and keeps its failure (the first one) instead of ending
// the sign-out with it.
plat::Task<> KeepFailure(plat::Task<> step, std::exception_ptr* failure) {
  try {
    co_await step;
  } catch (...) {
    if (!*failure) *failure = std::current_exception();
  }
}

// The request headers go first, so that no request carries the refused token whatever
// follows. Every record is written even when an earlier write failed, and the reboot always
// comes; the first failure then ends the task, so it reaches the exception handling once.
plat::Task<> SignOutAndRebootAsync() {
  EnvUtil::ClearNetHeader();
  std::exception_ptr failure;
  {
    plat::Task<> signOut = KeepFailure(LocalUserDataUtil::SaveSignInUpAsync(std::string(), std::string(), {}), &failure);
    co_await signOut;
  }
  // The sign-in flags go too: a title that still finds them asks the server for the
  // player without a token, is refused again and reboots here, without end.
  const std::int64_t signInFlags[] = {ProjectFlagConst::CompleteSignInUp, ProjectFlagConst::SetUserName};
  for (const std::int64_t flag : signInFlags) {
    plat::Task<> cleared = KeepFailure(kiv::KivFlag::SetAsync(flag, false, {}), &failure);
    co_await cleared;
  }
  kiv::KivBootController::RebootGame();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void InstallDefaultServerErrorReactions(ServerErrorRootReactions root) {
  ServerErrorReactions reactions;
  reactions.forceCloseLoading = [] { kiv::KivUI::CloseLoading(true); };
  reactions.alertAsync = [](std::string title, std::string message, std::string button,
                            bool cancellable) -> plat::Task<> {
    auto dialog = kiv::KivUI::OpenAlertDialogAsync(std::move(title), std::move(message), std::move(button),
                                                   std::string(), cancellable ? PageToken() : plat::CancellationToken{});
    co_await dialog;
  };
  reactions.maintenanceDialogAsync = [](std::optional<plat::DateTime> begin, std::optional<plat::DateTime> end,
                                        bool isEndTimeDetermined) -> plat::Task<> {
    // A notice tied to a page that a running change takes down would be cancelled at
    // once: it waits for the change's end and belongs to the page that change leaves.
    plat::Task<> change = kiv::KivPage::WaitPageChangeEndAsync();
    co_await change;
    if (ServerNoticeDialogs::Maintenance) {
      plat::Task<> dialog = ServerNoticeDialogs::Maintenance(begin, end, isEndTimeDetermined, PageToken());
      co_await dialog;
      co_return;
    }
    plat::Task<> alert = Alert("Maintenance", WindowText(begin, end), PageToken());
    co_await alert;
  };
  reactions.forcedUpdateDialogAsync = [](std::string downloadUrl) -> plat::Task<> {
    if (ServerNoticeDialogs::ForcedUpdate) {
      // The dialog opens the address (or the store page) itself once it is closed.
      plat::Task<> dialog = ServerNoticeDialogs::ForcedUpdate(downloadUrl);
      co_await dialog;
      co_return;
    }
    auto dialog = Alert("ForcedUpdate", downloadUrl, {});
    co_await dialog;
    if (!downloadUrl.empty()) plat::Application::OpenURL(downloadUrl);
  };
  reactions.currentPageName = [] { return kiv::KivPage::CurrentPageName(); };
  reactions.publishOutGameEnd = std::move(root.publishOutGameEnd);
  reactions.returnToInGameAsync = std::move(root.returnToInGameAsync);
  // forget: owns everything it uses (static facades only)
  reactions.signOutAndReboot = [] { SignOutAndRebootAsync().Forget(); };
  reactions.commonText = [](const std::string& key) { return kiv::KivLocalize::CommonStr(key); };
  EnvUtil::SetReactions(std::move(reactions));
}

}  // namespace nerolu
