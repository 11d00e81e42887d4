#pragma once
// CommandServer2: runs its commands one at a time: each update starts the oldest
// command that has not begun, or waits while it runs, and drops it at the first update
// after it ended (the next then starts in that same update); cancelled commands are
// dropped unexecuted. A command that ends inside its own Execute still holds the queue
// until the next update. Sends are accepted at any time. A command whose execution
// throws is dropped and the failure passes on to the caller of the update. Main
// thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/logic/command/CommandQueue.h"
#include "framework/logic/command/CommandServer.h"

namespace kiv {

class CommandServer2 : public CommandServer {
 public:
  /// Appends to the queue.
  void Send(std::shared_ptr<ICommand> command) override;
  /// Runs the queue (see above).
  void UpdateFrame(float deltaTime, std::int32_t frameCount, plat::CancellationToken token) override;
  /// The number of queued commands, the running one included.
  [[nodiscard]] std::size_t CommandQueueCount() const noexcept { return commandQueue_.Count(); }

 private:
  CommandQueue commandQueue_;
};

}  // namespace kiv
