#pragma once
// CrashReportSdk: the stand-in for the crash-report SDK, behind the native bridge (class
// ClassName; methods "CheckAndFixDependenciesAsync", "SetReportUncaughtExceptionsAsFatal",
// "SetUserId"). The dependency check answers its caller, a scene object named in the
// call, with the message "OnDependencyStatus" carrying the status ("Available" unless a
// test sets another, or none at all) on a later frame. Nothing is reported anywhere.

#include <string>
#include <string_view>

namespace plat::native {

class CrashReportSdk {
 public:
  static constexpr std::string_view ClassName = "com.google.firebase.crashlytics.FirebaseCrashlytics";
  static constexpr std::string_view StatusMessage = "OnDependencyStatus";
  static constexpr std::string_view Available = "Available";

  /// Asks the SDK to check and fix its dependencies; the status arrives at `objectName`.
  static void CheckAndFixDependencies(const std::string& objectName);
  /// Takes the default app instance and reports uncaught exceptions as fatal crashes.
  static void ReportUncaughtExceptionsAsFatal();
  /// Later reports carry `userId`.
  static void SetUserId(const std::string& userId);

  [[nodiscard]] static bool IsReportingFatalExceptions() noexcept;
  [[nodiscard]] static const std::string& UserId() noexcept;
  /// The status the next check answers; empty: the check never answers.
  static void set_dependencyStatus(std::string status);
  static void Reset();
};

}  // namespace plat::native
