#pragma once
// UIWalletNewImportWalletViewModel: the typed recovery phrase of a wallet import (a
// root-scope singleton). The import step asks IsEnableImportWalletAction whether a phrase
// may be imported (the wallet page sets it when it enters the import) and keeps an
// accepted phrase in ImportWalletSecretPhrase until the page has stored the wallet. Clear
// overwrites the phrase in place; the check stays bound.

#include <functional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIWalletNewImportWalletViewModel : public kiv::ViewModelBase {
 public:
  UIWalletNewImportWalletViewModel() : kiv::ViewModelBase(true) {}
  ~UIWalletNewImportWalletViewModel() override { Clear(); }
  UIWalletNewImportWalletViewModel(const UIWalletNewImportWalletViewModel&) = delete;
  UIWalletNewImportWalletViewModel& operator=(const UIWalletNewImportWalletViewModel&) = delete;

  /// The phrase accepted for import (words separated by single spaces); empty until then.
  std::string ImportWalletSecretPhrase;
  /// The import check: true when the phrase may be imported.
  std::function<plat::Task<bool>(std::string phrase)> IsEnableImportWalletAction;

  /// Overwrites and empties the accepted phrase.
  void Clear() noexcept { WipeSecretText(ImportWalletSecretPhrase); }
};

}  // namespace nerolu
