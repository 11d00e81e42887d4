#pragma once
// CommandHistoryServer: the replay server. It ignores live commands (Send and
// UpdateFrame do nothing) and executes only what it is handed, such as the commands
// of one frame of a CommandHistoryList: injected once, begun and executed, cancelled
// or not, keeping the frame count they were recorded with. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/logic/command/CommandServer.h"
#include "framework/logic/command/ICommandFactory.h"

namespace kiv {

class CommandHistoryServer : public CommandServer {
 public:
  /// Does nothing.
  void Send(std::shared_ptr<ICommand> command) override;
  /// Does nothing.
  void UpdateFrame(float deltaTime, std::int32_t frameCount, plat::CancellationToken token) override;
  /// Injects (once), begins and executes the command; no cancel test, no frame stamp.
  void Execute(const std::shared_ptr<ICommand>& command, float deltaTime, std::int32_t frameCount,
               const plat::CancellationToken& token) override;
  /// Reads the history record of `saveFileName` into HistoryData; the factory is not
  /// used. Fails with the store's failure.
  [[nodiscard]] plat::Task<> LoadHistoryAsync(std::string saveFileName, std::int32_t version,
                                              std::shared_ptr<ICommandFactory> commandFactory,
                                              plat::CancellationToken token);
};

}  // namespace kiv
