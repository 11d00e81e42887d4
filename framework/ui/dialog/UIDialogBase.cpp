/*
 * Carries a dialog from its texts through opening to a single decision and its close. Initialize
 * or InitializeAsync hands over a view model, and UpdateViewAsync writes its texts to the labels.
 * OpenAsync and CloseAsync wrap the base versions with the touch guards and the object's active
 * state. Buttons are bound in Awake through ListenButton and unbound in OnDestroy. isDecided_ lets
 * one press through per showing, while dialogResult_ records the outcome that IsClosed reads.
 */
#include "framework/ui/dialog/UIDialogBase.h"

#include <nlohmann/json.hpp>

namespace kiv {

namespace {
// A missing key or a value that is not a string leaves the link as it was.
void ReadPath(const nlohmann::json& j, const char* key, auto&& setPath) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) setPath(it->template get<std::string>());
}

// The search resumes behind the inserted text, so replacements are not scanned again: in "a<br>b"
// the match at 1 becomes one newline and the search goes on from 2. `from` must not be empty,
// since an empty string matches at every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}
}  // namespace

// Only the links are rebuilt for the copy. The decision latch, the result and the button listeners
// are not taken over, so a clone registers its own in Awake.
UIDialogBase::UIDialogBase(const UIDialogBase& other)
    : plat::Cloneable<UIDialogBase, UIBase>(other),
      touchGuardUnder_(ComponentLink<plat::Transform>::CopyFor(other.touchGuardUnder_, other)),
      touchGuardOver_(ComponentLink<plat::Transform>::CopyFor(other.touchGuardOver_, other)),
      titleText_(ComponentLink<plat::Text>::CopyFor(other.titleText_, other)),
      descriptionText_(ComponentLink<plat::Text>::CopyFor(other.descriptionText_, other)),
      decisionText_(ComponentLink<plat::Text>::CopyFor(other.decisionText_, other)),
      cancelText_(ComponentLink<plat::Text>::CopyFor(other.cancelText_, other)),
      addInfoTop_(ComponentLink<plat::Transform>::CopyFor(other.addInfoTop_, other)),
      addInfoText_(ComponentLink<plat::Text>::CopyFor(other.addInfoText_, other)),
      decisionButton_(ComponentLink<plat::Button>::CopyFor(other.decisionButton_, other)),
      cancelButton_(ComponentLink<plat::Button>::CopyFor(other.cancelButton_, other)) {}

// A result alone is not enough: CloseAsync sets it before the closing runs, and the dialog counts
// as closed only when its object is inactive or gone.
bool UIDialogBase::IsClosed() const {
  if (dialogResult_ == UIDialogResult::Selecting) return false;
  const plat::GameObject* object = gameObjectOrNull();
  return !object || !object->activeSelf();
}

std::shared_ptr<plat::GameObject> UIDialogBase::ObjectOf(const ComponentLink<plat::Transform>& link) const {
  auto transform = link.Get(*this);
  if (!transform || !transform->IsAlive()) return nullptr;
  plat::GameObject* object = transform->gameObjectOrNull();
  if (!object || !object->IsAlive()) return nullptr;
  // The raw pointer does not own the object, so an owning one is taken from its own weak
  // reference.
  return std::static_pointer_cast<plat::GameObject>(object->WeakSelf().lock());
}

std::shared_ptr<plat::Text> UIDialogBase::TextOf(const ComponentLink<plat::Text>& link) const {
  auto text = link.Get(*this);
  return text && text->IsAlive() ? text : nullptr;
}

void UIDialogBase::LinkObject(ComponentLink<plat::Transform>& link, const std::shared_ptr<plat::GameObject>& object) {
  if (!object) {
    link.Set(nullptr);
    return;
  }
  // The aliasing constructor points at the transform but shares ownership with the game object
  // that contains it.
  link.Set(std::shared_ptr<plat::Transform>(object, &object->transform()));
}

std::string UIDialogBase::AddInfoTextString() const {
  auto text = AddInfoText();
  return text ? text->text() : std::string();
}

std::shared_ptr<plat::Button> UIDialogBase::DecisionButton() const {
  auto button = decisionButton_.Get(*this);
  return button && button->IsAlive() ? button : nullptr;
}

std::shared_ptr<plat::Button> UIDialogBase::CancelButton() const {
  auto button = cancelButton_.Get(*this);
  return button && button->IsAlive() ? button : nullptr;
}

void UIDialogBase::InitializeDialog() {
  dialogResult_ = UIDialogResult::Selecting;
  if (addInfoTop_.IsEmpty()) return;
  // The area is hidden before its link is cleared, because it is reached through that link.
  if (auto area = AddInfoTop()) area->SetActive(false);
  addInfoTop_.Set(nullptr);
}

void UIDialogBase::Initialize(std::string title, std::string description, std::string decision, std::string cancel,
                              std::string addInfo, std::optional<std::vector<std::string>> replaceArray) {
  // Lowering the latch and returning to Selecting lets a reused dialog take a fresh decision.
  isDecided_ = false;
  dialogResult_ = UIDialogResult::Selecting;
  auto viewModel = std::make_shared<UIDialogViewModel>();
  viewModel->Title = std::move(title);
  viewModel->Description = std::move(description);
  viewModel->Decision = std::move(decision);
  viewModel->Cancel = std::move(cancel);
  viewModel->AddInfo = std::move(addInfo);
  viewModel->ReplaceArray = std::move(replaceArray);
  SetViewModel(std::move(viewModel), true);
}

plat::Task<> UIDialogBase::InitializeAsync(std::shared_ptr<UIDialogViewModel> viewModel,
                                           plat::CancellationToken cancelToken) {
  if (viewModel) viewModel->SetChanged();
  return SetViewModelAsync(std::move(viewModel), std::move(cancelToken), true);
}

// An empty field leaves its label untouched, so a reused dialog keeps the earlier text there.
// AddInfo is not written by this method.
plat::Task<> UIDialogBase::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = std::dynamic_pointer_cast<UIDialogViewModel>(ViewModel());
  if (!viewModel) return plat::Task<>::CompletedTask();
  if (auto label = TitleText(); label && !viewModel->Title.empty()) label->set_text(viewModel->Title);
  if (auto label = DescriptionText(); label && !viewModel->Description.empty()) {
    const auto* replacements = viewModel->ReplaceArray ? &*viewModel->ReplaceArray : nullptr;
    // Line breaks are converted before the replacements go in, so a "<br>" inside a replacement is
    // not converted by this step.
    label->set_text(ConvertDescription(ReplaceAll(viewModel->Description, "<br>", "\n"), replacements));
  }
  if (auto label = DecisionText(); label && !viewModel->Decision.empty()) label->set_text(viewModel->Decision);
  if (auto label = CancelText(); label && !viewModel->Cancel.empty()) label->set_text(viewModel->Cancel);
  return plat::Task<>::CompletedTask();
}

void UIDialogBase::SetGuard(const ComponentLink<plat::Transform>& link, bool isActive) const {
  if (auto guard = ObjectOf(link)) guard->SetActive(isActive);
}

plat::Task<> UIDialogBase::OpenAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (!keepAlive || !IsAlive() || !gameObjectOrNull()) co_return;
  isDecided_ = false;
  gameObject().SetActive(true);
  // Both guards go up before the opening starts; only the over guard is lowered afterwards, and
  // the under guard stays on while the dialog is shown.
  SetGuard(touchGuardOver_, true);
  SetGuard(touchGuardUnder_, true);
  plat::Task<> open = UIBase::OpenAsync(std::move(cancelToken));
  co_await open;
  // keepAlive preserves the memory, not the engine object, which may have been destroyed during
  // the await.
  if (IsAlive()) SetGuard(touchGuardOver_, false);
}

plat::Task<> UIDialogBase::CloseAsync(std::int64_t result, std::function<void()> onClosed,
                                      plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  // Recorded before the await, so the result can be read while the dialog is still closing.
  dialogResult_ = result;
  SetGuard(touchGuardOver_, true);
  plat::Task<> close = UIBase::CloseAsync(true, false, std::move(cancelToken));
  co_await close;
  if (IsAlive() && gameObjectOrNull()) gameObject().SetActive(false);
  // Runs last, after the object is inactive, and also when the dialog was destroyed meanwhile; an
  // exception from the base close skips it.
  if (onClosed) onClosed();
}

// Decision and cancel share this latch: if decision is pressed first it gets true, and a cancel
// during the closing gets false. OpenAsync and Initialize lower it again.
bool UIDialogBase::TryDecide() noexcept {
  if (isDecided_) return false;
  isDecided_ = true;
  return true;
}

void UIDialogBase::OnClickCancel() {
  if (!TryDecide()) return;
  // forget: the close holds the dialog (keepAlive) and ends with the dialog's own close
  CloseAsync(UIDialogResult::Cancel, nullptr, {}).Forget();
}

// The listener holds the dialog weakly, so the button does not keep it alive and a late click does
// nothing. The returned id is stored with the button because OnDestroy needs both to remove the
// listener. A missing button registers nothing.
void UIDialogBase::ListenButton(const ComponentLink<plat::Button>& link, std::function<void(UIDialogBase&)> onClick) {
  auto button = link.Get(*this);
  if (!button || !button->IsAlive()) return;
  std::weak_ptr<plat::Object> weakSelf = WeakSelf();
  const auto id = button->onClick().AddListener([weakSelf, onClick = std::move(onClick)] {
    auto self = std::dynamic_pointer_cast<UIDialogBase>(weakSelf.lock());
    if (self && self->IsAlive()) onClick(*self);
  });
  listenings_.push_back({button, id});
}

// Derived dialogs call this first and then add their decision button, so the cancel listener is
// already in place.
void UIDialogBase::Awake() {
  UIBase::Awake();
  InitializeDialog();
  ListenButton(cancelButton_, [](UIDialogBase& dialog) { dialog.OnClickCancel(); });
}

void UIDialogBase::OnDestroy() {
  for (const Listening& listening : listenings_) {
    // The button may be gone before the dialog, so it is locked and checked before its listener is
    // removed.
    if (auto button = listening.button.lock(); button && button->IsAlive()) button->onClick().RemoveListener(listening.id);
  }
  listenings_.clear();
  UIBase::OnDestroy();
}

// The base reads its own fields first. A template may name just the parts it has, as absent keys
// are skipped.
void UIDialogBase::ReadTemplateFields(UIDialogBase& dialog, const nlohmann::json& j) {
  UIBase::ReadTemplateFields(dialog, j);
  ReadPath(j, "touchGuardUnder", [&](const std::string& p) { dialog.touchGuardUnder_.SetPath(p); });
  ReadPath(j, "touchGuardOver", [&](const std::string& p) { dialog.touchGuardOver_.SetPath(p); });
  ReadPath(j, "addInfoTop", [&](const std::string& p) { dialog.addInfoTop_.SetPath(p); });
  ReadPath(j, "titleText", [&](const std::string& p) { dialog.titleText_.SetPath(p); });
  ReadPath(j, "descriptionText", [&](const std::string& p) { dialog.descriptionText_.SetPath(p); });
  ReadPath(j, "decisionText", [&](const std::string& p) { dialog.decisionText_.SetPath(p); });
  ReadPath(j, "cancelText", [&](const std::string& p) { dialog.cancelText_.SetPath(p); });
  ReadPath(j, "addInfoText", [&](const std::string& p) { dialog.addInfoText_.SetPath(p); });
  ReadPath(j, "decisionButton", [&](const std::string& p) { dialog.decisionButton_.SetPath(p); });
  ReadPath(j, "cancelButton", [&](const std::string& p) { dialog.cancelButton_.SetPath(p); });
}

}  // namespace kiv
