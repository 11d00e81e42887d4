/*
 * Builds a grid of avatar icons from the view model and turns the user's choice into server
 * updates followed by a close. UpdateViewAsync has the grid create its icons, then sets their
 * selection state and hooks their buttons to ActiveConfirmBtn. From then on the icons' OwnSelect
 * flags hold the choice; the view model's SelectedAvatarId only seeds them. OnClickDecision runs
 * DecideAsync, which takes the flags through SelectedAvatarIds once and works from that list.
 */
#include "game/ui/dialog/avatar/UIAvatarSelectDialog.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// Leaves the link untouched unless the member is present and a string.
template <class T>
void ReadAvatarSelectDialogLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

UIAvatarSelectDialog::UIAvatarSelectDialog(const UIAvatarSelectDialog& other)
    : UIGameDialog(other),
      profileIconButtonGroup(kiv::ComponentLink<UIProfileIconButtonGroup>::CopyFor(other.profileIconButtonGroup, other)),
      profileIconTemplate(kiv::ComponentLink<plat::Transform>::CopyFor(other.profileIconTemplate, other)),
      confirmBtn(kiv::ComponentLink<UIButton>::CopyFor(other.confirmBtn, other)) {}

void UIAvatarSelectDialog::ReadTemplateFields(UIAvatarSelectDialog& dialog, const nlohmann::json& j) {
  ReadAvatarSelectDialogLink(j, "profileIconButtonGroup", dialog.profileIconButtonGroup);
  ReadAvatarSelectDialogLink(j, "profileIconTemplate", dialog.profileIconTemplate);
  ReadAvatarSelectDialogLink(j, "confirmBtn", dialog.confirmBtn);
}

// The update flag is ignored, so each call goes through the whole build. With no view model or no
// grid it ends at once and leaves the confirm button as it is.
plat::Task<> UIAvatarSelectDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto viewModel = DialogViewModel();
  const auto grid = profileIconButtonGroup.Get(*this);
  if (!viewModel || !grid) co_return;
  // Has to precede the grid's InitializeAsync, which makes the icons from this template; a
  // template the grid already has takes precedence.
  if (!grid->cellTemplate) {
    if (const auto icon = profileIconTemplate.Get(*this)) grid->cellTemplate = icon->gameObject().SharedFromThis();
  }
  auto gridModel = viewModel->ProfileIconButtonGroupViewModel;
  // A newly made group model is stored in the view model too, so later updates find the same one.
  if (!gridModel) gridModel = viewModel->ProfileIconButtonGroupViewModel = std::make_shared<UIProfileIconButtonGroupViewModel>();
  plat::Task<> build = grid->InitializeAsync(gridModel, cancelToken);
  co_await build;

  // Read only after the build has been awaited. Icons and entries are matched by index, and the
  // loop stops at the shorter list; an empty entry counts as not current.
  const auto& icons = grid->ProfileIconButtonGroup;
  const auto& entries = gridModel->ProfileIconButtonViewModelList;
  // Every icon but the current avatar's starts flagged, so that the one toggle below
  // leaves exactly the current avatar's icon selected with its check mark.
  for (std::size_t i = 0; i < icons.size() && i < entries.size(); ++i)
    icons[i]->OwnSelect = !entries[i] || entries[i]->AvatarId != viewModel->SelectedAvatarId;
  // The listeners hold a weak reference, so a button does not keep the dialog alive and a press
  // after its end does nothing.
  std::weak_ptr<UIAvatarSelectDialog> self = WeakSelfOf(*this);
  for (const auto& icon : icons) {
    icon->gameObject().SetActive(true);
    if (const auto button = icon->Button()) {
      button->onClick().AddListener([self] {
        if (const auto dialog = self.lock()) dialog->ActiveConfirmBtn();
      });
    }
    // With icons 5, 7 and 9 and SelectedAvatarId 7, the flags go in as true, false, true and come
    // out as false, true, false. Calling this twice would invert the result.
    icon->ChangeOwnSelectState();
  }
  // Comes after the icon loop, so the dialog starts unconfirmable although the current avatar is
  // already selected.
  if (const auto confirm = confirmBtn.Get(*this)) confirm->SetInteractable(false);
}

void UIAvatarSelectDialog::ActiveConfirmBtn() {
  if (const auto confirm = confirmBtn.Get(*this)) confirm->SetInteractable(true);
}

// Selected icons without a view model are skipped, and an unresolved grid gives an empty list.
std::vector<std::int32_t> UIAvatarSelectDialog::SelectedAvatarIds() const {
  std::vector<std::int32_t> ids;
  if (const auto grid = profileIconButtonGroup.Get(*this)) {
    for (const auto& icon : grid->ProfileIconButtonGroup) {
      if (!icon->OwnSelect) continue;
      if (const auto model = icon->CurrentViewModel()) ids.push_back(model->AvatarId);
    }
  }
  return ids;
}

void UIAvatarSelectDialog::OnClickDecision() {
  // The weak reference is locked when the operation runs, and self then keeps the dialog alive
  // until DecideAsync has finished.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> decide = self->DecideAsync(std::move(token));
    co_await decide;
  });
}

plat::Task<> UIAvatarSelectDialog::DecideAsync(plat::CancellationToken cancelToken) {
  const auto viewModel = DialogViewModel();
  if (!viewModel) throw std::logic_error("The avatar select dialog has no view model.");
  // The choice as it stood at the press: icons pressed while the server works change nothing.
  const std::vector<std::int32_t> chosen = SelectedAvatarIds();
  // Checked before the first call, so a missing delegate sends nothing. An empty choice needs no
  // delegate and goes straight on to the refresh and the close.
  if (!chosen.empty() && !viewModel->UpdateAvatarApiAction)
    throw std::logic_error("The avatar select dialog has no avatar update delegate.");
  // Each update is awaited before the next starts. If the list is 5, 9 and the call for 9 throws,
  // 5 has already been sent, while the refresh and the close are not reached.
  for (const std::int32_t avatarId : chosen) {
    plat::Task<> update = viewModel->UpdateAvatarApiAction(avatarId, cancelToken);
    co_await update;
  }
  // The refresh is optional, and it starts only after every update has succeeded, so it does not
  // run ahead of the stored choice.
  if (viewModel->UpdateProfileIconButtonViewModelAsyncFunc)
    // forget: the caller's refresh runs on beside the close, under the dialog's destruction token
    viewModel->UpdateProfileIconButtonViewModelAsyncFunc(cancelToken).Forget();
  plat::Task<> close = CloseAsync(kiv::UIDialogResult::Decision, nullptr, cancelToken);
  co_await close;
}

void UIAvatarSelectDialog::RegisterComponent() {
  // The handler is found by this string, so it must stay equal to the name the template's button
  // uses.
  RegisterGameDialogComponent<UIAvatarSelectDialog>("UIAvatarSelectDialog",
                                                    {{"OnClickDecision", &UIAvatarSelectDialog::OnClickDecision}},
                                                    &UIAvatarSelectDialog::ReadTemplateFields);
}

void UIAvatarSelectDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAvatarSelectDialogViewModel>();
}

}  // namespace nerolu
