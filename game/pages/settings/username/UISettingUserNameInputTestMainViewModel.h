#pragma once
// UISettingUserNameInputTestMainViewModel: the user name page's offline twin. Loading does
// nothing (the field starts empty), `me` gives the sample name "TestUser", and every name
// is accepted without a request.

#include "game/pages/settings/username/UISettingUserNameInputMainViewModel.h"

namespace nerolu {

class UISettingUserNameInputTestMainViewModel final : public UISettingUserNameInputMainViewModel {
 public:
  static constexpr const char* SampleName = "TestUser";

  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken) override {
    SettingName = SampleName;
    co_return;
  }
  plat::Task<> UpdateMyNameApiAsync(std::string, plat::CancellationToken) override {
    IsChangeName = true;
    ErrorMessage.reset();
    HasUpdateReply = true;
    co_return;
  }
};

}  // namespace nerolu
