#pragma once
// UIWalletV2SecretPhrase: the step that shows the new recovery phrase, numbered. The
// phrase is made at its first showing (twelve English words) and kept in the wallet
// pages' recovery-phrase view model, so leaving the step and coming back shows the same
// words; the footer is hidden while the step shows. Next publishes
// Post_CreateWalletTop_DisplaySp. The create top injects the step from the page's container
// and calls Initialize each time it shows it.
//
// Template fields: "displaySecretPhrase" (the numbered words, a UIDisplaySecretPhrase),
// "nextButton" (optional: the engine button that runs OnClickNextBtn).

#include <functional>
#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class IUIWalletV2WalletTopViewModel;
class UIDisplaySecretPhrase;
class UIDisplaySecretPhraseViewModel;
class UIWalletV2SecretPhraseViewModel;

class UIWalletV2SecretPhrase : public plat::Cloneable<UIWalletV2SecretPhrase>, public plat::di::IInjectable {
 public:
  UIWalletV2SecretPhrase();
  UIWalletV2SecretPhrase(const UIWalletV2SecretPhrase& other);
  ~UIWalletV2SecretPhrase() override;
  /// Names the step for templates (once).
  static void RegisterComponent();

  kiv::ComponentLink<UIDisplaySecretPhrase> displaySecretPhrase;
  kiv::ComponentLink<plat::Button> nextButton;

  /// Injected by the wallet page: the wallet tab's view model and the phrase's view model.
  std::shared_ptr<IUIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> _secretPhraseViewModel;
  /// Makes a new phrase (the wallet layer's twelve-word English phrase unless replaced).
  std::function<std::string()> createSecretRecoveryPhrase;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Starts the step.
  void Initialize();
  /// How often the step was started.
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }
  void OnClickNextBtn();

  [[nodiscard]] const std::shared_ptr<UIDisplaySecretPhraseViewModel>& DisplayViewModel() const noexcept {
    return _displaySecretPhraseViewModel;
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<UIDisplaySecretPhraseViewModel> _displaySecretPhraseViewModel;
  plat::Button::ButtonClickedEvent::ListenerId nextListener_ = 0;
  std::weak_ptr<plat::Button> nextButtonBound_;
  int initializeCount_ = 0;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
