/*
 * Replays recorded commands through Execute alone. With Send and UpdateFrame emptied, the
 * inherited SendWidthUpdate does nothing either, and the base's list stays empty.
 */
#include "framework/logic/command/CommandHistoryServer.h"

#include <utility>

namespace kiv {

void CommandHistoryServer::Send(std::shared_ptr<ICommand> /*command*/) {}

void CommandHistoryServer::UpdateFrame(float /*deltaTime*/, std::int32_t /*frameCount*/,
                                       plat::CancellationToken /*token*/) {}

// A command recorded at frame 120 and replayed with frameCount 500 still reports 120, since
// nothing here stamps it.
void CommandHistoryServer::Execute(const std::shared_ptr<ICommand>& command, float /*deltaTime*/,
                                   std::int32_t /*frameCount*/, const plat::CancellationToken& token) {
  if (!command) return;
  InjectIfNeeded(*command);
  command->SetBegin();
  command->Execute(token);
}

plat::Task<> CommandHistoryServer::LoadHistoryAsync(std::string saveFileName, std::int32_t version,
                                                    std::shared_ptr<ICommandFactory> /*commandFactory*/,
                                                    plat::CancellationToken token) {
  // Fills only the record; its JSON text is not turned into commands here.
  plat::Task<> read = ReadHistoryAsync(std::move(saveFileName), version, std::move(token));
  co_await read;
}

}  // namespace kiv
