#pragma once
// KivEmojiInputField: an input field whose own label shows emoji as sprites of the
// label's sprite asset while the field is not edited, or while it is edited on the
// on-screen keyboard; editing with a hardware keyboard shows the raw characters. Text
// typed on the on-screen keyboard keeps no unpaired surrogate anywhere and no lone
// regional indicator (half a flag) at its end: the field mends it without raising the
// value-changed event. The stored text is never changed by the label's preprocessing.

#include <string>
#include <string_view>

#include "platform/ui/control/InputField.h"
#include "platform/ui/text/Text.h"

namespace kiv {

class KivEmojiInputField : public plat::Cloneable<KivEmojiInputField, plat::InputField>,
                           public plat::ITextPreprocessor {
 public:
  KivEmojiInputField() = default;
  /// A clone has the field's settings; it registers itself with its own label when it wakes.
  KivEmojiInputField(const KivEmojiInputField& other) : Cloneable(other) {}

  /// The label's text to lay out: emoji turned into sprite references when
  /// ShouldCollapseSequences() and the label is in rich-text mode; else unchanged.
  [[nodiscard]] std::string PreprocessText(const std::string& sourceText) override;

  /// Value-changed listener: while the on-screen keyboard is shown, replaces a text with
  /// broken sequences by its mended form (without notifying). `value` is the exact text.
  void SanitizeBrokenSequences(std::u16string_view value);

  /// True when the field is not being edited, or is edited on a shown on-screen keyboard.
  [[nodiscard]] bool ShouldCollapseSequences() const;

  /// Mends `source`: true with `sanitized` the mended text when anything was removed;
  /// false with `sanitized` equal to `source` otherwise.
  [[nodiscard]] static bool TrySanitize(std::u16string_view source, std::u16string& sanitized);
  /// `source` without high surrogates that lack their low half and low surrogates that
  /// lack their high half; whole pairs stay.
  [[nodiscard]] static std::u16string RemoveUnpairedSurrogates(std::u16string_view source);
  /// `source` without its last regional indicator when the run of regional indicators at
  /// its end is odd (the last one has no partner to form a flag with).
  [[nodiscard]] static std::u16string RemoveTrailingLoneRegionalIndicator(std::u16string_view source);

  /// Makes this field its label's preprocessor (when the field has a label).
  void ApplyPreprocessor();
  /// Has the label laid out again (its preprocessing depends on the editing state).
  void RefreshLabel();

  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool isSanitizing_ = false;
  plat::InputField::TextEvent::ListenerId sanitizeListener_ = 0;
};

}  // namespace kiv
