#pragma once
// UISettingProfilePageActions: what the profile page asks of the world outside: the avatar
// choice and the community join and leave dialogs (their result hash), the notification
// (a text already localised), the system clipboard and the device's browser. Game() gives
// the game's own; a container that holds an instance gives the page that one instead
// (tests put scripted dialogs there).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct UISettingProfilePageActions {
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenAvatarSelectDialog;
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenCommunityJoinDialog;
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenCommunityLeaveDialog;
  std::function<void(std::string text)> Notify;
  std::function<void(std::string text)> CopyToClipboard;
  /// Hands an address to the system browser (only absolute http(s) addresses open).
  std::function<void(std::string url)> OpenUrl;

  [[nodiscard]] static UISettingProfilePageActions Game();
};

}  // namespace nerolu
