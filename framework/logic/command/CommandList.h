#pragma once
// CommandList: the commands a CommandServer received since its last update, in
// sending order. The list must not change while Foreach walks it: Add then throws
// std::logic_error. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/logic/command/ICommand.h"
#include "platform/async/CancellationToken.h"

namespace kiv {

/// What a server does with one command: (command, deltaTime, frameCount, token).
using CommandAction =
    std::function<void(const std::shared_ptr<ICommand>&, float, std::int32_t, const plat::CancellationToken&)>;

class CommandList {
 public:
  CommandList() { frameCommandList_.reserve(32); }

  /// Appends; throws std::logic_error while Foreach walks the list.
  void Add(std::shared_ptr<ICommand> command);
  /// Calls the action with each command in order. When the action throws, the
  /// commands up to and including that one leave the list and the failure passes on.
  void Foreach(const CommandAction& action, float deltaTime, std::int32_t frameCount,
               const plat::CancellationToken& token);
  void Clear();
  [[nodiscard]] std::size_t Count() const noexcept { return frameCommandList_.size(); }

 private:
  std::vector<std::shared_ptr<ICommand>> frameCommandList_;
  bool walking_ = false;
};

}  // namespace kiv
