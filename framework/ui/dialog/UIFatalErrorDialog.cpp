/*
 * Binds a dialog's two buttons to member handlers and runs a caller's action once closing has
 * finished. Awake registers the handlers; a decision press must win TryDecide before it starts the
 * close, and the close's action looks the dialog up again before it calls OnWindowClosed.
 */
#include "framework/ui/dialog/UIFatalErrorDialog.h"

#include <nlohmann/json.hpp>

#include "platform/native/NativeClipboard.h"

namespace kiv {

UIFatalErrorDialog::UIFatalErrorDialog(const UIFatalErrorDialog& other)
    : plat::Cloneable<UIFatalErrorDialog, UIDialogBase>(other),
      copyButton_(ComponentLink<plat::Button>::CopyFor(other.copyButton_, other)) {}

void UIFatalErrorDialog::OnClickDecision() {
  if (!TryDecide()) return;
  std::weak_ptr<plat::Object> weakSelf = WeakSelf();
  CloseAsync(UIDialogResult::Decision,
             [weakSelf] {
               auto self = std::dynamic_pointer_cast<UIFatalErrorDialog>(weakSelf.lock());
               if (!self) return;
               // A copy: the action may replace itself while it runs.
               if (auto onClosed = self->OnWindowClosed) onClosed();
             },
             {})
      .Forget();  // forget: the close holds the dialog; its action holds it weakly
}

void UIFatalErrorDialog::OnClickCopyErrorMessage() {
  plat::native::NativeClipboard::SetText(AddInfoTextString());
}

void UIFatalErrorDialog::Awake() {
  UIDialogBase::Awake();
  ListenButton(DecisionButtonLink(),
               [](UIDialogBase& dialog) { static_cast<UIFatalErrorDialog&>(dialog).OnClickDecision(); });
  // The cast is unchecked, so it relies on ListenButton passing back the dialog that registered
  // the listener here.
  ListenButton(copyButton_,
               [](UIDialogBase& dialog) { static_cast<UIFatalErrorDialog&>(dialog).OnClickCopyErrorMessage(); });
}

void UIFatalErrorDialog::ReadTemplateFields(UIFatalErrorDialog& dialog, const nlohmann::json& j) {
  UIDialogBase::ReadTemplateFields(dialog, j);
  // A missing or non-string member keeps the link's present path; get on another JSON type would
  // throw.
  if (const auto it = j.find("copyButton"); it != j.end() && it->is_string())
    dialog.copyButton_.SetPath(it->get<std::string>());
}

}  // namespace kiv
