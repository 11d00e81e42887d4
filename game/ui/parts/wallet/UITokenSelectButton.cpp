/*
 * Turns a token's button into a toggle between selected and not selected. Waking binds the engine
 * button's click to the toggle and destruction removes that binding; initialising draws the icon,
 * then the type name, then binds the model. The selection flag changes only in the toggle and is
 * carried over by copying, so drawing another token leaves it alone.
 */
#include "game/ui/parts/wallet/UITokenSelectButton.h"

#include <string>
#include <utility>

#include "game/protocol/EnumText.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// The click binding is not copied: the copy starts without one and makes its own in Awake.
UITokenSelectButton::UITokenSelectButton(const UITokenSelectButton& other)
    : Cloneable(other),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      tokenSelectBtn(kiv::ComponentLink<UIButton>::CopyFor(other.tokenSelectBtn, other)),
      selectImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.selectImage, other)),
      ownSelect_(other.ownSelect_) {}

void UITokenSelectButton::Awake() {
  kiv::ViewBase::Awake();
  const auto wrapper = tokenSelectBtn.Get(*this);
  const auto button = wrapper ? wrapper->Button() : nullptr;
  if (!button) return;
  // The listener holds the part weakly, so the button's event does not keep it alive.
  const std::weak_ptr<UITokenSelectButton> weak = WeakSelfOf(*this);
  bindingId_ = button->onClick().AddListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickTokenSelectBtn();
  });
  boundButton_ = button;
}

void UITokenSelectButton::OnDestroy() {
  if (const auto button = boundButton_.lock(); button && button->IsAlive()) button->onClick().RemoveListener(bindingId_);
  boundButton_.reset();
  kiv::ViewBase::OnDestroy();
}

plat::Task<> UITokenSelectButton::InitializeAsync(std::shared_ptr<UITokenSelectButtonViewModel> viewModel,
                                                  plat::CancellationToken cancel) {
  if (!viewModel) co_return;
  const auto weak = WeakSelfOf(*this);
  if (const auto icon = tokenImg.Get(*this); icon && viewModel->tokenImgData) {
    plat::Task<> iconDraw = icon->InitializeAsync(viewModel->tokenImgData, cancel);
    co_await iconDraw;
  }
  // The part can be destroyed while the icon draws, so it is locked again before any member is
  // used.
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  if (const auto button = self->tokenSelectBtn.Get(*self); button && viewModel->tokenImgData)
    button->SetText(EnumText(viewModel->tokenImgData->TokenType()));
  // The model is moved away here, so this stays after the last read of it.
  plat::Task<> bind = self->SetViewModelAsync(std::move(viewModel), std::move(cancel), true);
  co_await bind;
}

plat::Task<> UITokenSelectButton::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

void UITokenSelectButton::OnClickTokenSelectBtn() {
  ownSelect_ = !ownSelect_;
  if (const auto mark = selectImage.Get(*this); mark && mark->IsAlive()) mark->gameObject().SetActive(ownSelect_);
}

}  // namespace nerolu
