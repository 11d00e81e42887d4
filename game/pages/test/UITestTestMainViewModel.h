#pragma once
// UITestTestMainViewModel: the test page's view model offline; its load, like the online
// one's, completes at once and ignores the parameter.

#include "game/pages/test/UITestMainViewModel.h"

namespace nerolu {

class UITestTestMainViewModel final : public UITestMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
};

}  // namespace nerolu
