/*
 * Connects the page's requests to the game's dialogs, notification, clipboard and browser, one
 * std::function for each, so that a caller can swap any of them.
 */
#include "game/pages/settings/profile/UISettingProfilePageActions.h"

#include <utility>

#include "framework/ui/facade/KivUI.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/ui/device/Clipboard.h"

namespace nerolu {

// The lambdas capture nothing, so the returned struct can be copied and kept for any length of
// time. The dialog entries hand back the opener's task, and the page awaits it for the result.
UISettingProfilePageActions UISettingProfilePageActions::Game() {
  UISettingProfilePageActions actions;
  actions.OpenAvatarSelectDialog = [](plat::CancellationToken token) { return UIUtil::OpenAvatarSelectDialogAsync(token); };
  actions.OpenCommunityJoinDialog = [](plat::CancellationToken token) { return UIUtil::OpenCommunityJoinDialogAsync(token); };
  actions.OpenCommunityLeaveDialog = [](plat::CancellationToken token) {
    return UIUtil::OpenCommunityLeaveDialogAsync(token);
  };
  actions.Notify = [](std::string text) { kiv::KivUI::DisplayNotification(std::move(text)); };
  actions.CopyToClipboard = [](std::string text) { plat::Clipboard::set_text(std::move(text)); };
  actions.OpenUrl = [](std::string url) { ExternalLinkOpener::OpenInBrowser(url); };
  return actions;
}

}  // namespace nerolu
