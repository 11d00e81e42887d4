/*
 * Runs the user name page from set-up to save. Initialization loads the view model, opens the
 * footer with its Save button, puts the current name in the field and only then listens for edits.
 * Each edit compares the text with the loaded name to switch Save on or off, and a click sends the
 * text and acts on the reply left in the view model. The page may be destroyed during any await,
 * so the code after one goes through a weak reference, while a local strong reference keeps the
 * view model usable.
 */
#include "game/pages/settings/username/UISettingUserNameInput.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/settings/username/UISettingUserNameInputMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"

namespace nerolu {

namespace {

std::string UserNameText(std::string_view key) {
  return kiv::KivLocalize::Str(std::string(UISettingUserNameInput::StringTable), key);
}

}  // namespace

// The view model is not copied: a clone has none until Inject runs on it, and initializing it
// before that throws.
UISettingUserNameInput::UISettingUserNameInput(const UISettingUserNameInput& other)
    : Cloneable(other),
      changeNameInputField(kiv::ComponentLink<UIInputField>::CopyFor(other.changeNameInputField, other)) {}

void UISettingUserNameInput::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UISettingUserNameInputMainViewModel>();
}

plat::Task<> UISettingUserNameInput::InitializeMainUIAsync(std::string beforePageName, std::string pageName,
                                                          std::any parameter, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the user name page has no view model");
  const std::weak_ptr<UISettingUserNameInput> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    // Both footer tasks are started together and awaited as one. The click callback holds the page
    // weakly, so the footer neither keeps a closed page alive nor calls into it.
    std::vector<plat::Task<>> parts;
    parts.push_back(footer->InitializeAsync(token));
    parts.push_back(footer->OpenCenterAndBackButtonAsync(
        UserNameText("Save"), nullptr,
        [weak] {
          if (const auto page = weak.lock(); page && page->IsAlive()) page->OnClickSaveBtn();
        },
        false, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
    // Comes after both footer tasks have finished, so neither can undo it. Save starts disabled
    // because the field will show the unchanged name.
    footer->SetInteractiveCenterButton(false);
  }
  // The view may have gone during the awaits above, so from here on its members are reached
  // through self and not through this.
  const auto self = weak.lock();
  if (!self) co_return;
  const auto field = self->changeNameInputField.Get(*self);
  if (!field) co_return;
  if (const auto validator = field->Validator()) validator->Reset();
  const auto input = field->InputField();
  if (!input) co_return;
  // The current name goes in before the listener, so it does not make Save usable.
  input->set_text(viewModel->SettingName.value_or(""));
  // Clearing first keeps a repeated initialization from stacking listeners, but it also drops
  // those added by others.
  input->onValueChanged().RemoveAllListeners();
  input->onValueChanged().AddListener([weak](const std::string& value) {
    if (const auto page = weak.lock(); page && page->IsAlive()) page->CheckChangeNameInputField(value);
  });
}

void UISettingUserNameInput::CheckChangeNameInputField(const std::string& value) {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) return;
  // With the name "Rin", the texts "" and "Rin" leave Save off, while "rin" and "Rin " turn it on.
  // Without a view model the name counts as absent, so "a" turns it on.
  const auto& current = _viewModel ? _viewModel->SettingName : std::nullopt;
  // Ordinal: no trimming, no case folding; no name yet makes any non-empty text a change.
  footer->SetInteractiveCenterButton(!value.empty() && (!current || value != *current));
}

void UISettingUserNameInput::OnClickSaveBtn() {
  // The lambda captures nothing and receives the view as a parameter: parameters are stored in the
  // coroutine's frame, whereas captures would be lost with the closure.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UISettingUserNameInput> self, plat::CancellationToken scope) -> plat::Task<> {
                                     plat::Task<> run = self->SaveNameAsync(scope);
                                     co_await run;
                                   }));
}

plat::Task<> UISettingUserNameInput::SaveNameAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UISettingUserNameInput> weak = WeakSelfOf(*this);
  const auto field = changeNameInputField.Get(*this);
  const auto input = field ? field->InputField() : nullptr;
  // The text is taken before the await, so edits made while the request runs do not alter what is
  // sent.
  std::string name = input ? input->text() : std::string();
  plat::Task<> update = viewModel->UpdateMyNameApiAsync(std::move(name), token);
  co_await update;
  const auto self = weak.lock();
  if (!self || !self->IsAlive() || !viewModel->HasUpdateReply) co_return;
  // Means only that no reasons came back, not that the name changed. Example: an empty message
  // with IsChangeName false counts as accepted, so the page goes back and shows
  // "NameChangeFailed"; a non-empty message stops at the return below.
  const bool accepted = !viewModel->ErrorMessage || viewModel->ErrorMessage->empty();
  // Called for both outcomes, so the validator also hears of an accepted name after an earlier
  // refusal.
  if (const auto validator = field ? field->Validator() : nullptr)
    validator->CheckFlag(accepted, viewModel->ErrorMessage.value_or(""));
  if (!accepted) co_return;
  // Nothing after this touches the page itself: the view model is held by the local reference, so
  // IsChangeName can still be read.
  kiv::KivPage::HistoryBack();
  kiv::KivUI::DisplayNotification(UserNameText(viewModel->IsChangeName ? "ChangedName" : "NameChangeFailed"));
}

}  // namespace nerolu
