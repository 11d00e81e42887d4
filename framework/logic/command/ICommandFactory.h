#pragma once
// ICommandFactory: rebuilds commands from their JSON form (the command history reads
// them back through it).

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/command/ICommand.h"

namespace kiv {

class ICommandFactory {
 public:
  virtual ~ICommandFactory() = default;
  /// A new command from its JSON object; null when the factory makes none of it.
  [[nodiscard]] virtual std::shared_ptr<ICommand> Create(const nlohmann::json& node) = 0;
  /// Throws std::invalid_argument "Command is null" for a null command.
  static void CheckCommand(const std::shared_ptr<ICommand>& command);
};

}  // namespace kiv
