#pragma once
// UISettingTestMainViewModel: the settings page's offline twin. LoadAsync completes at once
// (no modes set, no e-mail row, no record loaded on entry) and `me` answers a sample
// address; the dialog entries still read and write the real settings file.

#include "game/pages/settings/setting/UISettingMainViewModel.h"

namespace nerolu {

class UISettingTestMainViewModel final : public UISettingMainViewModel {
 public:
  static constexpr const char* SampleEmail = "sample@nerolu.example";

  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken) override;
};

}  // namespace nerolu
