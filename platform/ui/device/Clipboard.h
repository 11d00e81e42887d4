#pragma once
// Clipboard: the system clipboard's text. Headless it is process state that tests and
// the game set and read; it starts empty. Main thread only.

#include <string>

namespace plat {

class Clipboard {
 public:
  /// The text on the clipboard (UTF-8), empty when there is none.
  [[nodiscard]] static const std::string& text() noexcept;
  static void set_text(std::string text);
};

}  // namespace plat
