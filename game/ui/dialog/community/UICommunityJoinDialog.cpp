/*
 * Runs the community join dialog as a small state machine of areas, labels and button handlers.
 * InitializeAsync loads and binds the view model, and the redraw in UpdateViewAsync picks one of
 * three display modes. The list stage and the confirm stage differ in which areas show and which
 * Handler value each button holds; a press goes through RunHandler to a method that changes the
 * stage or closes the dialog. Picking an entry writes the community into the shared view model,
 * where the confirm stage reads its name. Waits can outlive the dialog, so the callbacks hold it
 * weakly and liveness is checked again after them.
 */
#include "game/ui/dialog/community/UICommunityJoinDialog.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/log/KivLog.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

constexpr const char* kCommunityProfileTable = "SettingProfileString";

// A key that is absent or is not a string leaves the link as it was, so a template may omit parts.
template <class T>
void CommunityJoinLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// The array is indexed by the Handler enum's value, so both must keep the same order: None is 0
// and gives "", BaseCancel is 5 and gives "OnClickCancel". A new enumerator needs its name at the
// same position.
const char* CommunityJoinHandlerName(int handler) {
  static constexpr const char* names[] = {"", "OnClickJoinButton", "OnClickConfirmButton", "OnClickCancelButton",
                                          "OnClickBackButton", "OnClickCancel"};
  return names[handler];
}

}  // namespace

// Only the links and the external-link view model are carried over. The pick counter, the preview
// flag, both handlers and the entry list start at their defaults, so a copy begins with no
// handlers and no entries.
UICommunityJoinDialog::UICommunityJoinDialog(const UICommunityJoinDialog& other)
    : UIGameDialog(other),
      scrollContent(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.scrollContent, other)),
      scrollContentBg(kiv::ComponentLink<plat::Transform>::CopyFor(other.scrollContentBg, other)),
      communityContentPrefab(kiv::ComponentLink<UICommonCommunityContent>::CopyFor(other.communityContentPrefab, other)),
      communityNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.communityNameTxt, other)),
      listArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.listArea, other)),
      confirmArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.confirmArea, other)),
      leaveCautionArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.leaveCautionArea, other)),
      joinButton(kiv::ComponentLink<UIButton>::CopyFor(other.joinButton, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      externalLinkViewModel_(other.externalLinkViewModel_) {}

void UICommunityJoinDialog::RegisterComponent() {
  // The handlers a template may name; the join and cancel buttons take theirs from the
  // mode and the stage instead (RunHandler).
  HandlerTable() = {{"OnClickJoinButton", &UICommunityJoinDialog::OnClickJoinButton},
                    {"OnClickConfirmButton", &UICommunityJoinDialog::OnClickConfirmButton},
                    {"OnClickCancelButton", &UICommunityJoinDialog::OnClickCancelButton},
                    {"OnClickBackButton", &UICommunityJoinDialog::OnClickBackButton}};
  plat::ComponentRegistry::Register<UICommunityJoinDialog>("UICommunityJoinDialog", [](UICommunityJoinDialog& d,
                                                                                      const nlohmann::json& j) {
    // "cancelButton" is this dialog's own button, whose handler changes with the stage:
    // the dialog base must not bind it to its cancel.
    nlohmann::json baseFields = j;
    // The key is erased from a copy, because the untouched original is read again below to set
    // this dialog's own cancelButton link.
    baseFields.erase("cancelButton");
    kiv::UIDialogBase::ReadTemplateFields(d, baseFields);
    CommunityJoinLink(j, "scrollContent", d.scrollContent);
    CommunityJoinLink(j, "scrollContentBg", d.scrollContentBg);
    CommunityJoinLink(j, "communityContentPrefab", d.communityContentPrefab);
    CommunityJoinLink(j, "communityNameTxt", d.communityNameTxt);
    CommunityJoinLink(j, "listArea", d.listArea);
    CommunityJoinLink(j, "confirmArea", d.confirmArea);
    CommunityJoinLink(j, "leaveCautionArea", d.leaveCautionArea);
    CommunityJoinLink(j, "joinButton", d.joinButton);
    CommunityJoinLink(j, "cancelButton", d.cancelButton);
  });
  // The entry is registered together with the dialog, so this one call makes both usable in
  // templates.
  plat::ComponentRegistry::Register<UICommonCommunityContent>("UICommonCommunityContent", [](UICommonCommunityContent& c,
                                                                                            const nlohmann::json& j) {
    CommunityJoinLink(j, "communityNameTxt", c.communityNameTxt);
    CommunityJoinLink(j, "button", c.button);
    CommunityJoinLink(j, "externalLinkButton", c.externalLinkButton);
    CommunityJoinLink(j, "selected", c.selected);
  });
}

void UICommunityJoinDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommunityJoinDialogViewModel>(&UICommunityJoinDialogViewModel::Create);
}

void UICommunityJoinDialog::Inject(plat::di::IObjectResolver& resolver) {
  UIGameDialog::Inject(resolver);
  externalLinkViewModel_ = resolver.TryResolve<UIExternalLinkDialogViewModel>();
}

// The listeners are attached once and stay for every mode. What a press does is looked up in
// joinHandler_ or cancelHandler_ at the time of the press, so a stage change only has to replace
// those values.
void UICommunityJoinDialog::Awake() {
  UIGameDialog::Awake();
  // The two buttons run whichever handler the current mode or stage gave them.
  for (const bool isJoin : {true, false}) {
    const auto control = (isJoin ? joinButton : cancelButton).Get(*this);
    if (!control) continue;
    // ListenButton takes a link to an engine button, so the one inside the UIButton is wrapped in
    // a temporary link.
    kiv::ComponentLink<plat::Button> engineButton;
    engineButton.Set(control->Button());
    ListenButton(engineButton, [isJoin](kiv::UIDialogBase& d) {
      auto& self = static_cast<UICommunityJoinDialog&>(d);
      self.RunHandler(isJoin ? self.joinHandler_ : self.cancelHandler_);
    });
  }
}

// Loading comes before binding because the forced redraw draws from the model at once and would
// otherwise show its state from before the load. Without a model nothing is loaded or drawn.
plat::Task<> UICommunityJoinDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  plat::Task<> load = model->LoadAsync(cancelToken);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

// --- drawing ------------------------------------------------------------------------------------

void UICommunityJoinDialog::ShowArea(const kiv::ComponentLink<plat::Transform>& link, bool shown) const {
  if (const auto area = link.Get(*this); area && area->IsAlive()) area->gameObject().SetActive(shown);
}

void UICommunityJoinDialog::SetJoinLabel(const std::string& text) const {
  if (const auto join = joinButton.Get(*this); join && join->IsAlive()) join->SetText(text);
}

void UICommunityJoinDialog::SetJoinPressable(bool pressable) const {
  if (const auto join = joinButton.Get(*this); join && join->IsAlive()) join->SetInteractable(pressable);
}

// All three areas are hidden first because the modes do not undo each other fully. Neither
// ShowListStage nor ShowConfirmStage(false) touches the caution area, so after LeaveAndJoin it
// would stay visible in the next mode.
plat::Task<> UICommunityJoinDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  ShowArea(listArea, false);
  ShowArea(confirmArea, false);
  ShowArea(leaveCautionArea, false);
  plat::Task<> mode = SetDisplayModeAsync(model->DisplayMode, std::move(cancelToken));
  co_await mode;
}

plat::Task<> UICommunityJoinDialog::SetDisplayModeAsync(UICommunityJoinDialogDisplayMode mode,
                                                        plat::CancellationToken cancelToken) {
  switch (mode) {
    case UICommunityJoinDialogDisplayMode::Default: return SetDefaultModeAsync(std::move(cancelToken));
    case UICommunityJoinDialogDisplayMode::DirectJoin: return SetDirectJoinModeAsync(std::move(cancelToken));
    case UICommunityJoinDialogDisplayMode::LeaveAndJoin: return SetLeaveAndJoinModeAsync(std::move(cancelToken));
  }
  // Reached only for a value outside the enum. Nothing is built then, and after UpdateViewAsync
  // all areas stay hidden.
  return plat::Task<>::CompletedTask();
}

// Serves both the first drawing of the list and the way back from the confirm stage. It leaves the
// entries, their markers and the join button's pressable state alone, so a player who goes back
// finds the earlier pick still marked and can press "Join" again.
void UICommunityJoinDialog::ShowListStage() {
  ShowArea(listArea, true);
  ShowArea(confirmArea, false);
  SetJoinLabel(kiv::KivLocalize::Str(kCommunityProfileTable, "Join"));
  SetButtonHandlers(Handler::Join, Handler::Cancel);
}

plat::Task<> UICommunityJoinDialog::SetDefaultModeAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  ShowListStage();
  // Nothing has been picked in the fresh list yet. The button becomes pressable once a preview
  // accepts a pick.
  SetJoinPressable(false);

  // Entries of an earlier drawing go.
  if (const auto holder = scrollContentBg.Get(*this); holder && holder->IsAlive()) {
    // Walks from the last child to the first, so the remaining indexes stay valid even if a child
    // leaves the holder as it is destroyed.
    for (int i = holder->childCount() - 1; i >= 0; --i) plat::Object::Destroy(&holder->GetChild(i).gameObject());
  }
  // Dropped together with the objects, so a later pick only visits entries of the current drawing.
  contents_.clear();

  const auto templ = communityContentPrefab.Get(*this);
  const auto holder = scrollContentBg.Get(*this);
  const auto weakSelf = WeakSelfOf(*this);
  std::vector<plat::Task<>> initializations;
  const auto entries = model->CommunityContentViewModelList;
  for (const auto& entryModel : entries) {
    // A null model gets no entry on screen.
    if (!entryModel) continue;
    auto entry = kiv::Kiv::InstantiatePrefab<UICommonCommunityContent>(
        templ && templ->IsAlive() ? templ->gameObject().SharedFromThis() : nullptr);
    contents_.push_back(entry);
    std::weak_ptr<UICommonCommunityContent> weakEntry = entry;
    // Both captures are weak. The entry holds its model and the model holds this action, so a
    // strong capture of the entry would close an ownership cycle and keep both alive.
    entryModel->OnClickAction = [weakSelf, weakEntry](plat::CancellationToken token) -> plat::Task<> {
      const auto self = weakSelf.lock();
      const auto tapped = weakEntry.lock();
      if (!self || !self->IsAlive() || !tapped) co_return;
      plat::Task<> choose = self->OnClickCommunityContent(tapped, std::move(token));
      co_await choose;
    };
    // The link action needs only the dialog, since the entry passes its model's address as the
    // argument.
    entryModel->OnClickExternalLinkAction = [weakSelf](std::string url, plat::CancellationToken token) -> plat::Task<> {
      const auto self = weakSelf.lock();
      if (!self || !self->IsAlive()) co_return;
      plat::Task<> link = self->OnClickExternalLinkAction(std::move(url), std::move(token));
      co_await link;
    };
    entry->gameObject().SetActive(true);
    initializations.push_back(entry->InitializeAsync(entryModel, cancelToken));
    if (holder && holder->IsAlive()) entry->transform().SetParent(holder.get(), false);
  }
  // Waits only after every entry has been created, given its actions and placed in the holder, so
  // the list order follows the model's order however long a single entry takes.
  for (auto& initialization : initializations) co_await initialization;
  // The dialog may have been destroyed during the waits. keepAlive preserves the C++ object but
  // not its place in the scene.
  if (!IsAlive()) co_return;

  if (const auto content = scrollContent.Get(*this); content && content->IsAlive()) {
    // The height grows with the list so that it can scroll to the end: 3 entries give 3 * 124 + 36
    // = 408, and an empty list gives 36.
    content->sizeDelta.y = static_cast<float>(entries.size()) * CommunityContentHeight + EmptyHeight;
  }
}

// With alsoCaution false the caution area is left as it is, not hidden; UpdateViewAsync has hidden
// it before any mode is built. The name comes from the dialog's model, where either the page or
// the latest pick has put it.
void UICommunityJoinDialog::ShowConfirmStage(bool alsoCaution) {
  const auto model = DialogViewModel();
  if (const auto name = communityNameTxt.Get(*this); name && model) name->SetText(model->CommunityName);
  ShowArea(listArea, false);
  ShowArea(confirmArea, true);
  if (alsoCaution) ShowArea(leaveCautionArea, true);
  SetJoinLabel(kiv::KivLocalize::CommonStr("Confirm"));
}

plat::Task<> UICommunityJoinDialog::SetDirectJoinModeAsync(plat::CancellationToken) {
  ShowConfirmStage(false);
  // Cancel goes to the dialog base's own cancel here, not to Back, because this mode never built a
  // list to return to.
  SetButtonHandlers(Handler::Confirm, Handler::BaseCancel);
  // The page ran the preview before opening: the join is the only way forward here.
  SetJoinPressable(true);
  return plat::Task<>::CompletedTask();
}

// Differs from the direct join only in the caution area; buttons and handlers are the same.
plat::Task<> UICommunityJoinDialog::SetLeaveAndJoinModeAsync(plat::CancellationToken) {
  ShowConfirmStage(true);
  SetButtonHandlers(Handler::Confirm, Handler::BaseCancel);
  SetJoinPressable(true);
  return plat::Task<>::CompletedTask();
}

// --- the list ----------------------------------------------------------------------------------

std::vector<std::shared_ptr<UICommonCommunityContent>> UICommunityJoinDialog::CommunityContents() const {
  // The list holds weak references, and an entry can be destroyed while something still owns it,
  // so both the lock and the liveness are checked.
  std::vector<std::shared_ptr<UICommonCommunityContent>> live;
  for (const auto& weak : contents_)
    if (auto entry = weak.lock(); entry && entry->IsAlive()) live.push_back(std::move(entry));
  return live;
}

// Works in three steps: take over the picked community, wait for any running preview, then run
// this pick's own preview and apply its answer. pickCount_ tells after each wait whether this pick
// is still the latest, and isPreviewRunning_ keeps previews from overlapping.
plat::Task<> UICommunityJoinDialog::OnClickCommunityContent(std::shared_ptr<UICommonCommunityContent> entry,
                                                            plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model || !entry) co_return;
  const auto keepAlive = SharedSelf();
  for (const auto& weak : contents_) {
    const auto each = weak.lock();
    if (!each || !each->IsAlive()) continue;
    // The tapped entry has already shown its own marker, so only the others need hiding.
    if (each == entry) {
      if (const auto entryModel = each->CurrentViewModel()) {
        // Written before the preview, so the model names the latest pick even while an earlier
        // preview is still running.
        model->CommunityId = entryModel->CommunityId;
        model->CommunityName = entryModel->CommunityName;
      }
    } else {
      each->SetSelectedInactive();
    }
  }
  // The latest pick decides: until its own preview has answered, the join button waits
  // (an earlier pick's answer would confirm a community the player did not pick last).
  const std::uint64_t pick = ++pickCount_;
  const auto join = joinButton.Get(*this);
  const auto engineJoin = join && join->IsAlive() ? join->Button() : nullptr;
  // Read before the button is disabled below, because a failed preview restores this value. A pick
  // made while another preview runs reads false here, as that earlier pick has already disabled
  // the button.
  const bool wasPressable = engineJoin && engineJoin->interactable();
  SetJoinPressable(false);
  const auto preview = model->PrepareJoiningUserGroupApiAction;
  // Nothing can tell whether this community takes the player: no way forward.
  if (!preview) co_return;
  // One preview at a time; a pick made meanwhile runs its own afterwards, and this one's
  // is then never asked.
  if (isPreviewRunning_) {
    // Several picks can wait here. If pick 1 is running while 2 and 3 arrive, both wake when it
    // ends; pick 2 sees pickCount_ at 3 and returns, and pick 3 runs its preview. A cancelled wait
    // leaves the flag alone, since this call has not set it yet.
    co_await plat::WaitUntil([this] { return !isPreviewRunning_; }, cancelToken);
    if (pick != pickCount_) co_return;
  }
  isPreviewRunning_ = true;
  // Only the latest pick gets this far, so the model's id is still the one this pick wrote.
  const std::string previewed = model->CommunityId;
  try {
    plat::Task<> prepare = preview(previewed, cancelToken);
    co_await prepare;
  } catch (...) {
    // Cleared on failure too, otherwise every later pick would wait for a preview that has already
    // ended. The exception then goes on to the caller.
    isPreviewRunning_ = false;
    // A failed preview leaves the join button as the pick found it.
    if (pick == pickCount_ && IsAlive()) SetJoinPressable(wasPressable);
    throw;
  }
  isPreviewRunning_ = false;
  // An outdated answer changes neither the button nor the screen; the newer pick, which is
  // waiting, decides instead.
  if (!IsAlive() || pick != pickCount_) co_return;
  SetJoinPressable(model->IsJoinable);
  // A refusal without a message shows no alert and simply leaves the join button disabled.
  if (model->IsJoinable || model->ErrorMessage.empty()) co_return;
  plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
      kiv::KivLocalize::Str(kCommunityProfileTable, "Community"), model->ErrorMessage, kiv::KivLocalize::CommonStr("Ok"),
      std::string(), cancelToken);
  co_await alert;
}

// An empty address is ignored silently, while one that is not browsable is logged without its text
// and never reaches the question. The answer to the question is not used.
plat::Task<> UICommunityJoinDialog::OnClickExternalLinkAction(std::string url, plat::CancellationToken cancelToken) {
  if (url.empty()) co_return;
  if (!ExternalLinkOpener::IsBrowsable(url)) {
    kiv::KivLog::WarningLog("the community's link is not a web address and was not offered");
    co_return;
  }
  plat::Task<std::int64_t> ask = ExternalLinkOpener::AskAndOpenAsync(externalLinkViewModel_, std::move(url), std::move(cancelToken));
  co_await ask;
}

// --- buttons -----------------------------------------------------------------------------------

void UICommunityJoinDialog::RemoveButtonHandlers() {
  joinHandler_ = Handler::None;
  cancelHandler_ = Handler::None;
}

// Both handlers are always set as a pair, so neither button keeps one from the previous stage.
void UICommunityJoinDialog::SetButtonHandlers(Handler join, Handler cancel) {
  RemoveButtonHandlers();
  joinHandler_ = join;
  cancelHandler_ = cancel;
}

const char* UICommunityJoinDialog::JoinButtonHandler() const noexcept {
  return CommunityJoinHandlerName(static_cast<int>(joinHandler_));
}

const char* UICommunityJoinDialog::CancelButtonHandler() const noexcept {
  return CommunityJoinHandlerName(static_cast<int>(cancelHandler_));
}

// The check covers both buttons, so during the frames before a stage change neither can run the
// old stage's handler. This includes BaseCancel, which does not pass through StartButtonWork.
void UICommunityJoinDialog::RunHandler(Handler handler) {
  if (IsDecisionRunning()) return;
  switch (handler) {
    case Handler::None: break;
    case Handler::Join: OnClickJoinButton(); break;
    case Handler::Confirm: OnClickConfirmButton(); break;
    case Handler::Cancel: OnClickCancelButton(); break;
    case Handler::Back: OnClickBackButton(); break;
    case Handler::BaseCancel: OnClickCancel(); break;
  }
}

// Takes a pointer to one of the ImplAsync members and runs it as the dialog's decision. The task
// locks its weak reference once and holds the dialog until the work has ended.
template <class Impl>
void UICommunityJoinDialog::StartButtonWork(Impl impl) {
  // One stage change or close at a time: a press while one runs counts for nothing.
  StartDecision([weak = WeakSelfOf(*this), impl](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> work = ((*self).*impl)(token);
    co_await work;
  });
}

void UICommunityJoinDialog::OnClickJoinButton() { StartButtonWork(&UICommunityJoinDialog::OnClickJoinButtonImplAsync); }
void UICommunityJoinDialog::OnClickConfirmButton() { StartButtonWork(&UICommunityJoinDialog::OnClickConfirmButtonImplAsync); }
void UICommunityJoinDialog::OnClickCancelButton() { StartButtonWork(&UICommunityJoinDialog::OnClickCancelButtonImplAsync); }
void UICommunityJoinDialog::OnClickBackButton() { StartButtonWork(&UICommunityJoinDialog::OnClickBackButtonImplAsync); }

// The old stage and its handlers stay in place during the delay. Areas, label and handlers change
// together afterwards, and from then on cancel means Back. The pressable state is not touched, so
// the button that was pressable for "Join" is pressable for "Confirm".
plat::Task<> UICommunityJoinDialog::OnClickJoinButtonImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  co_await plat::DelayFrame(StageChangeFrames, cancelToken);
  ShowConfirmStage(false);
  SetButtonHandlers(Handler::Confirm, Handler::Back);
}

// Returns to the existing list without rebuilding it, so no preview is repeated and the join
// button gets its Join handler back.
plat::Task<> UICommunityJoinDialog::OnClickBackButtonImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  co_await plat::DelayFrame(StageChangeFrames, cancelToken);
  ShowListStage();
}

// Closes without a payload; the chosen community stays in the view model's CommunityId and
// CommunityName.
plat::Task<> UICommunityJoinDialog::OnClickConfirmButtonImplAsync(plat::CancellationToken cancelToken) {
  return CloseAsync(UICommunityJoinDialogResult::Decision, nullptr, std::move(cancelToken));
}

// Used by the list stage's cancel. It closes with its own result and does not reset the model, so
// a community picked before cancelling is still written there; only the result tells the two
// endings apart.
plat::Task<> UICommunityJoinDialog::OnClickCancelButtonImplAsync(plat::CancellationToken cancelToken) {
  return CloseAsync(UICommunityJoinDialogResult::Cancel, nullptr, std::move(cancelToken));
}

}  // namespace nerolu
