#pragma once
// WalletAppHooks: what the wallet needs of the application layer, installed by the
// game-play scope when it builds (the layering keeps the wallet below the application).
// Each hook is empty until then; the wallet treats an empty hook as "none" (no user id,
// no access token, no game server address, no loading overlay).

#include <string>
#include <vector>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

struct WalletAppHooks {
  /// The signed-in player's id as decimal text (LocalUserDataUtil::GetUserId).
  static kiv::HookSlot<std::string()> GetUserId;
  /// The signed-in player's access token.
  static kiv::HookSlot<std::string()> GetAccessToken;
  /// Config "GameServerUrl" (EnvUtil::GetGameServerUrl).
  static kiv::HookSlot<std::string()> GetGameServerUrl;
  /// The game master data's AppTitle.
  static kiv::HookSlot<std::string()> GetAppTitle;
  /// The counted loading overlay.
  static kiv::HookSlot<void()> OpenLoading;
  static kiv::HookSlot<void()> CloseLoading;

  // The local user record's queue of transaction hashes not yet registered with the game
  // server (LocalUserDataUtil). Without these hooks the queue is empty and nothing is kept.
  /// Re-reads the record and gives the queue, oldest first.
  static kiv::HookSlot<plat::Task<std::vector<std::string>>(plat::CancellationToken)> LoadSendToServerTransactionHashes;
  static kiv::HookSlot<plat::Task<>(std::string, plat::CancellationToken)> AddSendToServerTransactionHash;
  /// Removes the first equal text.
  static kiv::HookSlot<plat::Task<>(std::string, plat::CancellationToken)> RemoveSendToServerTransactionHash;
  /// KivPage::IsCurrentPage (false without the hook) and KivUI::SetActiveCenterLoading.
  static kiv::HookSlot<bool(const std::string&)> IsCurrentPage;
  static kiv::HookSlot<void(bool)> SetActiveCenterLoading;

  /// The hook's text, or "" when none is installed.
  [[nodiscard]] static std::string Text(const kiv::HookSlot<std::string()>& hook) { return hook ? hook() : std::string(); }
};

}  // namespace nerolu
