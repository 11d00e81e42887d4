#pragma once
// UIWalletV2WalletMakePasscode: the onboarding step where the player makes the wallet's
// passcode (typed twice). When both entries match it runs the finish action; its back
// action leaves the step. Its top injects and starts it each time the step is shown.

#include <functional>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UIWalletV2WalletMakePasscode : public plat::Cloneable<UIWalletV2WalletMakePasscode>, public plat::di::IInjectable {
 public:
  UIWalletV2WalletMakePasscode() = default;
  UIWalletV2WalletMakePasscode(const UIWalletV2WalletMakePasscode& other) : Cloneable(other) {}

  void Inject(plat::di::IObjectResolver&) override {}
  /// Starts the step with its finish and back actions.
  virtual void Initialize(std::function<void()> onFinish, std::function<void()> onBack) {
    ++initializeCount_;
    onFinish_ = std::move(onFinish);
    onBack_ = std::move(onBack);
  }
  [[nodiscard]] int InitializeCount() const noexcept { return initializeCount_; }

  /// The passcode was made.
  void Finish() const {
    if (onFinish_) onFinish_();
  }
  /// The player backs out.
  void Back() const {
    if (onBack_) onBack_();
  }

 private:
  int initializeCount_ = 0;
  std::function<void()> onFinish_;
  std::function<void()> onBack_;
};

}  // namespace nerolu
