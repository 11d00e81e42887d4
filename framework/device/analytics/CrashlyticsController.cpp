/*
 * Runs a question-and-answer exchange with the crash-report SDK: the start coroutine asks and then
 * polls, and OnNativeMessage fills in status_, the field they share. The waiting_ flag marks when
 * an answer may be stored.
 */
#include "framework/device/analytics/CrashlyticsController.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/native/CrashReportSdk.h"

namespace kiv {

plat::Task<> CrashlyticsController::InitializeServiceAsync(plat::CancellationToken token) {
  using plat::native::CrashReportSdk;
  // This state is set before the request, so an answer delivered during the call itself is kept.
  status_.reset();
  waiting_ = true;
  CrashReportSdk::CheckAndFixDependencies(gameObject().name());
  const double deadline = plat::Time::realtimeSinceStartup() + AnswerTimeoutSeconds;
  try {
    co_await plat::WaitUntil(
        [this, &deadline] { return status_.has_value() || plat::Time::realtimeSinceStartup() >= deadline; },
        plat::PlayerLoopTiming::Update, token);
  } catch (...) {
    // Cancellation leaves through here too; clearing the flag makes a later answer go unheard.
    waiting_ = false;
    throw;
  }
  waiting_ = false;
  // An answer found in the same check as the deadline still counts.
  if (!status_) {
    plat::Debug::LogWarning("crash reporting is off: the crash-report SDK did not answer its dependency check");
    co_return;
  }
  if (*status_ != CrashReportSdk::Available) co_return;
  CrashReportSdk::ReportUncaughtExceptionsAsFatal();
  reporting_ = true;
}

void CrashlyticsController::SetUserId(const std::string& userId) { plat::native::CrashReportSdk::SetUserId(userId); }

void CrashlyticsController::OnNativeMessage(std::string_view method, const std::string& text) {
  if (method != plat::native::CrashReportSdk::StatusMessage || !waiting_) return;
  status_ = text;
}

}  // namespace kiv
