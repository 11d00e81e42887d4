/*
 * Stands in for crash reporting by recording settings and answering the dependency check with a
 * message. Requests pass through the native bridge, and their answers read or write one shared
 * state. A test sets the status before the check it should affect, because the check reads it when
 * it runs.
 */
#include "platform/native/CrashReportSdk.h"

#include <utility>

#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct CrashReportSdkState {
  bool fatal = false;
  std::string userId;
  // Braces are needed because std::string converts from a string_view only explicitly.
  std::string status{CrashReportSdk::Available};
};

CrashReportSdkState& CrashReportSdkShared() {
  static CrashReportSdkState state;
  return state;
}

}  // namespace

void CrashReportSdk::CheckAndFixDependencies(const std::string& objectName) {
  NativeBridge::CallPlugin(std::string(ClassName), "CheckAndFixDependenciesAsync", {objectName},
                           [&](const NativeCall&) -> NativeValue {
                             // An empty status sends nothing, which lets a test play a check that
                             // never completes.
                             if (!CrashReportSdkShared().status.empty())
                               NativeBridge::SendMessage(objectName, std::string(StatusMessage), CrashReportSdkShared().status);
                             return std::nullopt;
                           });
}

void CrashReportSdk::ReportUncaughtExceptionsAsFatal() {
  NativeBridge::CallPlugin(std::string(ClassName), "SetReportUncaughtExceptionsAsFatal", {"true"},
                           [](const NativeCall&) -> NativeValue {
                             // No call here turns the flag off again; only Reset does.
                             CrashReportSdkShared().fatal = true;
                             return std::nullopt;
                           });
}

void CrashReportSdk::SetUserId(const std::string& userId) {
  NativeBridge::CallPlugin(std::string(ClassName), "SetUserId", {userId}, [&](const NativeCall&) -> NativeValue {
    CrashReportSdkShared().userId = userId;
    return std::nullopt;
  });
}

bool CrashReportSdk::IsReportingFatalExceptions() noexcept { return CrashReportSdkShared().fatal; }
// Returns a reference to the stored id, so a later SetUserId or Reset changes what the caller
// sees.
const std::string& CrashReportSdk::UserId() noexcept { return CrashReportSdkShared().userId; }
void CrashReportSdk::set_dependencyStatus(std::string status) { CrashReportSdkShared().status = std::move(status); }
// Assigning a fresh state brings the status back to Available, not to empty, so checks answer
// again.
void CrashReportSdk::Reset() { CrashReportSdkShared() = CrashReportSdkState{}; }

}  // namespace plat::native
