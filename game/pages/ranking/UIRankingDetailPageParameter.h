#pragma once
// What the ranking detail page opens with ("ranking_detail"): a season row (Normal, its
// result id and the zavo tab the ranking page had chosen, none for all zavo) or a community
// row (Community, its group id, and the invalid ranking id "-1").

#include <cstdint>
#include <optional>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"

namespace nerolu {

class UIRankingDetailPageParameter final : public kiv::PageParameterBase {
 public:
  UIRankingDetailPageParameter() = default;

  std::optional<std::uint64_t> SelectedZavoTabButtonId;
  ::nerolu::RankingId RankingId;
  RankingDetailDisplayMode DisplayMode = RankingDetailDisplayMode::Normal;
  std::optional<std::uint64_t> CommunityId;
};

}  // namespace nerolu
