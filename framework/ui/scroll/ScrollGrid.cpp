/*
 * Turns a scroll position into a set of moved and re-bound pool objects. Refresh does the setup in
 * a fixed order: measure the template, build the working list, size the content, create the pool,
 * then bind. From then on OnValueChanged compares the scrolled line with totalLine_, carries pool
 * lines from one end to the other and hands the changed slots to SetItemView, which resolves a
 * list index to an entry. Page turns and slides go through the same OnValueChanged. Selection is
 * kept as entry indices in selected_, so it outlasts the object that happened to show the entry.
 */
#include "framework/ui/scroll/ScrollGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace kiv {
namespace {

/// Modulo with a result in [0, m) for m > 0.
int TrueMod(int value, int m) {
  // An empty working list gives m = 0; returning 0 avoids the division, and SetItemView's range
  // check then hides the item.
  if (m <= 0) return 0;
  const int r = value % m;
  return r < 0 ? r + m : r;
}

// Rounds up for n >= 0: 7 entries in lines of 3 need (7 + 2) / 3 = 3 lines. A divisor of zero or
// less yields 0.
int CeilDiv(int n, int d) { return d <= 0 ? 0 : (n + d - 1) / d; }

}  // namespace

// ---- ScrollGridItem ------------------------------------------------------------------------

plat::RectTransform* ScrollGridItem::UITransform() const {
  return dynamic_cast<plat::RectTransform*>(&transform());
}

glm::vec2 ScrollGridItem::Size() const {
  const plat::RectTransform* rect = UITransform();
  return rect ? rect->size() : glm::vec2(0.0f);
}

void ScrollGridItem::SetView(const ScrollGridData& value, int id) {
  // The id is stored before drawing so that an OnSetView override can already read ItemId().
  itemId_ = id;
  OnSetView(value);
}

void ScrollGridItem::TriggerEvent(int value) {
  if (scrollGrid_) scrollGrid_->TriggerItemEvent(*this, value);
}

void ScrollGridItem::SelectItem() {
  if (scrollGrid_) scrollGrid_->SelectItem(this);
}

// Only notifies: the selection list belongs to the grid and is not changed here. The grid also
// calls this when it binds an object to an entry that is already selected.
void ScrollGridItem::Selected() {
  OnSelectedItem();
  if (scrollGrid_) scrollGrid_->TriggerSelectedItemEvent(*this);
}

void ScrollGridItem::Deselect() {
  OnDeselectItem();
  if (scrollGrid_) scrollGrid_->TriggerDeselectedItemEvent(*this);
}

// ---- ScrollGrid: construction ----

ScrollGrid::ScrollGrid(const ScrollGrid& other)
    : Cloneable(other),
      interactable(other.interactable),
      type(other.type),
      selectMode(other.selectMode),
      alignment(other.alignment),
      alignmentReverse(other.alignmentReverse),
      isLoop(other.isLoop),
      pagingSnap(other.pagingSnap),
      pagingAnimationDuration(other.pagingAnimationDuration),
      linesPerSnapStep(other.linesPerSnapStep),
      horizontalGridInfo(other.horizontalGridInfo),
      verticalGridInfo(other.verticalGridInfo),
      marginLeft(other.marginLeft),
      marginRight(other.marginRight),
      marginBottom(other.marginBottom),
      marginTop(other.marginTop),
      keepCurrentPageAtRefresh(other.keepCurrentPageAtRefresh),
      OnItemEvent(other.OnItemEvent.PersistentCopy()),
      OnSelectedItemEvent(other.OnSelectedItemEvent.PersistentCopy()),
      OnDeselectedEvent(other.OnDeselectedEvent.PersistentCopy()),
      OnChangedPage(other.OnChangedPage.PersistentCopy()),
      OnBeginSlideAnimation(other.OnBeginSlideAnimation.PersistentCopy()),
      OnEndSlideAnimation(other.OnEndSlideAnimation.PersistentCopy()),
      OnBeginPageSnap(other.OnBeginPageSnap.PersistentCopy()),
      OnBeginDragEvent(other.OnBeginDragEvent.PersistentCopy()),
      OnEndDragEvent(other.OnEndDragEvent.PersistentCopy()),
      OnItemRefresh(other.OnItemRefresh.PersistentCopy()),
      itemTemplate_(other.itemTemplate_),
      itemListOffset_(other.itemListOffset_) {}

// ---- ScrollGrid: layout --------------------------------------------------------------------

std::shared_ptr<ScrollGridItem> ScrollGrid::ItemTemplate() const {
  // Holding the pointer is not enough: the engine object may be destroyed while a shared_ptr still
  // exists, hence the extra IsAlive check.
  auto item = itemTemplate_.lock();
  return item && item->IsAlive() ? item : nullptr;
}

ScrollGrid::AxisFit ScrollGrid::CalculateItemCountAndSpacing(const GridInfo& info, float view, float item,
                                                             bool snap) {
  // n items have n + 1 gaps, counting both edges. A view of 320 with items of 100 gives n = 3 and
  // a spacing of (320 - 300) / 4 = 5.
  auto fit = [view, item](int n) {
    return AxisFit{std::max(n, 1), (view - static_cast<float>(n) * item) / static_cast<float>(n + 1)};
  };
  switch (info.spacingType) {
    case SpacingType::Auto:
      return item > 0.0f ? fit(static_cast<int>(view / item)) : AxisFit{};
    case SpacingType::FixedSpace:
      // Snapping needs a page to fill the view exactly, so the configured spacing is ignored and
      // the leftover space is spread as in Auto.
      if (snap) return item > 0.0f ? fit(static_cast<int>(view / item)) : AxisFit{};
      if (info.spacing + item <= 0.0f) return AxisFit{};
      // The extra item covers the one cut off at the edge: a view of 320, items of 100 and spacing
      // 10 give 320 / 110 = 2, plus 1 = 3.
      return AxisFit{std::max(static_cast<int>(view / (info.spacing + item)) + 1, 1), info.spacing};
    case SpacingType::FixedItemCount:
      // The count is taken as given, so too many items give negative spacing and overlap: 5 items
      // of 100 in 320 give (320 - 500) / 6 = -30.
      return fit(info.itemCount);
  }
  return AxisFit{};
}

// True when entries run along the scroll axis. Slots are numbered across that axis, so slot order
// and entry order then differ, and FillIndex and RecycleIndexOffset must translate page by page.
bool ScrollGrid::PagedFill() const noexcept {
  return (Horizontalish() && alignment == ItemAlignment::Horizontal) ||
         (!Horizontalish() && alignment == ItemAlignment::Vertical);
}

glm::vec2 ScrollGrid::ViewSize() const { return viewBounds().size(); }

// Without a live template the previous measurements stay in place. The results feed
// ComputeContentSize, the pool size and the slot positions, so this has to run before them.
void ScrollGrid::CalcItemSize() {
  auto tmpl = ItemTemplate();
  if (!tmpl) return;
  const glm::vec3 scale = tmpl->transform().localScale();
  itemSize_ = tmpl->Size() * glm::vec2(scale.x, scale.y);
  glm::vec2 view = ViewSize();
  // Margins shrink the view for the free types alone; the snap types ignore them, in step with the
  // GetCalcMargin getters.
  if (type == ScrollType::Horizontal) view.x -= marginLeft + marginRight;
  if (type == ScrollType::Vertical) view.y -= marginBottom + marginTop;
  const AxisFit across = CalculateItemCountAndSpacing(horizontalGridInfo, view.x, itemSize_.x, IsSnapMode());
  const AxisFit down = CalculateItemCountAndSpacing(verticalGridInfo, view.y, itemSize_.y, IsSnapMode());
  perView_ = {across.count, down.count};
  itemSpace_ = {across.spacing, down.spacing};
  const int extra = isLoop ? 2 : 1;
  // Spare lines go along the scroll axis only. Across it the pool matches the viewport, which
  // FillIndex and the recycling arithmetic rely on.
  buffered_ = perView_;
  if (Horizontalish()) buffered_.x += extra;
  else buffered_.y += extra;
}

// Gives the list index a slot starts with. With 3 columns and 2 rows, scrolling horizontally and
// filling along rows, slot 1 is column 0, row 1: 1 + 0 + 1 * 3 - 1 = 3, the first entry of the
// second row. Slot 7 is the same place one page on and gives 9.
int ScrollGrid::FillIndex(int i) const {
  const int cols = perView_.x;
  const int rows = perView_.y;
  const int per = cols * rows;
  if (per <= 0) return i;
  const int q = i % per;
  if (Horizontalish() && alignment == ItemAlignment::Horizontal) return i + q / rows + (i % rows) * cols - q;
  if (!Horizontalish() && alignment == ItemAlignment::Vertical) return i + (i % cols) * rows + q / cols - q;
  return i;
}

void ScrollGrid::ComputeContentSize() {
  const int n = static_cast<int>(working_.size());
  const int per = perView_.x * perView_.y;
  // With a paged fill, a last page that is not full still takes up to a page's width of lines. 8
  // entries on pages of 3 x 2 make one full page and 2 left over, so 3 + 2 = 5 columns; filling
  // along columns needs just 4.
  const int full = per > 0 ? n / per : 0;
  const int rest = per > 0 ? n % per : 0;
  const int pages = per > 0 ? (n - 1) / per + 1 : 0;
  switch (type) {
    case ScrollType::Horizontal:
      dataLines_ = {PagedFill() ? std::min(rest, perView_.x) + full * perView_.x : CeilDiv(n, buffered_.y),
                    buffered_.y};
      break;
    case ScrollType::Vertical:
      dataLines_ = {buffered_.x,
                    PagedFill() ? std::min(rest, perView_.y) + full * perView_.y : CeilDiv(n, buffered_.x)};
      break;
    case ScrollType::HorizontalSnap:
      dataLines_ = {linesPerSnapStep < 1 ? pages * perView_.x : std::min(rest, perView_.x) + full * perView_.x,
                    buffered_.y};
      break;
    case ScrollType::VerticalSnap:
      dataLines_ = {buffered_.x,
                    linesPerSnapStep < 1 ? pages * perView_.y : std::min(rest, perView_.y) + full * perView_.y};
      break;
  }
  const glm::vec2 lines(dataLines_);
  // There is one gap more than there are lines, the same edge gaps that GetItemPositionByIndex
  // leaves.
  contentSize_ = {GetCalcMarginLeft() + GetCalcMarginRight() + itemSize_.x * lines.x + itemSpace_.x * (lines.x + 1),
                  GetCalcMarginBottom() + GetCalcMarginTop() + itemSize_.y * lines.y + itemSpace_.y * (lines.y + 1)};
  if (auto rect = content()) rect->sizeDelta = contentSize_;
}

// Works for any non-negative index, also past the pool, which ScrollToItemIndex uses. With items
// of 100 x 50, spacing 10, a centred pivot, no margins and two rows scrolling horizontally, slot 3
// is column 1, row 1: x = 50 + 100 + 20 = 170 and y = -(25 + 50 + 20) = -95.
glm::vec3 ScrollGrid::GetItemPositionByIndex(int slot) const {
  int row = 0;
  int column = 0;
  if (Horizontalish()) {
    row = buffered_.y > 0 ? slot % buffered_.y : 0;
    column = buffered_.y > 0 ? slot / buffered_.y : 0;
  } else {
    row = buffered_.x > 0 ? slot / buffered_.x : 0;
    column = buffered_.x > 0 ? slot % buffered_.x : 0;
  }
  glm::vec2 pivot(0.5f);
  if (auto tmpl = ItemTemplate()) {
    if (const plat::RectTransform* rect = tmpl->UITransform()) pivot = rect->pivot;
  }
  const float c = static_cast<float>(column);
  const float r = static_cast<float>(row);
  const float x = pivot.x * itemSize_.x + itemSize_.x * c + itemSpace_.x * (c + 1) + GetCalcMarginLeft();
  const float y = -((1 - pivot.y) * itemSize_.y + GetCalcMarginTop() + itemSize_.y * r + itemSpace_.y * (r + 1));
  return {x, y, 0.0f};
}

void ScrollGrid::RecalculationItemPosition() {
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    if (pool_[i].item) pool_[i].item->transform().set_localPosition(GetItemPositionByIndex(static_cast<int>(i)));
  }
}

void ScrollGrid::DestroyPool() {
  for (auto& info : pool_) {
    if (info.item && info.item->IsAlive()) plat::Object::DestroyImmediate(info.item->gameObjectOrNull());
  }
  pool_.clear();
}

// ---- ScrollGrid: data ----------------------------------------------------------------------

void ScrollGrid::SetItems(std::vector<ScrollGridData> items) {
  src_ = std::move(items);
  Refresh(true);
}

void ScrollGrid::Refresh(bool isResetScrollPosition) {
  auto tmpl = ItemTemplate();
  if (tmpl) tmpl->gameObject().SetActive(false);
  // Must come before DestroyPool so that the items still exist to receive their deselect calls. A
  // refresh therefore clears the selection.
  DeselectAllItems();
  // Read before the content is resized and moved back to the start, since both change what the
  // normalised position means.
  const float remembered = GetScrollValueNormalized();
  animTime_ = 0.0f;

  DestroyPool();

  set_horizontal(Horizontalish());
  set_vertical(!Horizontalish());
  // Dropping the old listener first keeps repeated refreshes from stacking handlers.
  if (valueChangedId_ != 0) onValueChanged().RemoveListener(valueChangedId_);
  valueChangedId_ = onValueChanged().AddListener([this](glm::vec2 position) { OnValueChanged(position); });

  CalcItemSize();

  const int per = perView_.x * perView_.y;
  working_.clear();
  if (!src_.empty()) {
    working_ = src_;
    // A loop needs more entries than one viewport shows. With 3 entries and 6 per view the list
    // grows 3, 6, 9 and stops. The copies get item ids of their own.
    while (isLoop && static_cast<int>(working_.size()) <= per) {
      working_.insert(working_.end(), src_.begin(), src_.end());
    }
  }
  const int n = static_cast<int>(working_.size());

  if (!keepCurrentPageAtRefresh) currentPage_ = 0;

  if (IsSnapMode()) {
    // Entries passed by one page step. With 2 rows, horizontal snapping and one line per step this
    // is 2, so 8 source entries make (8 - 1) / 2 + 1 = 4 steps.
    const int step = linesPerSnapStep < 1 ? per
                     : linesPerSnapStep * (type == ScrollType::HorizontalSnap ? perView_.y : perView_.x);
    const int srcCount = static_cast<int>(src_.size());
    // Two counts are kept because the source count wraps and limits page numbers, while the
    // working count, which includes loop copies, sets the scroll distance of a step.
    srcSteps_ = step > 0 ? (srcCount - 1) / step + 1 : 1;
    workingSteps_ = step > 0 ? (n - 1) / step + 1 : 1;
  } else {
    srcSteps_ = 0;
    workingSteps_ = 0;
  }

  // Loop mode runs on without edges; otherwise the configured movement type governs.
  if (isLoop) set_movementType(MovementType::Unrestricted);

  ComputeContentSize();

  auto parent = content();
  if (tmpl && parent) {
    const int poolSize = buffered_.x * buffered_.y;
    pool_.reserve(static_cast<std::size_t>(std::max(poolSize, 0)));
    for (int i = 0; i < poolSize; ++i) {
      auto object = plat::GameObject::Instantiate(tmpl->gameObject(), parent.get());
      auto item = object->GetComponent<ScrollGridItem>();
      if (!item) {
        plat::Object::DestroyImmediate(object.get());
        break;
      }
      item->SetScrollGrid(this);
      // Objects start hidden; SetItemView activates one once it has an entry to show.
      object->SetActive(false);
      pool_.push_back(ItemObjectInfo{item, FillIndex(i), false});
    }
    RecalculationItemPosition();
  }

  if (parent) {
    parent->anchoredPosition = glm::vec2(0.0f);
    parent->set_localPosition(glm::vec3(0.0f));
  }
  set_horizontalNormalizedPosition(0.0f);
  set_verticalNormalizedPosition(1.0f);
  StopMovement();
  totalLine_ = 0;

  // Restoring the position recycles the pool and changes its list indices, so it has to precede
  // the final binding below.
  if (!isResetScrollPosition) SetScrollValueNormalized(remembered, true);

  const int bind = std::min(n, static_cast<int>(pool_.size()));
  for (int i = 0; i < bind; ++i) SetItemView(i, pool_[static_cast<std::size_t>(i)].listIndex);
  OnItemRefresh.Invoke();
}

// Turns a list index into an entry by adding the offset, wrapping in loop mode, then mirroring. In
// a loop of 9 entries without offset, list index -1 becomes 8, and 0 when reversed. An index
// outside the list hides the object, which keeps its old ItemId.
void ScrollGrid::SetItemView(int slot, int listIndex) {
  ItemObjectInfo& info = pool_[static_cast<std::size_t>(slot)];
  const int n = static_cast<int>(working_.size());
  int index = listIndex + itemListOffset_;
  if (isLoop) index = TrueMod(index, n);
  if (alignmentReverse) index = n - 1 - index;
  if (index < 0 || index >= n) {
    info.item->gameObject().SetActive(false);
    return;
  }
  info.item->SetView(working_[static_cast<std::size_t>(index)], index);
  // A recycled object may still look like its former entry, so its selection state is applied on
  // each bind. The selected and deselected events thus also fire while scrolling, not just on a
  // user's choice.
  if (selectMode != SelectModeType::None) {
    if (std::find(selected_.begin(), selected_.end(), index) != selected_.end()) {
      info.item->Selected();
    } else {
      info.item->Deselect();
    }
  }
  info.item->gameObject().SetActive(true);
}

// An object hidden because its index was out of range stays hidden without includeInactive, even
// if a new list offset would now give it an entry.
void ScrollGrid::RefreshItemView(bool includeInactive) {
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    if (includeInactive || pool_[i].item->gameObject().activeSelf()) SetItemView(static_cast<int>(i), pool_[i].listIndex);
  }
}

std::vector<std::shared_ptr<ScrollGridItem>> ScrollGrid::GetItemViews(bool includeInactive) const {
  std::vector<std::shared_ptr<ScrollGridItem>> items;
  for (const auto& info : pool_) {
    if (includeInactive || info.item->gameObject().activeSelf()) items.push_back(info.item);
  }
  return items;
}

std::shared_ptr<ScrollGridItem> ScrollGrid::GetItem(const ScrollGridData& key) const {
  const int n = static_cast<int>(working_.size());
  for (const auto& info : pool_) {
    const int id = info.item->ItemId();
    // The active check matters because a hidden object keeps the id of the entry it last showed.
    if (info.item->gameObject().activeSelf() && id >= 0 && id < n && working_[static_cast<std::size_t>(id)] == key) {
      return info.item;
    }
  }
  return nullptr;
}

// ---- ScrollGrid: scrolling -----------------------------------------------------------------

float ScrollGrid::GetScrollValueNormalized() const {
  return Horizontalish() ? horizontalNormalizedPosition() : verticalNormalizedPosition();
}

void ScrollGrid::SetScrollValueNormalized(float value, bool immediatelyCallEvent) {
  if (Horizontalish()) set_horizontalNormalizedPosition(value);
  else set_verticalNormalizedPosition(value);
  if (immediatelyCallEvent) OnValueChanged(normalizedPosition());
}

// Treats index as a slot number, so with a paged fill it is a grid place rather than an entry
// number. For 10 items of 100 in one row, spacing 10, a centred pivot and a view of 310, index 2
// lies at 280; (280 - 60) / (1110 - 310) = 0.275. Clamping stops the last items at the end of the
// content.
void ScrollGrid::ScrollToItemIndex(int index) {
  const glm::vec3 p = GetItemPositionByIndex(index);
  const glm::vec2 view = ViewSize();
  if (type == ScrollType::Horizontal) {
    const float range = contentSize_.x - view.x;
    const float value = range != 0.0f ? (p.x - (itemSpace_.x + itemSize_.x / 2)) / range : 0.0f;
    set_horizontalNormalizedPosition(std::clamp(value, 0.0f, 1.0f));
  } else if (type == ScrollType::Vertical) {
    const float range = contentSize_.y - view.y;
    // y runs downwards as negative values while the vertical position is 1 at the top, hence the
    // added 1.
    const float value = range != 0.0f ? (p.y + itemSpace_.y + itemSize_.y / 2) / range + 1.0f : 1.0f;
    set_verticalNormalizedPosition(std::clamp(value, 0.0f, 1.0f));
  }
}

float ScrollGrid::GetViewPortSize() const { return Horizontalish() ? ViewSize().x : ViewSize().y; }
float ScrollGrid::GetContentSize() const { return Horizontalish() ? contentSize_.x : contentSize_.y; }

int ScrollGrid::RecycleIndexOffset(int t, int s) const {
  // Without paging, list indices follow slot order, so a line that jumps the whole pool length
  // moves on by the pool's size.
  if (!PagedFill()) return s * buffered_.x * buffered_.y;
  const int along = Horizontalish() ? perView_.x : perView_.y;   // lines of a page along the axis
  const int across = Horizontalish() ? perView_.y : perView_.x;  // lines of a page across it
  const int lines = Horizontalish() ? buffered_.x : buffered_.y; // pool lines along the axis
  if (along <= 0) return 0;
  // The first list index of a content line: whole pages before it, then its place in
  // its page. The moved pool line goes from content line `from` to `to`; `t` is the
  // absolute line, so the page boundaries crossed are counted where they really lie.
  auto first = [along, across](int line) {
    // Rounds down for negative lines too: with 3 lines per page, line -1 belongs to page -1, where
    // plain division would say 0.
    const int page = line >= 0 ? line / along : -((-line + along - 1) / along);
    return page * along * across + TrueMod(line, along);
  };
  const int from = s > 0 ? t : t + lines - 1;
  const int to = from + s * lines;
  return first(to) - first(from);
}

void ScrollGrid::OnValueChanged(glm::vec2 position) {
  if (pool_.empty()) return;
  const glm::vec2 view = ViewSize();
  const bool h = Horizontalish();
  // Distance scrolled from the start; the vertical position is flipped because 1 means the top.
  const float offset = h ? position.x * (contentSize_.x - view.x) : (1.0f - position.y) * (contentSize_.y - view.y);
  const float lead = h ? GetCalcMarginLeft() : GetCalcMarginTop();
  const float pitch = h ? itemSize_.x + itemSpace_.x : itemSize_.y + itemSpace_.y;
  if (pitch <= 0.0f) return;
  int line = static_cast<int>((offset - lead) / pitch);
  if (offset < 0.0f) line -= 1;
  const int k = line - totalLine_;
  if (k == 0) return;
  const int s = k > 0 ? 1 : -1;
  const int lines = h ? buffered_.x : buffered_.y;   // L
  const int across = h ? buffered_.y : buffered_.x;  // M
  const float shift = pitch * static_cast<float>(lines) * static_cast<float>(s);
  for (int i = 0; i < std::abs(k); ++i) {
    const int t = totalLine_ + i * s;
    const int poolLine = TrueMod(s < 0 ? t + lines - 1 : t, lines);
    const int delta = RecycleIndexOffset(t, s);
    for (int j = 0; j < across; ++j) {
      const int slot = poolLine * across + j;
      ItemObjectInfo& info = pool_[static_cast<std::size_t>(slot)];
      info.listIndex += delta;
      glm::vec3 p = info.item->transform().localPosition();
      if (h) p.x += shift;
      else p.y -= shift;
      info.item->transform().set_localPosition(p);
      // A long jump can move the same slot several times; marking it postpones binding until the
      // final index is known, so it is drawn once.
      info.dirty = true;
    }
  }
  totalLine_ += k;
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    if (!pool_[i].dirty) continue;
    SetItemView(static_cast<int>(i), pool_[i].listIndex);
    pool_[i].dirty = false;
  }
}

// ---- ScrollGrid: paging --------------------------------------------------------------------

int ScrollGrid::CalcCurrentPage(int page) const {
  // currentPage_ itself keeps counting past the ends in a loop so that a slide continues in its
  // direction; this maps it back, for example -1 of 4 pages to 3.
  return isLoop && srcSteps_ > 0 ? TrueMod(page, srcSteps_) : page;
}

// The step is one part of the scrollable range. 5 whole pages have 4 moves, so 0.25. With 6
// one-line steps and 3 lines in view, 6 - 3 = 3 moves remain, so 1/3.
float ScrollGrid::GetPageScrollValueNormalized() const {
  if (!IsSnapMode()) return 0.0f;
  if (linesPerSnapStep < 1) return workingSteps_ == 1 ? 1.0f : 1.0f / static_cast<float>(workingSteps_ - 1);
  const int along = type == ScrollType::HorizontalSnap ? perView_.x : perView_.y;
  const int k = workingSteps_ - CeilDiv(along, linesPerSnapStep);
  return k < 1 ? 1.0f : 1.0f / static_cast<float>(k);
}

float ScrollGrid::AxisPagePosition() const {
  // Pages count from the start: the left edge, or the top edge for vertical paging.
  return type == ScrollType::VerticalSnap ? 1.0f - verticalNormalizedPosition() : horizontalNormalizedPosition();
}

void ScrollGrid::ApplyPagePosition(float value) {
  if (type == ScrollType::VerticalSnap) set_verticalNormalizedPosition(1.0f - value);
  else set_horizontalNormalizedPosition(value);
  // Lays the items out for the new position at once; if the line has not changed, the call returns
  // early.
  OnValueChanged(normalizedPosition());
}

void ScrollGrid::SetPage(int page, bool isAnimation, bool invokeOnBeginSlideAnimation) {
  if (!IsSnapMode()) return;
  if (!isLoop && (page < 0 || page >= srcSteps_)) return;
  const int previous = currentPage_;
  // Set when the turn starts, so CurrentPage() names the target during the slide, while
  // OnChangedPage waits until the slide's time has run out.
  currentPage_ = page;
  const float step = GetPageScrollValueNormalized();
  StopMovement();
  if (isAnimation && pagingAnimationDuration > 0.0f) {
    animTime_ = pagingAnimationDuration;
    // In a loop the target may lie below 0 or above 1, which the unrestricted movement type set by
    // Refresh permits.
    animTo_ = step * static_cast<float>(page);
    animFrom_ = AxisPagePosition();
    if (invokeOnBeginSlideAnimation) OnBeginSlideAnimation.Invoke(page == previous);
    return;
  }
  ApplyPagePosition(step * static_cast<float>(page));
  OnChangedPage.Invoke(CurrentPage());
}

void ScrollGrid::LateUpdate() {
  plat::ScrollRect::LateUpdate();
  if (animTime_ <= 0.0f) return;
  animTime_ -= plat::Time::deltaTime();
  if (animTime_ <= 0.0f) {
    // Clamping to zero makes u exactly 1 below, so the last frame lands on animTo_. The end events
    // fire before that final position is applied.
    animTime_ = 0.0f;
    OnEndSlideAnimation.Invoke();
    OnChangedPage.Invoke(CurrentPage());
  }
  const float u = (pagingAnimationDuration - animTime_) / pagingAnimationDuration;
  // Cubic ease-out, fast first and then slowing: half the time (u = 0.5) already covers 1 - 0.125
  // = 0.875 of the way.
  const float ease = (u - 1.0f) * (u - 1.0f) * (u - 1.0f) + 1.0f;
  ApplyPagePosition(animFrom_ + (animTo_ - animFrom_) * ease);
}

void ScrollGrid::OnDestroy() {
  // The listener captures this grid, so it must be gone before the grid is.
  if (valueChangedId_ != 0) onValueChanged().RemoveListener(valueChangedId_);
  valueChangedId_ = 0;
  // Items that outlive the grid must not reach it.
  for (auto& info : pool_) {
    if (info.item) info.item->SetScrollGrid(nullptr);
  }
  pool_.clear();
  plat::ScrollRect::OnDestroy();
}

// ---- ScrollGrid: drags ---------------------------------------------------------------------

void ScrollGrid::OnBeginDrag(const plat::PointerEventData& eventData) {
  if (!interactable || IsPagingAnimation()) return;
  if (IsSnapMode()) dragBegin_ = eventData.position;
  plat::ScrollRect::OnBeginDrag(eventData);
  OnBeginDragEvent.Invoke();
}

void ScrollGrid::OnDrag(const plat::PointerEventData& eventData) {
  if (!interactable || IsPagingAnimation()) return;
  plat::ScrollRect::OnDrag(eventData);
}

void ScrollGrid::OnEndDrag(const plat::PointerEventData& eventData) {
  if (!interactable || IsPagingAnimation()) return;
  bool snapped = false;
  // A single page has nowhere to turn to, so such a drag ends like one on a free type.
  if (IsSnapMode() && srcSteps_ >= 2) {
    const float step = GetPageScrollValueNormalized();
    if (pagingSnap == PagingSnapType::Nearest) {
      // Rounds to the closest page: with a step of 0.25 and a position of 0.4, (0.125 + 0.4) /
      // 0.25 = 2.1 gives page 2.
      SetPage(static_cast<int>(std::floor((step * 0.5f + AxisPagePosition()) / step)));
      OnBeginPageSnap.Invoke();
    } else {
      // Dragging towards the start of the content turns to the next page.
      const float distance = type == ScrollType::VerticalSnap ? eventData.position.y - dragBegin_.y
                                                               : dragBegin_.x - eventData.position.x;
      if (std::abs(distance) <= DragSnapDeadZone) {
        // Too short to count as a turn: slides back to the same page, so OnBeginSlideAnimation
        // receives true and OnBeginPageSnap is not raised.
        SetPage(currentPage_);
      } else {
        SetPage(distance >= 0.0f ? currentPage_ + 1 : currentPage_ - 1);
        OnBeginPageSnap.Invoke();
      }
    }
    snapped = true;
  }
  plat::ScrollRect::OnEndDrag(eventData);
  // The slide, not the drag's inertia, moves the content after a snap.
  if (snapped) StopMovement();
  OnEndDragEvent.Invoke();
}

// ---- ScrollGrid: selection -----------------------------------------------------------------

void ScrollGrid::SelectItem(ScrollGridItem* item) {
  if (item) SelectItem(item->ItemId());
}

// index is an ItemId, a place in the working list after offset, wrap and reversal, so loop copies
// of one entry are selected separately. An entry without a pool object is just recorded, and
// SetItemView marks it when it comes into view.
void ScrollGrid::SelectItem(int index) {
  switch (selectMode) {
    case SelectModeType::None:
      return;
    case SelectModeType::Multiple: {
      auto it = std::find(selected_.begin(), selected_.end(), index);
      const bool wasSelected = it != selected_.end();
      if (wasSelected) selected_.erase(it);
      else selected_.push_back(index);
      // The walk goes on after a match because a loop list shorter than the pool can show one
      // index in two objects.
      for (auto& info : pool_) {
        if (info.item->ItemId() != index) continue;
        if (wasSelected) info.item->Deselect();
        else info.item->Selected();
      }
      return;
    }
    case SelectModeType::Single:
      // Choosing the entry already selected deselects and selects it again, raising both events.
      DeselectAllItems();
      selected_.push_back(index);
      for (auto& info : pool_) {
        if (info.item->ItemId() == index) info.item->Selected();
      }
      return;
  }
}

void ScrollGrid::DeselectAllItems() {
  if (selected_.empty()) return;
  for (auto& info : pool_) {
    if (std::find(selected_.begin(), selected_.end(), info.item->ItemId()) != selected_.end()) info.item->Deselect();
  }
  // Cleared after the walk, which still needs the list; deselect handlers therefore see the old
  // selection.
  selected_.clear();
}

}  // namespace kiv
