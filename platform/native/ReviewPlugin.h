#pragma once
// ReviewPlugin: the stand-in for the store's in-app review service, behind the native
// bridge (class ClassName; methods "requestReviewFlow", "launchReviewFlow", "isDone",
// "isSuccessful"). Each request answers a task id; a task is done `frames` frames after it
// began (1 unless set) and succeeds unless a test scripts an error for its kind. The
// review prompt itself is not shown; launches are counted.

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::native {

class ReviewPlugin {
 public:
  static constexpr std::string_view ClassName = "com.google.android.play.core.review.ReviewManager";

  /// Asks for a review flow; the request's task id.
  [[nodiscard]] static std::string RequestReviewFlow();
  /// Launches the flow with the review information of a finished request; the launch's
  /// task id.
  [[nodiscard]] static std::string LaunchReviewFlow(const std::string& requestTask);
  [[nodiscard]] static bool IsDone(const std::string& task);
  [[nodiscard]] static bool IsSuccessful(const std::string& task);

  [[nodiscard]] static int Launches() noexcept;
  static void set_requestError(bool value) noexcept;
  static void set_launchError(bool value) noexcept;
  /// Frames until a task is done; 0 or less: never.
  static void set_frames(int frames) noexcept;
  static void Reset();
};

}  // namespace plat::native
