/*
 * Colours a one-button notice for the current chain and closes with a result when the button is
 * pressed. With no view model to bring about a redraw, the colours are applied on opening, before
 * control passes to the base.
 */
#include "game/ui/dialog/wallet/UIRecoveryPhraseErrorDialog.h"

#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"

namespace nerolu {

// The applied entry is not copied, so a copy reports no colours until it is opened itself.
UIRecoveryPhraseErrorDialog::UIRecoveryPhraseErrorDialog(const UIRecoveryPhraseErrorDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      decisionButton(kiv::ComponentLink<plat::Image>::CopyFor(other.decisionButton, other)),
      colorDataList(other.colorDataList) {}

void UIRecoveryPhraseErrorDialog::RegisterComponent() {
  using Entry = UIRecoveryPhraseErrorDialogColorData;
  RegisterGameDialogComponent<UIRecoveryPhraseErrorDialog>(
      "UIRecoveryPhraseErrorDialog", {{"OnClickDecision", &UIRecoveryPhraseErrorDialog::OnClickDecision}},
      [](UIRecoveryPhraseErrorDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "bgImage", d.bgImage);
        wallet_dialog::ReadLink(j, "decisionButton", d.decisionButton);
        wallet_dialog::ReadColorList<Entry>(
            j, d.colorDataList, {{"bgSprite", &Entry::bgSprite}, {"decisionButtonSprite", &Entry::decisionButtonSprite}});
      });
}

plat::Task<> UIRecoveryPhraseErrorDialog::OpenAsync(plat::CancellationToken cancelToken) {
  // Reset first, so that an opening that picks no entry does not report the previous one's.
  colorData_.reset();
  if (const auto* entry = GameDialogChainColor::PickCurrent(colorDataList)) {
    colorData_ = *entry;
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    if (const auto image = decisionButton.Get(*this)) image->set_spriteName(entry->decisionButtonSprite);
  }
  // This method is no coroutine: the sprites are set during the call itself, and the caller
  // receives the base's task.
  return UIGameDialog::OpenAsync(std::move(cancelToken));
}

void UIRecoveryPhraseErrorDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UIRecoveryPhraseErrorDialogResult::Decision, nullptr, token);
  });
}

}  // namespace nerolu
