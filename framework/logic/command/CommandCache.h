#pragma once
// CommandCache<T>: a bounded pool of commands of one type. Get hands out a released
// instance when there is one (else a new one whose Cache is this pool), readied with
// ICommand::ResetForReuse (a command cancelled once runs again when reused); Release keeps at most maxSize instances (a
// release beyond that drops the instance). With the collection check on, releasing
// an instance that the pool holds already throws std::logic_error. Made with
// std::make_shared, so its commands can find it. Main thread only.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/logic/command/ICommand.h"

namespace kiv {

template <class T>
class CommandCache : public ICommandCache, public std::enable_shared_from_this<CommandCache<T>> {
 public:
  CommandCache(bool collectionCheck, std::int32_t defaultCapacity, std::int32_t maxSize)
      : collectionCheck_(collectionCheck), maxSize_(maxSize > 0 ? static_cast<std::size_t>(maxSize) : 0) {
    pool_.reserve(defaultCapacity > 0 ? static_cast<std::size_t>(defaultCapacity) : 0);
  }

  /// A command ready to be filled in and sent.
  [[nodiscard]] std::shared_ptr<T> Get() {
    std::shared_ptr<T> command;
    if (!pool_.empty()) {
      command = std::move(pool_.back());
      pool_.pop_back();
    } else {
      command = std::make_shared<T>();
      command->SetCache(std::weak_ptr<ICommandCache>(this->weak_from_this()));
    }
    command->ResetForReuse();
    return command;
  }
  /// Takes the command back.
  void Release(const std::shared_ptr<T>& command) {
    if (!command) return;
    if (collectionCheck_ && std::find(pool_.begin(), pool_.end(), command) != pool_.end()) {
      throw std::logic_error("a command was released to its pool twice");
    }
    if (pool_.size() >= maxSize_) return;
    pool_.push_back(command);
  }
  /// Takes the command back when it is a T; ignores it otherwise.
  void Release(const std::shared_ptr<ICommand>& command) override {
    if (auto typed = std::dynamic_pointer_cast<T>(command)) Release(typed);
  }
  /// The number of released instances held.
  [[nodiscard]] std::size_t CountInactive() const noexcept { return pool_.size(); }

 private:
  bool collectionCheck_;
  std::size_t maxSize_;
  std::vector<std::shared_ptr<T>> pool_;
};

}  // namespace kiv
