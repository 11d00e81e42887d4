#pragma once
// UIChangeEmailPageParameter: what a caller of the e-mail change page asks of it. A page
// opened without a parameter, or with another kind, greets with nothing.

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UIChangeEmailPageParameter final : public kiv::PageParameterBase {
 public:
  UIChangeEmailPageParameter() = default;
  explicit UIChangeEmailPageParameter(bool isShowDisplayNotification) : IsShowDisplayNotification(isShowDisplayNotification) {}

  /// Show "TwoStepAuthenticationSetUpCompleted" when the page starts.
  bool IsShowDisplayNotification = false;
};

}  // namespace nerolu
