#pragma once
// ICommand: one piece of game work with its parameters, run by a command server:
// begun and executed (it starts its work, usually a task it does not await), stamped
// with the frame of the update that ran it, and ended by itself with SetEnd (which
// also gives a pooled command back to its pool) or cancelled. Commands are held by
// std::shared_ptr and are JSON-serialisable (Serialize, Deserialize).

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/command/ICommandCache.h"
#include "platform/async/CancellationToken.h"
#include "platform/di/Container.h"

namespace kiv {

class ICommand : public std::enable_shared_from_this<ICommand> {
 public:
  virtual ~ICommand() = default;

  /// The frame count of the update in which the command was executed.
  [[nodiscard]] virtual std::int32_t FrameCount() const = 0;
  /// The pool that made the command (null when none, or when it no longer exists).
  [[nodiscard]] virtual std::shared_ptr<ICommandCache> Cache() const = 0;
  virtual void SetCache(std::weak_ptr<ICommandCache> cache) = 0;
  virtual void SetFrameCount(std::int32_t frameCount) = 0;
  [[nodiscard]] virtual bool CheckFrameCount(std::int32_t frameCount) const = 0;
  /// Starts the command's work.
  virtual void Execute(plat::CancellationToken token) = 0;
  virtual void Cancel() = 0;
  [[nodiscard]] virtual bool IsCancel() const = 0;
  virtual void SetBegin() = 0;
  [[nodiscard]] virtual bool IsBegin() const = 0;
  /// Marks the command ended, then gives it back to its pool.
  virtual void SetEnd() = 0;
  /// Ended or cancelled.
  [[nodiscard]] virtual bool IsEnd() const = 0;
  [[nodiscard]] virtual bool IsInjected() const = 0;
  virtual void SetInjected() = 0;
  /// Clears the begin and end marks (not the cancel or injected marks, nor the frame count).
  virtual void Reset() = 0;
  /// Readies a command taken from its pool: clears every mark (cancel, injected, begin,
  /// end) and the frame count, and counts the reuse. A queue that still holds an entry of
  /// the command's earlier use tells it by the count and drops it untouched.
  virtual void ResetForReuse() = 0;
  /// How often the command was readied for reuse; a queue stamps each entry with it.
  [[nodiscard]] virtual std::uint64_t ReuseCount() const { return 0; }
  /// A copy of the command.
  [[nodiscard]] virtual std::shared_ptr<ICommand> DeepCopy() const = 0;
  /// The command's serialisable fields as a JSON object text.
  [[nodiscard]] virtual std::string Serialize() const = 0;
  /// Overwrites the command's serialisable fields from a JSON object.
  virtual void Deserialize(const nlohmann::json& node) = 0;
  /// Fills the command's dependencies from the resolver; nothing by default. Called
  /// once by a server whose injection scope is set.
  virtual void Inject(plat::di::IObjectResolver& /*resolver*/) {}
  /// Hooks that do nothing; no server calls them.
  virtual void OnPushedCommand() {}
  virtual void OnPoppedCommand() {}
  virtual void OnSendCommand() {}
};

}  // namespace kiv
