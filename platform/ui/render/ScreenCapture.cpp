/*
 * Waits for PostLateUpdate, then counts the capture and returns a picture stamped with the screen
 * size and frame; a cancelled wait throws before that and is not counted.
 */
#include "platform/ui/render/ScreenCapture.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"

namespace plat {

namespace {
std::int64_t g_captureCount = 0;
}  // namespace

Task<std::shared_ptr<CapturedScreenTexture>> ScreenCapture::CaptureAtEndOfFrameAsync(CancellationToken token) {
  co_await Yield(PlayerLoopTiming::PostLateUpdate, token);
  ++g_captureCount;
  co_return MakeObject<CapturedScreenTexture>(Screen::width(), Screen::height(), Time::frameCount());
}

std::int64_t ScreenCapture::CaptureCount() noexcept { return g_captureCount; }

}  // namespace plat
