#pragma once
// UISecretPhraseOneInputField: the text field of one word of a typed or pasted recovery
// phrase. It takes letters, the space and the ideographic space (other white space, line
// breaks and tabs included, counts as a space; anything else is refused and the caret goes
// to the start), reports to its part every change that did not shorten the text, reports
// a delete on an empty field and its text when it loses the selection, and has an eye
// button that masks and unmasks the word.
//
// Template fields: "inputField" (InputField), "validator" (InputFieldValidator),
// "visibilityToggleButton" (Button), "visibleSprite", "invisibleSprite" (the eye's two
// pictures, objects of which the one of the current state is shown).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"

namespace nerolu {

class UISecretPhraseOneInputField : public plat::Cloneable<UISecretPhraseOneInputField> {
 public:
  UISecretPhraseOneInputField() = default;
  UISecretPhraseOneInputField(const UISecretPhraseOneInputField& other);
  ~UISecretPhraseOneInputField() override;
  static void RegisterComponent();

  kiv::ComponentLink<plat::InputField> inputField;
  kiv::ComponentLink<InputFieldValidator> validator;
  kiv::ComponentLink<plat::Button> visibilityToggleButton;
  kiv::ComponentLink<plat::Transform> visibleSprite, invisibleSprite;

  std::function<void()> OnDeleteEmptyAction;
  std::function<void(const std::string& text)> OnDeselectAction;
  std::function<void(int index, const std::string& text)> OnValueChangedAction;

  [[nodiscard]] std::shared_ptr<plat::InputField> InputField() const { return inputField.Get(*this); }
  [[nodiscard]] std::shared_ptr<InputFieldValidator> Validator() const { return validator.Get(*this); }
  [[nodiscard]] int FieldIndex() const noexcept { return fieldIndex_; }
  [[nodiscard]] bool IsVisible() const noexcept { return isVisible_; }

  /// Wires the field as word `index` (its listeners replaced, not added) and empties it.
  void Initialize(int index);
  /// Writes `text` (its value report follows at once) and scrolls the text back to its start.
  void SetText(const std::string& text);
  void ResetTextPosition();
  /// The eye: masks or unmasks the word and writes it back, so that it redraws.
  void OnClickVisibilityToggleButton();
  /// The per-character filter (see above).
  char16_t ValidateInput(std::u16string_view text, int charIndex, char16_t addedChar);
  /// A value report of the text field.
  void OnValueChangedInternal(const std::string& value);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowEye() const;
  void ResetValidator() const;

  int fieldIndex_ = 0;
  std::string previousText_;
  bool isVisible_ = true;
  plat::Button::ButtonClickedEvent::ListenerId eyeListener_ = 0;
};

}  // namespace nerolu
