#pragma once
// ScrollGrid: a scroll view that shows any number of data entries through a small,
// fixed pool of item objects, repositioned and re-bound as the content scrolls. It
// scrolls horizontally or vertically, freely or in snapping pages, can loop over its
// data, fills its grid along rows or columns (page by page when the fill runs along the
// scroll direction) and supports single or multiple selection.
//
// Layout: the content's origin is its top-left corner (give the content rectangle a
// top-left anchor and pivot). The pool holds the viewport's lines plus one line (two
// when looping) along the scroll axis. A page of the snap types is a whole viewport,
// or `linesPerSnapStep` lines; the first page is at the start (left or top).

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/ui/event/UIEvent.h"
#include "platform/ui/list/ScrollRect.h"

namespace kiv {

class ScrollGrid;

/// One data entry of a grid; entries are compared by identity.
using ScrollGridData = std::shared_ptr<void>;

/// Base of the pooled item objects; a subclass draws one data entry. Subclasses that
/// serve as templates derive plat::Cloneable<Derived, ScrollGridItem>.
class ScrollGridItem : public plat::Behaviour {
 public:
  /// The owning grid; null until the grid creates the item.
  [[nodiscard]] ScrollGrid* ParentScrollGrid() const noexcept { return scrollGrid_; }
  /// The data index shown; -1 until bound.
  [[nodiscard]] int ItemId() const noexcept { return itemId_; }
  /// The item's rectangle transform (null on a plain object).
  [[nodiscard]] plat::RectTransform* UITransform() const;
  /// The rectangle's width and height.
  [[nodiscard]] glm::vec2 Size() const;

  void SetScrollGrid(ScrollGrid* grid) noexcept { scrollGrid_ = grid; }
  /// Sets ItemId and draws the entry.
  void SetView(const ScrollGridData& value, int id);
  /// Raises the grid's item event with this item.
  void TriggerEvent(int value);
  /// Selects this item through the grid.
  void SelectItem();
  /// OnSelectedItem, then the grid's selected event.
  void Selected();
  /// OnDeselectItem, then the grid's deselected event.
  void Deselect();

 protected:
  ScrollGridItem() = default;
  ScrollGridItem(const ScrollGridItem& other) : plat::Behaviour(other) {}

  /// Draws one data entry.
  virtual void OnSetView(const ScrollGridData& value) = 0;
  virtual void OnDeselectItem() {}
  virtual void OnSelectedItem() {}

 private:
  ScrollGrid* scrollGrid_ = nullptr;
  int itemId_ = -1;
};

class ScrollGrid : public plat::Cloneable<ScrollGrid, plat::ScrollRect> {
 public:
  enum class ScrollType : int { Horizontal = 0, Vertical = 1, HorizontalSnap = 2, VerticalSnap = 3 };
  enum class SelectModeType : int { None = 0, Single = 1, Multiple = 2 };
  enum class SpacingType : int { Auto = 0, FixedSpace = 1, FixedItemCount = 2 };
  enum class PagingSnapType : int { Nearest = 0, DragDirection = 1 };
  /// Fill order: along rows (Horizontal) or along columns (Vertical).
  enum class ItemAlignment : int { Horizontal = 0, Vertical = 1 };

  /// Item count and spacing rule of one axis.
  struct GridInfo {
    SpacingType spacingType = SpacingType::Auto;
    float spacing = 2.0f;
    int itemCount = 1;
  };

  /// One pooled object.
  struct ItemObjectInfo {
    std::shared_ptr<ScrollGridItem> item;
    int listIndex = 0;
    bool dirty = false;
  };

  /// Screen distance a drag must exceed to turn the page in DragDirection mode.
  static constexpr float DragSnapDeadZone = 10.0f;

  ScrollGrid() = default;
  /// A clone has the settings, the template and the persistent listeners; its pool is
  /// built by its first SetItems.
  ScrollGrid(const ScrollGrid& other);

  // --- settings ------------------------------------------------------------------------
  bool interactable = true;
  ScrollType type = ScrollType::Horizontal;
  SelectModeType selectMode = SelectModeType::None;
  ItemAlignment alignment = ItemAlignment::Horizontal;
  bool alignmentReverse = false;
  bool isLoop = false;
  PagingSnapType pagingSnap = PagingSnapType::Nearest;
  float pagingAnimationDuration = 0.1f;
  int linesPerSnapStep = 0;
  GridInfo horizontalGridInfo;
  GridInfo verticalGridInfo;
  float marginLeft = 0.0f;
  float marginRight = 0.0f;
  float marginBottom = 0.0f;
  float marginTop = 0.0f;
  bool keepCurrentPageAtRefresh = false;

  /// The template cloned into the pool.
  [[nodiscard]] std::shared_ptr<ScrollGridItem> ItemTemplate() const;
  void SetItemTemplate(const std::shared_ptr<ScrollGridItem>& item) { itemTemplate_ = item; }
  /// Added to every object's list index when binding.
  [[nodiscard]] int ItemListOffset() const noexcept { return itemListOffset_; }
  void SetItemListOffset(int offset) noexcept { itemListOffset_ = offset; }

  // --- callbacks -----------------------------------------------------------------------
  plat::UIEvent<ScrollGridItem&, int> OnItemEvent;
  plat::UIEvent<ScrollGridItem&> OnSelectedItemEvent;
  plat::UIEvent<ScrollGridItem&> OnDeselectedEvent;
  plat::UIEvent<int> OnChangedPage;
  /// Raised with true when the target page equals the page before.
  plat::UIEvent<bool> OnBeginSlideAnimation;
  plat::UIEvent<> OnEndSlideAnimation;
  plat::UIEvent<> OnBeginPageSnap;
  plat::UIEvent<> OnBeginDragEvent;
  plat::UIEvent<> OnEndDragEvent;
  plat::UIEvent<> OnItemRefresh;

  // --- data and layout -----------------------------------------------------------------
  /// Stores the list as the source and refreshes with the scroll position reset.
  void SetItems(std::vector<ScrollGridData> items);
  /// Rebuilds pool, layout and bindings.
  void Refresh(bool isResetScrollPosition = true);
  /// Re-binds every active pooled object (or every one).
  void RefreshItemView(bool includeInactive = false);
  /// The pooled items in slot order, active ones only unless `includeInactive`.
  [[nodiscard]] std::vector<std::shared_ptr<ScrollGridItem>> GetItemViews(bool includeInactive = false) const;
  /// The first pooled item bound to `key`; null when none.
  [[nodiscard]] std::shared_ptr<ScrollGridItem> GetItem(const ScrollGridData& key) const;
  /// The working data list (the source, repeated in loop mode).
  [[nodiscard]] const std::vector<ScrollGridData>& GetItems() const noexcept { return working_; }
  /// The pool with each object's list index.
  [[nodiscard]] const std::vector<ItemObjectInfo>& ItemObjectInfos() const noexcept { return pool_; }

  /// The normalised position along the scroll axis.
  [[nodiscard]] float GetScrollValueNormalized() const;
  /// Sets it; with `immediatelyCallEvent` the items are laid out for it at once.
  void SetScrollValueNormalized(float value, bool immediatelyCallEvent = false);
  /// Free types: scrolls so that the slot's item is at the start. Snap types: nothing.
  void ScrollToItemIndex(int index);
  /// Local position of a pool slot within the content.
  [[nodiscard]] glm::vec3 GetItemPositionByIndex(int slot) const;
  /// Places every pooled object at its slot position.
  void RecalculationItemPosition();

  // --- paging (snap types) -------------------------------------------------------------
  /// Turns to `page` (slides unless `isAnimation` is false). Ignored for free types and,
  /// outside loop mode, for pages outside [0, SrcDataSnapSteps).
  void SetPage(int page, bool isAnimation = true, bool invokeOnBeginSlideAnimation = true);
  void NextPage() { SetPage(currentPage_ + 1); }
  void PrevPage() { SetPage(currentPage_ - 1); }
  void PrevPageWithoutOnBeginSlideAnimation() { SetPage(currentPage_ - 1, true, false); }
  /// The current page, wrapped into [0, SrcDataSnapSteps) in loop mode.
  [[nodiscard]] int CurrentPage() const { return CalcCurrentPage(currentPage_); }
  [[nodiscard]] int CalcCurrentPage(int page) const;
  /// The normalised distance of one page step (0 for free types).
  [[nodiscard]] float GetPageScrollValueNormalized() const;
  [[nodiscard]] bool IsPagingAnimation() const noexcept { return animTime_ > 0.0f; }
  [[nodiscard]] bool IsPlayingAnimation() const noexcept { return IsPagingAnimation(); }

  /// Viewport and content extent along the scroll axis.
  [[nodiscard]] float GetViewPortSize() const;
  [[nodiscard]] float GetContentSize() const;

  // --- selection -----------------------------------------------------------------------
  void SelectItem(ScrollGridItem* item);
  void SelectItem(int index);
  void DeselectAllItems();
  void TriggerItemEvent(ScrollGridItem& item, int value) { OnItemEvent.Invoke(item, value); }
  void TriggerSelectedItemEvent(ScrollGridItem& item) { OnSelectedItemEvent.Invoke(item); }
  void TriggerDeselectedItemEvent(ScrollGridItem& item) { OnDeselectedEvent.Invoke(item); }

  // --- derived values ------------------------------------------------------------------
  [[nodiscard]] float GetCalcMarginLeft() const noexcept { return IsSnapMode() ? 0.0f : marginLeft; }
  [[nodiscard]] float GetCalcMarginRight() const noexcept { return IsSnapMode() ? 0.0f : marginRight; }
  [[nodiscard]] float GetCalcMarginBottom() const noexcept { return IsSnapMode() ? 0.0f : marginBottom; }
  [[nodiscard]] float GetCalcMarginTop() const noexcept { return IsSnapMode() ? 0.0f : marginTop; }
  [[nodiscard]] bool IsSnapMode() const noexcept {
    return type == ScrollType::HorizontalSnap || type == ScrollType::VerticalSnap;
  }
  [[nodiscard]] bool CanHorizontalScroll() const noexcept {
    return type == ScrollType::Horizontal || type == ScrollType::HorizontalSnap;
  }
  [[nodiscard]] bool CanVerticalScroll() const noexcept {
    return type == ScrollType::Vertical || type == ScrollType::VerticalSnap;
  }
  [[nodiscard]] const std::vector<int>& SelectedItemIndexList() const noexcept { return selected_; }
  [[nodiscard]] int SrcDataSnapSteps() const noexcept { return srcSteps_; }
  [[nodiscard]] glm::vec2 ItemSize() const noexcept { return itemSize_; }
  [[nodiscard]] glm::vec2 ItemSpace() const noexcept { return itemSpace_; }
  /// Pool columns (x) and rows (y).
  [[nodiscard]] glm::ivec2 BufferedItemCount() const noexcept { return buffered_; }
  /// Columns (x) and rows (y) that fit the viewport.
  [[nodiscard]] glm::ivec2 ItemsPerViewport() const noexcept { return perView_; }
  /// Content size in columns (x) and rows (y).
  [[nodiscard]] glm::ivec2 DataLineCount() const noexcept { return dataLines_; }

  // --- drag handlers -------------------------------------------------------------------
  void OnBeginDrag(const plat::PointerEventData& eventData) override;
  void OnDrag(const plat::PointerEventData& eventData) override;
  void OnEndDrag(const plat::PointerEventData& eventData) override;

  /// Count and spacing of one axis for view extent `view` and item extent `item`.
  struct AxisFit {
    int count = 0;
    float spacing = 0.0f;
  };
  [[nodiscard]] static AxisFit CalculateItemCountAndSpacing(const GridInfo& info, float view, float item, bool snap);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] bool Horizontalish() const noexcept { return CanHorizontalScroll(); }
  [[nodiscard]] bool PagedFill() const noexcept;
  [[nodiscard]] glm::vec2 ViewSize() const;
  void CalcItemSize();
  [[nodiscard]] int FillIndex(int slot) const;
  void ComputeContentSize();
  void DestroyPool();
  void SetItemView(int slot, int listIndex);
  void OnValueChanged(glm::vec2 position);
  [[nodiscard]] int RecycleIndexOffset(int t, int s) const;
  void ApplyPagePosition(float value);
  [[nodiscard]] float AxisPagePosition() const;

  std::weak_ptr<ScrollGridItem> itemTemplate_;
  int itemListOffset_ = 0;
  int currentPage_ = 0;
  std::vector<int> selected_;
  int workingSteps_ = 0;
  int srcSteps_ = 0;
  std::vector<ScrollGridData> src_;
  std::vector<ScrollGridData> working_;
  glm::vec2 itemSpace_{0.0f};
  glm::vec2 itemSize_{0.0f};
  glm::ivec2 buffered_{0};
  glm::ivec2 perView_{0};
  glm::ivec2 dataLines_{0};
  glm::vec2 contentSize_{0.0f};
  int totalLine_ = 0;
  std::vector<ItemObjectInfo> pool_;
  float animFrom_ = 0.0f;
  float animTo_ = 0.0f;
  float animTime_ = 0.0f;
  glm::vec2 dragBegin_{0.0f};
  plat::ScrollRect::ScrollRectEvent::ListenerId valueChangedId_ = 0;
};

}  // namespace kiv
