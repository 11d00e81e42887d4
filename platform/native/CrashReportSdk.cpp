#include "platform/native/CrashReportSdk.h"

#include <utility>

#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct State {
  bool fatal = false;
  std::string userId;
  std::string status{CrashReportSdk::Available};
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void CrashReportSdk::CheckAndFixDependencies(const std::string& objectName) {
  NativeBridge::CallPlugin(std::string(ClassName), "CheckAndFixDependenciesAsync", {objectName},
                           [&](const NativeCall&) -> NativeValue {
                             if (!S().status.empty())
                               NativeBridge::SendMessage(objectName, std::string(StatusMessage), S().status);
                             return std::nullopt;
                           });
}

void CrashReportSdk::ReportUncaughtExceptionsAsFatal() {
  NativeBridge::CallPlugin(std::string(ClassName), "SetReportUncaughtExceptionsAsFatal", {"true"},
                           [](const NativeCall&) -> NativeValue {
                             S().fatal = true;
                             return std::nullopt;
                           });
}

void CrashReportSdk::SetUserId(const std::string& userId) {
  NativeBridge::CallPlugin(std::string(ClassName), "SetUserId", {userId}, [&](const NativeCall&) -> NativeValue {
    S().userId = userId;
    return std::nullopt;
  });
}

bool CrashReportSdk::IsReportingFatalExceptions() noexcept { return S().fatal; }
const std::string& CrashReportSdk::UserId() noexcept { return S().userId; }
void CrashReportSdk::set_dependencyStatus(std::string status) { S().status = std::move(status); }
void CrashReportSdk::Reset() { S() = State{}; }

}  // namespace plat::native
