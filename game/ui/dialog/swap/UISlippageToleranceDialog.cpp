/*
 * Lets the player type a slippage tolerance and accepts only a number above zero and up to a
 * maximum. InitializeAsync disables confirm and attaches a listener to the input field; each edit
 * then goes through OnChangeValue, which parses the text, switches the confirm button and stores a
 * valid value in the view model. Confirming therefore only closes the dialog, and OnDestroy
 * detaches the listener.
 */
#include "game/ui/dialog/swap/UISlippageToleranceDialog.h"

#include <charconv>
#include <cmath>

#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"

namespace nerolu {

// The listened field and listener id are not copied, so a copy attaches its own listener in
// InitializeAsync.
UISlippageToleranceDialog::UISlippageToleranceDialog(const UISlippageToleranceDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      inputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.inputField, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)),
      maxSlippageTolerance(other.maxSlippageTolerance),
      colorDataList(other.colorDataList) {}

void UISlippageToleranceDialog::RegisterComponent() {
  using Entry = UISlippageToleranceDialogColorData;
  RegisterGameDialogComponent<UISlippageToleranceDialog>(
      "UISlippageToleranceDialog", {{"OnClickConfirm", &UISlippageToleranceDialog::OnClickConfirm}},
      [](UISlippageToleranceDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "bgImage", d.bgImage);
        wallet_dialog::ReadLink(j, "inputField", d.inputField);
        wallet_dialog::ReadLink(j, "cancelButton", d.cancelButton);
        wallet_dialog::ReadLink(j, "confirmButton", d.confirmButton);
        // A template without this member gets the default maximum, whatever the field held before.
        d.maxSlippageTolerance = j.value("maxSlippageTolerance", DefaultMaxSlippageTolerance);
        wallet_dialog::ReadColorList<Entry>(j, d.colorDataList,
                                            {{"bgSprite", &Entry::bgSprite},
                                             {"cancelButtonSprite", &Entry::cancelButtonSprite},
                                             {"decisionButtonSprite", &Entry::decisionButtonSprite}});
      });
}

void UISlippageToleranceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISlippageToleranceDialogViewModel>();
}

std::optional<float> UISlippageToleranceDialog::ParseTolerance(const std::string& text, float maximum) {
  if (text.empty()) return std::nullopt;
  int points = 0;
  // Letting only digits and points through keeps out forms that from_chars would accept, such as
  // "-1", "1e2" or "inf".
  for (const char ch : text) {
    if (ch == '.') {
      ++points;
    } else if (ch < '0' || ch > '9') {
      return std::nullopt;
    }
  }
  if (points > 1 || text == ".") return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, and a number too large for a float is refused through the
  // error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The maximum itself is allowed: with a maximum of 50, "50" and ".5" pass, while "0" and "50.1"
  // do not.
  if (!std::isfinite(value) || !(value > 0.0f) || !(value <= maximum)) return std::nullopt;
  return value;
}

plat::Task<> UISlippageToleranceDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  // Confirm stays unusable until an edit yields a valid number; UpdateViewAsync does not touch
  // this state.
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(false);
  // Repeated initialisation with the same field adds no second listener. If the link now gives
  // another field, the old one is released first.
  if (const auto field = inputField.Get(*this); field && field != listened_) {
    if (listened_) listened_->onValueChanged().RemoveListener(listenerId_);
    // The listener holds a weak reference, so the field does not keep the dialog alive, and edits
    // after its end are ignored.
    const std::weak_ptr<plat::Object> weak = WeakSelf();
    listenerId_ = field->onValueChanged().AddListener([weak](std::string text) {
      if (const auto self = std::static_pointer_cast<UISlippageToleranceDialog>(weak.lock()); self && self->IsAlive())
        self->OnChangeValue(text);
    });
    listened_ = field;
  }
  if (const auto vm = DialogViewModel()) co_await SetViewModelAsync(vm, cancelToken, true);
}

plat::Task<> UISlippageToleranceDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto* entry = GameDialogChainColor::PickCurrent(colorDataList)) {
    if (const auto image = bgImage.Get(*this)) image->set_spriteName(entry->bgSprite);
    if (const auto button = cancelButton.Get(*this)) {
      if (const auto face = button->Image()) face->set_spriteName(entry->cancelButtonSprite);
      button->SetColor(ChangeColorDefine::GetColor(entry->chainEnum, ChangeColorDefineColorType::Main));
    }
    if (const auto button = confirmButton.Get(*this))
      if (const auto face = button->Image()) face->set_spriteName(entry->decisionButtonSprite);
  }
  co_return;
}

void UISlippageToleranceDialog::OnChangeValue(const std::string& text) {
  const auto value = ParseTolerance(text, maxSlippageTolerance);
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(value.has_value());
  // Invalid text leaves the last valid value in the view model: typing "1.5" and then "1.5x" keeps
  // 1.5, but confirm is disabled.
  if (value)
    if (const auto vm = DialogViewModel()) vm->SlippageTolerance = *value;
}

void UISlippageToleranceDialog::OnClickConfirm() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    // No value is passed along, because OnChangeValue has already stored it in the view model.
    co_await CloseAsync(UISlippageToleranceDialogResult::Decision, nullptr, token);
  });
}

void UISlippageToleranceDialog::OnDestroy() {
  // Uses the remembered field rather than the link, since the id belongs to the field it was
  // registered on.
  if (listened_) listened_->onValueChanged().RemoveListener(listenerId_);
  listened_.reset();
  UIGameDialog::OnDestroy();
}

}  // namespace nerolu
