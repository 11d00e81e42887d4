#pragma once
// CommandFactoryBase: the usual base of the game's command factories.

#include <memory>

#include "framework/logic/command/ICommand.h"
#include "framework/logic/command/ICommandFactory.h"

namespace kiv {

class CommandFactoryBase : public ICommandFactory {
 public:
  /// Whether the command is not null (hides the throwing form of the interface).
  [[nodiscard]] static bool CheckCommand(const std::shared_ptr<ICommand>& command) noexcept {
    return command != nullptr;
  }
};

}  // namespace kiv
