#pragma once
// UITransferNFTDialogViewModel: the view model of UITransferNFTDialog, the NFT start dialog
// (a container singleton). The page sets the road, the NFT's kind, picture and ids, a
// tackle's status, and the road's action, which prepares the confirmation's view model.
// Token ids enter through SetTokenId: one beyond 32 bits is refused, never cut.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogDisplayMode.h"
#include "game/wallet/chain/NftTokenId.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITransferNFTDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Prepares the confirmation; its flag is not consulted.
  using NftActionDelegate =
      std::function<plat::Task<bool>(std::shared_ptr<UITransferNFTDialogViewModel>, plat::CancellationToken)>;

  UITransferNFTDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UITransferNFTDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITransferNFTDialogViewModel>();
  }

  UITransferNFTDialogDisplayMode DisplayMode = UITransferNFTDialogDisplayMode::TransferMode;
  ENonFungibleTokenType UITransferNftDialogNftType = ENonFungibleTokenType::TACKLE;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel = std::make_shared<UIUrlImageViewModel>();
  std::uint32_t TokenId = 0;
  std::string AssetId;
  std::int32_t Level = 0;
  float TackleHp = 0;
  bool IsBroken = false;
  NftActionDelegate TransferNftAction;
  NftActionDelegate DepositNftAction;

  /// TokenId from a wider id; std::out_of_range naming the id beyond 32 bits (TokenId kept).
  void SetTokenId(std::uint64_t id) { TokenId = NftTokenId::Parse(std::to_string(id)); }
  /// TokenId from decimal text; std::out_of_range or std::invalid_argument naming the text.
  void SetTokenId(std::string_view text) { TokenId = NftTokenId::Parse(text); }
};

}  // namespace nerolu
