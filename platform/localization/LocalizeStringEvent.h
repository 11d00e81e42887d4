#pragma once
// LocalizeStringEvent: a localised text with arguments. It names a table and a key; its
// text is the selected locale's entry formatted as the runtime's composite format does:
// {0}, {1}, ... take the arguments, with their alignment and format ("{0,3}", "{0:00}",
// "{1:N1}"; a format applies to an argument set with its type through SetArguments), "{{"
// and "}}" are braces. An entry the composite format refuses (a placeholder without an
// argument, a stray brace) has its placeholders replaced by the arguments' texts and the
// rest kept as it is. RefreshString looks the entry up again and hands the text to
// OnUpdateString.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include <cstdint>

#include "platform/localization/StringTable.h"

namespace plat {

class LocalizeStringEvent {
 public:
  TableReference table;
  std::string key;
  /// The arguments' texts.
  std::vector<std::string> arguments;
  /// One argument with its type: a whole number, a number with a fraction, or a text.
  using Argument = std::variant<std::int64_t, double, std::string>;
  /// Called with the new text at every refresh.
  std::function<void(const std::string&)> OnUpdateString;

  /// Looks the entry up (through the current localisation system) and formats it; without
  /// a system the key stands for the entry.
  void RefreshString();
  /// Sets the arguments with their types, so that the entry's formats apply to them;
  /// `arguments` becomes their texts (assigning `arguments` later drops the types).
  void SetArguments(std::vector<Argument> values);
  /// The text of the last refresh.
  [[nodiscard]] const std::string& Text() const noexcept { return text_; }

  /// `pattern` with each {i} replaced by arguments[i].
  [[nodiscard]] static std::string Format(std::string_view pattern, const std::vector<std::string>& arguments);

 private:
  std::string text_;
  std::vector<Argument> typed_;
  std::vector<std::string> typedTexts_;  // `arguments` as SetArguments left them
};

}  // namespace plat
