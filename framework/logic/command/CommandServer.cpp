/*
 * Gathers sent commands in a list and runs them at each update through the virtual Execute, so a
 * derived server can change how one command runs while keeping the update loop. The history
 * operations are separate from that list: they move a record between the store and historyData_,
 * and a save writes back what it has just read.
 */
#include "framework/logic/command/CommandServer.h"

#include <stdexcept>
#include <utility>

namespace kiv {

void CommandServer::Send(std::shared_ptr<ICommand> command) { commandList_.Add(std::move(command)); }

void CommandServer::SendWidthUpdate(std::shared_ptr<ICommand> command, float deltaTime, std::int32_t frameCount,
                                    plat::CancellationToken token) {
  Send(std::move(command));
  UpdateFrame(deltaTime, frameCount, std::move(token));
}

void CommandServer::UpdateFrame(float deltaTime, std::int32_t frameCount, plat::CancellationToken token) {
  commandList_.Foreach(ExecuteAction(), deltaTime, frameCount, token);
  // Reached only when no command threw; after a throw the list must keep the commands that have
  // not run yet.
  commandList_.Clear();
}

void CommandServer::Execute(const std::shared_ptr<ICommand>& command, float /*deltaTime*/, std::int32_t frameCount,
                            const plat::CancellationToken& token) {
  if (!command || command->IsCancel()) return;
  InjectIfNeeded(*command);
  command->SetBegin();
  command->Execute(token);
  // The stamp follows the execution, so while it runs the command still reports its earlier frame
  // count, and one that throws is left unstamped.
  command->SetFrameCount(frameCount);
}

void CommandServer::InjectIfNeeded(ICommand& command) const {
  if (command.IsInjected()) return;
  const std::shared_ptr<plat::di::LifetimeScope> scope = injectScope_.lock();
  // Without a live scope the command still executes, uninjected and unmarked, so its next
  // execution tries again.
  if (!scope || !scope->IsAlive() || !scope->container()) return;
  command.Inject(*scope->container());
  // Marked only after Inject returns, so a failed injection is not taken for a finished one.
  command.SetInjected();
}

CommandAction CommandServer::ExecuteAction() {
  // The action holds a plain pointer to the server and must not outlive it.
  return [this](const std::shared_ptr<ICommand>& command, float deltaTime, std::int32_t frameCount,
                const plat::CancellationToken& token) { Execute(command, deltaTime, frameCount, token); };
}

ICommandHistoryStore& CommandServer::HistoryStore() const {
  if (!historyStore_) throw std::logic_error("no command-history store is set");
  return *historyStore_;
}

plat::Task<> CommandServer::ReadHistoryAsync(std::string saveFileName, std::int32_t version,
                                             plat::CancellationToken token) {
  ICommandHistoryStore& store = HistoryStore();
  plat::Task<CommandHistoryData> read = store.ReadAsync(std::move(saveFileName), version, std::move(token));
  // Assigned only once the read has succeeded; a failed read keeps the previous record.
  historyData_ = co_await read;
}

plat::Task<> CommandServer::SaveHistoryAsync(std::string saveFileName, std::int32_t version,
                                             plat::CancellationToken token) {
  ICommandHistoryStore& store = HistoryStore();
  // The file name is copied here because the write below needs it again.
  plat::Task<> read = ReadHistoryAsync(saveFileName, version, token);
  co_await read;
  plat::Task<> write = store.WriteAsync(std::move(saveFileName), version, historyData_, std::move(token));
  co_await write;
}

plat::Task<> CommandServer::DeleteHistoryAsync(std::string saveFileName, plat::CancellationToken token) {
  ICommandHistoryStore& store = HistoryStore();
  // The record in historyData_ is left as it was.
  plat::Task<> remove = store.DeleteAsync(std::move(saveFileName), std::move(token));
  co_await remove;
}

}  // namespace kiv
