#pragma once
// UIWalletV2SecretPhraseViewModel: the wallet pages' view model of the recovery phrase (a
// root-scope singleton). The create-wallet dialog's restore writes the restored phrase into
// SecretPhrase; the wallet page imports it from there and then empties it, so the phrase
// stays in memory no longer than the import takes.

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIWalletV2SecretPhraseViewModel : public kiv::ViewModelBase {
 public:
  UIWalletV2SecretPhraseViewModel() : kiv::ViewModelBase(true) {}

  std::string SecretPhrase;

  /// Hands the phrase over once: returns it and leaves SecretPhrase empty.
  [[nodiscard]] std::string TakeSecretPhrase() {
    std::string phrase = std::move(SecretPhrase);
    SecretPhrase.clear();
    return phrase;
  }
};

}  // namespace nerolu
