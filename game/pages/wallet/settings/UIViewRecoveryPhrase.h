#pragma once
// UIViewRecoveryPhrase: the warning page before the recovery phrase ("view_recovery_phrase").
// No header; the footer's centre button ("View") fires "recovery_phrase" without adding
// this page to the history, so that "back" on the phrase page leads to the page before
// this one; the back button fires "back". The icon takes the current chain's colour.
//
// Template fields: "iconImage" (Image).

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UIViewRecoveryPhraseMainViewModel;

class UIViewRecoveryPhrase final : public plat::Cloneable<UIViewRecoveryPhrase, kiv::UIMainBase>,
                                   public plat::di::IInjectable {
 public:
  UIViewRecoveryPhrase() = default;
  UIViewRecoveryPhrase(const UIViewRecoveryPhrase& other);

  kiv::ComponentLink<plat::Image> iconImage;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIViewRecoveryPhraseMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// The footer's centre button: on to the phrase.
  void OnClickViewBtn();

 private:
  std::shared_ptr<UIViewRecoveryPhraseMainViewModel> _viewModel;
};

}  // namespace nerolu
