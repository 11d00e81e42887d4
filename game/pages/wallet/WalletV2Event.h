#pragma once
// WalletV2Event: the wallet page's event ids. Every wallet page event carries the single
// attribute EventAtt; the page, the only subscriber that changes its state, turns each id
// into a state change, and the display-state enablers answer ChangeTopDisplayState. Each
// id is the hash of its own name, case and underscores included.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

struct WalletV2Event {
  static constexpr std::int64_t EventAtt = kiv::Kiv::H("WalletV2");

  static constexpr std::int64_t ChangeTopDisplayState = kiv::Kiv::H("ChangeTopDisplayState");
  static constexpr std::int64_t PostLoadSpendingTop = kiv::Kiv::H("PostLoadSpendingTop");
  static constexpr std::int64_t PostLoadWalletTop = kiv::Kiv::H("PostLoadWalletTop");
  static constexpr std::int64_t PostLoadCreateWalletTop = kiv::Kiv::H("PostLoadCreateWalletTop");
  static constexpr std::int64_t PostLoadImportWalletTop = kiv::Kiv::H("PostLoadImportWalletTop");
  static constexpr std::int64_t TransferSpendingToken = kiv::Kiv::H("TransferSpendingToken");
  static constexpr std::int64_t TransferSpendingNft = kiv::Kiv::H("TransferSpendingNft");
  static constexpr std::int64_t Post_CreateWalletTop_CreatePc = kiv::Kiv::H("Post_CreateWalletTop_CreatePc");
  static constexpr std::int64_t Post_CreateWalletTop_DisplaySp = kiv::Kiv::H("Post_CreateWalletTop_DisplaySp");
  static constexpr std::int64_t Post_CreateWalletTop_InputTestSp = kiv::Kiv::H("Post_CreateWalletTop_InputTestSp");
  static constexpr std::int64_t BackSpendingTop = kiv::Kiv::H("BackSpendingTop");
  static constexpr std::int64_t BackDisplaySpTop = kiv::Kiv::H("BackDisplaySpTop");
  static constexpr std::int64_t Post_ImportWalletTop_InputSp = kiv::Kiv::H("Post_ImportWalletTop_InputSp");
  static constexpr std::int64_t Post_ImportWalletTop_CreatePc = kiv::Kiv::H("Post_ImportWalletTop_CreatePc");
  static constexpr std::int64_t Back_ImportWallet_inputSp = kiv::Kiv::H("Back_ImportWallet_inputSp");
  static constexpr std::int64_t BackWalletTop = kiv::Kiv::H("BackWalletTop");
  static constexpr std::int64_t WalletReceive = kiv::Kiv::H("WalletReceive");
  static constexpr std::int64_t DepositWalletToken = kiv::Kiv::H("DepositWalletToken");
  static constexpr std::int64_t DepositWalletNft = kiv::Kiv::H("DepositWalletNft");
  static constexpr std::int64_t OpenTxhWebView = kiv::Kiv::H("OpenTxhWebView");
  static constexpr std::int64_t UpdateWalletTransactionHistory = kiv::Kiv::H("UpdateWalletTransactionHistory");
  static constexpr std::int64_t PostLoadGoogleDriveImportWalletTop = kiv::Kiv::H("PostLoadGoogleDriveImportWalletTop");
  static constexpr std::int64_t Post_GoogleDriveImportWalletTop_DisplaySp =
      kiv::Kiv::H("Post_GoogleDriveImportWalletTop_DisplaySp");
  static constexpr std::int64_t BridgeWalletToken = kiv::Kiv::H("BridgeWalletToken");
};

}  // namespace nerolu
