#pragma once
// Text: a label on the UI. The text is kept exactly as given, rich-text tags included.

#include <string>

#include "platform/ui/Graphic.h"

namespace plat {

class Text : public Cloneable<Text, Graphic> {
 public:
  Text() = default;
  Text(const Text& other) = default;

  /// The text as set (UTF-8), markup and all.
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  /// Whether tags such as "<color=#FF0000>" are markup (true) or shown as typed.
  [[nodiscard]] bool supportRichText() const noexcept { return supportRichText_; }
  void set_supportRichText(bool value) noexcept { supportRichText_ = value; }

  /// The font size in points (14 by default).
  [[nodiscard]] int fontSize() const noexcept { return fontSize_; }
  void set_fontSize(int size) noexcept { fontSize_ = size; }

 private:
  std::string text_;
  bool supportRichText_ = true;
  int fontSize_ = 14;
};

}  // namespace plat
