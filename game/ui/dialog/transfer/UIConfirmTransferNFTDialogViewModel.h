#pragma once
// UIConfirmTransferNFTDialogViewModel: the view model of UIConfirmTransferNFTDialog, the NFT
// transfer confirmation (a container singleton). The page (or the start dialog's action)
// sets the road, the picture kind, the ids, the picture, the account, the destination, the
// fee, whether the transfer may be confirmed with the reason why not, and the road's send;
// the dialog empties ResultTransactionHash when it opens and writes the hash of a
// successful on-chain send into it. Token ids enter through SetTokenId: one beyond 32 bits
// is refused, never cut.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/chain/EvmChainResults.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogDisplayMode.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogNftType.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/chain/NftTokenId.h"
#include "game/wallet/service/LocalUserWalletRepository.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIConfirmTransferNFTDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Spending to wallet: (the server's record, the outcome).
  using SendNftFromSpendingToWalletApiActionDelegate = std::function<plat::Task<SendNftToWalletReply>(plat::CancellationToken)>;
  /// Wallet to spending: (hash, outcome, error text).
  using SendNftFromWalletToSpendingApiActionDelegate = std::function<plat::Task<SendSpendingTokenReply>(plat::CancellationToken)>;
  /// Wallet to another address: (hash, outcome, error text).
  using SendNftToOtherWalletApiActionDelegate = std::function<plat::Task<kiv::SendTokenReply>(plat::CancellationToken)>;

  UIConfirmTransferNFTDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIConfirmTransferNFTDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIConfirmTransferNFTDialogViewModel>();
  }

  UIConfirmTransferNFTDialogDisplayMode DisplayMode = UIConfirmTransferNFTDialogDisplayMode::TransferMode;
  UIConfirmTransferNFTDialogNftType UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Tackle;
  std::uint32_t TokenId = 0;
  std::string AssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel = std::make_shared<UIUrlImageViewModel>();
  ENonFungibleTokenType TransferNftType = ENonFungibleTokenType::TACKLE;
  std::string AccountId;
  std::string SendAddress;
  plat::Decimal GasFee;
  ETokenType GasFeeTokenType = ETokenType::NT;
  bool IsEnableTransfer = true;
  std::string AlertDialogMessage;
  std::string ResultTransactionHash;
  SendNftFromSpendingToWalletApiActionDelegate SendNftFromSpendingToWalletAsync;
  SendNftFromWalletToSpendingApiActionDelegate SendNftFromWalletToSpendingAsync;
  SendNftToOtherWalletApiActionDelegate SendNftToOtherWalletAsync;

  /// TokenId from a wider id; std::out_of_range naming the id beyond 32 bits (TokenId kept).
  void SetTokenId(std::uint64_t id) { TokenId = NftTokenId::Parse(std::to_string(id)); }
  /// TokenId from decimal text; std::out_of_range or std::invalid_argument naming the text.
  void SetTokenId(std::string_view text) { TokenId = NftTokenId::Parse(text); }
};

}  // namespace nerolu
