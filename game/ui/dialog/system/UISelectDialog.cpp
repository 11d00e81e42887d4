/*
 * Shows a question with two answers and closes with the result of the one pressed. Opening runs in
 * a fixed order: the view model loads, then the base initialisation binds it. View updates copy
 * the model's four texts into the linked controls. Both option handlers meet in one method that
 * lets a single answer through per showing.
 */
#include "game/ui/dialog/system/UISelectDialog.h"

#include <nlohmann/json.hpp>

#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

namespace {
template <class T>
void SelectDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // Only a string is taken as a path; with anything else the link keeps what it had.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}
}  // namespace

UISelectDialog::UISelectDialog(const UISelectDialog& other)
    : UIGameDialog(other),
      titleTxt(kiv::ComponentLink<UIText>::CopyFor(other.titleTxt, other)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      option1Button(kiv::ComponentLink<UIButton>::CopyFor(other.option1Button, other)),
      option2Button(kiv::ComponentLink<UIButton>::CopyFor(other.option2Button, other)) {}

void UISelectDialog::RegisterComponent() {
  // The handler names are the ones templates refer to, so renaming one here breaks the templates
  // that use it. The same holds for the field keys below.
  RegisterGameDialogComponent<UISelectDialog>(
      "UISelectDialog",
      {{"OnClickOption1Button", &UISelectDialog::OnClickOption1Button},
       {"OnClickOption2Button", &UISelectDialog::OnClickOption2Button}},
      [](UISelectDialog& d, const nlohmann::json& j) {
        SelectDialogLink(j, "titleTxt", d.titleTxt);
        SelectDialogLink(j, "contentText", d.contentText);
        SelectDialogLink(j, "option1Button", d.option1Button);
        SelectDialogLink(j, "option2Button", d.option2Button);
      });
}

void UISelectDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISelectDialogViewModel>();
}

plat::Task<> UISelectDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  if (const auto viewModel = DialogViewModel()) {
    // Loading comes before the bind because it marks the model changed with flag 1; that mark is
    // thus already set when the view is bound. Without a model this step is skipped and the base
    // still initialises.
    plat::Task<> load = viewModel->LoadAsync(cancelToken);
    co_await load;
  }
  plat::Task<> bind = UIGameDialog::InitializeAsync(cancelToken);
  co_await bind;
}

// The update flag is ignored: each update rewrites all four texts, whichever of them changed.
// Nothing here waits, so a finished task is returned, also when there is no model and the controls
// keep their texts. A control whose link finds nothing is passed over without affecting the
// others.
plat::Task<> UISelectDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = DialogViewModel();
  if (!viewModel) return plat::Task<>::CompletedTask();
  if (const auto label = titleTxt.Get(*this)) label->SetText(viewModel->Title, false);
  if (const auto label = contentText.Get(*this)) label->SetText(viewModel->Content, false);
  if (const auto button = option1Button.Get(*this)) button->SetText(viewModel->Option1Text);
  if (const auto button = option2Button.Get(*this)) button->SetText(viewModel->Option2Text);
  return plat::Task<>::CompletedTask();
}

void UISelectDialog::OnClickOption1Button() { Choose(UISelectDialogResult::Option1); }

void UISelectDialog::OnClickOption2Button() { Choose(UISelectDialogResult::Option2); }

void UISelectDialog::Choose(std::int64_t result) {
  // One answer per showing: a second tap before the close has begun must not replace the first.
  if (!TryDecide()) return;
  // forget: the close holds the dialog and ends with the dialog's own close
  CloseAsync(result, nullptr, {}).Forget();
}

}  // namespace nerolu
