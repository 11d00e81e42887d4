#pragma once
// DetailFlowLatch: one flow of a detail page at a time. A press takes the latch before it
// does anything (a preview, a push); a press that finds it taken does nothing. The hold
// gives it back when it is destroyed, so the flow's method releases it however it ends
// (finished, failed or cancelled).
//
//   auto hold = latch.TryHold();
//   if (!hold) return;                 // a flow of the page runs
//   co_await viewModel->PrepareAsync(token);
//   // ... the hold ends with the coroutine frame
//
// A flow that runs as a stacked state hands its hold to the state's method:
// PushWithHold keeps it while the push starts the method, which takes it with
// TakeHandedHold before its first wait; a push that started no method gives it back.

#include <memory>
#include <optional>
#include <utility>

namespace nerolu {

class DetailFlowLatch {
  struct Flag {
    bool held = false;
  };

 public:
  /// A taken latch; moving it moves the duty to give it back.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept : flag_(std::exchange(other.flag_, {})) {}
    Hold& operator=(Hold&& other) noexcept {
      if (this != &other) {
        Release();
        flag_ = std::exchange(other.flag_, {});
      }
      return *this;
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { Release(); }

    [[nodiscard]] bool IsHeld() const noexcept { return static_cast<bool>(flag_.lock()); }
    /// Gives the latch back now (nothing when already given back).
    void Release() noexcept {
      if (const auto flag = std::exchange(flag_, {}).lock()) flag->held = false;
    }

   private:
    friend class DetailFlowLatch;
    explicit Hold(std::weak_ptr<Flag> flag) : flag_(std::move(flag)) {}
    std::weak_ptr<Flag> flag_;
  };

  /// The hold of a free latch, or nothing while a flow holds it.
  [[nodiscard]] std::optional<Hold> TryHold() {
    if (flag_->held) return std::nullopt;
    flag_->held = true;
    return Hold(flag_);
  }
  [[nodiscard]] bool IsHeld() const noexcept { return flag_->held; }

  template <class Push>
  void PushWithHold(Hold hold, Push&& push) {
    handed_ = std::move(hold);
    std::forward<Push>(push)();
    handed_.reset();
  }
  /// The hold a push is handing on (none when the state was not entered by a press).
  [[nodiscard]] std::optional<Hold> TakeHandedHold() { return std::exchange(handed_, std::nullopt); }

 private:
  std::shared_ptr<Flag> flag_ = std::make_shared<Flag>();
  std::optional<Hold> handed_;
};

}  // namespace nerolu
