/*
 * Formats the localised entry in two tiers: the composite formatter with typed or plain arguments
 * first, and, when that refuses the pattern, a lenient replacement that leaves what it cannot
 * match. SetArguments keeps both the values and a copy of their texts, which RefreshString
 * compares to choose between typed and plain.
 */
#include "platform/localization/LocalizeStringEvent.h"

#include <charconv>

#include "platform/localization/LocalizationSystem.h"
#include "platform/numeric/Exceptions.h"
#include "platform/text/Format.h"

namespace plat {
namespace {

std::string ArgumentText(const LocalizeStringEvent::Argument& value) {
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  if (const auto* number = std::get_if<double>(&value)) return Format("{0}", *number);
  return std::get<std::string>(value);
}

}  // namespace

std::string LocalizeStringEvent::Format(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        const char* first = pattern.data() + i + 1;
        const char* last = pattern.data() + close;
        const auto [end, error] = std::from_chars(first, last, index);
        // The number must fill the braces and have an argument: with the one argument "5", "{0} of
        // {1}" becomes "5 of {1}", and "{0:00}" is copied as it stands.
        if (error == std::errc() && end == last && index < arguments.size()) {
          out += arguments[index];
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i++];
  }
  return out;
}

void LocalizeStringEvent::SetArguments(std::vector<Argument> values) {
  arguments.clear();
  arguments.reserve(values.size());
  for (const auto& value : values) arguments.push_back(ArgumentText(value));
  typed_ = std::move(values);
  typedTexts_ = arguments;
}

void LocalizeStringEvent::RefreshString() {
  LocalizationSystem* system = LocalizationSystem::CurrentOrNull();
  const std::string pattern = system != nullptr ? system->GetLocalizedString(table, key) : key;
  // The types count only while arguments still equals the texts SetArguments made; a changed list
  // is formatted as plain texts.
  const bool typed = !typed_.empty() && typedTexts_ == arguments;
  std::vector<FormatArg> list;
  list.reserve(arguments.size());
  if (typed) {
    for (const auto& value : typed_) std::visit([&list](const auto& v) { list.emplace_back(v); }, value);
  } else {
    for (const auto& text : arguments) list.emplace_back(text);
  }
  try {
    text_ = FormatComposite(pattern, list);
  } catch (const FormatException&) {
    text_ = Format(pattern, arguments);
  }
  // Called last, when Text already returns the new text.
  if (OnUpdateString) OnUpdateString(text_);
}

}  // namespace plat
