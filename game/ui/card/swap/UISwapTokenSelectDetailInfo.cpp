/*
 * Draws one selectable token in a choice list. InitializeAsync sets tapping and hands the model to
 * the base class; UpdateViewAsync then reads it back, awaits the icon, and fills in the name, the
 * marks and finally the sprite for the current chain. The page-transition methods complete at
 * once.
 */
#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"

#include <utility>

#include "game/app/util/ProjectUtil.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/Application.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// _colorData is left out on purpose: it points into the source's colorDataList. The copy starts
// with null and looks up its own entry when it draws.
UISwapTokenSelectDetailInfo::UISwapTokenSelectDetailInfo(const UISwapTokenSelectDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      tokenImg(CopyLink(other.tokenImg, other)),
      tokenNameText(CopyLink(other.tokenNameText, other)),
      selectedImage(CopyLink(other.selectedImage, other)),
      disabledObject(CopyLink(other.disabledObject, other)),
      colorDataList(other.colorDataList) {}

plat::GameObject* UISwapTokenSelectDetailInfo::SelectedImageObject() const {
  // The mark can still be linked after its component was destroyed, hence the IsAlive test.
  const auto mark = selectedRect.Get(*this);
  return mark && mark->IsAlive() ? &mark->gameObject() : nullptr;
}

plat::Task<> UISwapTokenSelectDetailInfo::InitializeAsync(std::shared_ptr<UISwapTokenSelectDetailInfoViewModel> viewModel,
                                                          plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  // Has to stand before the next statement, which moves viewModel away.
  SetEnableSelect(viewModel->IsEnableSelect);
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UISwapTokenSelectDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Keeps this object's memory valid across the await. The engine side can still be destroyed
  // meanwhile, which the IsAlive test afterwards catches.
  const auto self = WeakSelfOf(*this).lock();
  if (const auto icon = tokenImg.Get(*this)) {
    plat::Task<> load = icon->InitializeAsync(model->TokenTypeViewModel, std::move(token));
    co_await load;
    if (!self->IsAlive()) co_return;
  }
  if (const auto name = tokenNameText.Get(*this); name && model->TokenTypeViewModel)
    name->SetText(LocalUserWalletUtil::GetDisplayTokenName(model->TokenTypeViewModel->TokenType()), false);
  // Set before the sprite lookup, so the mark has the right visibility even when the chain has no
  // entry and the method returns early.
  if (auto* mark = SelectedImageObject()) mark->SetActive(model->IsSelected);
  ShowLinked(disabledObject, *this, !model->IsEnableSelect);
  const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  // Cleared first, so a chain without an entry does not leave the previous chain's entry behind.
  // If a chain is listed twice, the first entry wins.
  _colorData = nullptr;
  for (const auto& entry : colorDataList)
    if (entry.chainEnum == chain) {
      // Points into colorDataList, so it holds only until that vector is changed.
      _colorData = &entry;
      break;
    }
  if (!_colorData) {
    if (!_missingColorLogged)
      plat::Debug::LogWarning("A token choice card has no selected sprite for chain " +
                              std::to_string(static_cast<std::int32_t>(chain)) + "; it keeps its sprite.");
    _missingColorLogged = true;
    co_return;
  }
  // An entry without a sprite sets an empty name, whereas a missing entry leaves the image as it
  // is.
  if (const auto image = selectedImage.Get(*this))
    image->set_spriteName(_colorData->selectedSprite ? _colorData->selectedSprite->name() : std::string());
}

// The callback is not invoked here, nor in the three methods below that take one.
plat::Task<> UISwapTokenSelectDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UISwapTokenSelectDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UISwapTokenSelectDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UISwapTokenSelectDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UISwapTokenSelectDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UISwapTokenSelectDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
