#pragma once
// UIRecoveryPhrase: the recovery phrase of the local wallet ("recovery_phrase"). No header;
// the footer's back button fires "back". The words show in the display part, masked unless
// the reveal button is held; going to the background (pause or focus loss) masks them, and
// the secure-screen flag is set while the page shows the phrase. With no stored phrase the
// page tells so ("NoWallet") and goes back. When the page ends the words are wiped from the
// display and the view model.
//
// Template fields: "displaySecretPhrase" (UIDisplaySecretPhrase), "revealButton" (Button),
// "revealButtonText" (Text).

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UIDisplaySecretPhrase;
class UIRecoveryPhraseMainViewModel;

class UIRecoveryPhrase final : public plat::Cloneable<UIRecoveryPhrase, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UIRecoveryPhrase() = default;
  UIRecoveryPhrase(const UIRecoveryPhrase& other);

  kiv::ComponentLink<UIDisplaySecretPhrase> displaySecretPhrase;
  kiv::ComponentLink<plat::Button> revealButton;
  kiv::ComponentLink<plat::Text> revealButtonText;

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIRecoveryPhraseMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  void StartMainUI() override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// True while the page shows the phrase (masked or not).
  [[nodiscard]] bool IsPhraseDisplayed() const noexcept { return isPhraseDisplayed_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetUpRevealButton();
  void Mask();
  void EndPhrase();

  std::shared_ptr<UIRecoveryPhraseMainViewModel> _viewModel;
  bool isPhraseDisplayed_ = false;
  bool isGoingBack_ = false;
  bool isSetUpRevealButton_ = false;
  int pauseListener_ = 0;
  int focusListener_ = 0;
};

}  // namespace nerolu
