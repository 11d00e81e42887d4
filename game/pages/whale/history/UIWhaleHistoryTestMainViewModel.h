#pragma once
// UIWhaleHistoryTestMainViewModel: the whale history page's offline twin. The whale ids
// are the three whales' (blue whale, sperm whale, beluga), the history brings no rows, and
// LoadAsync touches neither footer nor header.

#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"

namespace nerolu {

class UIWhaleHistoryTestMainViewModel final : public UIWhaleHistoryMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token) override;
  plat::Task<> OnGetWhaleHistoryWhalesApiAsync(plat::CancellationToken token) override;
  plat::Task<> OnGetWhaleHistoryApiAsync(std::optional<std::uint64_t> itemMasterId, plat::CancellationToken token) override;
};

}  // namespace nerolu
