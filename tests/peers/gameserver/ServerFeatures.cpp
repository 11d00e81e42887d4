/*
 * Splits the feature list at its commas in one pass, checking each name before it is kept.
 */
#include "tests/peers/gameserver/ServerFeatures.h"

#include <algorithm>
#include <stdexcept>

namespace kiv::test::gameserver {

std::vector<std::string> ParseFeatureList(std::string_view text) {
  std::vector<std::string> names;
  std::size_t begin = 0;
  while (true) {
    // After a trailing comma, `begin` equals the text's length, which substr allows; the empty
    // name it yields then throws, as it does for "a,,b" and for an empty list.
    const std::size_t comma = text.find(',', begin);
    const std::string name(text.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
    if (name.empty()) throw std::invalid_argument("an empty feature name in \"" + std::string(text) + "\"");
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) throw std::invalid_argument("the feature name \"" + name + "\" is not lower-case letters, digits and '_'");
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  return names;
}

}  // namespace kiv::test::gameserver
