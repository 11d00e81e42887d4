#pragma once
// CommandHistoryList: commands recorded by frame: one list per frame count (the
// command's FrameCount when added), frames in the order first added, each frame's
// commands in the order added. Its JSON form is an array of the commands' own JSON
// objects in that order; reading it back rebuilds each command with the factory.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/logic/command/CommandList.h"
#include "framework/logic/command/ICommand.h"
#include "framework/logic/command/ICommandFactory.h"
#include "platform/async/CancellationToken.h"

namespace kiv {

class CommandHistoryList {
 public:
  CommandHistoryList() { commandMap_.reserve(128); }
  virtual ~CommandHistoryList() = default;

  void SetCommandFactory(std::shared_ptr<ICommandFactory> factory) { commandFactory_ = std::move(factory); }
  /// Appends the command to the list of its frame; null is ignored.
  void Add(std::shared_ptr<ICommand> command);
  void Clear() { commandMap_.clear(); }
  /// Calls the action with each command recorded for `frameCount`, in order (nothing
  /// when the frame has none). A server's Execute as the action replays that frame.
  void Foreach(const CommandAction& action, float deltaTime, std::int32_t frameCount,
               const plat::CancellationToken& token) const;
  /// Every command: frames in the order first added, each frame's in order.
  [[nodiscard]] std::vector<std::shared_ptr<ICommand>> ToCommandList() const;
  /// Add for each command of the list, in order.
  void FromCommandList(const std::vector<std::shared_ptr<ICommand>>& list);
  /// "[" + the commands' JSON objects in ToCommandList order, separated by "," + "]".
  [[nodiscard]] virtual std::string Serialize() const;
  /// Empty text (nullopt) changes nothing. Otherwise empties the store, reads the text
  /// as a JSON array and adds the command the factory makes of each element (elements
  /// it makes none of are skipped). Throws std::invalid_argument when the text is not
  /// a JSON array and std::logic_error when elements come without a factory.
  virtual void Deserialize(const std::optional<std::string>& text);

 private:
  tsl::ordered_map<std::int32_t, std::vector<std::shared_ptr<ICommand>>> commandMap_;
  std::shared_ptr<ICommandFactory> commandFactory_;
};

}  // namespace kiv
