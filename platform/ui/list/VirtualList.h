#pragma once
// VirtualList: a virtualised vertical list over a scroll view. It keeps a bounded pool
// of row objects (copies of `rowTemplate`, enough to cover the view plus one) under the
// scroll view's content and binds them to the items in view; the content is as tall as
// all items. Positions are in content units from the top (0 = first item at the top).
//
// Binding, per row object: a new item (another index, or any index after SetItemData)
// cancels the token of the row's previous binding and starts UpdateItemData with a fresh
// one, not awaited; the same item again only calls SetActiveIfLoaded; a row object that
// leaves use gets Hide. Rows follow the content when the user scrolls (checked at each
// late update) and MovePosition.

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/base/ObjectLink.h"
#include "platform/ui/list/ScrollRect.h"

namespace plat {

/// The row interface: a component on the row template's root.
class IVirtualListRow {
 public:
  virtual ~IVirtualListRow() = default;
  virtual Task<> UpdateItemData(std::any data, std::shared_ptr<Component> owner, CancellationToken token) = 0;
  virtual void SetActiveIfLoaded() = 0;
  virtual void Hide() = 0;
};

/// The items a scroll list shows: one list that the list shares with whoever built it and
/// never changes (null: no items), so handing a list over copies no item.
using VirtualListItems = std::shared_ptr<const std::vector<std::any>>;

/// What a list needs of its scroll list.
class IVirtualScrollList {
 public:
  virtual ~IVirtualScrollList() = default;
  /// Replaces the items, records the owner (handed to every binding), scrolls back to the
  /// first item and rebinds the rows.
  virtual void SetItemData(VirtualListItems items, std::shared_ptr<Component> owner) = 0;
  /// Scrolls to a position (content units from the top), kept within the content.
  virtual void MovePosition(float position) = 0;
  [[nodiscard]] virtual float CurrentPosition() const = 0;
};

class VirtualList : public Cloneable<VirtualList>, public IVirtualScrollList {
 public:
  VirtualList() = default;
  /// A clone has the settings and links, no rows and no items.
  VirtualList(const VirtualList& other);

  /// The scroll view whose content holds the rows (its own rectangle is the view).
  void set_scrollRect(const std::shared_ptr<ScrollRect>& scroll) { scrollRect_.Set(scroll); }
  /// The row template (a template object with an IVirtualListRow component at its root).
  std::shared_ptr<GameObject> rowTemplate;
  float rowHeight = 100.0f;
  /// The height of the view; the pool covers it plus one row.
  float viewHeight = 600.0f;

  void SetItemData(VirtualListItems items, std::shared_ptr<Component> owner) override;
  void MovePosition(float position) override;
  [[nodiscard]] float CurrentPosition() const override { return position_; }

  [[nodiscard]] std::size_t ItemCount() const noexcept { return items_ ? items_->size() : 0; }
  [[nodiscard]] std::size_t PoolSize() const noexcept { return rows_.size(); }
  /// The row object bound to item `index`, or null when that item is out of view.
  [[nodiscard]] std::shared_ptr<GameObject> RowObjectOf(std::size_t index) const;
  /// The item index a pool row shows, or none.
  [[nodiscard]] std::optional<std::size_t> IndexOfRow(std::size_t poolIndex) const;
  [[nodiscard]] std::shared_ptr<GameObject> PoolRow(std::size_t poolIndex) const;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Slot {
    std::weak_ptr<GameObject> object;
    std::weak_ptr<IVirtualListRow> row;
    std::optional<std::size_t> index;
    std::uint64_t generation = 0;
    std::optional<CancellationTokenSource> binding;
    // The row object's transform as last seen, and the same as a rectangle (or null).
    const Transform* transform = nullptr;
    RectTransform* rect = nullptr;
  };

  void EnsurePool();
  void Rebind();
  [[nodiscard]] float MaxPosition() const noexcept;

  detail::ObjectLink<ScrollRect> scrollRect_;
  VirtualListItems items_;
  std::weak_ptr<Component> owner_;
  std::uint64_t generation_ = 0;
  float position_ = 0.0f;
  std::vector<Slot> rows_;
  TaskScope tasks_;
};

}  // namespace plat
