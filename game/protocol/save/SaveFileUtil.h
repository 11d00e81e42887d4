#pragma once
// SaveFileUtil: wipes every local record of the player (account deletion, an unauthorised
// server reply). The game's root scope builds it with the flag service; it keeps that in a
// static until Dispose. The steps that belong to higher layers go through SaveDataHooks;
// a hook that is not installed is skipped.

#include <memory>

#include "framework/core/flag/FlagController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class SaveFileUtil {
 public:
  explicit SaveFileUtil(std::shared_ptr<kiv::FlagController> flagController);
  ~SaveFileUtil();
  SaveFileUtil(const SaveFileUtil&) = delete;
  SaveFileUtil& operator=(const SaveFileUtil&) = delete;
  /// Forgets the flag service (if this instance set it).
  void Dispose() noexcept;

  /// In order, each awaited before the next: the delete APIs of the sixteen files under
  /// their default names (the home and tackle-repair sort-filter files stay), the wallet's
  /// local transactions, the flag file (FlagController::DeleteAsync), the local user data
  /// and its two-step URI and secret, the wallet in secure storage, the image cache, the
  /// asset caches, the player preferences, the default request headers, and with
  /// `isReboot` the reboot. The first failing step ends it with its failure.
  [[nodiscard]] static plat::Task<> AllSaveFileDeleteAsync(bool isReboot, plat::CancellationToken cancellationToken);

 private:
  std::shared_ptr<kiv::FlagController> flagController_;
};

}  // namespace nerolu
