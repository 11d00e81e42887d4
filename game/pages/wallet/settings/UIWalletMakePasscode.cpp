/*
 * Keeps the first entry of a new passcode in the view model and checks a second entry against it.
 * Initialization loads the frame settings and hides the incorrect-passcode notice; after that
 * CreatePasscode must come before IsCorrectPassCode, since there is otherwise nothing to compare
 * with.
 */
#include "game/pages/wallet/settings/UIWalletMakePasscode.h"

#include <stdexcept>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/wallet/settings/UIWalletMakePasscodeMainViewModel.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// The three links are remade for the copy; the view model is left out, and with it any passcode
// entry the original page holds.
UIWalletMakePasscode::UIWalletMakePasscode(const UIWalletMakePasscode& other)
    : Cloneable(other),
      enterPasscode(kiv::ComponentLink<UIEnterPasscode>::CopyFor(other.enterPasscode, other)),
      messageText(kiv::ComponentLink<UIText>::CopyFor(other.messageText, other)),
      incorrectText(kiv::ComponentLink<plat::Transform>::CopyFor(other.incorrectText, other)) {}

void UIWalletMakePasscode::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIWalletMakePasscodeMainViewModel>();
}

plat::Task<> UIWalletMakePasscode::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                                         plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the make-passcode page has no view model");
  const auto keepAlive = SharedSelf();
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  // The load comes first because the header mode applied below is read from the view model.
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> frame = footer->InitializeAsync(token);
    co_await frame;
  }
  // Clears away a notice left showing by an earlier visit.
  if (const auto notice = incorrectText.Get(*this)) notice->gameObject().SetActive(false);
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UIWalletMakePasscode::CreatePasscode(const std::string& passcode) {
  if (!_viewModel) return;
  // The old entry is wiped before the assignment, which could otherwise release or only partly
  // overwrite its characters.
  WipeSecretText(_viewModel->NewPasscode);
  _viewModel->NewPasscode = passcode;
  if (const auto message = messageText.Get(*this))
    message->SetText(kiv::KivLocalize::Str("WalletMakePasscodeString", "ConfirmYourPasscode"));
}

bool UIWalletMakePasscode::IsCorrectPassCode(const std::string& passcode) {
  // The empty test matters before the first entry is made: without it, an empty second entry would
  // equal the empty NewPasscode and pass. With "1234" kept, "1234" gives true, while "1243" gives
  // false and shows the notice.
  const bool correct = _viewModel && !_viewModel->NewPasscode.empty() && passcode == _viewModel->NewPasscode;
  if (!correct) {
    if (const auto notice = incorrectText.Get(*this)) notice->gameObject().SetActive(true);
  }
  return correct;
}

}  // namespace nerolu
