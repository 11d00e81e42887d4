#pragma once
// UIFatalErrorDialog: the framework's fatal-error dialog: a decision button (bound to
// OnClickDecision when the dialog is created) whose close calls OnWindowClosed, and a
// copy button (template field "copyButton") that puts the extra-information label's
// text on the system clipboard.

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/dialog/UIDialogBase.h"

namespace kiv {

class UIFatalErrorDialog : public plat::Cloneable<UIFatalErrorDialog, UIDialogBase> {
 public:
  /// The native class and operation that set the system clipboard's text.
  static constexpr const char* ClipboardClass = "Clipboard";
  static constexpr const char* ClipboardSetText = "SetText";

  UIFatalErrorDialog() = default;
  /// A copy for a clone: the copy button is found again in the copied tree; the
  /// close action is not copied.
  UIFatalErrorDialog(const UIFatalErrorDialog& other);

  /// Called once the dialog has closed through its decision button; may be empty.
  std::function<void()> OnWindowClosed;

  /// The first press of a showing takes the latch and starts the close with Decision
  /// (not awaited), which calls OnWindowClosed after the dialog became inactive; later
  /// presses do nothing.
  void OnClickDecision();
  /// Puts the current text of the extra-information label on the clipboard.
  void OnClickCopyErrorMessage();

  void SetCopyButton(const std::shared_ptr<plat::Button>& button) { copyButton_.Set(button); }
  /// Reads "copyButton" and the dialog base's fields.
  static void ReadTemplateFields(UIFatalErrorDialog& dialog, const nlohmann::json& j);

 protected:
  /// The dialog's creation, then the decision and copy buttons bound.
  void Awake() override;

 private:
  ComponentLink<plat::Button> copyButton_;
};

}  // namespace kiv
