/*
 * Draws a swap confirmation and runs the swap when the player confirms. UpdateViewAsync turns the
 * view model's state into sprites for the current chain, an error line and a usable or disabled
 * confirm button. OnClickConfirm awaits the view model's delegate, then either closes the dialog
 * or writes the failure into the view model for a refresh to show.
 */
#include "game/ui/dialog/swap/UIConfirmSwapDialog.h"

#include <cctype>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"
#include "game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// The cast to unsigned char matters: std::isspace is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed.
std::string ConfirmSwapTrimEnd(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// Blank text is already empty after the end trim, so the loop stops at once and substr(0) returns
// an empty string.
std::string ConfirmSwapTrim(std::string text) {
  text = ConfirmSwapTrimEnd(std::move(text));
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

}  // namespace

// Links are rebuilt for the copy through CopyFor. colorData_ is left out, so ColorData() is empty
// on a copy until its first UpdateViewAsync.
UIConfirmSwapDialog::UIConfirmSwapDialog(const UIConfirmSwapDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)),
      errorText(kiv::ComponentLink<plat::Text>::CopyFor(other.errorText, other)),
      colorDataList(other.colorDataList) {}

void UIConfirmSwapDialog::RegisterComponent() {
  using Entry = UIConfirmSwapDialogColorData;
  RegisterGameDialogComponent<UIConfirmSwapDialog>(
      "UIConfirmSwapDialog", {{"OnClickConfirm", &UIConfirmSwapDialog::OnClickConfirm}},
      [](UIConfirmSwapDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "bgImage", d.bgImage);
        wallet_dialog::ReadLink(j, "cancelButton", d.cancelButton);
        wallet_dialog::ReadLink(j, "confirmButton", d.confirmButton);
        wallet_dialog::ReadLink(j, "errorText", d.errorText);
        wallet_dialog::ReadColorList<Entry>(j, d.colorDataList,
                                            {{"bgSprite", &Entry::bgSprite},
                                             {"cancelButtonSprite", &Entry::cancelButtonSprite},
                                             {"decisionButtonSprite", &Entry::decisionButtonSprite}});
      });
}

void UIConfirmSwapDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmSwapDialogViewModel>();
}

// Must run once per error, since each pass cuts another tail: "a: b: c" becomes "a: b", and a
// second pass would leave "a". Empty input comes back empty.
std::string UIConfirmSwapDialog::GetDisplayErrorMessage(const std::string& errorText) {
  if (errorText.empty()) return errorText;
  std::string text = WalletSwapErrorMessageLocalizer::Localize(errorText);
  // Only the comparison uses the fully trimmed copy; text itself keeps its leading blanks. This
  // test comes before the colon cut, so a message with a tail after these words does not match.
  if (ConfirmSwapTrim(text) == "SwapExactInputSingle failed")
    return kiv::KivLocalize::Str("SwapString", "Swap_ConfirmDialogErrorMessage");
  // the last colon and what follows it (":\s*[^:]*$")
  if (const auto colon = text.rfind(':'); colon != std::string::npos) text.erase(colon);
  return ConfirmSwapTrimEnd(std::move(text));
}

plat::Task<> UIConfirmSwapDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto vm = DialogViewModel();
  const bool enabled = !vm || vm->IsEnableSwap;
  // Cleared first so that a chain without an entry leaves no colours of an earlier chain in
  // ColorData(); the sprites on screen then stay as they were.
  colorData_.reset();
  if (const auto* entry = GameDialogChainColor::PickCurrent(colorDataList)) {
    colorData_ = *entry;
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    if (const auto button = cancelButton.Get(*this)) {
      if (const auto face = button->Image()) face->set_spriteName(entry->cancelButtonSprite);
      button->SetColor(ChangeColorDefine::GetColor(entry->chainEnum, ChangeColorDefineColorType::Main));
    }
    if (const auto button = confirmButton.Get(*this))
      if (const auto face = button->Image()) face->set_spriteName(entry->decisionButtonSprite);
  }
  if (const auto label = errorText.Get(*this)) {
    label->gameObject().SetActive(!enabled);
    label->set_text(vm ? vm->AlertDialogMessage : std::string());
  }
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(enabled);
  co_return;
}

void UIConfirmSwapDialog::OnClickConfirm() {
  const auto vm = DialogViewModel();
  // After a failure IsEnableSwap is false, so a further press does nothing until the flag is set
  // to true again.
  if (!vm || !vm->SwapTokenAsync || !vm->IsEnableSwap) return;
  StartDecision([this, vm](plat::CancellationToken token) -> plat::Task<> {
    auto run = vm->SwapTokenAsync(token);
    const UIConfirmSwapDialogViewModel::SwapTokenReply reply = co_await run;
    // Index 3 of the reply is the result and index 4 the error text, in the order of
    // SwapTokenReply.
    if (std::get<3>(reply) == kiv::SwapTokenResult::Success) {
      co_await CloseAsync(UIConfirmSwapDialogResult::Decision, nullptr, token);
      co_return;
    }
    // converted here once; the view shows it as it stands
    vm->AlertDialogMessage = GetDisplayErrorMessage(std::get<4>(reply));
    vm->IsEnableSwap = false;
    // Called last, so a refresh it leads to finds the message and the disabled state together.
    vm->SetChanged();
  });
}

}  // namespace nerolu
