#pragma once
// WalletSaveDataHooks: the wallet's side of the save data's hooks (SaveDataHooks): the
// data-model record LocalUserWalletData reads and stores the phrase through them, and the
// deletion of all save data deletes the stored wallet record. While the game-play scope's
// wallet service is bound they go through the wallet facade (so an inactive wallet reads
// as none, and a save follows the facade's rules); before and after it, the phrase is read
// from secure storage as stored, a save is refused and no address is derived.

namespace nerolu {

struct WalletSaveDataHooks {
  /// Installs the four hooks (replacing earlier ones).
  static void Install();
  /// Removes them.
  static void Remove() noexcept;
};

}  // namespace nerolu
