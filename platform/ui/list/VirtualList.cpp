#include "platform/ui/list/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace plat {

VirtualList::VirtualList(const VirtualList& other)
    : Cloneable(other), rowTemplate(other.rowTemplate), rowHeight(other.rowHeight), viewHeight(other.viewHeight) {
  scrollRect_.CopyFrom(other.scrollRect_, other);
}

float VirtualList::MaxPosition() const noexcept {
  const float total = static_cast<float>(ItemCount()) * rowHeight;
  return std::max(0.0f, total - viewHeight);
}

void VirtualList::EnsurePool() {
  if (!rows_.empty() || !rowTemplate || !(rowHeight > 0.0f)) return;
  const auto scroll = scrollRect_.Get(*this);
  const auto content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  const auto count = static_cast<std::size_t>(std::ceil(std::max(viewHeight, 0.0f) / rowHeight)) + 1;
  for (std::size_t i = 0; i < count; ++i) {
    auto object = GameObject::Instantiate(*rowTemplate, &content->transform());
    Slot slot;
    slot.object = object;
    for (const auto& component : object->components()) {
      if (auto row = std::dynamic_pointer_cast<IVirtualListRow>(component)) {
        slot.row = row;
        break;
      }
    }
    object->SetActive(false);
    rows_.push_back(std::move(slot));
  }
}

void VirtualList::SetItemData(VirtualListItems items, std::shared_ptr<Component> owner) {
  items_ = std::move(items);
  owner_ = owner;
  ++generation_;
  EnsurePool();
  if (const auto scroll = scrollRect_.Get(*this)) {
    if (const auto content = scroll->content()) content->sizeDelta.y = static_cast<float>(ItemCount()) * rowHeight;
  }
  MovePosition(0.0f);
}

void VirtualList::MovePosition(float position) {
  position_ = std::isfinite(position) ? std::clamp(position, 0.0f, MaxPosition()) : 0.0f;
  if (const auto scroll = scrollRect_.Get(*this)) {
    if (const auto content = scroll->content()) content->anchoredPosition.y = position_;
  }
  Rebind();
}

void VirtualList::LateUpdate() {
  const auto scroll = scrollRect_.Get(*this);
  const auto content = scroll ? scroll->content() : nullptr;
  if (!content) return;
  const float followed = std::clamp(content->anchoredPosition.y, 0.0f, MaxPosition());
  if (followed == position_) return;
  position_ = followed;
  Rebind();
}

void VirtualList::Rebind() {
  if (rows_.empty()) return;
  const std::size_t pool = rows_.size();
  const auto first = static_cast<std::size_t>(std::floor(position_ / rowHeight));
  const std::size_t firstSlot = first % pool;
  // The owner is looked up once, and only when a row is bound to a new item.
  std::shared_ptr<Component> owner;
  bool ownerRead = false;
  for (std::size_t p = 0; p < pool; ++p) {
    Slot& slot = rows_[p];
    const auto object = slot.object.lock();
    const auto row = slot.row.lock();
    if (!object || !row) continue;
    // Each item in view goes to the pool row of its index modulo the pool, so a row keeps
    // its item while that item stays in view: row p shows the k of [first, first + pool)
    // with k % pool == p.
    const std::size_t k = first + (p + pool - firstSlot) % pool;
    if (k >= ItemCount()) {
      if (slot.index) {
        if (slot.binding) slot.binding->Cancel();
        slot.binding.reset();
        slot.index.reset();
        row->Hide();
      }
      continue;
    }
    if (Transform* transform = &object->transform(); transform != slot.transform) {
      slot.transform = transform;
      slot.rect = dynamic_cast<RectTransform*>(transform);
    }
    if (slot.rect) slot.rect->anchoredPosition.y = -static_cast<float>(k) * rowHeight;
    if (slot.index == k && slot.generation == generation_) {
      row->SetActiveIfLoaded();
      continue;
    }
    if (slot.binding) slot.binding->Cancel();
    slot.binding.emplace();
    slot.index = k;
    slot.generation = generation_;
    if (tasks_.IsDisposed()) continue;
    // The binding's token alone: the list's end cancels every binding (OnDestroy). A
    // binding that ends at once (the usual scrolled row) needs no coroutine of the list's;
    // one still running keeps its row alive until it ends.
    if (!ownerRead) {
      owner = owner_.lock();
      ownerRead = true;
    }
    Task<> bind;
    try {
      bind = row->UpdateItemData((*items_)[k], owner, slot.binding->Token());
    } catch (...) {
      bind = Task<>::FromException(std::current_exception());
    }
    if (bind.IsCompleted()) {
      tasks_.Adopt(std::move(bind));
      continue;
    }
    tasks_.Adopt([](std::shared_ptr<IVirtualListRow> target, Task<> running) -> Task<> {
      co_await running;
      (void)target;
    }(row, std::move(bind)));
  }
}

std::shared_ptr<GameObject> VirtualList::RowObjectOf(std::size_t index) const {
  for (const auto& slot : rows_)
    if (slot.index == index && slot.generation == generation_) return slot.object.lock();
  return nullptr;
}

std::optional<std::size_t> VirtualList::IndexOfRow(std::size_t poolIndex) const {
  if (poolIndex >= rows_.size()) return std::nullopt;
  return rows_[poolIndex].index;
}

std::shared_ptr<GameObject> VirtualList::PoolRow(std::size_t poolIndex) const {
  if (poolIndex >= rows_.size()) return nullptr;
  return rows_[poolIndex].object.lock();
}

void VirtualList::OnDestroy() {
  for (auto& slot : rows_)
    if (slot.binding) slot.binding->Cancel();
  tasks_.Dispose();
}

}  // namespace plat
