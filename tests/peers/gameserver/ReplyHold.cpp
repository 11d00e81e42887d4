/*
 * Blocks a replying thread until a test lets it go. HoldHere parks the thread on a condition
 * variable, WaitUntilHeld tells the test that it got there, and Release wakes it for good.
 * ReplyHolds hands out each hold once, by root field, and still remembers it for ReleaseAll.
 */
#include "tests/peers/gameserver/ReplyHold.h"

#include <algorithm>
#include <utility>

namespace kiv::test {

ReplyHold::ReplyHold(std::string rootField, Hooks hooks) : rootField_(std::move(rootField)), hooks_(std::move(hooks)) {}

bool ReplyHold::WaitUntilHeld(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // Release ends the wait early too, but then the result is false, as on a timeout.
  return cv_.wait_for(lock, limit, [this] { return held_ || released_; }) && held_ && !released_;
}

bool ReplyHold::IsHeld() const {
  std::lock_guard lock(mutex_);
  return held_ && !released_;
}

void ReplyHold::Release() {
  std::lock_guard lock(mutex_);
  if (released_) return;
  released_ = true;
  // Under the lock, so that the two hooks never run out of order.
  if (held_ && hooks_.releasing) hooks_.releasing();
  cv_.notify_all();
}

void ReplyHold::HoldHere() {
  std::unique_lock lock(mutex_);
  // Released beforehand: the reply passes straight through and neither hook runs.
  if (released_) return;
  held_ = true;
  if (hooks_.held) hooks_.held();
  cv_.notify_all();
  cv_.wait(lock, [this] { return released_; });
}

namespace gameserver {

void ReplyHolds::Add(std::shared_ptr<ReplyHold> hold) {
  std::lock_guard lock(mutex_);
  waiting_.push_back(std::move(hold));
}

std::shared_ptr<ReplyHold> ReplyHolds::Take(const std::vector<std::string>& rootFields) {
  std::lock_guard lock(mutex_);
  const auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const std::shared_ptr<ReplyHold>& hold) {
    return std::find(rootFields.begin(), rootFields.end(), hold->RootField()) != rootFields.end();
  });
  if (it == waiting_.end()) return nullptr;
  auto hold = *it;
  waiting_.erase(it);
  // Kept after being handed out, or ReleaseAll could not wake a thread already parked on it.
  taken_.push_back(hold);
  return hold;
}

void ReplyHolds::ReleaseAll() {
  std::vector<std::shared_ptr<ReplyHold>> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(waiting_);
    all.insert(all.end(), taken_.begin(), taken_.end());
    taken_.clear();
  }
  // Released outside the list's lock, because Release runs a hook.
  for (const auto& hold : all) hold->Release();
}

}  // namespace gameserver
}  // namespace kiv::test
