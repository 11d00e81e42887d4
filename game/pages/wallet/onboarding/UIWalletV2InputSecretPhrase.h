#pragma once
// UIWalletV2InputSecretPhrase: the onboarding step that tests the player on the new recovery phrase. Its top injects it from the page's
// container and starts it each time the step is shown, so each visit starts fresh.

#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UIWalletV2InputSecretPhrase : public plat::Cloneable<UIWalletV2InputSecretPhrase>, public plat::di::IInjectable {
 public:
  UIWalletV2InputSecretPhrase() = default;
  UIWalletV2InputSecretPhrase(const UIWalletV2InputSecretPhrase& other) : Cloneable(other) {}

  void Inject(plat::di::IObjectResolver&) override {}
  /// Starts the step.
  virtual void Initialize() { ++initializeCount_; }
  /// How often the step was started.
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }

 private:
  int initializeCount_ = 0;
};

}  // namespace nerolu
