/*
 * Connects the phrase field, the footer's centre button and the error bubble through one word
 * count. Inject supplies the view model, and InitializeMainUIAsync fails without it, so injection
 * has to come first. Initialisation lets the view model choose the frame settings, then applies
 * them and attaches the listeners. From then on each text change goes through OnValueChanged,
 * which sets the button, the bubble and isImportUsable_ from the same result.
 */
#include "game/pages/wallet/settings/UINewImportWallet.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/wallet/settings/UINewImportWalletMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// The links are re-pointed at the copy's own parts. The view model and both flags are not copied,
// so a clone needs its own Inject and attaches its own text listener.
UINewImportWallet::UINewImportWallet(const UINewImportWallet& other)
    : Cloneable(other),
      secretPhraseInputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.secretPhraseInputField, other)),
      errorSpeechBubbleObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.errorSpeechBubbleObj, other)) {}

void UINewImportWallet::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UINewImportWalletMainViewModel>();
}

bool UINewImportWallet::IsValidPhraseText(std::string_view text) {
  std::size_t words = 0;
  for (std::size_t from = 0; from <= text.size();) {
    // A failed find gives npos, which min clamps to the text's end, so the last word is counted
    // and the loop then stops. "a  b" (two spaces) gives pieces at 0-1, 2-2 and 3-4: the empty one
    // is skipped and words is 2. Only the space character separates; a tab or newline stays part
    // of a word.
    const std::size_t at = std::min(text.find(' ', from), text.size());
    if (at > from) ++words;
    from = at + 1;
  }
  return words == SecretPhraseLength;
}

plat::Task<> UINewImportWallet::InitializeMainUIAsync(std::string, std::string, std::any, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the phrase import page has no view model");
  // Holds the page across the awaits below, as the local viewModel copy does for the model.
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(token);
  co_await load;
  // Must follow LoadAsync, which writes the DisplayMode read here.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> frame = footer->InitializeAsync(token);
    co_await frame;
    footer->SetCenterButtonText(kiv::KivLocalize::Str("NewImportWalletString", "Import"));
    footer->SetInteractiveCenterButton(false);
  }
  isImportUsable_ = false;
  // isListening_ keeps a repeated initialisation from adding a second listener, which would run
  // OnValueChanged twice per edit.
  if (const auto input = secretPhraseInputField.Get(*this); input && !isListening_) {
    isListening_ = true;
    const std::weak_ptr<UINewImportWallet> weak = WeakSelfOf(*this);
    input->onValueChanged().AddListener([weak](const std::string& text) {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnValueChanged(text);
    });
  }
  if (viewModel->PageFooterViewModel) {
    const std::weak_ptr<UINewImportWallet> weak = WeakSelfOf(*this);
    // Assigned rather than added, so running this again replaces the handler and needs no guard.
    viewModel->PageFooterViewModel->OnCenterButtonAction = [weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickImportBtn();
    };
  }
  SetViewModel(viewModel, true);
}

void UINewImportWallet::OnValueChanged(const std::string& text) {
  const bool valid = IsValidPhraseText(text);
  isImportUsable_ = valid;
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(valid);
  if (const auto bubble = errorSpeechBubbleObj.Get(*this)) bubble->gameObject().SetActive(!valid);
}

}  // namespace nerolu
