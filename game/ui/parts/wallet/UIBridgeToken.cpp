/*
 * Draws a fixed label and a formatted amount from the bound model, and passes button presses to
 * that model's action. InitializeAsync binds the model and UpdateViewAsync redraws from it. A
 * press runs through the row's task scope, which is disposed when the row is destroyed.
 */
#include "game/ui/parts/wallet/UIBridgeToken.h"

#include <utility>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/parts/wallet/UIDisplayToken.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// Links are rebuilt for the copy, while the listener id, bound button and running tasks stay with
// the original.
UIBridgeToken::UIBridgeToken(const UIBridgeToken& other)
    : Cloneable(other),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      currencyTypeName(kiv::ComponentLink<UIText>::CopyFor(other.currencyTypeName, other)),
      transferValue(kiv::ComponentLink<UIText>::CopyFor(other.transferValue, other)),
      bridgeButton(kiv::ComponentLink<plat::Button>::CopyFor(other.bridgeButton, other)),
      ChainId(other.ChainId) {}

void UIBridgeToken::Awake() {
  // The base wakes first, and does so even for a row without a button.
  kiv::ViewBase::Awake();
  const auto button = bridgeButton.Get(*this);
  if (!button) return;
  const std::weak_ptr<UIBridgeToken> weak = WeakSelfOf(*this);
  bindingId_ = button->onClick().AddListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickBridgeButton();
  });
  boundButton_ = button;
}

void UIBridgeToken::OnDestroy() {
  // The tasks end before the listener and the base are torn down, so no press sequence outlives
  // the row's own cleanup.
  tasks_.Dispose();
  if (const auto button = boundButton_.lock(); button && button->IsAlive()) button->onClick().RemoveListener(bindingId_);
  boundButton_.reset();
  kiv::ViewBase::OnDestroy();
}

plat::Task<> UIBridgeToken::InitializeAsync(std::shared_ptr<UIBridgeTokenViewModel> viewModel,
                                            plat::CancellationToken cancellation) {
  // A null model returns early, so a model bound earlier stays in place.
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(cancellation), true);
}

// The change flag is ignored: every update rewrites both texts.
plat::Task<> UIBridgeToken::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = CurrentViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto name = currencyTypeName.Get(*this)) name->SetText(std::string(BridgeLabel), false);
  // Without a token model the amount is formatted as UT, so AmountText still gets a valid type.
  const ETokenType tokenType = model->TokenTypeViewModel ? model->TokenTypeViewModel->TokenType() : ETokenType::UT;
  if (const auto amount = transferValue.Get(*this)) amount->SetText(UIDisplayToken::AmountText(tokenType, model->BridgeValue), false);
  return plat::Task<>::CompletedTask();
}

void UIBridgeToken::SetDisplayMode(plat::CancellationToken) {}

void UIBridgeToken::OnClickBridgeButton() {
  // The click starts through a weak reference, so a queued press does not keep the row alive.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIBridgeToken> self, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> click = self->OnClickBridgeButtonImplAsync(token);
    co_await click;
  }));
}

plat::Task<> UIBridgeToken::OnClickBridgeButtonImplAsync(plat::CancellationToken cancellation) {
  const auto model = CurrentViewModel();
  if (!model || !model->OnBridgeButtonClicked) co_return;
  // The copy keeps the callable and its captures alive until the awaited task ends, even if the
  // model's action is replaced meanwhile.
  const auto action = model->OnBridgeButtonClicked;
  plat::Task<> run = action(model, std::move(cancellation));
  co_await run;
}

}  // namespace nerolu
