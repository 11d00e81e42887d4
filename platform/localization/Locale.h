#pragma once
// Locale: one language the localisation system offers, named by its identifier code.

#include <string>
#include <vector>

namespace plat {

struct Locale {
  std::string code;  // identifier code, compared exactly: "en-US", "ja", "zh-CN", "zh-Hant"
  std::string name;  // display name: "English (United States)"

  friend bool operator==(const Locale&, const Locale&) = default;
};

/// The game's locales in the order they are offered: "en-US", "ja", "zh-CN", "zh-Hant".
[[nodiscard]] const std::vector<Locale>& StandardLocales();

}  // namespace plat
