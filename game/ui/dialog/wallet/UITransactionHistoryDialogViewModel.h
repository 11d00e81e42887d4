#pragma once
// UITransactionHistoryDialogViewModel: the view model of UITransactionHistoryDialog, a wallet
// dialog (a container singleton that the view binds): the block explorer's page of one
// transaction (LocalUserWalletUtil::GetScanTransactionUrl and its chain-id form).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITransactionHistoryDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransactionHistoryDialogViewModel() : kiv::ViewModelBase(true) {}

  std::string WebViewUrl;
};

}  // namespace nerolu
