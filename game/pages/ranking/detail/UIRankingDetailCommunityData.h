#pragma once
// UIRankingDetailCommunityData: the community the ranking detail page shows, read from the
// server's result of that community (its best member's avatar stands for it).

#include <cstdint>
#include <memory>
#include <string>

namespace nerolu {

class UIUrlImageViewModel;

struct UIRankingDetailCommunityData {
  std::string Id;
  std::string CommunityName;
  std::shared_ptr<UIUrlImageViewModel> AvatarUrlImageViewModel;
  std::string ExternalUrl;
  /// The player belongs to this community.
  bool IsJoined = false;
  std::int32_t CommunityRank = 0;
  /// The score as the server sent it.
  std::string TotalScore;
};

}  // namespace nerolu
