#pragma once
// UIWalletMakePasscode: the make-passcode page, a passcode pad with its prompt and an
// incorrect-passcode notice (hidden when the page opens). No header; the footer's back
// fires "back". CreatePasscode keeps a first entry and turns the prompt to
// "ConfirmYourPasscode"; IsCorrectPassCode compares a second entry with it and shows the
// notice when they differ. The pad is shown as it is: the wallet's working passcode flows
// (creation, a change after a reset) are the make-passcode step of the wallet and
// settings pages.
//
// Template fields: "enterPasscode" (UIEnterPasscode), "messageText" (UIText),
// "incorrectText" (the notice object).

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIEnterPasscode;
class UIText;
class UIWalletMakePasscodeMainViewModel;

class UIWalletMakePasscode final : public plat::Cloneable<UIWalletMakePasscode, kiv::UIMainBase>,
                                   public plat::di::IInjectable {
 public:
  UIWalletMakePasscode() = default;
  UIWalletMakePasscode(const UIWalletMakePasscode& other);

  kiv::ComponentLink<UIEnterPasscode> enterPasscode;
  kiv::ComponentLink<UIText> messageText;
  kiv::ComponentLink<plat::Transform> incorrectText;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIWalletMakePasscodeMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// The first entry: kept, and the prompt asks for the confirmation.
  void CreatePasscode(const std::string& passcode);
  /// The second entry: true when it equals the first; otherwise the notice shows.
  bool IsCorrectPassCode(const std::string& passcode);

 private:
  std::shared_ptr<UIWalletMakePasscodeMainViewModel> _viewModel;
};

}  // namespace nerolu
