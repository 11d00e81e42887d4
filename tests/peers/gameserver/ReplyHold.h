#pragma once
// ReplyHold: the reply to one request that the local game server keeps back until the test
// lets it go, so that a test can have a slow reply overtaken by what the player does next
// (LocalGameServer::HoldNextReply). The request is answered when it comes (the model
// changes, the log lists it then); only the sending of its reply waits for Release. A hold
// released before its request came holds nothing.
//
// A client stepped on a fixed clock waits for the web requests it has in flight before it
// steps a frame, so a reply that only the test can release would stop it. The hooks tell
// the client's side: `held` runs (on the server's thread) once the reply is held,
// `releasing` (on the releasing thread) just before it goes. A page test passes hooks that
// take the request out of its loop's count of outside work while it is held and put it
// back before the reply goes (LoopUnstalledHooks in the page tests' support), so stepping
// frames goes on meanwhile.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kiv::test {

class ReplyHold {
 public:
  struct Hooks {
    std::function<void()> held;
    std::function<void()> releasing;
  };

  ReplyHold(std::string rootField, Hooks hooks);
  ReplyHold(const ReplyHold&) = delete;
  ReplyHold& operator=(const ReplyHold&) = delete;

  /// The root field whose next request it holds.
  [[nodiscard]] const std::string& RootField() const noexcept { return rootField_; }
  /// Blocks until the request has come and its reply is held (false when `limit` passed
  /// first, or when the hold was released before).
  bool WaitUntilHeld(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  /// True while the request's reply waits.
  [[nodiscard]] bool IsHeld() const;
  /// Lets the reply go (at once, when its request comes later); later calls do nothing.
  void Release();

  /// The server's side: runs the held hook and blocks until the hold is released. Returns
  /// at once when it was released before.
  void HoldHere();

 private:
  const std::string rootField_;
  const Hooks hooks_;
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool held_ = false;
  bool released_ = false;
};

namespace gameserver {

/// The holds a server was asked for, each taking the next request of its root field.
class ReplyHolds {
 public:
  void Add(std::shared_ptr<ReplyHold> hold);
  /// The oldest waiting hold of one of these root fields, taken off the list (null: none).
  [[nodiscard]] std::shared_ptr<ReplyHold> Take(const std::vector<std::string>& rootFields);
  /// Releases every hold, taken or not (the server stops).
  void ReleaseAll();

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<ReplyHold>> waiting_;
  std::vector<std::shared_ptr<ReplyHold>> taken_;
};

}  // namespace gameserver
}  // namespace kiv::test
