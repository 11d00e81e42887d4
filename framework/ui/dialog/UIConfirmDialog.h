#pragma once
// UIConfirmDialog: the framework's confirmation: a decision button bound to
// OnClickDecision and a cancel button bound to OnClickCancel when the dialog is created.

#include <cstdint>

#include "framework/ui/dialog/UIDialogBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class UIConfirmDialog : public plat::Cloneable<UIConfirmDialog, UIDialogBase> {
 public:
  UIConfirmDialog() = default;
  UIConfirmDialog(const UIConfirmDialog& other) = default;

  /// The first press of a showing takes the latch and starts OnClickDecisionAsync with
  /// Decision (not awaited); later presses do nothing.
  void OnClickDecision();
  /// Awaits the close with `result`, cancelled by the dialog's destruction; the token
  /// argument is not used.
  plat::Task<> OnClickDecisionAsync(std::int64_t result, plat::CancellationToken cancelToken);

 protected:
  /// The dialog's creation, then the decision button bound.
  void Awake() override;
};

}  // namespace kiv
