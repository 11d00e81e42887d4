#pragma once
// AppReviewBridge: asks the store to show its in-app review prompt and reports whether
// the review flow ran without error (not whether the player wrote a review).
//
// The Android requester asks the store's review service for a flow, then launches it,
// checking each step once a frame. Each wait is bounded (StepTimeoutSeconds of real time;
// a step still running then gives false) and ends with the caller's cancellation.

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IAppReviewRequester {
 public:
  virtual ~IAppReviewRequester() = default;
  virtual plat::Task<bool> RequestReviewAsync(plat::CancellationToken token) = 0;
};

class AndroidAppReviewRequester final : public IAppReviewRequester {
 public:
  static constexpr double StepTimeoutSeconds = 120.0;
  plat::Task<bool> RequestReviewAsync(plat::CancellationToken token) override;
};

class iOSAppReviewRequester final : public IAppReviewRequester {
 public:
  plat::Task<bool> RequestReviewAsync(plat::CancellationToken) override { co_return true; }
};

class DefaultAppReviewRequester final : public IAppReviewRequester {
 public:
  plat::Task<bool> RequestReviewAsync(plat::CancellationToken) override { co_return true; }
};

class AppReviewBridge {
 public:
  /// Runs the platform's requester (made on first use and kept).
  static plat::Task<bool> RequestReviewAsync(plat::CancellationToken token = {});
};

}  // namespace kiv
