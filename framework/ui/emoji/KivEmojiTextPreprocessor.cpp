/*
 * Registers itself on a label so that the label's text passes through EmojiSearch before layout,
 * and keeps off labels owned by an input field. Waking and enabling both run RegisterPreprocessor,
 * which finds the label and its nearest field, then sets or withdraws the registration.
 * PreprocessText checks the ownership again on each call, so a label that came under a field after
 * registration still shows raw text.
 */
#include "framework/ui/emoji/KivEmojiTextPreprocessor.h"

#include "framework/ui/emoji/EmojiSearch.h"
#include "framework/ui/emoji/KivEmojiInputField.h"
#include "framework/ui/emoji/LabelSpriteAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/InputField.h"

namespace kiv {

KivEmojiTextPreprocessor::KivEmojiTextPreprocessor(const KivEmojiTextPreprocessor& other) : Cloneable(other) {
  text_.CopyFrom(other.text_, other);
}

void KivEmojiTextPreprocessor::set_text(const std::shared_ptr<plat::Text>& label) { text_.Set(label); }

void KivEmojiTextPreprocessor::Awake() { RegisterPreprocessor(); }

void KivEmojiTextPreprocessor::OnEnable() { RegisterPreprocessor(); }

void KivEmojiTextPreprocessor::Reset() { text_.Set(gameObject().GetComponent<plat::Text>()); }

std::shared_ptr<plat::InputField> KivEmojiTextPreprocessor::NearestInputField(const plat::Text& label) {
  for (const plat::GameObject* at = label.gameObjectOrNull(); at; at = at->parent()) {
    if (auto field = at->GetComponent<plat::InputField>()) return field;
  }
  return nullptr;
}

bool KivEmojiTextPreprocessor::IsInputFieldTextComponent() const {
  const auto label = text();
  if (!label) return false;
  const auto field = NearestInputField(*label);
  // Sitting below a field is not enough: another label there, such as a placeholder, counts as an
  // ordinary one.
  return field && field->textComponent() == label;
}

void KivEmojiTextPreprocessor::RegisterPreprocessor() {
  auto label = text();
  if (!label) {
    label = gameObject().GetComponent<plat::Text>();
    if (!label) return;
    text_.Set(label);
  }
  const auto self = std::dynamic_pointer_cast<plat::ITextPreprocessor>(SharedSelf());
  if (!self) return;
  const auto field = NearestInputField(*label);
  if (!field || field->textComponent() != label) {
    if (label->textPreprocessor() != self) label->set_textPreprocessor(self);
    return;
  }
  // An emoji input field registers itself on this label, so the present preprocessor is left
  // alone.
  if (std::dynamic_pointer_cast<KivEmojiInputField>(field)) return;
  // Withdraws this component's own registration only; a preprocessor set by others stays.
  if (label->textPreprocessor() == self) label->set_textPreprocessor(nullptr);
}

std::string KivEmojiTextPreprocessor::PreprocessText(const std::string& sourceText) {
  if (sourceText.empty()) return sourceText;
  const auto label = text();
  if (!label || !label->supportRichText() || IsInputFieldTextComponent()) return sourceText;
  const auto asset = LabelSpriteAsset::Of(*label);
  if (!asset) return sourceText;
  return EmojiSearch::Convert(*asset, sourceText);
}

}  // namespace kiv
