/*
 * Shows the view model's message and closes with a result when the button is pressed. Registration
 * ties the template's field and handler names to the members, a redraw copies the message into the
 * label, and a click only reports the choice.
 */
#include "game/ui/dialog/wallet/UINoWalletDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"

namespace nerolu {

// A member left out of this list is default-initialised in the copy, so a new link needs its own
// line.
UINoWalletDialog::UINoWalletDialog(const UINoWalletDialog& other)
    : UIGameDialog(other), messageText(kiv::ComponentLink<plat::Text>::CopyFor(other.messageText, other)) {}

void UINoWalletDialog::RegisterComponent() {
  RegisterGameDialogComponent<UINoWalletDialog>("UINoWalletDialog",
                                                {{"OnClickCreateWallet", &UINoWalletDialog::OnClickCreateWallet}},
                                                [](UINoWalletDialog& d, const nlohmann::json& j) {
                                                  wallet_dialog::ReadLink(j, "messageText", d.messageText);
                                                });
}

void UINoWalletDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UINoWalletDialogViewModel>();
}

plat::Task<> UINoWalletDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto vm = DialogViewModel();
  // With no label or no view model the redraw changes nothing.
  if (const auto label = messageText.Get(*this); label && vm) label->set_text(vm->MessageText);
  co_return;
}

void UINoWalletDialog::OnClickCreateWallet() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UINoWalletDialogResult::Decision, nullptr, token);
  });
}

}  // namespace nerolu
