/*
 * Keeps commands in sending order and walks them with an action; a completed walk leaves them in
 * place until Clear.
 */
#include "framework/logic/command/CommandList.h"

#include <stdexcept>
#include <utility>

namespace kiv {

void CommandList::Add(std::shared_ptr<ICommand> command) {
  if (walking_) throw std::logic_error("a command was sent to a CommandServer during its update");
  frameCommandList_.push_back(std::move(command));
}

void CommandList::Foreach(const CommandAction& action, float deltaTime, std::int32_t frameCount,
                          const plat::CancellationToken& token) {
  walking_ = true;
  std::size_t i = 0;
  try {
    for (; i < frameCommandList_.size(); ++i) action(frameCommandList_[i], deltaTime, frameCount, token);
  } catch (...) {
    walking_ = false;
    // Here i is still the index of the command that threw: if the third of five throws, i is 2,
    // three entries go and two remain.
    frameCommandList_.erase(frameCommandList_.begin(),
                            frameCommandList_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    throw;
  }
  walking_ = false;
}

void CommandList::Clear() { frameCommandList_.clear(); }

}  // namespace kiv
