#pragma once
// FishingDeckCellTouchTrigger: the pointer event trigger of a cell's land object: lists of
// pointer-down and pointer-up entries, called in their order while the object is active.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/event/EventHandlers.h"

namespace nerolu {

class FishingDeckCellTouchTrigger : public plat::Cloneable<FishingDeckCellTouchTrigger>,
                                    public plat::IPointerDownHandler,
                                    public plat::IPointerUpHandler {
 public:
  using Entry = std::function<void()>;
  enum class Kind { PointerDown, PointerUp };

  FishingDeckCellTouchTrigger() = default;
  /// A copy has no entries: they call into the original cell.
  FishingDeckCellTouchTrigger(const FishingDeckCellTouchTrigger& other) : Cloneable(other) {}

  void Add(Kind kind, Entry entry) { entries_.push_back({kind, std::move(entry)}); }
  void Clear() { entries_.clear(); }
  [[nodiscard]] std::size_t Count() const noexcept { return entries_.size(); }

  void OnPointerDown(const plat::PointerEventData&) override { Fire(Kind::PointerDown); }
  void OnPointerUp(const plat::PointerEventData&) override { Fire(Kind::PointerUp); }

 private:
  void Fire(Kind kind) {
    const auto entries = entries_;  // an entry may rebuild the list
    for (const auto& e : entries)
      if (e.kind == kind && e.entry) e.entry();
  }
  struct Item {
    Kind kind;
    Entry entry;
  };
  std::vector<Item> entries_;
};

}  // namespace nerolu
