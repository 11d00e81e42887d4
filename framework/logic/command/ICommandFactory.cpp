/*
 * Stops null commands early: once the check returns, the caller can dereference the pointer.
 */
#include "framework/logic/command/ICommandFactory.h"

#include <stdexcept>

namespace kiv {

void ICommandFactory::CheckCommand(const std::shared_ptr<ICommand>& command) {
  if (!command) throw std::invalid_argument("Command is null");
}

}  // namespace kiv
