#pragma once
// The wallet's token and NFT tabs: the token rows, and one pull-down NFT list per NFT kind
// (its list frame, rows, select action and the loader of its NFTs).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

enum class UISwitchingDisplayOfTokenAndNFTDisplayMode : std::int32_t { TokenList = 0, NftList = 1 };

class UITransferNFTPullDownViewModel : public kiv::ViewModelBase {
 public:
  UITransferNFTPullDownViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  ENonFungibleTokenType DisplayNftType = ENonFungibleTokenType::TACKLE;
  std::vector<std::shared_ptr<UICommonTransferNFTListItemViewModel>> TransferNftViewModelListData;
  /// The list's select callback, started without waiting.
  UICommonListBase::SelectAction OnSelectAction;
  /// Run before the list opens.
  std::function<void()> PreOpenPullDownAction;
  std::function<plat::Task<>(plat::CancellationToken)> OnGetNftDataApiAsync;
};

class UISwitchingDisplayOfTokenAndNFTViewModel : public kiv::ViewModelBase {
 public:
  UISwitchingDisplayOfTokenAndNFTViewModel() : kiv::ViewModelBase(true) {}

  UISwitchingDisplayOfTokenAndNFTDisplayMode InitDisplayTab = UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;
  UIDisplayTokenDisplayMode DisplayMode = UIDisplayTokenDisplayMode::Spending;
  std::vector<std::shared_ptr<UIDisplayTokenViewModel>> DisplayTokenDataList;
  std::vector<std::shared_ptr<UITransferNFTPullDownViewModel>> DisplayTransferNftPullDownDataList;
};

}  // namespace nerolu
