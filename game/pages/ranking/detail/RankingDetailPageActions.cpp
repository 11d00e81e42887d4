/*
 * Binds the page's outside actions to the real dialogs, localized texts, notification, frame delay
 * and browser. The callbacks capture nothing, so the returned struct can be copied freely and a
 * copy keeps working after the page that held it is gone.
 */
#include "game/pages/ranking/detail/RankingDetailPageActions.h"

#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"

namespace nerolu {

RankingDetailPageActions RankingDetailPageActions::Game() {
  RankingDetailPageActions actions;
  actions.OpenCommunityJoinDialog = [](plat::CancellationToken token) { return UIUtil::OpenCommunityJoinDialogAsync(token); };
  actions.OpenExternalLinkDialog = [](plat::CancellationToken token) { return UIUtil::OpenExternalLinkDialogAsync(token); };
  // Only the title goes through the string table; the message arrives as finished text. The
  // alert's result is awaited and dropped, so callers learn just that it has closed.
  actions.Alert = [](std::string titleKey, std::string message, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(kiv::KivLocalize::Str("SettingProfileString", titleKey),
                                                                      std::move(message), kiv::KivLocalize::CommonStr("Ok"),
                                                                      std::string(), token);
    co_await alert;
  };
  // Looked up at each call, not once when Game() runs.
  actions.ErrorMessage = [] { return kiv::KivLocalize::CommonStr("ErrorMessage"); };
  actions.Notify = [](std::string key) {
    kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("SettingProfileString", key));
  };
  actions.WaitFrames = [](int frames, plat::CancellationToken token) -> plat::Task<> {
    co_await plat::DelayFrame(frames, plat::PlayerLoopTiming::Update, token);
  };
  actions.OpenUrl = [](std::string url) { plat::Application::OpenURL(url); };
  return actions;
}

}  // namespace nerolu
