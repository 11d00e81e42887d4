#pragma once
// RankingDetailPageActions: what the ranking detail page asks of the world outside: the
// community join and external-link dialogs (their result hash), the alert (a title key of
// "SettingProfileString" and the message text), the common error text, the notification (a
// key of "SettingProfileString"), a wait of frames and the device's browser. Game() gives the game's own; tests put scripted ones in their place.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct RankingDetailPageActions {
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenCommunityJoinDialog;
  std::function<plat::Task<std::int64_t>(plat::CancellationToken)> OpenExternalLinkDialog;
  std::function<plat::Task<>(std::string titleKey, std::string message, plat::CancellationToken)> Alert;
  std::function<std::string()> ErrorMessage;
  std::function<void(std::string key)> Notify;
  std::function<plat::Task<>(int frames, plat::CancellationToken)> WaitFrames;
  std::function<void(std::string)> OpenUrl;

  [[nodiscard]] static RankingDetailPageActions Game();
};

}  // namespace nerolu
