#pragma once
// CommandQueue: the commands of a CommandServer2, oldest first, run one at a time.
// Commands may be pushed at any time, also during Update. Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "framework/logic/command/CommandList.h"
#include "framework/logic/command/ICommand.h"
#include "platform/async/CancellationToken.h"

namespace kiv {

class CommandQueue {
 public:
  [[nodiscard]] std::size_t Count() const noexcept { return frameCommandList_.size(); }
  /// Appends.
  void Push(std::shared_ptr<ICommand> command);
  /// Looks at the oldest command until one is running: an entry of a command readied for
  /// reuse since it was pushed is removed untouched; a cancelled one is Reset and removed; one
  /// that has not begun is executed with `action` and the update ends (at most one
  /// start per update); one that has begun and not ended ends the update (it is waited
  /// for); an ended one is Reset and removed. A command whose execution throws is
  /// removed and the failure passes on.
  void Update(const CommandAction& action, float deltaTime, std::int32_t frameCount,
              const plat::CancellationToken& token);
  void Clear();

 private:
  struct Entry {
    std::shared_ptr<ICommand> command;
    std::uint64_t reuseCount = 0;  // the command's ReuseCount when it was pushed
  };
  std::deque<Entry> frameCommandList_;
};

}  // namespace kiv
