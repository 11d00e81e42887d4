#pragma once
// What the pages "tackle_detail" and "land_detail" open with: the card to show and the ids
// the detail page can step through, in the caller's list order. They live here, below the
// pages that open a detail page (the home page's pickers among them).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

enum class UITackleDetailDisplayMode : std::int32_t { ShelfMode = 0, SellMode = 1, MarketMode = 2, HomeMode = 3 };

class UITackleDetailPageParameter final : public kiv::PageParameterBase {
 public:
  ::nerolu::TackleId TackleId;
  UITackleDetailDisplayMode DisplayMode = UITackleDetailDisplayMode::ShelfMode;
  std::vector<::nerolu::TackleId> TackleIdList;
  /// The page opens right after a tackle box was opened.
  bool IsGetByOpeningTackleBox = false;
};

class UILandDetailPageParameter final : public kiv::PageParameterBase {
 public:
  ::nerolu::LandId LandId;
  std::vector<::nerolu::LandId> LandIdList;
};

}  // namespace nerolu
