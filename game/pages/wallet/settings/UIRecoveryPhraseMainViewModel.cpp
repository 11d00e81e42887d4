/*
 * Loads the stored recovery phrase into a list of words for display and sets the page frame's
 * shared header and footer models. Create fetches those two models from the container, and
 * LoadAsync then fills the words and writes the frame settings. The words live in
 * DisplaySecretPhraseData, which Clear wipes on reload and on destruction.
 */
#include "game/pages/wallet/settings/UIRecoveryPhraseMainViewModel.h"

#include <string>
#include <vector>

#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

namespace nerolu {

// A second wipe here covers a model that is dropped without its page having called Clear.
UIRecoveryPhraseMainViewModel::~UIRecoveryPhraseMainViewModel() { Clear(); }

std::shared_ptr<UIRecoveryPhraseMainViewModel> UIRecoveryPhraseMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UIRecoveryPhraseMainViewModel>();
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  viewModel->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  return viewModel;
}

plat::Task<> UIRecoveryPhraseMainViewModel::LoadAsync(plat::CancellationToken) {
  // The old words are wiped before the pointer below is replaced; afterwards this model could no
  // longer reach them.
  Clear();
  DisplaySecretPhraseData = std::make_shared<UIDisplaySecretPhraseViewModel>();
  auto record = LocalUserWalletSaveFileUtil::LoadLocalWalletData();
  if (record.SecretRecoveryPhrase && !record.SecretRecoveryPhrase->empty()) {
    // Split at every single space, as the phrase is stored.
    std::vector<std::string> words;
    const std::string& phrase = *record.SecretRecoveryPhrase;
    // "ab cd" gives "ab" (from 0, space at 2), then from is 3, no further space is found and the
    // rest, "cd", is the last word. Two spaces in a row or a trailing space yield an empty word.
    for (std::size_t from = 0;;) {
      const std::size_t at = phrase.find(' ', from);
      words.push_back(phrase.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + 1;
    }
    DisplaySecretPhraseData->PhraseList = std::move(words);
    // The words are copies, so the joined phrase in the record needs its own wipe.
    WipeSecretText(*record.SecretRecoveryPhrase);
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    PageFooterViewModel->IsAutoClearCallback = true;
    // With no callback left the footer's back button fires "back" by itself.
    PageFooterViewModel->ClearAction();
  }
  co_return;
}

// False before the first LoadAsync, and after a load that found no stored phrase, since the list
// is then never set.
bool UIRecoveryPhraseMainViewModel::HasPhrase() const {
  return DisplaySecretPhraseData && DisplaySecretPhraseData->PhraseList && !DisplaySecretPhraseData->PhraseList->empty();
}

void UIRecoveryPhraseMainViewModel::Clear() noexcept {
  if (DisplaySecretPhraseData) DisplaySecretPhraseData->Clear();
}

}  // namespace nerolu
