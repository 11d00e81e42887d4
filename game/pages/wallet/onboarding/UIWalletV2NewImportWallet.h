#pragma once
// UIWalletV2NewImportWallet: the step that takes the recovery phrase to import, typed or
// pasted into the phrase input (one field per word). The footer's Import is usable while
// every field holds a listed word. Import waits 100 ms of game time, then asks the import
// view model's check (the wallet page binds it: the phrase must give a wallet address and,
// when the game server holds the player's address, that same one). Accepted, the phrase is
// kept in the import view model and Post_ImportWalletTop_InputSp is published; refused,
// the entry shows its error balloon ("SecretPhraseAddressErrorMessage") and "WalletLink"
// is counted with af_success false; the balloon stays until the step is shown again. A
// second press while a check runs is ignored. The footer's back publishes BackSpendingTop.
// The import top injects the step and calls Initialize each time it shows it; each
// showing empties every word field.
//
// Template fields: "inputFieldValidator" (the entry's error tint and balloon),
// "errorSpeechBubbleObj" (the balloon's object), "secretPhraseInputField" (the word fields).

#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class IUIWalletV2WalletTopViewModel;
class InputFieldValidator;
class UISecretPhraseInputField;
class UIWalletNewImportWalletViewModel;

class UIWalletV2NewImportWallet : public plat::Cloneable<UIWalletV2NewImportWallet>, public plat::di::IInjectable {
 public:
  /// Game time between the press and the check.
  static constexpr int ImportDelayMilliseconds = 100;

  UIWalletV2NewImportWallet() = default;
  UIWalletV2NewImportWallet(const UIWalletV2NewImportWallet& other);
  /// Names the step for templates (once).
  static void RegisterComponent();

  kiv::ComponentLink<InputFieldValidator> inputFieldValidator;
  kiv::ComponentLink<plat::Transform> errorSpeechBubbleObj;
  kiv::ComponentLink<UISecretPhraseInputField> secretPhraseInputField;

  /// Injected by the wallet page: the wallet tab's view model and the import's view model.
  std::shared_ptr<IUIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<UIWalletNewImportWalletViewModel> _newImportWalletViewModel;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Starts the step.
  void Initialize();
  /// How often the step was started.
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }

  /// The footer's Import.
  void OnClickImportBtn();
  /// The footer's back.
  void OnBackSpendingTop();
  /// True while an Import press waits for its check.
  [[nodiscard]] bool IsChecking() const noexcept { return isChecking_; }

 protected:
  void OnDestroy() override;

 private:
  void OnReset() const;
  void SetCenterUsable(bool usable) const;

  int initializeCount_ = 0;
  bool isChecking_ = false;
  bool isComplete_ = false;  // the phrase input's last completion report
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
