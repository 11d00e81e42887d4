#include "platform/localization/LocalizeStringEvent.h"

#include <charconv>

#include "platform/localization/LocalizationSystem.h"

namespace plat {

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

void LocalizeStringEvent::RefreshString() {
  LocalizationSystem* system = LocalizationSystem::CurrentOrNull();
  const std::string pattern = system != nullptr ? system->GetLocalizedString(table, key) : key;
  text_ = Format(pattern, arguments);
  if (OnUpdateString) OnUpdateString(text_);
}

}  // namespace plat
