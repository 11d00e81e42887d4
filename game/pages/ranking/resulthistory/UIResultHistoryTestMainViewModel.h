#pragma once
// UIResultHistoryTestMainViewModel: the result history page's offline twin: LoadAsync
// completes at once and sets nothing, so the footer and the header keep their modes.

#include "game/pages/ranking/resulthistory/UIResultHistoryMainViewModel.h"

namespace nerolu {

class UIResultHistoryTestMainViewModel final : public UIResultHistoryMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
