#pragma once
// UISettingOtherTestMainViewModel: the other-settings page's offline twin. LoadAsync
// completes at once (no modes set, no version line) and `me` answers the sample support
// id, so the mails can be tried without a server.

#include "game/pages/settings/other/UISettingOtherMainViewModel.h"

namespace nerolu {

class UISettingOtherTestMainViewModel final : public UISettingOtherMainViewModel {
 public:
  static constexpr const char* SampleSupportId = "99999999";

  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken) override {
    SupportId = SampleSupportId;
    co_return;
  }
};

}  // namespace nerolu
