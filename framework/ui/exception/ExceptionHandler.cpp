/*
 * Turns a logged exception into a recovery sequence, one at a time. The log listener passes
 * messages to HandleException, which filters them and takes the isProcessing_ flag. HandleAsync
 * then lets an optional classifier choose the result, may show the fatal-error dialog, and runs
 * the recovery action; it releases the flag at its end, also after a failure it caught. It holds
 * the handler weakly across its awaits, so a pending dialog does not keep the handler alive.
 */
#include "framework/ui/exception/ExceptionHandler.h"

#include <exception>

#include "framework/core/util/KivException.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/text/Format.h"
#include "platform/time/DateTime.h"

namespace kiv {

plat::Task<> ExceptionHandler::InitializeServiceAsync(plat::CancellationToken) {
  if (!logListener_) {
    logListener_ = plat::Application::AddLogMessageListener(
        [liveness = Liveness(), this](const plat::LogMessage& message) {
          // The lambda captures a raw this, so the liveness token has to be read before the
          // handler is touched.
          if (liveness->Read() == LivenessToken::Answer::Gone) return;
          HandleException(message.condition, message.stackTrace, message.type);
        });
  }
  return plat::Task<>::CompletedTask();
}

void ExceptionHandler::Dispose() {
  if (logListener_) {
    plat::Application::RemoveLogMessageListener(*logListener_);
    logListener_.reset();
  }
  ServiceBase::Dispose();
}

void ExceptionHandler::HandleUnobservedTaskException(const std::exception_ptr&) {}

void ExceptionHandler::HandleException(const std::string& logString, const std::string& stackTrace,
                                       plat::LogType type) {
  if (type != plat::LogType::Exception) return;
  if (logString.find(KivException::CancelExceptionHandler) != std::string::npos) return;
  // Exceptions logged during a run are dropped, not queued. Each early return after the flag is
  // set must clear it, or no later exception would be handled.
  if (isProcessing_) return;
  isProcessing_ = true;
  handlingLogString_ = logString;
  if (!OnExceptionAction) {
    isProcessing_ = false;
    return;
  }
  auto self = std::static_pointer_cast<ExceptionHandler>(weak_from_this().lock());
  if (!self) {
    isProcessing_ = false;
    return;
  }
  HandleAsync(self, logString, stackTrace).Forget();  // forget: holds the handler weakly and the texts by value
}

plat::Task<> ExceptionHandler::HandleAsync(std::weak_ptr<ExceptionHandler> self, std::string logString,
                                           std::string stackTrace) {
  try {
    ExceptionHandlerResult result{ExceptionHandlerResultType::ShowErrorDialog, nullptr, logString};
    std::function<plat::Task<ExceptionHandlerResult>(std::string, std::string)> classifier;
    if (auto handler = self.lock()) classifier = handler->OnPreExceptionAsyncAction;
    if (classifier) {
      plat::Task<ExceptionHandlerResult> classify = classifier(logString, stackTrace);
      result = co_await classify;
    }

    if (result.type == ExceptionHandlerResultType::AppCustom) {
      if (result.action) result.action();
    } else {
      const std::string addInfo = plat::Format("ExceptionHandler = {0}:{1}", result.text, stackTrace);
      KivUI::CloseLoading(true);
      // A type other than ShowErrorDialog skips the dialog and result.action here, but still goes
      // through the loading display and the recovery below.
      if (result.type == ExceptionHandlerResultType::ShowErrorDialog) {
        std::string body = "UTC:" + plat::Format("{0:yyyy/MM/dd HH:mm:ss}", plat::DateTime::UtcNow());
        std::function<std::string()> version;
        std::function<std::string()> userId;
        // The callbacks are copied out so that the strong reference ends with this block, before
        // the dialog is awaited.
        if (auto handler = self.lock()) {
          version = handler->GetVersionStringFunc;
          userId = handler->GetUserIdFunc;
        }
        if (version) body += "\n<size=60%>" + version() + "-android</size>";
        if (userId) body += "\n" + userId();
        plat::Task<std::int64_t> dialog = KivUI::OpenFatalErrorDialogAsync("FatalError", body, "OK", addInfo);
        co_await dialog;
        if (result.action) result.action();
      }
      KivUI::OpenLoading();
      // A handler disposed meanwhile (its scope ended) recovers nothing.
      if (auto handler = self.lock(); handler && !handler->IsDisposed()) {
        if (handler->OnExceptionAction) {
          // A copy: the action may replace or clear the handler's own.
          auto recovery = handler->OnExceptionAction;
          recovery();
        }
      }
      // The recovery action serves one run: while it is null, HandleException returns early, so a
      // new one must be set before another exception is handled. An AppCustom result does not
      // reach this line and keeps the action.
      if (auto handler = self.lock()) handler->OnExceptionAction = nullptr;
    }
  } catch (...) {
    // Logged as an error, not as an exception: the handler would take it up again.
    plat::Debug::LogError("ExceptionHandler: the handling failed: " + plat::DescribeException(std::current_exception()));
  }
  if (auto handler = self.lock()) handler->isProcessing_ = false;
}

}  // namespace kiv
