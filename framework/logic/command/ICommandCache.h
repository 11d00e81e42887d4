#pragma once
// ICommandCache: where a pooled command goes back to.

#include <memory>

namespace kiv {

class ICommand;

class ICommandCache {
 public:
  virtual ~ICommandCache() = default;
  /// Takes a command back; one of another type is ignored.
  virtual void Release(const std::shared_ptr<ICommand>& command) = 0;
};

}  // namespace kiv
