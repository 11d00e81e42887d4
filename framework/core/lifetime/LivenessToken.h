#pragma once
// LivenessToken: a small shared cell that tells whether the object that made it still
// exists. Its maker holds it and clears it as its destruction begins (an OwnerGuard,
// its last member, does so before any other member is destroyed); anyone who must know
// whether the maker is still there keeps a reference to the cell (never to the maker)
// and reads it. The cell outlives its maker as long as someone reads it, so the
// answer never depends on how the maker itself is held: on the stack, in a
// unique_ptr, by a shared_ptr, or still under construction.

#include <atomic>
#include <cstdint>
#include <memory>

namespace kiv {

class LivenessToken {
 public:
  LivenessToken() noexcept = default;
  LivenessToken(const LivenessToken&) = delete;
  LivenessToken& operator=(const LivenessToken&) = delete;

  /// True until the maker ends.
  [[nodiscard]] bool IsAlive() const noexcept { return (state_.load(std::memory_order_acquire) & Ended) == 0; }
  /// Called by the maker as it ends.
  void Expire() noexcept { state_.fetch_or(Ended, std::memory_order_acq_rel); }

  /// A maker whose disposal flag lives here as well keeps it up to date with this;
  /// readers then need not ask the maker.
  void MirrorDisposed(bool isDisposed) noexcept {
    const std::uint8_t keep = state_.load(std::memory_order_relaxed) & Ended;
    state_.store(static_cast<std::uint8_t>(keep | Mirrored | (isDisposed ? Disposed : 0)), std::memory_order_release);
  }
  /// True when the maker mirrors its disposal flag here.
  [[nodiscard]] bool IsMirrored() const noexcept { return (state_.load(std::memory_order_acquire) & Mirrored) != 0; }

  /// The three answers a reader needs in one load: ended, or disposed as mirrored
  /// (Gone); alive and mirrored not disposed (Live); alive, ask the maker (Ask).
  enum class Answer : std::uint8_t { Gone, Live, Ask };
  [[nodiscard]] Answer Read() const noexcept {
    const std::uint8_t s = state_.load(std::memory_order_acquire);
    if ((s & (Ended | Disposed)) != 0) return Answer::Gone;
    return (s & Mirrored) != 0 ? Answer::Live : Answer::Ask;
  }

 private:
  static constexpr std::uint8_t Ended = 1;
  static constexpr std::uint8_t Mirrored = 2;
  static constexpr std::uint8_t Disposed = 4;
  std::atomic<std::uint8_t> state_{0};
};

}  // namespace kiv
