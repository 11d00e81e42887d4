#include "framework/logic/command/CommandQueue.h"

#include <utility>

namespace kiv {

void CommandQueue::Push(std::shared_ptr<ICommand> command) {
  const std::uint64_t reuse = command ? command->ReuseCount() : 0;
  frameCommandList_.push_back(Entry{std::move(command), reuse});
}

void CommandQueue::Update(const CommandAction& action, float deltaTime, std::int32_t frameCount,
                          const plat::CancellationToken& token) {
  while (!frameCommandList_.empty()) {
    const std::shared_ptr<ICommand> head = frameCommandList_.front().command;
    if (head && head->ReuseCount() != frameCommandList_.front().reuseCount) {
      // The command went back to its pool and was taken out again: this entry is of its
      // earlier use, and its marks belong to the new one.
      frameCommandList_.pop_front();
      continue;
    }
    if (!head || head->IsCancel()) {
      if (head) head->Reset();
      frameCommandList_.pop_front();
      continue;
    }
    if (!head->IsBegin()) {
      try {
        action(head, deltaTime, frameCount, token);
      } catch (...) {
        if (!frameCommandList_.empty() && frameCommandList_.front().command == head) frameCommandList_.pop_front();
        throw;
      }
      return;
    }
    if (!head->IsEnd()) return;
    head->Reset();
    frameCommandList_.pop_front();
  }
}

void CommandQueue::Clear() { frameCommandList_.clear(); }

}  // namespace kiv
