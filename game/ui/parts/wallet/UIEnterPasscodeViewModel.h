#pragma once
// The passcode pad's view model: the pad's mode and the actions that receive the entered
// passcode. The passcode passes through these actions only; the view model keeps no text of
// it, is never logged, and Clear drops the actions (and what they captured), which the
// pages call when they end.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

/// The pad's mode (the pad view keeps it as its PasscodeMode).
enum class UIEnterPasscodePasscodeMode : std::int32_t { Create = 0, Confirm = 1, Input = 2 };

class UIEnterPasscodeViewModel : public kiv::ViewModelBase {
 public:
  UIEnterPasscodeViewModel() : kiv::ViewModelBase(true) {}
  UIEnterPasscodeViewModel(const UIEnterPasscodeViewModel&) = delete;
  UIEnterPasscodeViewModel& operator=(const UIEnterPasscodeViewModel&) = delete;

  UIEnterPasscodePasscodeMode PasscodeMode = UIEnterPasscodePasscodeMode::Create;
  std::function<void(const std::string& passcode)> OnConfirmPasscodeAction;
  std::function<void(const std::string& passcode, bool isSuccess)> OnFinishEnterPasscodeAction;

  /// Drops both actions.
  void Clear() noexcept {
    OnConfirmPasscodeAction = nullptr;
    OnFinishEnterPasscodeAction = nullptr;
  }
};

}  // namespace nerolu
