#pragma once
// UISwapTokenSelectDialogViewModel: the view model of UISwapTokenSelectDialog, a swap dialog (a
// container singleton that the view binds). The token list starts empty; the page fills it
// and the selections before each opening. PageName "Swap" filters the list by the chain's
// swappable pairs, "Transfer" (the send-token page) shows every token selectable.
// GetSwappableTokenList gives the current chain's pairs (the chain settings' by default).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

class UICommonSwapTokenSelectListItemViewModel;

class UISwapTokenSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  using SwappableTokenListDelegate = std::function<std::vector<kiv::EvmChainSettingsSwappableTokenData>()>;

  UISwapTokenSelectDialogViewModel();

  std::vector<std::shared_ptr<UICommonSwapTokenSelectListItemViewModel>> TokenListViewModel;
  std::string PageName;
  bool IsSelectFromToken = true;
  ETokenType SelectedFromToken = ETokenType::NUM;
  ETokenType SelectedToToken = ETokenType::NUM;
  ETokenType SelectedToken = ETokenType::NUM;
  SwappableTokenListDelegate GetSwappableTokenList;
};

}  // namespace nerolu
