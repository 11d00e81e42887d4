/*
 * Switches a tab between its two looks and forwards the same change to its content, either
 * directly or as a task. Linked objects are held weakly and resolved through Alive at each use, so
 * a missing or dead one is skipped. Awake attaches the click listener, HandleClick passes each
 * click to the installed handler, and OnDestroy detaches the listener.
 */
#include "framework/ui/tab/UITab.h"

namespace kiv {
namespace {

// Locking alone is not enough: a target that others still own but whose IsAlive is false also
// counts as absent.
template <class T>
std::shared_ptr<T> Alive(const std::weak_ptr<T>& link) {
  auto target = link.lock();
  return target && target->IsAlive() ? target : nullptr;
}

}  // namespace

std::shared_ptr<plat::Button> UITab::button() const { return Alive(button_); }
std::shared_ptr<UITabContentBase> UITab::uiTabContent() const { return Alive(content_); }
std::shared_ptr<plat::GameObject> UITab::selectedVisualObject() const { return Alive(selectedVisual_); }
std::shared_ptr<plat::GameObject> UITab::deselectedVisualObject() const { return Alive(deselectedVisual_); }

void UITab::SetSelectedVisual(bool isSelected) {
  if (auto selected = selectedVisualObject()) selected->SetActive(isSelected);
  if (auto deselected = deselectedVisualObject()) deselected->SetActive(!isSelected);
}

void UITab::OnSelectSync() {
  SetSelectedVisual(true);
  if (auto content = uiTabContent()) content->Open();
}

void UITab::OnDeSelectSync() {
  SetSelectedVisual(false);
  if (auto content = uiTabContent()) content->Close();
}

plat::Task<> UITab::OnSelectAsync(plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  // The look changes before the content is awaited, so it stays selected if the opening fails;
  // OnCancelAndReset reverts it.
  SetSelectedVisual(true);
  auto content = uiTabContent();
  if (!content) co_return;
  plat::Task<> opening = content->OpenAsync(token);
  co_await opening;
}

plat::Task<> UITab::OnDeSelectAsync(plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  SetSelectedVisual(false);
  auto content = uiTabContent();
  if (!content) co_return;
  plat::Task<> closing = content->CloseAsync(token);
  co_await closing;
}

void UITab::OnCancelAndReset() {
  SetSelectedVisual(false);
  if (auto content = uiTabContent()) content->OnCancelAndReset();
}

void UITab::Awake() {
  auto b = button();
  if (!b) return;
  listenerId_ = b->onClick().AddListener([this] { HandleClick(); });
  // Remembered separately because button_ can be reassigned later, while listenerId_ belongs to
  // the button it was registered with.
  listenedButton_ = b;
  b->set_interactable(true);
}

void UITab::OnEnable() {
  if (auto b = button()) b->set_interactable(true);
}

void UITab::OnDestroy() {
  if (auto b = Alive(listenedButton_)) b->onClick().RemoveListener(listenerId_);
  listenedButton_.reset();
  listenerId_ = 0;
  onClicked_ = nullptr;
}

void UITab::HandleClick() {
  // Copy the handler: it may replace itself while it runs.
  if (ClickHandler handler = onClicked_) handler(*this);
}

}  // namespace kiv
