/*
 * Carries a cancellation from a source to the callbacks registered on its tokens. Source and
 * tokens share one CancelState, whose mutex guards the callback list and the record of which
 * callback is running. Cancel sets the flag once and then drains the list with the mutex released
 * around each callback, while Add and Remove may be called from other threads or from a callback.
 * Timers and linked sources are built on top, both ending in the same Cancel.
 */
#include "platform/async/CancellationToken.h"

#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"

namespace plat {

namespace detail {

std::uint64_t CancelState::Add(std::function<void()> callback, bool& ranNow) {
  {
    // The flag is tested under the mutex that Cancel sets it under, so a callback is either listed
    // before the drain starts or run right here, never lost.
    std::lock_guard lock(mutex_);
    if (!canceled_.load(std::memory_order_relaxed)) {
      const std::uint64_t id = nextId_++;
      callbacks_.emplace_back(id, std::move(callback));
      ranNow = false;
      return id;
    }
  }
  ranNow = true;
  callback();
  // No registration gets this id: Dispose takes 0 as nothing to remove.
  return 0;
}

// Once this returns, the callback is neither running nor going to run, so what it refers to may be
// destroyed. The exception is a call from the cancelling thread, which does not wait.
void CancelState::Remove(std::uint64_t id) noexcept {
  std::unique_lock lock(mutex_);
  for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
    if (it->first == id) {
      callbacks_.erase(it);
      return;
    }
  }
  // Already taken by a cancellation: wait for it to return, unless this thread is the
  // one running it (a callback disposing its own registration).
  if (cancellingThread_ == std::this_thread::get_id()) return;
  callbackDone_.wait(lock, [&] { return running_ != id; });
}

void CancelState::Cancel() {
  {
    std::lock_guard lock(mutex_);
    // Only the first caller goes on; a later one returns at once, even while callbacks are still
    // running.
    if (canceled_.exchange(true, std::memory_order_acq_rel)) return;
    cancellingThread_ = std::this_thread::get_id();
  }
  // A callback may drop the last other owner of this state, which the loop still needs afterwards.
  auto keepAlive = shared_from_this();
  std::exception_ptr first;
  // Newest first; each callback leaves the list only when it runs, so a registration
  // disposed meanwhile is either removed before it runs or waited for while it runs.
  for (;;) {
    std::function<void()> callback;
    {
      std::lock_guard lock(mutex_);
      if (callbacks_.empty()) break;
      // Marked as running under the same lock that takes it off the list, so Remove finds the id
      // in one place or the other. Ids 1, 2 and 3 run as 3, 2, 1.
      running_ = callbacks_.back().first;
      callback = std::move(callbacks_.back().second);
      callbacks_.pop_back();
    }
    try {
      callback();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
    callback = nullptr;  // what it captured goes before the waiters are released
    {
      std::lock_guard lock(mutex_);
      running_ = 0;
    }
    callbackDone_.notify_all();
  }
  {
    std::lock_guard lock(mutex_);
    cancellingThread_ = std::thread::id();
  }
  // A throwing callback does not stop the others; the first exception is reported once all have
  // run, and later ones are dropped.
  if (first) std::rethrow_exception(first);
}

}  // namespace detail

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    Dispose();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void CancellationRegistration::Dispose() noexcept {
  if (id_ == 0) return;
  if (auto state = state_.lock()) state->Remove(id_);
  id_ = 0;
  state_.reset();
}

CancellationToken CancellationToken::Canceled() {
  auto state = std::make_shared<detail::CancelState>();
  state->Cancel();
  return CancellationToken(std::move(state));
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  // A token without a state can never be cancelled, so the callback is dropped and the
  // registration is empty.
  if (!state_) return {};
  bool ranNow = false;
  const std::uint64_t id = state_->Add(std::move(callback), ranNow);
  if (ranNow) return {};
  return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationTokenSource::~CancellationTokenSource() = default;

bool CancellationTokenSource::IsCancellationRequested() const noexcept { return state_ && state_->IsCanceled(); }

void CancellationTokenSource::Cancel() {
  if (state_) state_->Cancel();
}

namespace {
Task<> CancelLater(std::weak_ptr<detail::CancelState> weak, CancellationToken token, double seconds, DelayType type) {
  // When the source is cancelled first, this wait throws and the line below is not reached.
  co_await Delay(seconds, type, PlayerLoopTiming::Update, token);
  if (auto state = weak.lock()) state->Cancel();
}
}  // namespace

void CancellationTokenSource::CancelAfter(double seconds, DelayType type) {
  if (!state_ || state_->IsCanceled()) return;
  // The delay observes this source's own token, so cancelling early ends the timer too.
  CancelLater(state_, Token(), seconds, type).Forget();
}

void CancellationTokenSource::CancelAfter(double seconds) { CancelAfter(seconds, DelayType::Realtime); }

// Ends only the links to other tokens; the state stays, so Cancel still works afterwards.
void CancellationTokenSource::Dispose() noexcept { links_.clear(); }

template <class Tokens>
CancellationTokenSource CancellationTokenSource::LinkTo(const Tokens& tokens) {
  CancellationTokenSource source;
  std::weak_ptr<detail::CancelState> weak = source.state_;
  source.links_.reserve(tokens.size());
  for (const CancellationToken& token : tokens) {
    if (!token.CanBeCanceled()) continue;
    // The weak pointer lets the linked state die before a longer-lived parent token, whose
    // callback then does nothing.
    source.links_.push_back(token.Register([weak] {
      if (auto state = weak.lock()) state->Cancel();
    }));
    // Registering on an already cancelled token runs the callback at once, so the remaining tokens
    // need no link.
    if (source.IsCancellationRequested()) break;
  }
  return source;
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
  return LinkTo(tokens);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
  return LinkTo(tokens);
}

// Makes a new source only when two different cancellable tokens are given: (A, none) gives A,
// (none, B) gives B, and (A, B) fills `link`. The caller must then keep `link` as long as the
// token is used, since it owns the registrations on both.
CancellationToken LinkTokens(const CancellationToken& first, const CancellationToken& second, std::optional<CancellationTokenSource>& link) {
  if (!second.CanBeCanceled() || second == first) return first;
  if (!first.CanBeCanceled()) return second;
  link.emplace(CancellationTokenSource::CreateLinkedTokenSource({first, second}));
  return link->Token();
}

}  // namespace plat
