#pragma once
// EnabledRegistry: the enabled components of one kind, in the order they were enabled,
// for the toolkit's process-wide look-ups (cameras, canvases, raycasters, event systems).
// Components add themselves in OnEnable and remove themselves in OnDisable, which the
// engine calls before any destruction, so the list holds no destroyed component.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace plat::detail {

template <class T>
class EnabledRegistry {
 public:
  void Add(T& component) {
    Remove(component);
    auto self = std::dynamic_pointer_cast<T>(component.SharedSelf());
    if (self) entries_.push_back(self);
  }
  void Remove(const T& component) {
    std::erase_if(entries_, [&](const std::weak_ptr<T>& w) {
      auto s = w.lock();
      return !s || s.get() == &component;
    });
  }
  /// The live entries, oldest first.
  [[nodiscard]] std::vector<std::shared_ptr<T>> Live() const {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(entries_.size());
    for (const auto& w : entries_) {
      if (auto s = w.lock(); s && s->IsAlive()) out.push_back(std::move(s));
    }
    return out;
  }

 private:
  std::vector<std::weak_ptr<T>> entries_;
};

/// The one registry of T in this process.
template <class T>
EnabledRegistry<T>& RegistryOf() {
  static EnabledRegistry<T> registry;
  return registry;
}

}  // namespace plat::detail
