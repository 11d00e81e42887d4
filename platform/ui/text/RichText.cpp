/*
 * Measures text by counting visible code points, each as wide as half the font size, and never
 * looks at glyphs. ForEachLine is the one place that wraps, and line widths, line counts and
 * preferred heights come from it, while preferredWidth counts the unwrapped lines itself. Both
 * skip tags through ForEachVisible. VisibleText repeats that tag scan, so the two must keep the
 * same idea of a tag.
 */
#include "platform/ui/text/RichText.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace plat {

namespace {

/// Calls `unit(c)` for each visible code point of `text` with its first byte (tags
/// skipped when `richText`), without allocating.
template <class F>
void ForEachVisible(const std::string& text, bool richText, F&& unit) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (richText && c == '<') {
      const std::size_t close = text.find('>', i + 1);
      // An empty pair "<>" and a "<" with no ">" after it are not tags and count as text.
      if (close != std::string::npos && close > i + 1) {
        i = close;
        continue;
      }
    }
    if ((static_cast<unsigned char>(c) & 0xC0u) == 0x80u) continue;  // inside a code point
    unit(c);
  }
}

}  // namespace

template <class F>
void RichText::ForEachLine(float width, F&& line) const {
  const float advance = static_cast<float>(fontSize()) * CharacterAdvance;
  const bool wrap = wordWrap_ && width >= 0.0f && advance > 0.0f;
  // The small addition keeps a quotient that rounding left just under a whole number from losing a
  // character: at font size 14 the advance is 7, so a width of 70 fits 10. At least one must fit,
  // or the loop that splits long words would never end.
  const std::size_t fit = wrap ? static_cast<std::size_t>(std::max(1.0f, std::floor(width / advance + 1e-4f))) : 0;
  std::size_t current = 0;  // code points on the line so far
  std::size_t word = 0;     // code points of the word being read
  std::size_t spaces = 0;   // spaces between the line and that word
  const auto flush = [&] {
    // Spaces with no word after them stay pending, so when wrapping, those that end a line add no
    // width.
    if (word == 0) return;
    const std::size_t needed = current == 0 ? word : current + spaces + word;
    if (needed <= fit) {
      current = needed;
    } else {
      // The spaces before the moved word are dropped. With 5 to a line, 2 on the current line and
      // a word of 11, this reports 2, 5 and 5 and goes on with 1.
      if (current > 0) line(static_cast<float>(current) * advance);
      while (word > fit) {
        line(static_cast<float>(fit) * advance);
        word -= fit;
      }
      current = word;
    }
    word = 0;
    spaces = 0;
  };
  ForEachVisible(text(), supportRichText(), [&](char c) {
    if (c == '\n') {
      flush();
      line(static_cast<float>(current) * advance);
      current = word = spaces = 0;
    } else if (!wrap) {
      ++current;
    } else if (c == ' ') {
      flush();
      ++spaces;
    } else {
      ++word;
    }
  });
  flush();
  // The last line has no newline to end it. Empty text therefore gives one line of width 0, which
  // is why lineCount and GetPreferredValues ask HasVisibleText first.
  line(static_cast<float>(current) * advance);
}

std::string RichText::VisibleText() const {
  if (!supportRichText()) return text();
  std::string out;
  const std::string& source = text();
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '<') {
      const std::size_t close = source.find('>', i + 1);
      if (close != std::string::npos && close > i + 1) {
        i = close;
        continue;
      }
    }
    out.push_back(source[i]);
  }
  return out;
}

bool RichText::HasVisibleText() const {
  bool any = false;
  ForEachVisible(text(), supportRichText(), [&](char) { any = true; });
  return any;
}

std::vector<float> RichText::LineWidths(float width) const {
  std::vector<float> lines;
  ForEachLine(width, [&](float w) { lines.push_back(w); });
  return lines;
}

float RichText::LineHeight() const noexcept {
  return static_cast<float>(fontSize()) * (1.0f + lineSpacing_ / 100.0f);
}

float RichText::preferredWidth() const {
  // Without wrapping a line is as wide as its code points: count them, line by line.
  const float advance = static_cast<float>(fontSize()) * CharacterAdvance;
  if (advance <= 0.0f) return 0.0f;
  std::size_t widest = 0;
  std::size_t current = 0;
  ForEachVisible(text(), supportRichText(), [&](char c) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
    } else {
      ++current;
    }
  });
  return static_cast<float>(std::max(widest, current)) * advance;
}

glm::vec2 RichText::GetPreferredValues(float width) const {
  if (!HasVisibleText()) return {0.0f, 0.0f};
  int lines = 0;
  ForEachLine(width, [&](float) { ++lines; });
  return {preferredWidth(), static_cast<float>(lines) * LineHeight()};
}

float RichText::preferredHeight() const {
  const RectTransform* rect = rectTransform();
  // Without a rectangle the width is negative, which turns wrapping off.
  return GetPreferredValues(rect ? rect->sizeDelta.x : -1.0f).y;
}

int RichText::lineCount() const {
  if (!HasVisibleText()) return 0;
  const RectTransform* rect = rectTransform();
  int lines = 0;
  ForEachLine(rect ? rect->sizeDelta.x : -1.0f, [&](float) { ++lines; });
  return lines;
}

}  // namespace plat
