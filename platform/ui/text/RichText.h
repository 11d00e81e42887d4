#pragma once
// RichText: a label with text metrics, as the game's text controls drive it. The metrics
// are deterministic, so that fitting and wrapping are exact in tests:
// - every code point advances `fontSize × CharacterAdvance` (rich-text tags such as
//   "<color=#fff>" count nothing while supportRichText is on);
// - a line is `fontSize × (1 + lineSpacing / 100)` high;
// - "\n" breaks a line; with word wrapping a line also breaks before the word that would
//   pass the width (a word wider than the width breaks between code points).
// The preferred width is the widest line without wrapping; the preferred height is the
// height of the lines at the rectangle's width (at a given width, GetPreferredValues).

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text/Text.h"

namespace plat {

/// What a label does with text past its rectangle.
enum class TextOverflowModes : int { Overflow = 0, Ellipsis = 1, Masking = 2, Truncate = 3 };

class RichText : public Cloneable<RichText, Text> {
 public:
  /// Advance of one code point as a fraction of the font size.
  static constexpr float CharacterAdvance = 0.5f;

  RichText() = default;
  RichText(const RichText& other) = default;

  /// Extra line spacing in hundredths of the font size (0 by default).
  [[nodiscard]] float lineSpacing() const noexcept { return lineSpacing_; }
  void set_lineSpacing(float value) noexcept { lineSpacing_ = value; }
  [[nodiscard]] TextOverflowModes overflowMode() const noexcept { return overflow_; }
  void set_overflowMode(TextOverflowModes mode) noexcept { overflow_ = mode; }
  [[nodiscard]] bool enableWordWrapping() const noexcept { return wordWrap_; }
  void set_enableWordWrapping(bool value) noexcept { wordWrap_ = value; }

  /// The widest line of the text, without wrapping.
  [[nodiscard]] float preferredWidth() const;
  /// The height of the text's lines at the rectangle's width.
  [[nodiscard]] float preferredHeight() const;
  /// Preferred width and height with the rectangle `width` wide.
  [[nodiscard]] glm::vec2 GetPreferredValues(float width) const;
  /// Lines of the text at the rectangle's width.
  [[nodiscard]] int lineCount() const;
  /// The height of one line.
  [[nodiscard]] float LineHeight() const noexcept;

  /// The text as shown: the tags removed while supportRichText is on.
  [[nodiscard]] std::string VisibleText() const;
  /// Widths of the lines of the visible text at `width` (no wrapping below 0).
  [[nodiscard]] std::vector<float> LineWidths(float width) const;

 private:
  /// Calls `line(width)` for each line at `width`, without allocating.
  template <class F>
  void ForEachLine(float width, F&& line) const;
  [[nodiscard]] bool HasVisibleText() const;

  float lineSpacing_ = 0.0f;
  TextOverflowModes overflow_ = TextOverflowModes::Overflow;
  bool wordWrap_ = false;
};

}  // namespace plat
