/*
 * Turns the review plug-in's pollable tasks into one awaitable answer. The request task has to
 * finish and succeed first, because its id is what the launch step is given. The launch task is
 * then waited for in the same way, and the answer is true only when both succeed.
 */
#include "framework/device/review/AppReviewBridge.h"

#include <string>

#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"
#include "platform/native/ReviewPlugin.h"

namespace kiv {

namespace {

using plat::native::ReviewPlugin;

/// Waits, once a frame, until the task is done or the step's time is up; true when done.
plat::Task<bool> WaitDone(std::string task, plat::CancellationToken token) {
  // The deadline is set anew for each call, so two slow steps can take about 240 s together.
  const double deadline = plat::Time::realtimeSinceStartup() + AndroidAppReviewRequester::StepTimeoutSeconds;
  bool done = ReviewPlugin::IsDone(task);
  while (!done) {
    if (plat::Time::realtimeSinceStartup() >= deadline) co_return false;
    co_await plat::NextFrame(token);
    done = ReviewPlugin::IsDone(task);
  }
  co_return true;
}

}  // namespace

plat::Task<bool> AndroidAppReviewRequester::RequestReviewAsync(plat::CancellationToken token) {
  const std::string request = ReviewPlugin::RequestReviewFlow();
  const bool requested = co_await WaitDone(request, token);
  // Done does not mean successful: a finished task may have failed, and a failed request is not
  // launched.
  if (!requested || !ReviewPlugin::IsSuccessful(request)) co_return false;
  const std::string launch = ReviewPlugin::LaunchReviewFlow(request);
  const bool launched = co_await WaitDone(launch, token);
  co_return launched && ReviewPlugin::IsSuccessful(launch);
}

plat::Task<bool> AppReviewBridge::RequestReviewAsync(plat::CancellationToken token) {
  static AndroidAppReviewRequester requester;
  co_return co_await requester.RequestReviewAsync(std::move(token));
}

}  // namespace kiv
