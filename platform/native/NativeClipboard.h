#pragma once
// NativeClipboard: the phone's clipboard behind the native bridge (class ClassName,
// static "SetText"(text) and "GetText"() -> text). Headless the clipboard is one text of
// process state, empty at first; tests script it with NativeBridge (SetAnswer on
// "GetText", FailCall) or put a text there with SetText.

#include <string>
#include <string_view>

namespace plat::native {

class NativeClipboard {
 public:
  static constexpr std::string_view ClassName = "Clipboard";

  static void SetText(const std::string& text);
  /// The clipboard's text; empty when there is none (a native null reads as empty).
  [[nodiscard]] static std::string GetText();
  /// Empties the headless clipboard.
  static void Reset();
};

}  // namespace plat::native
