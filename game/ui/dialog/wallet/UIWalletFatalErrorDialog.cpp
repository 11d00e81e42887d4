/*
 * Copies, registers, redraws and closes the error dialog. The template reader fills four links and
 * the colour list, and each redraw writes the view model's texts and then the current chain's
 * sprites through those links. The picked colour entry is kept as a copy that ColorData hands out.
 * The button closes the dialog through StartDecision.
 */
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialog.h"

#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"

namespace nerolu {

// The links are remade against the source dialog by CopyFor. The picked colour is left out, so a
// clone starts without one.
UIWalletFatalErrorDialog::UIWalletFatalErrorDialog(const UIWalletFatalErrorDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      decisionButton(kiv::ComponentLink<plat::Image>::CopyFor(other.decisionButton, other)),
      titleText(kiv::ComponentLink<plat::Text>::CopyFor(other.titleText, other)),
      messageText(kiv::ComponentLink<plat::Text>::CopyFor(other.messageText, other)),
      colorDataList(other.colorDataList) {}

void UIWalletFatalErrorDialog::RegisterComponent() {
  using Entry = UIWalletFatalErrorDialogColorData;
  RegisterGameDialogComponent<UIWalletFatalErrorDialog>(
      "UIWalletFatalErrorDialog", {{"OnClickDecision", &UIWalletFatalErrorDialog::OnClickDecision}},
      [](UIWalletFatalErrorDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "bgImage", d.bgImage);
        wallet_dialog::ReadLink(j, "decisionButton", d.decisionButton);
        wallet_dialog::ReadLink(j, "titleText", d.titleText);
        wallet_dialog::ReadLink(j, "messageText", d.messageText);
        wallet_dialog::ReadColorList<Entry>(
            j, d.colorDataList, {{"bgSprite", &Entry::bgSprite}, {"decisionButtonSprite", &Entry::decisionButtonSprite}});
      });
}

void UIWalletFatalErrorDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWalletFatalErrorDialogViewModel>();
}

plat::Task<> UIWalletFatalErrorDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  // Without a view model the labels keep their present texts, while the colours below are still
  // applied.
  if (const auto vm = DialogViewModel()) {
    if (const auto label = titleText.Get(*this)) label->set_text(vm->ErrorTitle);
    if (const auto label = messageText.Get(*this)) label->set_text(vm->ErrorMessage);
  }
  // Cleared first, so a chain without an entry does not go on reporting the colours of the chain
  // before it.
  colorData_.reset();
  if (const auto* entry = GameDialogChainColor::PickCurrent(colorDataList)) {
    colorData_ = *entry;
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    if (const auto image = decisionButton.Get(*this)) image->set_spriteName(entry->decisionButtonSprite);
  }
  co_return;
}

// Callers compare the result with UIWalletFatalErrorDialogResult::Decision, which is a literal and
// not computed from a name.
void UIWalletFatalErrorDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UIWalletFatalErrorDialogResult::Decision, nullptr, token);
  });
}

}  // namespace nerolu
