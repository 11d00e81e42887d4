#pragma once
// CommandServer: executes, at each frame update, every command sent since the last
// update, in sending order, without waiting for any of them; the list is empty after
// the update. Executing a command: skipped when cancelled; injected from the injection
// scope's container the first time (when a scope is set and still exists); begun;
// executed; stamped with the update's frame count. Sending to the same server from a
// command executed by its update throws std::logic_error. Main thread only.
//
// The history operations save and delete the command-history record through an
// ICommandHistoryStore.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/logic/command/CommandHistoryData.h"
#include "framework/logic/command/ICommandHistoryStore.h"
#include "framework/logic/command/CommandList.h"
#include "framework/logic/command/ICommand.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/LifetimeScope.h"

namespace kiv {

class CommandServer {
 public:
  CommandServer() = default;
  virtual ~CommandServer() = default;
  CommandServer(const CommandServer&) = delete;
  CommandServer& operator=(const CommandServer&) = delete;

  /// The scope whose container commands are injected from (held weakly; null: none).
  void SetCommandInjectLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) { injectScope_ = scope; }

  /// Queues the command for the next update.
  virtual void Send(std::shared_ptr<ICommand> command);
  /// Send, then UpdateFrame.
  virtual void SendWidthUpdate(std::shared_ptr<ICommand> command, float deltaTime, std::int32_t frameCount,
                               plat::CancellationToken token);
  /// Executes every command sent since the last update, in order, and empties the
  /// list. When one throws, it and those before it leave the list (so none runs
  /// twice) and the failure passes on; the rest wait for the next update.
  virtual void UpdateFrame(float deltaTime, std::int32_t frameCount, plat::CancellationToken token);
  /// Executes one command (see above). The time step is not used.
  virtual void Execute(const std::shared_ptr<ICommand>& command, float deltaTime, std::int32_t frameCount,
                       const plat::CancellationToken& token);

  // --- history -----------------------------------------------------------------------
  /// Does nothing.
  void EnableHistory() {}
  /// Where the history record is kept (null: none; the history operations then fail).
  void SetHistoryStore(std::shared_ptr<ICommandHistoryStore> store) { historyStore_ = std::move(store); }
  /// Reads the record of `saveFileName` (the defaults when there is none) and writes
  /// it back as it was read. Fails with the store's failure.
  [[nodiscard]] plat::Task<> SaveHistoryAsync(std::string saveFileName, std::int32_t version,
                                              plat::CancellationToken token);
  /// Deletes the record of `saveFileName`. Fails with the store's failure.
  [[nodiscard]] plat::Task<> DeleteHistoryAsync(std::string saveFileName, plat::CancellationToken token);
  /// The record read last (the defaults before any read).
  [[nodiscard]] const CommandHistoryData& HistoryData() const noexcept { return historyData_; }

 protected:
  /// Injects the command once when an injection scope is set and still exists.
  void InjectIfNeeded(ICommand& command) const;
  /// Reads the record into HistoryData.
  plat::Task<> ReadHistoryAsync(std::string saveFileName, std::int32_t version, plat::CancellationToken token);
  [[nodiscard]] CommandAction ExecuteAction();

 private:
  [[nodiscard]] ICommandHistoryStore& HistoryStore() const;

  std::weak_ptr<plat::di::LifetimeScope> injectScope_;
  CommandList commandList_;
  std::shared_ptr<ICommandHistoryStore> historyStore_;
  CommandHistoryData historyData_;
};

}  // namespace kiv
