/*
 * Creates the list templates a screen asks for and shows one of them at a time. InitializeAsync
 * loads the wanted templates, registers the resulting lists by type, displays the model's type and
 * then binds the model. ChangeDisplayType is the centre: initialization, redraws and outside
 * callers go through it, and it switches the lists on or off, hands over the rows and writes the
 * request back to the bound model. Lists are held weakly, so code that uses them checks that they
 * are still alive. The loads can outlast the frame, which is why code after an await works on a
 * re-locked self.
 */
#include "game/ui/list/frame/UICommonListFrame.h"

#include <algorithm>
#include <stdexcept>

#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu {

namespace {

// Indexed by the numeric value of CommonListType, so the order must follow the enum: 0 is "Tackle"
// and 23 is "Member". The names also form localization keys, so changing one changes the texts
// that are looked up.
constexpr std::string_view kTypeNames[] = {
    "Tackle",          "TackleRepair", "TackleMint",   "TackleBox",      "Other",         "Land",
    "Shop",            "MarketTackle", "MarketTackleBox", "MarketOther", "TransferHistory", "SwapTokenSelect",
    "Zavo",            "Ranking",      "Item",         "TokenCraft",     "ItemCraft",     "WalletHaveNft",
    "ZavoTabButton",   "WhaleHistory", "Ticket",       "CapsuleCraft",   "AvatarCraft",   "Member"};

template <class T>
void ShowObject(const std::shared_ptr<T>& component, bool active) {
  if (component && component->IsAlive()) component->gameObject().SetActive(active);
}

// Holding a pointer is not enough: the engine object behind it may have been destroyed while a
// reference still keeps the component in memory.
bool Alive(const std::shared_ptr<UICommonListBase>& list) { return list && list->IsAlive(); }

}  // namespace

std::string CommonListTypeName(CommonListType type) {
  const auto index = static_cast<std::int64_t>(type);
  // Values outside the table fall through to their number as text, so 24 gives "24".
  if (index >= 0 && index < static_cast<std::int64_t>(std::size(kTypeNames))) return std::string(kTypeNames[index]);
  return std::to_string(index);
}

UICommonListFrame::UICommonListFrame(const UICommonListFrame& other)
    : Cloneable(other),
      title(kiv::ComponentLink<UIText>::CopyFor(other.title, other)),
      emptyListMessage(kiv::ComponentLink<UIText>::CopyFor(other.emptyListMessage, other)),
      functionButton(kiv::ComponentLink<UIButton>::CopyFor(other.functionButton, other)),
      sortArrowButton(kiv::ComponentLink<UIButton>::CopyFor(other.sortArrowButton, other)),
      sortUpArrowSprite(other.sortUpArrowSprite),
      sortDownArrowSprite(other.sortDownArrowSprite),
      listScrollArea(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.listScrollArea, other)),
      displayList(other.displayList),
      commonListSetting(other.commonListSetting),
      isParallelInstantiate(other.isParallelInstantiate) {}
// A copy creates its own lists.

CommonListType UICommonListFrame::CurrentListType() const {
  // Without a model this falls back to Tackle. ChangeSelectType and SetCurrentSelectInfo test for
  // a model first, so they never act on that fallback.
  const auto viewModel = CurrentViewModel();
  return viewModel ? viewModel->DisplayType : CommonListType::Tackle;
}

std::vector<std::shared_ptr<UICommonListBase>> UICommonListFrame::CommonLists() const {
  std::vector<std::shared_ptr<UICommonListBase>> lists;
  for (const auto& weak : commonLists_)
    if (auto list = weak.lock()) lists.push_back(std::move(list));
  return lists;
}

std::shared_ptr<UICommonListBase> UICommonListFrame::ListOf(CommonListType type) const {
  for (const auto& entry : createdListMap_)
    if (entry.type == type) return entry.list.lock();
  return nullptr;
}

void UICommonListFrame::Register(CommonListType type, const std::shared_ptr<UICommonListBase>& list) {
  auto it = std::find_if(createdListMap_.begin(), createdListMap_.end(), [type](const Created& c) { return c.type == type; });
  // A type has one entry at most; registering it again points the entry to the newer list.
  if (it != createdListMap_.end())
    it->list = list;
  else
    createdListMap_.push_back(Created{type, list});
  commonLists_.push_back(list);
}

plat::Task<std::shared_ptr<UICommonListBase>> UICommonListFrame::CreateListItemAsync(DisplayListData entry,
                                                                                    plat::CancellationToken token) {
  // Taken before the load, because the frame may be gone when it finishes. From there on only the
  // re-locked self is used, and nothing is instantiated for a dead frame.
  const auto weak = WeakSelfOf(*this);
  auto handle = co_await kiv::AddressableController::LoadAssetAsync<plat::GameObject>(entry.list, token);
  // A failed load throws its own exception to the caller, whereas any other load without a result
  // ends as a null list, which InitializeAsync skips.
  if (handle.Status() == plat::AsyncOperationStatus::Failed) std::rethrow_exception(handle.OperationException());
  const auto templateObject = handle.Status() == plat::AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
  const auto self = weak.lock();
  if (!templateObject || !self || !self->IsAlive()) co_return nullptr;
  auto object = plat::GameObject::Instantiate(*templateObject);
  std::string name = object->name();
  // Removes each "(Clone)" marker, 7 characters long, so the object carries the plain template
  // name.
  for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
  object->set_name(std::move(name));
  auto list = object->GetComponent<UICommonListBase>();
  if (!list) {
    // An object without a list component is of no use here, and nothing else refers to it, so it
    // is destroyed instead of being left in the scene.
    plat::Object::Destroy(object);
    co_return nullptr;
  }
  // A list template without a scroll list of its own set shows its rows through the
  // virtualised list on its root.
  if (!list->scrollRect.lock()) list->scrollRect = object->GetComponent<plat::VirtualList>();
  if (const auto area = self->listScrollArea.Get(*self)) object->transform().SetParent(&area->transform(), false);
  // New lists stay off until ChangeDisplayType turns on the one whose type is wanted.
  object->SetActive(false);
  const std::string kind = CommonListTypeName(entry.listType);
  list->TitleName = kiv::KivLocalize::CommonStr(kind);
  // For type Shop the title key is "Shop" and the empty-text key is "NoShopList".
  list->EmptyListMessage = kiv::KivLocalize::CommonStr("No" + kind + "List");
  list->CommonListSetting = self->commonListSetting;
  co_return list;
}

plat::Task<> UICommonListFrame::InitializeAsync(std::shared_ptr<UICommonListFrameViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  const auto weak = WeakSelfOf(*this);
  std::vector<DisplayListData> entries;
  // The templates drive the selection: a requested type without a template is ignored, and a type
  // requested twice is not loaded twice for it. The matches are copied into entries, which the
  // coroutine owns, so the loops below do not depend on the frame staying alive.
  for (const auto& entry : displayList)
    if (std::find(viewModel->CreateTypeList.begin(), viewModel->CreateTypeList.end(), entry.listType) != viewModel->CreateTypeList.end())
      entries.push_back(entry);
  if (isParallelInstantiate) {
    std::vector<plat::Task<std::shared_ptr<UICommonListBase>>> loads;
    loads.reserve(entries.size());
    for (const auto& entry : entries) loads.push_back(CreateListItemAsync(entry, token));
    auto lists = co_await plat::WhenAll(std::move(loads));
    const auto self = weak.lock();
    if (!self) co_return;
    // Results are paired with entries by position, so a null result has to keep its slot and is
    // skipped only here.
    for (std::size_t i = 0; i < entries.size() && i < lists.size(); ++i)
      if (lists[i]) self->Register(entries[i].listType, lists[i]);
  } else {
    for (const auto& entry : entries) {
      // One load at a time, each list registered as soon as it arrives; if a later load throws,
      // the earlier lists stay registered.
      auto list = co_await CreateListItemAsync(entry, token);
      const auto self = weak.lock();
      if (!self) co_return;
      if (list) self->Register(entry.listType, list);
    }
  }
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // Must come before the binding below, which moves viewModel away. The forced redraw then sends
  // the model's values through ChangeDisplayType again, this time with the model bound.
  self->ChangeDisplayType(viewModel->DisplayType, viewModel->DisplayDataList, viewModel->OnSelectAction,
                          viewModel->IsDisableSelectDisplay);
  plat::Task<> bind = self->SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

void UICommonListFrame::RemoveNullCreatedListEntries() {
  std::erase_if(commonLists_, [](const std::weak_ptr<UICommonListBase>& weak) { return !Alive(weak.lock()); });
  std::erase_if(createdListMap_, [](const Created& entry) { return !Alive(entry.list.lock()); });
}

void UICommonListFrame::ChangeDisplayType(CommonListType type, CommonListRows listData,
                                          UICommonListBase::SelectAction onSelectAction, bool isDisableSelectDisplay) {
  if (!IsAlive()) return;
  // Dead lists are dropped first, so a type whose list was destroyed counts as not found below.
  RemoveNullCreatedListEntries();
  const std::size_t count = listData.size();
  const auto titleText = title.Get(*this);
  const auto message = emptyListMessage.Get(*this);
  const auto viewModel = CurrentViewModel();
  // Captures the parameters by reference, so they must still hold their values when it runs. This
  // is why SetListData below is given copies and nothing is moved out of them.
  auto writeBack = [&] {
    if (!viewModel) return;
    viewModel->DisplayType = type;
    viewModel->DisplayDataList = listData;  // the handle: the model and the list share the rows
    viewModel->OnSelectAction = onSelectAction;
    viewModel->IsDisableSelectDisplay = isDisableSelectDisplay;
  };
  bool found = false;
  // The loop goes on after a match because the lists of the other types still have to be switched
  // off.
  for (const auto& entry : createdListMap_) {
    const auto list = entry.list.lock();
    if (!Alive(list)) continue;
    const bool shown = entry.type == type;
    list->gameObject().SetActive(shown);
    if (!shown) continue;
    found = true;
    if (titleText) titleText->SetText(list->TitleName, false);
    if (message) {
      // With rows the message is blanked and hidden; with none it shows the list's own empty text.
      message->SetText(count > 0 ? std::string() : list->EmptyListMessage, false);
      message->gameObject().SetActive(count == 0);
    }
    list->SetListData(listData, onSelectAction);
    list->SetDisableSelectDisplay(isDisableSelectDisplay);
    currentList_ = list;
    writeBack();
  }
  if (found) return;
  // No live list has this type, so all the others are off by now. Title and message are cleared as
  // well, even when there are no rows, because the empty text belongs to a list.
  currentList_.reset();
  if (titleText) titleText->SetText(std::string(), false);
  if (message) {
    message->SetText(std::string(), false);
    message->gameObject().SetActive(false);
  }
  // The model keeps the request even though nothing is shown, so a redraw after a list of that
  // type is registered can display it.
  writeBack();
}

plat::Task<> UICommonListFrame::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  // ChangeDisplayType takes its arguments by value, so it can write them back into the very model
  // they were read from. Without a model the display stays as it is.
  if (const auto viewModel = CurrentViewModel())
    ChangeDisplayType(viewModel->DisplayType, viewModel->DisplayDataList, viewModel->OnSelectAction,
                      viewModel->IsDisableSelectDisplay);
  co_return;
}

void UICommonListFrame::Clear() {
  // Destroys the list objects, not just the references to them. The view model is left alone, but
  // its type finds no list until InitializeAsync has created one again.
  for (const auto& entry : createdListMap_)
    if (const auto list = entry.list.lock(); Alive(list)) plat::Object::Destroy(list->gameObject().SharedSelf());
  createdListMap_.clear();
  commonLists_.clear();
  currentList_.reset();
}

// Lasts until the next ChangeDisplayType, which shows the message again if its list has no rows.
void UICommonListFrame::ForceUnDisplayEmptyMessage() { ShowObject(emptyListMessage.Get(*this), false); }

void UICommonListFrame::EnableFilterButton(bool enable) {
  ShowObject(functionButton.Get(*this), enable);
  ShowObject(sortArrowButton.Get(*this), enable);
}

void UICommonListFrame::OnClickSortArrowButton() {
  const auto viewModel = CurrentViewModel();
  if (!viewModel) return;
  // Flips only the flag and the arrow picture; the rows are not reordered here.
  viewModel->IsAscending = !viewModel->IsAscending;
  const auto arrow = sortArrowButton.Get(*this);
  const auto image = arrow ? arrow->image.Get(*arrow) : nullptr;
  if (image) image->set_spriteName(viewModel->IsAscending ? sortUpArrowSprite : sortDownArrowSprite);
}

void UICommonListFrame::ChangeSelectType(std::int32_t selectedDisplayType) {
  if (!CurrentViewModel()) return;
  if (const auto list = ListOf(CurrentListType()); Alive(list)) list->ChangeSelectedDisplayType(selectedDisplayType);
}

void UICommonListFrame::SetCurrentSelectInfo(const UICommonListBase::CardPtr& info) {
  if (!CurrentViewModel()) return;
  SetCurrentSelectInfoForListType(CurrentListType(), info);
}

// A type without a live list is ignored. A selectable list throws std::bad_cast for a card of
// another class, and that exception reaches the caller.
void UICommonListFrame::SetCurrentSelectInfoForListType(CommonListType listType, const UICommonListBase::CardPtr& info) {
  if (const auto list = ListOf(listType); Alive(list)) list->SetCurrentSelectInfo(info);
}

void UICommonListFrame::SetListItemDisplayOn() {
  // Switches the area that holds the lists, not the lists themselves, so each keeps its own state
  // and the current one is back when the area is turned on.
  if (const auto area = listScrollArea.Get(*this); area && !area->gameObject().activeSelf()) area->gameObject().SetActive(true);
}

void UICommonListFrame::SetListItemDisplayOff() {
  if (const auto area = listScrollArea.Get(*this); area && area->gameObject().activeSelf()) area->gameObject().SetActive(false);
}

float UICommonListFrame::GetCurrentListScrollPosition() const {
  const auto list = currentList_.lock();
  // currentList_ is empty after Clear or after a type without a list was chosen; the position then
  // reads 0, and the two setters below do nothing.
  return Alive(list) ? list->GetScrollPosition() : 0.0f;
}

void UICommonListFrame::SetCurrentListScrollPosition(float position) {
  if (const auto list = currentList_.lock(); Alive(list)) list->SetScrollPosition(position);
}

void UICommonListFrame::SetCurrentListScrollPositionDelayed(float position) {
  if (const auto list = currentList_.lock(); Alive(list)) list->SetScrollPositionDelayed(position);
}

}  // namespace nerolu
