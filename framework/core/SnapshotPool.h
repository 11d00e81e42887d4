#pragma once
// SnapshotPool: reusable lists for the snapshots that the subjects and the event bus
// take before they call anyone. A notification leases a list and gives it back when it
// ends; a notification made from inside another one leases a second list. Once every
// depth of nesting has been reached once, taking a snapshot allocates nothing.

#include <cstddef>
#include <utility>
#include <vector>

namespace kiv {

template <class T>
class SnapshotPool {
 public:
  /// One leased list, empty when leased; returned to its pool when the lease ends.
  /// The pool must outlive the lease.
  class Lease {
   public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
      list_.clear();
      pool_->spare_.push_back(std::move(list_));
    }
    [[nodiscard]] std::vector<T>& list() noexcept { return list_; }

   private:
    friend class SnapshotPool;
    Lease(SnapshotPool& pool, std::vector<T> list) noexcept : pool_(&pool), list_(std::move(list)) {}
    SnapshotPool* pool_;
    std::vector<T> list_;
  };

  /// A list with room for at least `capacity` elements.
  [[nodiscard]] Lease Acquire(std::size_t capacity) {
    std::vector<T> list;
    if (!spare_.empty()) {
      list = std::move(spare_.back());
      spare_.pop_back();
    }
    list.reserve(capacity);
    return Lease(*this, std::move(list));
  }

 private:
  std::vector<std::vector<T>> spare_;
};

}  // namespace kiv
