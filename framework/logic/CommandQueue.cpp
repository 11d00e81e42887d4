/*
 * Runs commands one at a time, in push order. The given action starts the head, which then blocks
 * the queue until it reports its end. Null, cancelled and ended heads make way for the next within
 * the same update.
 */
#include "framework/logic/CommandQueue.h"

#include <utility>

namespace kiv {

void CommandQueue::Push(std::shared_ptr<ICommand> command) { frameCommandList_.push_back(std::move(command)); }

void CommandQueue::Update(const CommandAction& action, float deltaTime, std::int32_t frameCount,
                          const plat::CancellationToken& token) {
  while (!frameCommandList_.empty()) {
    // A counted copy, so the command stays alive if the action clears the queue.
    const std::shared_ptr<ICommand> head = frameCommandList_.front();
    if (!head || head->IsCancel()) {
      frameCommandList_.pop_front();
      continue;
    }
    if (!head->IsBegin()) {
      try {
        action(head, deltaTime, frameCount, token);
      } catch (...) {
        // The action may have changed the queue, so the front is dropped only if it is still this
        // command.
        if (!frameCommandList_.empty() && frameCommandList_.front() == head) frameCommandList_.pop_front();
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
