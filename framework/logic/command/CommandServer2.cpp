/*
 * Queues sent commands and runs them only from the frame update, which hands the queue the
 * server's execute action.
 */
#include "framework/logic/command/CommandServer2.h"

#include <utility>

namespace kiv {

void CommandServer2::Send(std::shared_ptr<ICommand> command) { commandQueue_.Push(std::move(command)); }

void CommandServer2::UpdateFrame(float deltaTime, std::int32_t frameCount, plat::CancellationToken token) {
  commandQueue_.Update(ExecuteAction(), deltaTime, frameCount, token);
}

}  // namespace kiv
