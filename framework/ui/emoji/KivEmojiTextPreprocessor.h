#pragma once
// KivEmojiTextPreprocessor: shows the emoji of an ordinary rich-text label as sprites of
// the label's sprite asset. A label that belongs to an input field is left to the field:
// an emoji input field preprocesses its own label, any other field's label shows its text
// as typed.

#include <memory>
#include <string>

#include "platform/ui/base/ObjectLink.h"
#include "platform/ui/text/Text.h"

namespace plat {
class InputField;
}

namespace kiv {

class KivEmojiTextPreprocessor : public plat::Cloneable<KivEmojiTextPreprocessor>, public plat::ITextPreprocessor {
 public:
  KivEmojiTextPreprocessor() = default;
  /// A clone serves the copy of the label the original serves.
  KivEmojiTextPreprocessor(const KivEmojiTextPreprocessor& other);

  /// The label served; when unset, the label on the same object is used on registration.
  [[nodiscard]] std::shared_ptr<plat::Text> text() const { return text_.Get(*this); }
  void set_text(const std::shared_ptr<plat::Text>& label);

  /// The text to lay out: emoji turned into sprite references, unless the text is empty,
  /// no label is served, the label is not in rich-text mode or it belongs to an input field.
  [[nodiscard]] std::string PreprocessText(const std::string& sourceText) override;

  /// Becomes the label's preprocessor unless the label belongs to an input field; gives
  /// the label of an ordinary input field back its raw text (run on wake and enable).
  void RegisterPreprocessor();
  /// True when the label is the text component of its nearest input field.
  [[nodiscard]] bool IsInputFieldTextComponent() const;
  /// Editor reset: serves the label on the same object.
  void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // The nearest input field on the label's object or above it, inactive ones included.
  [[nodiscard]] static std::shared_ptr<plat::InputField> NearestInputField(const plat::Text& label);

  plat::detail::ObjectLink<plat::Text> text_;
};

}  // namespace kiv
