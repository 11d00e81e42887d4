/*
 * Runs a two-stage leave flow on a single button. InitializeAsync loads the model, fills the two
 * rows, wires the confirmation message and binds the model last; UpdateViewAsync draws the first
 * stage. The stage is kept in no field: it is read back from whether buttonArea is active, so the
 * code that toggles the areas also decides what the next press does. A first-stage press runs the
 * model's preview and may switch the stage, and a second-stage press closes the dialog.
 */
#include "game/ui/dialog/community/UICommunityLeaveDialog.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/ui/device/Clipboard.h"

namespace nerolu {

namespace {

constexpr const char* kLeaveProfileTable = "SettingProfileString";

// Sets the link's path only when the key holds a string; a missing key or another JSON type leaves
// the link as it was.
template <class T>
void CommunityLeaveLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

// leaveMessage is cloned, not shared: InitializeAsync writes the handler and arguments into it, so
// two dialogs holding one event would overwrite each other's label and community name.
UICommunityLeaveDialog::UICommunityLeaveDialog(const UICommunityLeaveDialog& other)
    : UIGameDialog(other),
      headerText(kiv::ComponentLink<UIText>::CopyFor(other.headerText, other)),
      communityNameButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.communityNameButton, other)),
      communityIdButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.communityIdButton, other)),
      buttonArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.buttonArea, other)),
      messageArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.messageArea, other)),
      leaveButton(kiv::ComponentLink<UIButton>::CopyFor(other.leaveButton, other)),
      leaveMessage(other.leaveMessage ? std::make_shared<plat::LocalizeStringEvent>(*other.leaveMessage) : nullptr),
      leaveMessageText(kiv::ComponentLink<UIText>::CopyFor(other.leaveMessageText, other)) {}

void UICommunityLeaveDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICommunityLeaveDialog>(
      "UICommunityLeaveDialog",
      {{"OnClickLeaveButton", &UICommunityLeaveDialog::OnClickLeaveButton},
       {"OnClickCommunityIdButton", &UICommunityLeaveDialog::OnClickCommunityIdButton}},
      [](UICommunityLeaveDialog& d, const nlohmann::json& j) {
        CommunityLeaveLink(j, "headerText", d.headerText);
        CommunityLeaveLink(j, "communityNameButton", d.communityNameButton);
        CommunityLeaveLink(j, "communityIdButton", d.communityIdButton);
        CommunityLeaveLink(j, "buttonArea", d.buttonArea);
        CommunityLeaveLink(j, "messageArea", d.messageArea);
        CommunityLeaveLink(j, "leaveButton", d.leaveButton);
        // Without a "leaveMessage" object the pointer stays as it was, normally null, and
        // InitializeAsync then skips the message. The label's path is read from inside this
        // object, not from the template's top level.
        if (const auto it = j.find("leaveMessage"); it != j.end() && it->is_object()) {
          auto message = std::make_shared<plat::LocalizeStringEvent>();
          if (const auto table = it->find("table"); table != it->end() && table->is_string())
            message->table = plat::TableReference::ByName(table->get<std::string>());
          if (const auto key = it->find("key"); key != it->end() && key->is_string()) message->key = key->get<std::string>();
          CommunityLeaveLink(*it, "text", d.leaveMessageText);
          d.leaveMessage = std::move(message);
        }
      });
}

void UICommunityLeaveDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommunityLeaveDialogViewModel>(&UICommunityLeaveDialogViewModel::Create);
}

plat::Task<> UICommunityLeaveDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The coroutine uses members after each suspension, and its `this` owns nothing, so this
  // reference keeps the dialog's memory valid until the end.
  const auto keepAlive = SharedSelf();
  plat::Task<> load = model->LoadAsync(cancelToken);
  co_await load;
  const auto nameRow = communityNameButton.Get(*this);
  const auto idRow = communityIdButton.Get(*this);
  // Both tasks are created before either is awaited, so one row doesn't wait for the other. A row
  // that isn't found counts as already complete.
  plat::Task<> name = nameRow ? nameRow->InitializeAsync(model->CommunityNameButtonViewModel, cancelToken)
                              : plat::Task<>::CompletedTask();
  plat::Task<> id = idRow ? idRow->InitializeAsync(model->CommunityIdButtonViewModel, cancelToken)
                          : plat::Task<>::CompletedTask();
  co_await name;
  co_await id;
  // keepAlive preserves the object, not its place on screen: the dialog may have been destroyed
  // during the awaits.
  if (!IsAlive()) co_return;
  if (leaveMessage) {
    // The dialog owns the event and the event owns this handler, so a strong capture would form a
    // cycle that never frees either.
    const auto weak = WeakSelfOf(*this);
    leaveMessage->OnUpdateString = [weak](const std::string& text) {
      const auto self = weak.lock();
      if (!self || !self->IsAlive()) return;
      if (const auto label = self->leaveMessageText.Get(*self)) label->SetText(text);
    };
    // The handler and the argument must both be in place before RefreshString, which produces the
    // text. A ContentText of "Foo" gives the arguments {"Foo"}; a null row model gives one empty
    // string.
    leaveMessage->arguments = {model->CommunityNameButtonViewModel ? model->CommunityNameButtonViewModel->ContentText
                                                                   : std::string()};
    leaveMessage->RefreshString();
  }
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

// The update flag is ignored, so a redraw from the confirmation stage also returns to the first
// one, and the next press runs the preview again.
plat::Task<> UICommunityLeaveDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (const auto header = headerText.Get(*this)) header->SetText(kiv::KivLocalize::Str(kLeaveProfileTable, "Community"));
  if (const auto area = buttonArea.Get(*this); area && area->IsAlive()) area->gameObject().SetActive(true);
  if (const auto area = messageArea.Get(*this); area && area->IsAlive()) area->gameObject().SetActive(false);
  if (const auto leave = leaveButton.Get(*this)) leave->SetText(kiv::KivLocalize::Str(kLeaveProfileTable, "Leave"));
  return plat::Task<>::CompletedTask();
}

// The confirmation stage needs a live buttonArea that is switched off; when the area is missing or
// dead the answer is false.
bool UICommunityLeaveDialog::IsConfirmationStage() const {
  const auto area = buttonArea.Get(*this);
  return area && area->IsAlive() && !area->gameObject().activeSelf();
}

void UICommunityLeaveDialog::OnClickCommunityIdButton() {
  const auto row = communityIdButton.Get(*this);
  // Takes the text the row displays, not the model's value; a missing row or label gives an empty
  // string.
  const auto label = row ? row->ContentText() : nullptr;
  plat::Clipboard::set_text(label ? label->GetText() : std::string());
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("WalletString", "SuccessfullyCopied"));
}

void UICommunityLeaveDialog::OnClickLeaveButton() {
  // The weak capture lets a waiting decision leave the dialog free to go; once started, `self`
  // holds it until the leave task ends.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> leave = self->OnClickLeaveButtonImplAsync(token);
    co_await leave;
  });
}

plat::Task<> UICommunityLeaveDialog::OnClickLeaveButtonImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  // Tested before anything else, so that the confirming press closes the dialog without running
  // the preview a second time.
  if (IsConfirmationStage()) {
    plat::Task<> close = CloseAsync(UICommunityLeaveDialogResult::Decision, nullptr, std::move(cancelToken));
    co_await close;
    co_return;
  }
  const auto model = DialogViewModel();
  if (!model || !model->PrepareLeavingUserGroupApiAction) co_return;
  // A local copy keeps the callable alive while its task is suspended, even if the page assigns
  // another delegate to the shared model meanwhile.
  const auto preview = model->PrepareLeavingUserGroupApiAction;
  plat::Task<> prepare = preview(cancelToken);
  co_await prepare;
  if (!IsAlive()) co_return;
  // Valid only after the await above, because the preview writes this flag and the message as it
  // runs.
  if (model->IsLeaveable) {
    if (const auto header = headerText.Get(*this)) header->SetText(kiv::KivLocalize::CommonStr("Confirmation"));
    // Hiding this area is what makes IsConfirmationStage true, so the next press closes with
    // Decision.
    if (const auto area = buttonArea.Get(*this); area && area->IsAlive()) area->gameObject().SetActive(false);
    if (const auto area = messageArea.Get(*this); area && area->IsAlive()) area->gameObject().SetActive(true);
    if (const auto leave = leaveButton.Get(*this)) leave->SetText(kiv::KivLocalize::Str(kLeaveProfileTable, "Decision"));
    co_return;
  }
  // A refusal without reasons opens no alert; the first stage simply stays and can be pressed
  // again.
  if (model->AlertDialogMessage.empty()) co_return;
  plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(kiv::KivLocalize::Str(kLeaveProfileTable, "LeaveCommunity"),
                                                                  model->AlertDialogMessage,
                                                                  kiv::KivLocalize::CommonStr("Ok"), std::string(), cancelToken);
  co_await alert;
}

}  // namespace nerolu
