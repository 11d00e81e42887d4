#pragma once
// LocalizeStringEvent: a localised text with arguments. It names a table and a key; its
// text is the selected locale's entry with {0}, {1}, ... replaced by the arguments (a
// placeholder without an argument stays as it is). RefreshString looks the entry up again
// and hands the text to OnUpdateString.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/StringTable.h"

namespace plat {

class LocalizeStringEvent {
 public:
  TableReference table;
  std::string key;
  std::vector<std::string> arguments;
  /// Called with the new text at every refresh.
  std::function<void(const std::string&)> OnUpdateString;

  /// Looks the entry up (through the current localisation system) and formats it; without
  /// a system the key stands for the entry.
  void RefreshString();
  /// The text of the last refresh.
  [[nodiscard]] const std::string& Text() const noexcept { return text_; }

  /// `pattern` with each {i} replaced by arguments[i].
  [[nodiscard]] static std::string Format(std::string_view pattern, const std::vector<std::string>& arguments);

 private:
  std::string text_;
};

}  // namespace plat
