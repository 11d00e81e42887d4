#pragma once
// UILegal: the view of the legal page: the terms of use and the privacy policy, opened in
// the device's browser from the game master data read at the moment of the press, and the
// credits dialog. Buttons are bound by their scene handler names "OnClickTermsOfUseButton",
// "OnClickPrivacyPolicyButton" and "OnClickCreditsButton". The header stays hidden and the
// footer's back button fires "back".
//
// Only an absolute http(s) address reaches the browser: anything else (empty, relative,
// another scheme) is logged and opens nothing.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace kiv {
class DataModelContainer;
}

namespace nerolu {

class UILegalMainViewModel;

class UILegal final : public plat::Cloneable<UILegal, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UILegal() = default;
  UILegal(const UILegal& other) : Cloneable(other) {}

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UILegalMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  void OnClickTermsOfUseButton();
  void OnClickPrivacyPolicyButton();
  /// Starts the credits dialog on the view's destruction token without awaiting it.
  void OnClickCreditsButton();
  /// The credits dialog; its result is ignored.
  plat::Task<> OnClickCreditsButtonImplAsync(plat::CancellationToken token);

 private:
  void BindNamedButtons();

  std::shared_ptr<UILegalMainViewModel> _viewModel;
  std::shared_ptr<kiv::DataModelContainer> _dataModelContainer;
  bool buttonsBound_ = false;
};

}  // namespace nerolu
