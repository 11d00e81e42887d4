/*
 * Draws the player's usage rate, the player icon button and the selectable grid of profile icons.
 * The views follow the same path: InitializeAsync binds a view model with a forced redraw, and
 * UpdateViewAsync draws from that model. Work that outlasts a redraw, the counting number and the
 * grid's picture loads, runs in the view's tasks_, reaches the view through a weak reference and
 * is stopped in OnDestroy. The grid creates its cells with their pictures deferred, then loads the
 * pictures one after another.
 */
#include "game/ui/frame/avatar/UIAvatarParts.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/util/Kiv.h"
#include "framework/ui/view/KivView.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Application.h"

namespace nerolu {

// --- usage rate ------------------------------------------------------------------------------

UIPlayerRatioNum::UIPlayerRatioNum(const UIPlayerRatioNum& other)
    : Cloneable(other),
      txtRatio(kiv::ComponentLink<UIText>::CopyFor(other.txtRatio, other)),
      txtMaxValue(kiv::ComponentLink<UIText>::CopyFor(other.txtMaxValue, other)),
      easeType(other.easeType) {}

plat::Task<> UIPlayerRatioNum::InitializeAsync(std::shared_ptr<UIPlayerRatioNumViewModel> viewModel,
                                               plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Completes without waiting for the count, so a bind is over while the number is still running. A
// rate of 35 is counted from 0 to 35 in half a second; 0 has nothing to count and is written at
// once.
plat::Task<> UIPlayerRatioNum::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = std::dynamic_pointer_cast<UIPlayerRatioNumViewModel>(ViewModel());
  if (!viewModel) return plat::Task<>::CompletedTask();
  // The running count is stopped first, or two counts would write to the same text in turn.
  if (_animCancelTokenSource) _animCancelTokenSource->Cancel();
  // The count ends on whichever comes first: the caller's token, the view's destruction or the
  // next refresh.
  _animCancelTokenSource = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()}));
  const std::int32_t rate = viewModel->UsageRate;
  if (rate == 0) {
    WriteUsageRate(rate);
  } else {
    tasks_.Adopt(CountAsync(WeakSelfOf(*this), rate, 0.5f, easeType, _animCancelTokenSource->Token()));
  }
  WriteCapacity(viewModel->Capacity);
  return plat::Task<>::CompletedTask();
}

// Holds the view only weakly and takes the rest by value, so a count does not keep a closed view
// alive; a step that finds the view gone writes nothing. Only cancellation is swallowed here,
// other errors pass on to tasks_.
plat::Task<> UIPlayerRatioNum::CountAsync(std::weak_ptr<UIPlayerRatioNum> self, std::int32_t rate, float seconds,
                                          kiv::Ease ease, plat::CancellationToken token) {
  try {
    plat::Task<> count = kiv::ClampValue::AddValueWidthEaseAsync(
        0, rate, seconds, ease,
        [self](std::int32_t value) {
          if (const auto view = self.lock()) view->WriteUsageRate(value);
        },
        token);
    co_await count;
  } catch (const plat::OperationCanceledException&) {
    // A newer refresh or the view's end took over.
  }
}

// Also called by the steps of the count, so the colour is chosen anew each time: the text turns to
// the error colour at the step where IsLandUsageRateOver starts to hold, not at the end.
void UIPlayerRatioNum::WriteUsageRate(std::int32_t usageRate) {
  const auto text = txtRatio.Get(*this);
  if (!text) return;
  text->SetText(std::to_string(usageRate) + "%");
  const bool over = ProjectUtil::IsLandUsageRateOver(static_cast<float>(usageRate));
  text->SetColor(Style::GetTextColor(kiv::Kiv::H(over ? "TextErrorColor" : "TextMainColor")));
}

void UIPlayerRatioNum::WriteCapacity(std::int32_t capacity) {
  if (const auto text = txtMaxValue.Get(*this)) text->SetText(std::to_string(capacity));
}

// The view's own work is stopped before the base class does its part.
void UIPlayerRatioNum::OnDestroy() {
  if (_animCancelTokenSource) _animCancelTokenSource->Cancel();
  tasks_.Dispose();
  ViewBase::OnDestroy();
}

// --- player icon -----------------------------------------------------------------------------

UIPlayerIconBtn::UIPlayerIconBtn(const UIPlayerIconBtn& other)
    : Cloneable(other),
      button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)) {
  for (const auto& link : other.imageGraphicArray) imageGraphicArray.push_back(kiv::ComponentLink<plat::Graphic>::CopyFor(link, other));
}

plat::Task<> UIPlayerIconBtn::InitializeAsync(std::shared_ptr<UIPlayerIconBtnViewModel> viewModel,
                                              plat::CancellationToken token) {
  // A null model is ignored, and the one bound before stays.
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIPlayerIconBtn::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = std::dynamic_pointer_cast<UIPlayerIconBtnViewModel>(ViewModel());
  const auto image = urlImage.Get(*this);
  if (!viewModel || !image) co_return;
  plat::Task<> init = image->InitializeAsync(viewModel->UrlImageViewModel, token);
  co_await init;
}

// Copies the colour of the graphic on the button's own object to the linked graphics, so a tint of
// that graphic shows on the whole icon. A colour set on the linked graphics from elsewhere lasts
// only until the next Update.
void UIPlayerIconBtn::Update() {
  const auto b = button.Get(*this);
  if (!b) return;
  const auto face = b->gameObject().GetComponent<plat::Graphic>();
  if (!face) return;
  for (const auto& link : imageGraphicArray)
    if (const auto graphic = link.Get(*this)) graphic->set_color(face->color());
}

// --- profile icon ----------------------------------------------------------------------------

UIProfileIconButton::UIProfileIconButton(const UIProfileIconButton& other)
    : Cloneable(other),
      OwnSelect(other.OwnSelect),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      checkImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.checkImage, other)),
      button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)),
      deferUrlImageLoad(other.deferUrlImageLoad) {}

// Null when no model is bound or the bound one is of another type.
std::shared_ptr<UIProfileIconButtonViewModel> UIProfileIconButton::CurrentViewModel() const {
  return std::dynamic_pointer_cast<UIProfileIconButtonViewModel>(ViewModel());
}

plat::Task<> UIProfileIconButton::InitializeAsync(std::shared_ptr<UIProfileIconButtonViewModel> viewModel,
                                                  plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Normally the image view is initialised and awaited; when deferred, it only gets its model, and
// the picture waits for LoadUrlImageAsync.
plat::Task<> UIProfileIconButton::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = CurrentViewModel();
  const auto image = urlImage.Get(*this);
  if (!viewModel || !image || !viewModel->UrlImageViewModel) co_return;
  if (deferUrlImageLoad) {
    image->SetViewModel(viewModel->UrlImageViewModel, false);
    // Cleared before the image is added to KivView, so that it joins with no change pending.
    viewModel->UrlImageViewModel->ClearChanged();
    kiv::KivView::AddView(image);
    co_return;
  }
  plat::Task<> init = image->InitializeAsync(viewModel->UrlImageViewModel, token);
  co_await init;
}

// The flag is dropped only after the load has succeeded; when it throws, the button stays
// deferred, and a later redraw again leaves the picture to this method.
plat::Task<> UIProfileIconButton::LoadUrlImageAsync(plat::CancellationToken token) {
  const auto image = urlImage.Get(*this);
  if (!image) co_return;
  plat::Task<> load = image->LoadImageIfNotLoadingAsync(token);
  co_await load;
  deferUrlImageLoad = false;
}

// Adds a listener on each call, so it is to be called once per button; a second listener would
// toggle the selection twice on one click. The weak reference keeps the listener from holding its
// own cell alive.
void UIProfileIconButton::SetButtonAction() {
  const auto b = Button();
  if (!b) return;
  std::weak_ptr<UIProfileIconButton> self = WeakSelfOf(*this);
  b->onClick().AddListener([self] {
    if (const auto cell = self.lock()) cell->ChangeOwnSelectState();
  });
}

// Flips the flag. Inside a group, OnClickProfileIconBtn has cleared it just before, so a click on
// the selected icon leaves it selected: true, then false by the group, then true here.
void UIProfileIconButton::ChangeOwnSelectState() {
  if (OwnSelect) {
    OwnSelect = false;
    return;
  }
  if (const auto check = checkImage.Get(*this)) check->gameObject().SetActive(true);
  OwnSelect = true;
}

void UIProfileIconButton::SetInactiveIconButton() {
  if (const auto check = checkImage.Get(*this)) check->gameObject().SetActive(false);
  OwnSelect = false;
}

// --- profile icon grid -----------------------------------------------------------------------

UIProfileIconButtonGroup::UIProfileIconButtonGroup(const UIProfileIconButtonGroup& other)
    : Cloneable(other),
      container(kiv::ComponentLink<plat::Transform>::CopyFor(other.container, other)),
      cellTemplate(other.cellTemplate) {}

plat::Task<> UIProfileIconButtonGroup::InitializeAsync(std::shared_ptr<UIProfileIconButtonGroupViewModel> viewModel,
                                                       plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

// Rebuilds the grid from nothing. The old children are destroyed immediately because the loop
// counts on childCount falling with each step; then one cell is made per model, in the order of
// the list.
plat::Task<> UIProfileIconButtonGroup::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = std::dynamic_pointer_cast<UIProfileIconButtonGroupViewModel>(ViewModel());
  const auto holder = container.Get(*this);
  if (!viewModel || !holder) co_return;
  while (holder->childCount() > 0) plat::Object::DestroyImmediate(holder->GetChild(0).gameObject().SharedSelf());
  ProfileIconButtonGroup.clear();
  std::weak_ptr<UIProfileIconButtonGroup> self = WeakSelfOf(*this);
  for (const auto& cellModel : viewModel->ProfileIconButtonViewModelList) {
    const auto cell = kiv::Kiv::InstantiatePrefab<UIProfileIconButton>(cellTemplate);
    // Set before InitializeAsync, whose redraw reads the flag; otherwise each cell would wait for
    // its picture before the next one is made.
    cell->SetDeferUrlImageLoad(true);
    plat::Task<> init = cell->InitializeAsync(cellModel, token);
    co_await init;
    cell->transform().SetParent(holder.get(), false);
    ProfileIconButtonGroup.push_back(cell);
    // The group's listener is added before the cell's own, and the selection relies on them
    // running in that order: the group clears the old choice, then the clicked cell selects
    // itself. The other way round the new choice would be cleared as well.
    if (const auto b = cell->Button()) {
      b->onClick().AddListener([self] {
        if (const auto group = self.lock()) group->OnClickProfileIconBtn();
      });
    }
    cell->SetButtonAction();
  }
  // The pictures load once the grid stands, without holding up the redraw. The load runs on the
  // token that tasks_ hands it, not on the redraw's.
  tasks_.Start([self](plat::CancellationToken own) -> plat::Task<> {
    const auto group = self.lock();
    if (!group) co_return;
    plat::Task<> load = group->LoadProfileImagesInOrderAsync(own);
    co_await load;
  });
}

// Cells that are not selected are skipped, so their check marks are not touched.
void UIProfileIconButtonGroup::OnClickProfileIconBtn() {
  for (const auto& cell : ProfileIconButtonGroup)
    if (cell->OwnSelect) cell->SetInactiveIconButton();
}

plat::Task<> UIProfileIconButtonGroup::LoadProfileImagesInOrderAsync(plat::CancellationToken token) {
  // A copy, because a redraw during a wait clears and refills the member; it also keeps the cell
  // objects in memory until the loop is done.
  const auto cells = ProfileIconButtonGroup;
  for (const auto& cell : cells) {
    try {
      plat::Task<> load = cell->LoadUrlImageAsync(token);
      co_await load;
    } catch (const plat::OperationCanceledException&) {
      // Cancellation leaves the loop for good instead of moving on to the next avatar.
      throw;
    } catch (const std::exception& e) {
      // One picture that fails does not hold back the avatars after it.
      plat::Debug::LogWarning(std::string("An avatar picture failed to load: ") + e.what());
    }
  }
}

// Disposing tasks_ first ends a picture run that is still under way.
void UIProfileIconButtonGroup::OnDestroy() {
  tasks_.Dispose();
  ViewBase::OnDestroy();
}

}  // namespace nerolu
