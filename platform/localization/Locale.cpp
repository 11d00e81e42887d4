/*
 * Builds the fixed list of four locales on the first call and returns that same list afterwards.
 */
#include "platform/localization/Locale.h"

namespace plat {

const std::vector<Locale>& StandardLocales() {
  static const std::vector<Locale> locales = {
      {"en-US", "English (United States)"},
      {"ja", "Japanese"},
      {"zh-CN", "Chinese (China)"},
      {"zh-Hant", "Chinese (Traditional)"},
  };
  return locales;
}

}  // namespace plat
