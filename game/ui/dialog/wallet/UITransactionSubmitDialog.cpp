/*
 * Copies, registers, redraws and closes the notice of a sent transaction. Registration ties the
 * handler name and a template reader to the class, so the links and the colour list come from the
 * template. A redraw picks one colour entry by display mode, keeps a copy for ColorData and puts
 * its sprites on the two images. The centre button ends the dialog through StartDecision.
 */
#include "game/ui/dialog/wallet/UITransactionSubmitDialog.h"

#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"

namespace nerolu {

// colorData_ is not copied, so a clone reports no colours until its own first redraw.
UITransactionSubmitDialog::UITransactionSubmitDialog(const UITransactionSubmitDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      centerButton(kiv::ComponentLink<plat::Image>::CopyFor(other.centerButton, other)),
      colorDataList(other.colorDataList) {}

void UITransactionSubmitDialog::RegisterComponent() {
  using Entry = UITransactionSubmitDialogColorData;
  RegisterGameDialogComponent<UITransactionSubmitDialog>(
      "UITransactionSubmitDialog", {{"OnClickCenter", &UITransactionSubmitDialog::OnClickCenter}},
      [](UITransactionSubmitDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "bgImage", d.bgImage);
        wallet_dialog::ReadLink(j, "centerButton", d.centerButton);
        wallet_dialog::ReadColorList<Entry>(
            j, d.colorDataList, {{"bgSprite", &Entry::bgSprite}, {"centerButtonIconSprite", &Entry::centerButtonIconSprite}});
      });
}

void UITransactionSubmitDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransactionSubmitDialogViewModel>();
}

plat::Task<> UITransactionSubmitDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto vm = DialogViewModel();
  // A missing view model counts as Spending, which is also the view model's initial mode.
  const bool spending = !vm || vm->DisplayMode == UITransactionSubmitDialogDisplayMode::Spending;
  const auto* entry = spending ? GameDialogChainColor::Pick(colorDataList, ChangeColorChainEnum::NoChain)
                               : GameDialogChainColor::PickCurrent(colorDataList);
  // Reset before the test: when no entry is picked, ColorData is empty and the images keep the
  // sprites they had.
  colorData_.reset();
  if (entry) {
    colorData_ = *entry;
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    if (const auto image = centerButton.Get(*this)) image->set_spriteName(entry->centerButtonIconSprite);
  }
  co_return;
}

void UITransactionSubmitDialog::OnClickCenter() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UITransactionSubmitDialogResult::Decision, nullptr, token);
  });
}

}  // namespace nerolu
