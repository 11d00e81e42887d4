#pragma once
// IUIFade: what the UI facade and the page changer use of a fade, the full-screen
// overlay that covers the screen (fades out) and uncovers it again (fades in).

#include <functional>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IUIFade {
 public:
  virtual ~IUIFade() = default;

  /// Uncovers the screen from `startTime` (timeline seconds) at `speed` (timeline
  /// seconds per second of game time); `callback` runs once when the fade ends (or when
  /// another fade is started or forced before that). Nothing when already faded in.
  virtual plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                                   plat::CancellationToken cancelToken) = 0;
  /// Covers the screen, the mirror of FadeInAsync. Nothing when already faded out.
  virtual plat::Task<> FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                                    plat::CancellationToken cancelToken) = 0;
  /// Jumps to uncovered at once (nothing when already faded in).
  virtual void FadeInForce() = 0;
  /// Jumps to covered at once (nothing when already faded out).
  virtual void FadeOutForce() = 0;
  /// Drops the pending callback without running it.
  virtual void ClearCallback() = 0;
  /// Whether the current direction has reached its end.
  [[nodiscard]] virtual bool IsEnd() const = 0;
  /// Whether the fade is uncovered or uncovering.
  [[nodiscard]] virtual bool IsFadeIn() const = 0;
  /// Whether a fade is under way.
  [[nodiscard]] virtual bool IsPlaying() const = 0;
};

}  // namespace kiv
