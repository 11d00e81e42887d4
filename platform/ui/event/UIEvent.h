#pragma once
// UIEvent: the click and value events of the UI toolkit. Listeners are either
// persistent (bound in a template's layout data, copied with the template) or added by
// code at run time (removed by id or all at once, never copied into a clone).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace plat {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  /// Identifies one listener of this event; never 0.
  using ListenerId = int;

  UIEvent() = default;

  /// Adds a run-time listener; returns its id for RemoveListener.
  ListenerId AddListener(Listener listener) { return Add(std::move(listener), false); }
  /// Removes the run-time listener with this id; false when there is none.
  bool RemoveListener(ListenerId id) {
    return std::erase_if(entries_, [id](const Entry& e) { return e.id == id && !e.persistent; }) > 0;
  }
  /// Removes every run-time listener; persistent ones stay.
  void RemoveAllListeners() {
    std::erase_if(entries_, [](const Entry& e) { return !e.persistent; });
  }

  /// Adds a listener that belongs to the layout data (what an editor binds).
  ListenerId AddPersistentListener(Listener listener) { return Add(std::move(listener), true); }
  /// Number of persistent listeners.
  [[nodiscard]] int GetPersistentEventCount() const noexcept { return Count(true); }
  /// Number of run-time listeners.
  [[nodiscard]] int GetRuntimeListenerCount() const noexcept { return Count(false); }

  /// Calls the persistent listeners, then the run-time ones, each in the order it was
  /// added. Listeners added or removed meanwhile take effect from the next call. A
  /// listener that throws stops the call; the exception reaches the caller.
  void Invoke(Args... args) const {
    std::vector<Listener> snapshot;
    snapshot.reserve(entries_.size());
    for (bool persistent : {true, false}) {
      for (const Entry& e : entries_) {
        if (e.persistent == persistent) snapshot.push_back(e.listener);
      }
    }
    for (const Listener& listener : snapshot) listener(args...);
  }

  /// A new event holding only the persistent listeners (what a clone receives).
  [[nodiscard]] UIEvent PersistentCopy() const {
    UIEvent copy;
    for (const Entry& e : entries_) {
      if (e.persistent) copy.entries_.push_back(e);
    }
    copy.nextId_ = nextId_;
    return copy;
  }

 private:
  struct Entry {
    ListenerId id;
    bool persistent;
    Listener listener;
  };

  ListenerId Add(Listener listener, bool persistent) {
    entries_.push_back(Entry{++nextId_, persistent, std::move(listener)});
    return nextId_;
  }
  [[nodiscard]] int Count(bool persistent) const noexcept {
    int n = 0;
    for (const Entry& e : entries_) n += e.persistent == persistent ? 1 : 0;
    return n;
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 0;
};

}  // namespace plat
