/*
 * Draws one token row from its bound model and passes taps on to that model. InitializeAsync binds
 * the model; UpdateViewAsync then draws the icon, applies the side and writes name, amount and
 * dollar line. The side is kept in CurrentDisplayMode and applied again at each draw, so it has to
 * be set before the draw that should show it. Code that resumes after an await reaches the row
 * through a weak reference and checks that it is still alive, because the row can be destroyed in
 * between.
 */
#include "game/ui/parts/wallet/UIDisplayToken.h"

#include <algorithm>
#include <utility>

#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/parts/wallet/WalletPartChainColor.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
kiv::ComponentLink<T> DisplayTokenCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// An absent or already destroyed button is skipped, so a template may leave out either side's
// button.
void DisplayTokenShow(const std::shared_ptr<plat::Button>& button, bool shown) {
  if (button && button->IsAlive()) button->gameObject().SetActive(shown);
}

}  // namespace

// A clone takes the links, the side and the colour list. _colorData is left null because it refers
// to an entry of the source's list; the clone picks its own at its first draw. Listeners, armed
// sounds and running taps are not carried over either.
UIDisplayToken::UIDisplayToken(const UIDisplayToken& other)
    : Cloneable(other),
      CurrentDisplayMode(other.CurrentDisplayMode),
      bgImage(DisplayTokenCopy(other.bgImage, other)),
      tokenImg(DisplayTokenCopy(other.tokenImg, other)),
      currencyTypeName(DisplayTokenCopy(other.currencyTypeName, other)),
      transferValue(DisplayTokenCopy(other.transferValue, other)),
      txtUsd(DisplayTokenCopy(other.txtUsd, other)),
      spendingTransferBtn(DisplayTokenCopy(other.spendingTransferBtn, other)),
      walletTransferBtn(DisplayTokenCopy(other.walletTransferBtn, other)),
      transferButton(DisplayTokenCopy(other.transferButton, other)),
      colorDataList(other.colorDataList) {}

std::string UIDisplayToken::AmountText(ETokenType tokenType, const TokenAmount& amount) {
  // The marker value is tested before the conversion, which would otherwise print it as a real
  // amount.
  if (amount.Value == TokenAmount::InvalidValue) return UnknownAmountText;
  return LocalUserWalletUtil::ConvertTokenToDisplayValue(tokenType, amount.Value).ToString();
}

void UIDisplayToken::Awake() {
  kiv::ViewBase::Awake();
  // The listeners hold the row weakly, so a button does not keep its row alive.
  const std::weak_ptr<UIDisplayToken> weak = WeakSelfOf(*this);
  for (const auto* link : {&spendingTransferBtn, &walletTransferBtn}) {
    const auto button = link->Get(*this);
    if (!button) continue;
    const auto id = button->onClick().AddListener([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickTransferButton();
    });
    bindings_.push_back({button, id});
  }
}

// Bindings hold their buttons weakly: one destroyed before the row has no listener left to remove
// and is passed over.
void UIDisplayToken::OnDestroy() {
  tasks_.Dispose();
  for (const Binding& binding : bindings_)
    if (const auto button = binding.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(binding.id);
  bindings_.clear();
  kiv::ViewBase::OnDestroy();
}

plat::Task<> UIDisplayToken::InitializeAsync(std::shared_ptr<UIDisplayTokenViewModel> viewModel,
                                             plat::CancellationToken cancellation) {
  // A null model returns a finished task and leaves an earlier binding in place.
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(cancellation), true);
}

void UIDisplayToken::SetDisplayMode(DisplayMode mode, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  // Without a model the button counts as allowed, so the side can be applied before anything is
  // bound. The server switch still has its say: in Wallet mode with an active model and deposits
  // disabled, both buttons end up hidden.
  const bool allowed = !model || model->IsTransferButtonActive;
  const auto spending = spendingTransferBtn.Get(*this);
  const auto wallet = walletTransferBtn.Get(*this);
  std::shared_ptr<plat::Button> shownSide;
  ChangeColorChainEnum chain = ChangeColorChainEnum::NoChain;
  switch (mode) {
    case DisplayMode::Wallet:
      CurrentDisplayMode = DisplayMode::Wallet;
      DisplayTokenShow(spending, false);
      DisplayTokenShow(wallet, allowed && !VersionInfoUtil::IsDepositFtDisabled());
      chain = ProjectUtil::GetCurrentChainKind();
      shownSide = wallet;
      break;
    case DisplayMode::Spending:
      CurrentDisplayMode = DisplayMode::Spending;
      DisplayTokenShow(spending, allowed && !VersionInfoUtil::IsWithdrawFtDisabled());
      DisplayTokenShow(wallet, false);
      shownSide = spending;
      break;
    // An unknown mode leaves before the colours and the wrapper are touched, so the row keeps its
    // last side.
    default:
      return;
  }
  // With no entry found, the sprites already on the button and background stay.
  _colorData = WalletPartChainColor::Pick(colorDataList, chain, "A token row", missingColorWarned_);
  if (_colorData && shownSide && shownSide->IsAlive())
    if (const auto face = shownSide->gameObject().GetComponent<plat::Image>()) face->set_spriteName(_colorData->buttonSprite);
  // The wrapper gets the side's button even when that button is hidden. UpdateViewAsync reads the
  // wrapped button back to arm its sound, so this has to come before that step.
  if (const auto wrapper = transferButton.Get(*this); wrapper && shownSide) wrapper->button.Set(shownSide);
  if (_colorData)
    if (const auto background = bgImage.Get(*this)) background->set_spriteName(_colorData->bgSprite);
}

plat::Task<> UIDisplayToken::UpdateViewAsync(std::int32_t, plat::CancellationToken cancellation) {
  // The local pointer keeps this model alive across the icon's await, even if the row is bound to
  // another one meanwhile.
  const auto model = CurrentViewModel();
  if (!model) co_return;
  const auto weak = WeakSelfOf(*this);
  if (const auto icon = tokenImg.Get(*this)) {
    plat::Task<> iconDraw = icon->InitializeAsync(model->TokenTypeViewModel, cancellation);
    co_await iconDraw;
  }
  // Members may be touched again only once this lock succeeds; self then holds the row for the
  // rest of the draw.
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  SetDisplayMode(CurrentDisplayMode, cancellation);
  if (const auto name = currencyTypeName.Get(*this)) name->SetText(model->TokenName, false);
  // Without an icon model the amount is formatted as UT.
  const ETokenType tokenType = model->TokenTypeViewModel ? model->TokenTypeViewModel->TokenType() : ETokenType::UT;
  if (const auto amount = transferValue.Get(*this)) amount->SetText(AmountText(tokenType, model->TransferValue), false);
  UpdateUsdText();
  // The click sound, armed once for each engine button the wrapper has wrapped.
  if (const auto wrapper = transferButton.Get(*this)) {
    const auto wrapped = wrapper->Button();
    // A redraw on the same side finds its button here and arms nothing. Switching from Spending to
    // Wallet wraps another button, which is armed and added as a second entry.
    const bool armed = std::any_of(soundArmed_.begin(), soundArmed_.end(),
                                   [&](const std::weak_ptr<plat::Button>& b) { return b.lock() == wrapped; });
    if (wrapped && !armed) {
      wrapper->SetPlayCommonSound();
      soundArmed_.push_back(wrapped);
    }
  }
}

void UIDisplayToken::UpdateUsdText() {
  const auto usd = txtUsd.Get(*this);
  if (!usd || !usd->IsAlive()) return;
  const auto model = CurrentViewModel();
  const auto amount = transferValue.Get(*this);
  // A known value of zero still shows the line; only an unset one hides it. The amount's
  // activeInHierarchy also covers a hidden parent, but it is read just when this method runs, so a
  // later change needs another call.
  const bool shown = model && model->TokenTypeViewModel && model->TokenTypeViewModel->TokenType() == ETokenType::UT &&
                     model->UsdValue.has_value() && amount && amount->IsAlive() && amount->gameObject().activeInHierarchy();
  usd->gameObject().SetActive(shown);
  if (shown) usd->SetText("≈ " + UsdEquivalentText::Format(*model->UsdValue) + " USD", false);
}

void UIDisplayToken::OnClickTransferButton() {
  // The coroutine lambda captures nothing: its parameters live in the coroutine's frame, whereas
  // captures would be lost if the lambda object went away before the task finished.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIDisplayToken> self, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> click = self->OnClickTransferButtonImplAsync(token);
    co_await click;
  }));
}

plat::Task<> UIDisplayToken::OnClickTransferButtonImplAsync(plat::CancellationToken cancellation) {
  const auto model = CurrentViewModel();
  // Without an action the tap ends here, and the amount is not read again either.
  if (!model || !model->OnTransferButtonClicked) co_return;
  const auto weak = WeakSelfOf(*this);
  if (model->GetTransferValueAsyncFunc) {
    // The function is copied so that replacing it on the model during the await does not destroy
    // the one in use.
    const auto read = model->GetTransferValueAsyncFunc;
    const ETokenType tokenType = model->TokenTypeViewModel ? model->TokenTypeViewModel->TokenType() : ETokenType::UT;
    plat::Task<plat::Decimal> reread = read(tokenType, cancellation);
    // The fresh amount goes into the model before the action runs, so the action sees it there.
    // The row's text is written only if the row still shows this same model.
    model->TransferValue = TokenAmount(co_await reread);
    // The row shows the amount the action is about to use; the next frame redraws the rest.
    if (const auto self = weak.lock(); self && self->IsAlive() && self->CurrentViewModel() == model)
      if (const auto amount = self->transferValue.Get(*self)) amount->SetText(AmountText(tokenType, model->TransferValue), false);
    model->SetChanged();
  }
  const auto action = model->OnTransferButtonClicked;
  plat::Task<> run = action(model, std::move(cancellation));
  co_await run;
}

}  // namespace nerolu
