#pragma once
// UIWalletV2NewImportWallet: the onboarding step that takes the recovery phrase to import. Its top injects it from the page's
// container and starts it each time the step is shown, so each visit starts fresh.

#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UIWalletV2NewImportWallet : public plat::Cloneable<UIWalletV2NewImportWallet>, public plat::di::IInjectable {
 public:
  UIWalletV2NewImportWallet() = default;
  UIWalletV2NewImportWallet(const UIWalletV2NewImportWallet& other) : Cloneable(other) {}

  void Inject(plat::di::IObjectResolver&) override {}
  /// Starts the step.
  virtual void Initialize() { ++initializeCount_; }
  /// How often the step was started.
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }

 private:
  int initializeCount_ = 0;
};

}  // namespace nerolu
