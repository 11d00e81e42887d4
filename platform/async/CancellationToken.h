#pragma once
// Cooperative cancellation: a CancellationTokenSource cancels, the CancellationTokens
// it hands out observe. Tokens are cheap values shared by copy; registrations run when
// the source is cancelled (at once when it already is), in reverse order of
// registration, on the cancelling thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace plat {

enum class DelayType;

namespace detail {
class CancelState;
}

/// A registration on a token; unregisters when disposed or destroyed. Move-only.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancelState> state, std::uint64_t id) noexcept
      : state_(std::move(state)), id_(id) {}
  CancellationRegistration(CancellationRegistration&& other) noexcept
      : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }

  /// Removes the callback if it has not run yet. When the callback is running on
  /// another thread (a cancellation in progress there), waits until it has returned, so
  /// that after Dispose nothing the callback uses is touched any more. Called from within
  /// the callback itself (or on the cancelling thread), it does not wait.
  void Dispose() noexcept;

 private:
  std::weak_ptr<detail::CancelState> state_;
  std::uint64_t id_ = 0;
};

/// Observes one source's cancellation. A default token (None) is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> state) noexcept : state_(std::move(state)) {}

  /// The token that is never cancelled.
  [[nodiscard]] static CancellationToken None() noexcept { return {}; }
  /// A token that is already cancelled.
  [[nodiscard]] static CancellationToken Canceled();

  /// One load of the source's flag (inline: frame waits ask it at each run of their timing).
  [[nodiscard]] inline bool IsCancellationRequested() const noexcept;
  [[nodiscard]] bool CanBeCanceled() const noexcept { return static_cast<bool>(state_); }
  /// Throws OperationCanceledException when cancellation has been requested.
  void ThrowIfCancellationRequested() const;
  /// Calls `callback` when the token is cancelled; at once when it already is.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
    return a.state_ == b.state_;
  }

 private:
  std::shared_ptr<detail::CancelState> state_;
};

/// Owns one cancellation: Cancel() signals every token it handed out.
class CancellationTokenSource {
 public:
  CancellationTokenSource();
  CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
  CancellationTokenSource(const CancellationTokenSource&) = delete;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
  ~CancellationTokenSource();

  [[nodiscard]] CancellationToken Token() const noexcept { return CancellationToken(state_); }
  [[nodiscard]] bool IsCancellationRequested() const noexcept;
  /// Requests cancellation and runs the registrations (reverse order). The first
  /// exception a registration throws is rethrown after all of them ran.
  void Cancel();
  /// Cancels after `seconds` of the given clock, measured by the frame loop.
  void CancelAfter(double seconds, DelayType type);
  /// Cancels after `seconds` of real time.
  void CancelAfter(double seconds);
  /// Releases the links to parent tokens; the source stays usable for its own tokens.
  void Dispose() noexcept;

  /// A source that is cancelled when any of the given tokens is, or by itself.
  [[nodiscard]] static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
  [[nodiscard]] static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

 private:
  template <class Tokens>
  static CancellationTokenSource LinkTo(const Tokens& tokens);

  std::shared_ptr<detail::CancelState> state_;
  std::vector<CancellationRegistration> links_;
};

/// A token cancelled when `first` or `second` is. When one of them can never be
/// cancelled, or both are the same token, the other one is the answer and nothing is
/// made; otherwise `link` becomes a source linked to both and the answer is its token, so
/// `link` must live as long as the token is used.
[[nodiscard]] CancellationToken LinkTokens(const CancellationToken& first, const CancellationToken& second,
                                           std::optional<CancellationTokenSource>& link);

namespace detail {

class CancelState : public std::enable_shared_from_this<CancelState> {
 public:
  [[nodiscard]] bool IsCanceled() const noexcept { return canceled_.load(std::memory_order_acquire); }
  std::uint64_t Add(std::function<void()> callback, bool& ranNow);
  void Remove(std::uint64_t id) noexcept;
  void Cancel();

 private:
  std::atomic<bool> canceled_{false};
  std::mutex mutex_;
  std::condition_variable callbackDone_;
  std::uint64_t running_ = 0;         // the callback being run by Cancel, 0 for none
  std::thread::id cancellingThread_;  // the thread running Cancel
  std::uint64_t nextId_ = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks_;
};

}  // namespace detail

inline bool CancellationToken::IsCancellationRequested() const noexcept { return state_ && state_->IsCanceled(); }

}  // namespace plat
