#pragma once
// UIChangeEmailTestMainViewModel: the e-mail change page's offline twin. Loading does
// nothing, every code e-mail counts as sent and every change as made, without a request.

#include "game/pages/settings/email/UIChangeEmailMainViewModel.h"

namespace nerolu {

class UIChangeEmailTestMainViewModel final : public UIChangeEmailMainViewModel {
 public:
  plat::Task<> LoadAsync(std::string, std::any, plat::CancellationToken) override { co_return; }
  plat::Task<> OnRequestChangeEmailAddressEmailApiAsync(std::string, plat::CancellationToken) override {
    Sent = true;
    co_return;
  }
  plat::Task<> OnChangeEmailAddressEmailApiAsync(std::string, std::optional<std::string>, std::optional<std::string>,
                                                 std::optional<std::string>, plat::CancellationToken) override {
    ChangeEmailAddress = true;
    co_return;
  }
};

}  // namespace nerolu
