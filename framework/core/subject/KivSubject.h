#pragma once
// KivSubject: an observer list that notifies its observers in priority order with one
// parameter value.
//
// Observers are kept sorted by descending priority as they are added (equal priorities
// in order of addition). A notification calls the observers the list held when it
// began: an observer added meanwhile waits for the next notification, one removed,
// stopped or whose owner went away before its turn is not called. Each observer's owner
// is asked once, just before its call. Destroyed observers stay in the list until a
// notification meets one, which then purges them. A callback that throws ends the
// notification; the failure reaches the caller and no purge runs. Main thread only;
// the subject must outlive its notifications.
//
// A notification walks the list itself, with no copy: a change made while one runs
// (an addition, a purge, RemoveAll) puts a new list in place and leaves the old one to
// the running walks until the outermost notification ends. A warm notification that
// nothing changes allocates nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/subject/KivObserver.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

template <class T>
class KivSubject {
 public:
  using Observer = KivObserver<T>;
  using ObserverPtr = std::shared_ptr<Observer>;

  /// `capacitry` is the list's initial room, not a limit.
  explicit KivSubject(std::size_t capacitry = 64) { observerList_.reserve(capacitry); }
  KivSubject(const KivSubject&) = delete;
  KivSubject& operator=(const KivSubject&) = delete;

  /// Adds a plain observer and returns it (keep it to stop or remove it).
  ObserverPtr AddObserver(typename Observer::ActionType action, KivWeakOwner owner, std::int32_t priority = 0) {
    return InitObserver(std::make_shared<Observer>(std::move(action), std::move(owner), priority));
  }
  /// Adds an awaitable observer and returns it.
  ObserverPtr AddObserver(typename Observer::ActionAsyncType actionAsync, KivWeakOwner owner,
                          std::int32_t priority = 0) {
    return InitObserver(std::make_shared<Observer>(std::move(actionAsync), std::move(owner), priority));
  }

  /// Marks the observer destroyed; it leaves the list at the next purge. The observer
  /// need not belong to this subject.
  void RemoveObserver(Observer& kivObserver) noexcept { kivObserver.Destory(); }
  void RemoveObserver(const ObserverPtr& kivObserver) noexcept {
    if (kivObserver) kivObserver->Destory();
  }
  /// Empties the list at once. Observers of a running notification's list are still
  /// called unless they are marked or stopped.
  void RemoveAll() {
    if (notifying_ > 0) {
      frozen_.push_back(std::move(observerList_));
      observerList_ = {};
    }
    observerList_.clear();
  }
  /// The length of the list, destroyed observers not yet purged included.
  [[nodiscard]] std::int32_t CountObserver() const noexcept { return static_cast<std::int32_t>(observerList_.size()); }

  /// Removes every destroyed observer; the others keep their order.
  void ClearDestroyedObserver() {
    Purge([](const Observer& o) { return o.IsDestory(); });
  }

  /// Calls the plain callbacks of the live, running observers, highest priority first.
  /// Returns true when it met destroyed observers (and so purged the list).
  bool Notify(const T& paramter) {
    if (observerList_.empty()) return false;
    bool isFindNotAliveOwner = false;
    {
      NotifyScope scope(*this);
      // The walk keeps the buffer it began with: a change meanwhile moves it aside whole.
      const ObserverPtr* const first = observerList_.data();
      const std::size_t count = observerList_.size();
      for (std::size_t i = 0; i < count; ++i) {
        if (i + PrefetchDistance < count) __builtin_prefetch(first[i + PrefetchDistance].get());
        Observer& o = *first[i];
        if (o.IsMarkedDestory()) {
          isFindNotAliveOwner = true;
        } else if (!o.Owner().IsAlive()) {
          o.Destory();  // gone for good: the mark saves asking the owner again
          isFindNotAliveOwner = true;
        } else if (!o.IsStop() && o.Action()) {
          o.Action()(paramter);
        }
      }
    }
    if (isFindNotAliveOwner) PurgeMarked();
    return isFindNotAliveOwner;
  }

  /// Calls the awaitable callbacks of the live, running observers one after another,
  /// each awaited before the next starts. The notification keeps its own copy of
  /// `paramter` until it ends, and hands each callback that copy. `cancelToken` is
  /// handed to each callback; the walk itself does not test it.
  plat::Task<> NotifyAsync(T paramter, plat::CancellationToken cancelToken) {
    std::vector<ObserverPtr> snapshot;
    snapshot.reserve(observerList_.size());
    bool isFindNotAliveOwner = false;
    for (const ObserverPtr& o : observerList_) {
      if (o->IsDestory()) {
        isFindNotAliveOwner = true;
      } else if (!o->IsStop() && o->ActionAsync()) {
        snapshot.push_back(o);
      }
    }
    for (const ObserverPtr& o : snapshot) {
      if (o->IsDestory()) {
        isFindNotAliveOwner = true;
        continue;
      }
      if (o->IsStop()) continue;
      plat::Task<> task = o->ActionAsync()(paramter, cancelToken);
      co_await task;
    }
    if (isFindNotAliveOwner) ClearDestroyedObserver();
  }

 private:
  // Counts a running plain notification; lists put aside meanwhile are kept until the
  // outermost one ends, since walks still read them.
  struct NotifyScope {
    explicit NotifyScope(KivSubject& s) noexcept : subject(s) { ++subject.notifying_; }
    ~NotifyScope() {
      if (--subject.notifying_ == 0) subject.frozen_.clear();
    }
    NotifyScope(const NotifyScope&) = delete;
    NotifyScope& operator=(const NotifyScope&) = delete;
    KivSubject& subject;
  };

  // Before a change of the list: while a notification walks it, the walk keeps the
  // current buffer and the change goes to a copy.
  void DetachFromWalks() {
    if (notifying_ == 0) return;
    std::vector<ObserverPtr> copy;
    copy.reserve(std::max(observerList_.capacity(), observerList_.size() + 1));
    copy.assign(observerList_.begin(), observerList_.end());
    frozen_.push_back(std::move(observerList_));
    observerList_ = std::move(copy);
  }

  // Removes the observers `gone` picks, keeping the order of the others.
  template <class Gone>
  void Purge(Gone gone) {
    if (std::none_of(observerList_.begin(), observerList_.end(), [&](const ObserverPtr& o) { return gone(*o); })) {
      return;
    }
    DetachFromWalks();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < observerList_.size(); ++i) {
      ObserverPtr& o = observerList_[i];
      if (gone(*o)) {
        o.reset();
      } else {
        if (kept != i) observerList_[kept] = std::move(o);
        ++kept;
      }
    }
    observerList_.resize(kept);
  }
  // The purge after a notification: the walk marked every observer it found gone, so
  // the marks suffice (an owner that went after its observer's turn is found next time).
  void PurgeMarked() {
    Purge([](const Observer& o) { return o.IsMarkedDestory(); });
  }

  ObserverPtr InitObserver(ObserverPtr kivObserver) {
    const std::int32_t priority = kivObserver->Priority();
    auto at = std::upper_bound(observerList_.begin(), observerList_.end(), priority,
                               [](std::int32_t p, const ObserverPtr& o) { return p > o->Priority(); });
    if (notifying_ > 0) {
      const auto offset = at - observerList_.begin();
      DetachFromWalks();
      at = observerList_.begin() + offset;
    }
    observerList_.insert(at, kivObserver);
    return kivObserver;
  }

  // How far ahead the walk asks the memory for the observers it is about to read
  // (they are scattered over the heap; the list itself is read in order).
  static constexpr std::size_t PrefetchDistance = 8;

  std::vector<ObserverPtr> observerList_;
  /// Lists put aside by changes made while notifications walk them.
  std::vector<std::vector<ObserverPtr>> frozen_;
  int notifying_ = 0;
};

}  // namespace kiv
