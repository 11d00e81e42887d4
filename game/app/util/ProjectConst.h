#pragma once
// Project-wide constants: UI animation times, UI ids, deck offset keys and tags.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

struct ProjectConst {
  /// UI value animation time, seconds.
  static constexpr float UIValueAnimTime = 0.5f;
  static constexpr float UIValueAnimTimeOneFifth = 0.1f;
  static constexpr std::int64_t PageHeaderId = kiv::Kiv::H("UIPageHeader");
  static constexpr std::int64_t PageFooterId = kiv::Kiv::H("UIPageFooter");
  static constexpr std::int64_t FooterSelectIconColor = kiv::Kiv::H("FooterSelectIcon");
  static constexpr std::int64_t FooterNoneSelectedColor = kiv::Kiv::H("FooterNoneSelectIcon");
  static constexpr std::int64_t AnimalSeagullGroup = kiv::Kiv::H("SeagullGroup");
  /// Offset keys of the fishing deck on the home page, in the fishing game and on the result page.
  static constexpr const char* HomeDeckOffset = "Home";
  static constexpr const char* InGameDeckOffset = "InGame";
  static constexpr const char* ResultOffset = "InGameResult";
  static constexpr std::int64_t WalletUITag = kiv::Kiv::H("WalletUITag");
  static constexpr const char* LandImageTag = "LandImageTag";
};

}  // namespace nerolu
