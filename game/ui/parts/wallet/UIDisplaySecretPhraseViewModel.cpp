#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"

namespace nerolu {

void WipeSecretText(std::string& text) noexcept {
  // Through a volatile pointer, so that the stores are not dropped as dead before the clear.
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
  text.clear();
}

void UIDisplaySecretPhraseViewModel::Clear() noexcept {
  if (!PhraseList) return;
  for (auto& word : *PhraseList) WipeSecretText(word);
  PhraseList.reset();
}

}  // namespace nerolu
