#pragma once
// FlatIndex: a map from 64-bit keys to row positions, built once per table load, in one
// open-addressed array (linear probing, at most half full) so that building the index of
// a large table allocates once instead of once per row.

#include <cstdint>
#include <optional>
#include <vector>

namespace nerolu {

class FlatIndex {
 public:
  /// Empties the index and makes room for `count` keys.
  void Reset(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    size_ = 0;
  }
  /// Adds `key` → `position`; false (and nothing changed) when the key is held already.
  bool Insert(std::int64_t key, std::uint32_t position) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    for (std::size_t i = Start(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.position == kEmpty) {
        slot = {key, position};
        ++size_;
        return true;
      }
      if (slot.key == key) return false;
    }
  }
  /// The position of `key`, or none.
  [[nodiscard]] std::optional<std::uint32_t> Find(std::int64_t key) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t i = Start(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.position == kEmpty) return std::nullopt;
      if (slot.key == key) return slot.position;
    }
  }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  void clear() noexcept {
    slots_.clear();
    size_ = 0;
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::int64_t key = 0;
    std::uint32_t position = kEmpty;
  };

  [[nodiscard]] std::size_t Start(std::int64_t key) const noexcept {
    // The keys are FNV hashes or small integers: mix them before taking the low bits.
    auto x = static_cast<std::uint64_t>(key);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    size_ = 0;
    for (const Slot& slot : old)
      if (slot.position != kEmpty) Insert(slot.key, slot.position);
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace nerolu
