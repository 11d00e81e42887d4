#pragma once
// ObjectPool<T>: a stack of idle objects handed out again instead of being made anew.
//
// Get takes the newest idle object (or makes one with the create callback) and runs
// the take callback on it; Release runs the give-back callback and keeps the object
// idle, or, when maxSize objects are idle already, runs the destroy callback on it.
// With the collection check, giving back an object that is idle already throws
// std::invalid_argument and changes nothing. Clear destroys every idle object.
// Main thread only; once warm (as many idle objects as are ever out at once), Get and
// Release allocate nothing.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plat {

template <class T>
class ObjectPool {
 public:
  using CreateFunc = std::function<T()>;
  using Action = std::function<void(T&)>;

  /// `defaultCapacity` is the room reserved for idle objects at first; `maxSize` the
  /// most objects kept idle (at least 1).
  ObjectPool(CreateFunc createFunc, Action actionOnGet = {}, Action actionOnRelease = {},
             Action actionOnDestroy = {}, bool collectionCheck = true, int defaultCapacity = 10,
             int maxSize = 10000)
      : create_(std::move(createFunc)),
        onGet_(std::move(actionOnGet)),
        onRelease_(std::move(actionOnRelease)),
        onDestroy_(std::move(actionOnDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(static_cast<std::size_t>(std::max(1, maxSize))) {
    if (!create_) throw std::invalid_argument("an object pool needs a create callback");
    idle_.reserve(static_cast<std::size_t>(std::max(0, defaultCapacity)));
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() { Clear(); }

  /// An idle object, or a new one; the take callback has run on it.
  [[nodiscard]] T Get() {
    T item = [&] {
      if (idle_.empty()) {
        ++countAll_;
        return create_();
      }
      T last = std::move(idle_.back());
      idle_.pop_back();
      return last;
    }();
    if (onGet_) onGet_(item);
    return item;
  }

  /// Gives `item` back (see the class comment).
  void Release(T item) {
    if (collectionCheck_ && std::find(idle_.begin(), idle_.end(), item) != idle_.end())
      throw std::invalid_argument("Trying to release an object that has already been released to the pool.");
    if (onRelease_) onRelease_(item);
    if (idle_.size() < maxSize_) {
      idle_.push_back(std::move(item));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(item);
    }
  }

  /// Destroys every idle object.
  void Clear() {
    std::vector<T> idle = std::move(idle_);
    idle_.clear();
    for (T& item : idle) {
      --countAll_;
      if (onDestroy_) onDestroy_(item);
    }
  }

  /// Objects made and not destroyed (idle and out).
  [[nodiscard]] int CountAll() const noexcept { return countAll_; }
  [[nodiscard]] int CountInactive() const noexcept { return static_cast<int>(idle_.size()); }
  [[nodiscard]] int CountActive() const noexcept { return countAll_ - CountInactive(); }

 private:
  CreateFunc create_;
  Action onGet_;
  Action onRelease_;
  Action onDestroy_;
  bool collectionCheck_;
  std::size_t maxSize_;
  std::vector<T> idle_;
  int countAll_ = 0;
};

}  // namespace plat
