/*
 * Runs a pull-down for one kind of NFT: a header with icon, name and count, and a list that opens
 * and closes on clicks. Initialising filters the model's entries by kind, fills the list frame,
 * measures the layout and loads the icon before it binds the model, which draws the header. A
 * refresh loads the data again, filters it and replaces the rows. The count and the measured sizes
 * link these paths: drawing and opening read what initialising, and for the count also a refresh,
 * has stored.
 */
#include "game/ui/parts/wallet/UITransferNFTPullDown.h"

#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/asset/AssetUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
kiv::ComponentLink<T> PullDownCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

void PullDownShow(const std::shared_ptr<plat::Transform>& part, bool shown) {
  if (part && part->IsAlive()) part->gameObject().SetActive(shown);
}

}  // namespace

// The open state, the count, the loaded icon and the report actions are not taken from the source,
// and the minimum height restarts from pullDownHeight even if the source is open.
UITransferNFTPullDown::UITransferNFTPullDown(const UITransferNFTPullDown& other)
    : Cloneable(other),
      pullDownHeight(other.pullDownHeight),
      iconAreaRect(PullDownCopy(other.iconAreaRect, other)),
      contentsNameText(PullDownCopy(other.contentsNameText, other)),
      contentsValueText(PullDownCopy(other.contentsValueText, other)),
      listFrame(PullDownCopy(other.listFrame, other)),
      listFrameObject(PullDownCopy(other.listFrameObject, other)),
      listScrollAreaBgImage(PullDownCopy(other.listScrollAreaBgImage, other)),
      pullDownArrow(PullDownCopy(other.pullDownArrow, other)),
      pullDownButton(PullDownCopy(other.pullDownButton, other)),
      minHeight_(other.pullDownHeight) {}

void UITransferNFTPullDown::Awake() {
  kiv::ViewBase::Awake();
  minHeight_ = pullDownHeight;
  const auto wrapper = pullDownButton.Get(*this);
  const auto button = wrapper ? wrapper->Button() : nullptr;
  if (!button) return;
  const std::weak_ptr<UITransferNFTPullDown> weak = WeakSelfOf(*this);
  bindingId_ = button->onClick().AddListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->PushPullDownBtn();
  });
  boundButton_ = button;
}

void UITransferNFTPullDown::OnDestroy() {
  if (const auto button = boundButton_.lock(); button && button->IsAlive()) button->onClick().RemoveListener(bindingId_);
  boundButton_.reset();
  // A load may still hold the skip at this point, and its own release can do nothing once the part
  // is gone.
  LowerListAnimationSkip();
  kiv::ViewBase::OnDestroy();
}

void UITransferNFTPullDown::RaiseListAnimationSkip() {
  // The flag pairs the calls of this part: two raises followed by two lowers send true once and
  // false once.
  if (holdsListAnimationSkip_) return;
  holdsListAnimationSkip_ = true;
  CommonListUtil::SetListAnimationForceEnd(true);
}

void UITransferNFTPullDown::LowerListAnimationSkip() {
  if (!holdsListAnimationSkip_) return;
  holdsListAnimationSkip_ = false;
  CommonListUtil::SetListAnimationForceEnd(false);
}

// Keeps the model's order and passes over null entries and entries without an NFT model. Each
// element holds the entry's shared pointer, so a reader has to cast to exactly that pointer type.
std::vector<std::any> UITransferNFTPullDown::FilteredList() const {
  std::vector<std::any> filtered;
  const auto model = CurrentViewModel();
  if (!model) return filtered;
  for (const auto& entry : model->TransferNftViewModelListData)
    if (entry && entry->TransferNftViewModel && entry->TransferNftViewModel->TransferNFTType == model->DisplayNftType)
      filtered.emplace_back(entry);
  return filtered;
}

plat::Task<> UITransferNFTPullDown::InitializeAsync(std::shared_ptr<UITransferNFTPullDownViewModel> viewModel,
                                                    plat::CancellationToken cancelToken) {
  if (!viewModel) co_return;
  const auto weak = WeakSelfOf(*this);
  // A refresh that is still running may hold the skip. Its own lowering later then finds the flag
  // cleared and does nothing.
  LowerListAnimationSkip();
  std::vector<std::any> filtered;
  // FilteredList reads the bound model, and this one is bound only at the end, so the incoming
  // model is filtered here by the same test.
  for (const auto& entry : viewModel->TransferNftViewModelListData)
    if (entry && entry->TransferNftViewModel && entry->TransferNftViewModel->TransferNFTType == viewModel->DisplayNftType)
      filtered.emplace_back(entry);
  if (!viewModel->ListFrameViewModel) viewModel->ListFrameViewModel = std::make_shared<UICommonListFrameViewModel>();
  const auto frameModel = viewModel->ListFrameViewModel;
  frameModel->DisplayType = CommonListType::WalletHaveNft;
  frameModel->CreateTypeList = {CommonListType::WalletHaveNft};
  // The count is taken before the rows are moved into the frame model.
  filterListCount = static_cast<std::int32_t>(filtered.size());
  frameModel->DisplayDataList = std::move(filtered);
  if (const auto frame = listFrame.Get(*this)) {
    plat::Task<> frameInit = frame->InitializeAsync(frameModel, cancelToken);
    co_await frameInit;
  }
  auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // Read after the frame has been initialised. RefreshItems later uses this function to show
  // loading; with no list the earlier one stays.
  if (const auto frame = self->listFrame.Get(*self)) {
    const auto lists = frame->CommonLists();
    if (!lists.empty()) self->_nftListRefreshFunction = lists.front()->RefreshFunction();
  }
  const auto background = self->listScrollAreaBgImage.Get(*self);
  const auto* backgroundRect = background ? dynamic_cast<const plat::RectTransform*>(background.get()) : nullptr;
  // The rect's w is its height. Without a background it is 0, and opening then gives half of
  // pullDownHeight.
  self->_listScrollAreaHeight = backgroundRect ? backgroundRect->rect().w : 0.0f;
  if (const auto arrow = self->pullDownArrow.Get(*self))
    if (const auto* arrowRect = dynamic_cast<const plat::RectTransform*>(arrow.get()))
      self->_defaultArrowPosition = arrowRect->anchoredPosition;
  plat::Task<std::shared_ptr<plat::GameObject>> iconLoad = AssetUtil::LoadNonFungibleTokenIconAsync(viewModel->DisplayNftType, cancelToken);
  const auto icon = co_await iconLoad;
  self = weak.lock();
  // The icon has no owner yet, so it is destroyed here if the part went away during the load.
  if (!self || !self->IsAlive()) {
    if (icon) plat::Object::Destroy(icon);
    co_return;
  }
  // The previous icon stays visible until the new load has finished, and is removed even when that
  // load gave nothing.
  if (const auto previous = self->icon_.lock()) plat::Object::Destroy(previous);
  if (icon) {
    if (const auto area = self->iconAreaRect.Get(*self)) icon->transform().SetParent(area.get(), false);
    self->icon_ = icon;
  }
  // Binding comes last because its immediate update writes the count stored above.
  plat::Task<> bind = self->SetViewModelAsync(std::move(viewModel), std::move(cancelToken), true);
  co_await bind;
}

plat::Task<> UITransferNFTPullDown::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  SetDisplayData();
  return plat::Task<>::CompletedTask();
}

void UITransferNFTPullDown::SetDisplayData() {
  const auto model = CurrentViewModel();
  if (!model) return;
  const char* key = nullptr;
  // A kind without a key leaves the name text as it was; the count is written all the same.
  switch (model->DisplayNftType) {
    case ENonFungibleTokenType::TACKLE: key = "Tackles"; break;
    case ENonFungibleTokenType::TACKLE_BOX: key = "Capsules"; break;
    case ENonFungibleTokenType::ITEM: key = "Item"; break;
    default: break;
  }
  if (key)
    if (const auto name = contentsNameText.Get(*this)) name->SetText(kiv::KivLocalize::CommonStr(key), false);
  if (const auto value = contentsValueText.Get(*this)) value->SetText(std::to_string(filterListCount), false);
}

void UITransferNFTPullDown::PushPullDownBtn() {
  if (isOpenPullDown) {
    ClosePullDown(true);
    return;
  }
  const auto model = CurrentViewModel();
  if (model) {
    model->SetChanged();
    if (model->PreOpenPullDownAction) {
      // Works on a copy, so the action may replace or clear the model's field while it runs. It
      // runs while this pull-down still counts as closed, so closing all the others from it does
      // not undo the opening that follows.
      const auto preOpen = model->PreOpenPullDownAction;
      preOpen();
    }
  }
  OpenPullDown();
}

void UITransferNFTPullDown::SetMinHeight(float height) {
  minHeight_ = height;
  // The height is recorded even when the transform is no RectTransform and cannot be resized.
  if (auto* own = dynamic_cast<plat::RectTransform*>(&transform())) own->sizeDelta.y = height;
}

void UITransferNFTPullDown::SetPullDownArrow(bool isUp) {
  const auto arrow = pullDownArrow.Get(*this);
  if (!arrow) return;
  // The offset is added to the stored default and not to the current position, so repeated opening
  // and closing does not make the arrow drift. With a default y of -10, open gives -10 plus
  // ArrowOffset and closed gives -10 minus ArrowOffset.
  if (auto* rect = dynamic_cast<plat::RectTransform*>(arrow.get()))
    rect->anchoredPosition = {rect->anchoredPosition.x, _defaultArrowPosition.y + (isUp ? ArrowOffset : -ArrowOffset)};
  arrow->set_localRotation(glm::angleAxis(glm::radians(isUp ? 180.0f : 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void UITransferNFTPullDown::OpenPullDown() {
  isOpenPullDown = true;
  SetPullDownArrow(true);
  // With a list area of 600 and a pullDownHeight of 100 the part becomes 650 high; closing sets it
  // back to 100.
  SetMinHeight(_listScrollAreaHeight + pullDownHeight * 0.5f);
  PullDownShow(listScrollAreaBgImage.Get(*this), true);
  PullDownShow(listFrameObject.Get(*this), true);
  // Reported last, so a listener that asks for the state finds the pull-down open.
  if (OnOpenPullDownAction) {
    const auto report = OnOpenPullDownAction;
    report(*this);
  }
}

void UITransferNFTPullDown::ClosePullDown(bool isCallAction) {
  isOpenPullDown = false;
  SetPullDownArrow(false);
  SetMinHeight(pullDownHeight);
  PullDownShow(listScrollAreaBgImage.Get(*this), false);
  PullDownShow(listFrameObject.Get(*this), false);
  // Passing false closes silently, for a caller that closes several pull-downs and does not want a
  // report from each.
  if (isCallAction && OnClosePullDownAction) {
    const auto report = OnClosePullDownAction;
    report(*this);
  }
}

plat::Task<> UITransferNFTPullDown::RefreshItems(plat::CancellationToken cancelToken) {
  // The lock gives null once the list's refresh function is gone; the data is then loaded without
  // the loading display.
  plat::Task<> load = DataLoadingAsync(_nftListRefreshFunction.lock(), std::move(cancelToken));
  co_await load;
}

plat::Task<> UITransferNFTPullDown::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction,
                                                     plat::CancellationToken cancelToken) {
  const auto weak = WeakSelfOf(*this);
  RaiseListAnimationSkip();
  // The skip is lowered on every exit, a failed or cancelled load included.
  struct SkipRelease {
    // Held weakly because the load may outlast the part. Lowering twice is harmless, since the
    // flag lets only the first call through.
    std::weak_ptr<UITransferNFTPullDown> owner;
    ~SkipRelease() {
      if (const auto self = owner.lock()) self->LowerListAnimationSkip();
    }
  } release{weak};
  if (refreshFunction) refreshFunction->StartLoading();
  const auto model = CurrentViewModel();
  if (model && model->OnGetNftDataApiAsync) {
    // The local copy keeps the callable and its captures alive across the await, even if the
    // model's field is replaced meanwhile.
    const auto loader = model->OnGetNftDataApiAsync;
    plat::Task<> load = loader(cancelToken);
    co_await load;
  }
  // The shared pointer keeps the memory but not the engine object, which may have been destroyed
  // during the load.
  if (refreshFunction && refreshFunction->IsAlive()) {
    plat::Task<> end = refreshFunction->EndLoading();
    co_await end;
  }
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  auto filtered = self->FilteredList();
  // Counted before the move. If 12 of 30 loaded entries are of this kind, the header will show 12.
  self->filterListCount = static_cast<std::int32_t>(filtered.size());
  const CommonListRows rows(std::move(filtered));
  if (model && model->ListFrameViewModel) model->ListFrameViewModel->DisplayDataList = rows;
  if (const auto frame = self->listFrame.Get(*self)) frame->ChangeDisplayType(frame->CurrentListType(), rows, nullptr, false);
  // The skip stays raised into the next frame, so list work done there after the change of rows
  // still falls under it.
  co_await plat::NextFrame(cancelToken);
  const auto after = weak.lock();
  if (!after || !after->IsAlive()) co_return;
  after->LowerListAnimationSkip();
  // Marks the model changed so that the header is drawn again with the new count.
  if (const auto current = after->CurrentViewModel()) current->SetChanged();
}

}  // namespace nerolu
