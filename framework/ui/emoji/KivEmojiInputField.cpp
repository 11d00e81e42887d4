/*
 * Handles emoji in an input field on two separate paths. For display, the field registers as its
 * label's preprocessor, and PreprocessText can turn emoji into sprite tags while
 * ShouldCollapseSequences holds. For input, a value-changed listener, added in OnEnable and
 * removed in OnDisable, runs the text through TrySanitize and writes back a mended form. The
 * selection handlers and LateUpdate mark the label dirty, because the same text is laid out
 * differently once the editing state changes.
 */
#include "framework/ui/emoji/KivEmojiInputField.h"

#include <memory>

#include "framework/ui/emoji/EmojiSearch.h"
#include "framework/ui/emoji/LabelSpriteAsset.h"

namespace kiv {
namespace {

constexpr bool IsHigh(char16_t unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLow(char16_t unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A regional indicator (U+1F1E6..U+1F1FF) as UTF-16: U+D83C followed by U+DDE6..U+DDFF.
constexpr bool IsRegionalIndicator(char16_t high, char16_t low) noexcept {
  if (!IsHigh(high) || !IsLow(low)) return false;
  // For example, D83C DDEF gives 0x10000 + 0xF000 + 0x1EF = 0x1F1EF, which is in the range.
  const char32_t codePoint = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
  return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

}  // namespace

void KivEmojiInputField::Awake() {
  InputField::Awake();
  ApplyPreprocessor();
}

void KivEmojiInputField::OnEnable() {
  InputField::OnEnable();
  ApplyPreprocessor();
  // Id 0 means no listener, so enabling twice adds just one. The listener reads text16() and not
  // its argument, since valid UTF-8 cannot carry an unpaired surrogate.
  if (sanitizeListener_ == 0) {
    sanitizeListener_ = onValueChanged().AddListener([this](const std::string&) { SanitizeBrokenSequences(text16()); });
  }
}

void KivEmojiInputField::OnDisable() {
  if (sanitizeListener_ != 0) {
    onValueChanged().RemoveListener(sanitizeListener_);
    sanitizeListener_ = 0;
  }
  InputField::OnDisable();
}

void KivEmojiInputField::OnSelect() {
  InputField::OnSelect();
  RefreshLabel();
}

void KivEmojiInputField::OnDeselect() {
  InputField::OnDeselect();
  RefreshLabel();
}

void KivEmojiInputField::LateUpdate() {
  // Editing starts (and the keyboard shows or hides) here, after the selection handlers
  // ran: the label is laid out again whenever its preprocessing would now differ.
  const bool collapsedBefore = ShouldCollapseSequences();
  InputField::LateUpdate();
  if (ShouldCollapseSequences() != collapsedBefore) RefreshLabel();
}

void KivEmojiInputField::ApplyPreprocessor() {
  auto label = textComponent();
  if (!label) return;
  auto self = std::dynamic_pointer_cast<plat::ITextPreprocessor>(SharedSelf());
  if (!self || label->textPreprocessor() == self) return;
  label->set_textPreprocessor(self);
}

void KivEmojiInputField::RefreshLabel() {
  if (auto label = textComponent()) label->SetAllDirty();
}

bool KivEmojiInputField::ShouldCollapseSequences() const {
  if (!isFocused()) return true;
  const auto keyboard = touchScreenKeyboard();
  return keyboard && keyboard->active();
}

std::string KivEmojiInputField::PreprocessText(const std::string& sourceText) {
  if (sourceText.empty()) return sourceText;
  if (!ShouldCollapseSequences()) return sourceText;
  const auto label = textComponent();
  if (!label || !label->supportRichText()) return sourceText;
  const auto asset = LabelSpriteAsset::Of(*label);
  if (!asset) return sourceText;
  return EmojiSearch::Convert(*asset, sourceText);
}

void KivEmojiInputField::SanitizeBrokenSequences(std::u16string_view value) {
  if (isSanitizing_ || value.empty()) return;
  const auto keyboard = touchScreenKeyboard();
  if (!keyboard || !keyboard->active()) return;
  std::u16string sanitized;
  if (!TrySanitize(value, sanitized)) return;
  // The flag stops re-entry while the text is written. It is reset on a throw too, as a flag left
  // set would end all later mending.
  isSanitizing_ = true;
  try {
    SetTextWithoutNotify(std::move(sanitized));
  } catch (...) {
    isSanitizing_ = false;
    throw;
  }
  isSanitizing_ = false;
}

bool KivEmojiInputField::TrySanitize(std::u16string_view source, std::u16string& sanitized) {
  // Surrogates must be mended first, because the flag pass steps back in whole pairs and a stray
  // last unit would misalign it. With D83C DDEF D83C, the first pass drops the last unit and the
  // second then removes the lone indicator, leaving an empty text.
  std::u16string mended = RemoveTrailingLoneRegionalIndicator(RemoveUnpairedSurrogates(source));
  if (mended == source) {
    sanitized.assign(source);
    return false;
  }
  sanitized = std::move(mended);
  return true;
}

std::u16string KivEmojiInputField::RemoveUnpairedSurrogates(std::u16string_view source) {
  std::u16string out;
  out.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char16_t unit = source[i];
    if (IsHigh(unit)) {
      if (i + 1 < source.size() && IsLow(source[i + 1])) {
        out.push_back(unit);
        out.push_back(source[++i]);
      }
    } else if (!IsLow(unit)) {
      out.push_back(unit);
    }
  }
  return out;
}

std::u16string KivEmojiInputField::RemoveTrailingLoneRegionalIndicator(std::u16string_view source) {
  if (source.size() <= 1) return std::u16string(source);
  std::size_t count = 0;
  // `pair` is the index of the high half of the pair examined, moving back two units.
  for (std::size_t pair = source.size() - 2;; pair -= 2) {
    if (!IsRegionalIndicator(source[pair], source[pair + 1])) break;
    ++count;
    // The index is unsigned, so this test has to come before the subtraction, which would wrap
    // around at 0 or 1.
    if (pair < 2) break;
  }
  // Three indicators fill six units: pair visits 4, 2 and 0, count is 3, and the last two units go
  // while the first flag stays. Four indicators are two whole flags and are kept.
  if (count % 2 == 0) return std::u16string(source);
  return std::u16string(source.substr(0, source.size() - 2));
}

}  // namespace kiv
