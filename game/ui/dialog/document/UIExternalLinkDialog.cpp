/*
 * Shows an outside address and reports whether the player chose to follow it. Initialization draws
 * the label and the button straight from the view model, awaits its load, and then hands over to
 * the base to bind it. The address must therefore be in the view model before the dialog
 * initializes. The go button only closes with a decision.
 */
#include "game/ui/dialog/document/UIExternalLinkDialog.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

namespace {

// A key that is missing or not a string leaves the link as it was, so a template may omit either
// field.
template <class T>
void ReadExternalLinkDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

UIExternalLinkDialog::UIExternalLinkDialog(const UIExternalLinkDialog& other)
    : UIGameDialog(other),
      externalLinkText(kiv::ComponentLink<UIText>::CopyFor(other.externalLinkText, other)),
      goButton(kiv::ComponentLink<UIButton>::CopyFor(other.goButton, other)) {}

void UIExternalLinkDialog::ReadTemplateFields(UIExternalLinkDialog& dialog, const nlohmann::json& j) {
  ReadExternalLinkDialogLink(j, "externalLinkText", dialog.externalLinkText);
  ReadExternalLinkDialogLink(j, "goButton", dialog.goButton);
}

plat::Task<> UIExternalLinkDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto viewModel = DialogViewModel();
  if (viewModel) {
    // One flag drives both the label and the button, so the placeholder text never appears with an
    // enabled go button.
    const bool hasAddress = !viewModel->ExternalLink.empty();
    if (const auto label = externalLinkText.Get(*this))
      label->SetText(hasAddress ? viewModel->ExternalLink : kiv::KivLocalize::CommonStr("None"), false);
    if (const auto go = goButton.Get(*this)) go->SetInteractable(hasAddress);
    // The label and button are set before this wait, so a change LoadAsync makes to the address
    // would not reach them.
    plat::Task<> load = viewModel->LoadAsync(cancelToken);
    co_await load;
  }
  // The qualified name calls the base's version; an unqualified call would come back to this
  // override. It runs even when there is no view model.
  plat::Task<> bind = UIGameDialog::InitializeAsync(cancelToken);
  co_await bind;
}

void UIExternalLinkDialog::OnClickGoButton() {
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    // The strong reference lives in the coroutine's frame and holds the dialog until CloseAsync
    // finishes. If the dialog is already gone, the decision ends without closing anything.
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> close = self->CloseAsync(kiv::UIDialogResult::Decision, nullptr, token);
    co_await close;
  });
}

void UIExternalLinkDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIExternalLinkDialog>("UIExternalLinkDialog",
                                                    {{"OnClickGoButton", &UIExternalLinkDialog::OnClickGoButton}},
                                                    &UIExternalLinkDialog::ReadTemplateFields);
}

void UIExternalLinkDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIExternalLinkDialogViewModel>();
}

}  // namespace nerolu
