/*
 * Wraps one input field for a single word of the phrase: it filters characters, tells growth from
 * deletion, and shows or hides the text. Changes reach OnValueChangedInternal, which compares them
 * with previousText_ and calls either OnValueChangedAction or OnDeleteEmptyAction. That makes
 * previousText_ the state to keep in step with the input: SetText and Initialize both update it
 * around their writes, and the order matters. Initialize wires the input's events, while Awake
 * wires only the eye button.
 */
#include "game/ui/parts/wallet/UISecretPhraseOneInputField.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A missing key or a value that is not a string leaves the link as it was.
template <class T>
void OneWordFieldLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

/// White space a paste may carry besides the space and the ideographic space.
bool OneWordFieldOtherBlank(char16_t unit) {
  switch (unit) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u00A0':
    case u'\u1680':
    case u'\u2028':
    case u'\u2029':
    case u'\u202F':
    case u'\u205F':
      return true;
    default:
      // The range holds the typographic spaces. The zero-width space U+200B lies just past it and
      // is refused by ValidateInput.
      return unit >= u'\u2000' && unit <= u'\u200A';
  }
}

}  // namespace

// The listener id is not taken over: the copy adds its own in Awake and must not remove one it did
// not add.
UISecretPhraseOneInputField::UISecretPhraseOneInputField(const UISecretPhraseOneInputField& other)
    : Cloneable(other),
      inputField(kiv::ComponentLink<plat::InputField>::CopyFor(other.inputField, other)),
      validator(kiv::ComponentLink<InputFieldValidator>::CopyFor(other.validator, other)),
      visibilityToggleButton(kiv::ComponentLink<plat::Button>::CopyFor(other.visibilityToggleButton, other)),
      visibleSprite(kiv::ComponentLink<plat::Transform>::CopyFor(other.visibleSprite, other)),
      invisibleSprite(kiv::ComponentLink<plat::Transform>::CopyFor(other.invisibleSprite, other)) {}

UISecretPhraseOneInputField::~UISecretPhraseOneInputField() { WipeSecretText(previousText_); }

void UISecretPhraseOneInputField::RegisterComponent() {
  if (plat::ComponentRegistry::Contains("UISecretPhraseOneInputField")) return;
  plat::ComponentRegistry::Register<UISecretPhraseOneInputField>(
      "UISecretPhraseOneInputField", [](UISecretPhraseOneInputField& c, const nlohmann::json& j) {
        OneWordFieldLink(j, "inputField", c.inputField);
        OneWordFieldLink(j, "validator", c.validator);
        OneWordFieldLink(j, "visibilityToggleButton", c.visibilityToggleButton);
        OneWordFieldLink(j, "visibleSprite", c.visibleSprite);
        OneWordFieldLink(j, "invisibleSprite", c.invisibleSprite);
      });
}

void UISecretPhraseOneInputField::Awake() {
  if (const auto button = visibilityToggleButton.Get(*this)) {
    const std::weak_ptr<UISecretPhraseOneInputField> weak = WeakSelfOf(*this);
    eyeListener_ = button->onClick().AddListener([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickVisibilityToggleButton();
    });
  }
}

void UISecretPhraseOneInputField::OnDestroy() {
  // Removes just the listener added in Awake; 0 stands for none.
  if (const auto button = visibilityToggleButton.Get(*this); button && eyeListener_ != 0)
    button->onClick().RemoveListener(eyeListener_);
  eyeListener_ = 0;
  WipeSecretText(previousText_);
}

void UISecretPhraseOneInputField::ShowEye() const {
  if (const auto eye = visibleSprite.Get(*this)) eye->gameObject().SetActive(isVisible_);
  if (const auto eye = invisibleSprite.Get(*this)) eye->gameObject().SetActive(!isVisible_);
}

void UISecretPhraseOneInputField::ResetValidator() const {
  if (const auto check = validator.Get(*this)) check->Reset();
}

void UISecretPhraseOneInputField::Initialize(int index) {
  fieldIndex_ = index;
  const auto input = inputField.Get(*this);
  // The field may have been left in Password form by the eye button, so form and eye are reset
  // together.
  if (input) input->set_contentType(plat::InputField::ContentType::Standard);
  isVisible_ = true;
  ShowEye();
  if (!input) return;
  const std::weak_ptr<UISecretPhraseOneInputField> weak = WeakSelfOf(*this);
  input->onDeselect().RemoveAllListeners();
  input->onDeselect().AddListener([weak](const std::string& text) {
    if (const auto self = weak.lock(); self && self->IsAlive() && self->OnDeselectAction) self->OnDeselectAction(text);
  });
  input->onValueChanged().RemoveAllListeners();
  input->onValueChanged().AddListener([weak](const std::string& text) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnValueChangedInternal(text);
  });
  // A delete on an empty field changes no text: the field tells it apart.
  input->onBackspaceWhenEmpty().RemoveAllListeners();
  input->onBackspaceWhenEmpty().AddListener([weak](const std::string& text) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnValueChangedInternal(text);
  });
  input->set_lineBreakReplacement(u' ');
  input->set_onValidateInput([weak](std::u16string_view text, int charIndex, char16_t addedChar) -> char16_t {
    const auto self = weak.lock();
    return self && self->IsAlive() ? self->ValidateInput(text, charIndex, addedChar) : char16_t{0};
  });
  // Must come before previousText_ is wiped. With "army" still stored, the empty report counts as
  // a deletion and stays silent; with an empty previousText_ it would look like a delete on an
  // empty field and call OnDeleteEmptyAction.
  input->set_text(std::string_view());
  WipeSecretText(previousText_);
  ResetValidator();
}

// Returns the character to insert, or 0 to refuse it. Letters keep their case, both kinds of space
// pass, and other blanks become a space, so a phrase pasted with one word per line still splits
// into words. Digits and punctuation are refused.
char16_t UISecretPhraseOneInputField::ValidateInput(std::u16string_view, int, char16_t addedChar) {
  if ((addedChar >= u'A' && addedChar <= u'Z') || (addedChar >= u'a' && addedChar <= u'z') || addedChar == u' ' ||
      addedChar == u'\u3000') {
    return addedChar;
  }
  if (OneWordFieldOtherBlank(addedChar)) return u' ';
  if (const auto input = inputField.Get(*this)) input->set_caretPosition(0);
  return 0;
}

void UISecretPhraseOneInputField::OnValueChangedInternal(const std::string& value) {
  // Only growth or an equal length is reported: "ab" to "abc" is, "abc" to "ab" is just stored.
  // Otherwise deleting a letter of "abandon" would leave "abando", which the owner would complete
  // straight back.
  const bool grew = previousText_.empty() || value.size() >= previousText_.size();
  // Deleting the last letter does not come here, as previousText_ still holds it; the next delete
  // does.
  if (previousText_.empty() && value.empty()) {
    ResetValidator();
    if (OnDeleteEmptyAction) OnDeleteEmptyAction();
    return;
  }
  WipeSecretText(previousText_);
  // Stored before the action runs, because the action may call SetText, which sets previousText_
  // itself.
  previousText_ = value;
  if (grew && OnValueChangedAction) OnValueChangedAction(fieldIndex_, value);
}

void UISecretPhraseOneInputField::SetText(const std::string& text) {
  const auto input = inputField.Get(*this);
  if (!input) return;
  WipeSecretText(previousText_);
  // Set before the write, so that the resulting report compares equal lengths. Callers pass a
  // non-empty word: an empty one would be taken for a delete on an empty field.
  previousText_ = text;
  input->set_text(text);
  ResetTextPosition();
}

// Puts the label back at its origin, so that a shift left by longer text does not carry over to
// the new word.
void UISecretPhraseOneInputField::ResetTextPosition() {
  const auto input = inputField.Get(*this);
  if (!input) return;
  if (const auto label = input->textComponent())
    if (const auto rect = label->rectTransform()) rect->anchoredPosition = {0.0f, 0.0f};
}

void UISecretPhraseOneInputField::OnClickVisibilityToggleButton() {
  isVisible_ = !isVisible_;
  ShowEye();
  const auto input = inputField.Get(*this);
  if (!input) return;
  input->set_contentType(isVisible_ ? plat::InputField::ContentType::Standard : plat::InputField::ContentType::Password);
  // Written back so that the field redraws in its new form (a new value report).
  std::string text = input->text();
  // Clearing is a deletion and stays silent; writing the text back starts from empty, so it counts
  // as growth and reaches OnValueChangedAction as typing does.
  input->set_text(std::string_view());
  input->set_text(text);
  WipeSecretText(text);
}

}  // namespace nerolu
