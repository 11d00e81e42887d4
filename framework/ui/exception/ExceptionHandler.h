#pragma once
// ExceptionHandler: the framework's last line for exceptions that nothing caught. It
// listens to the engine's log messages, picks out exception messages, lets the game
// classify each one (OnPreExceptionAsyncAction) and then shows the fatal-error dialog
// and runs the recovery action, runs the recovery action alone, or runs only the
// game's own action.
//
// The recovery action (OnExceptionAction, which the start sequence sets to the reboot)
// arms the handler: without it exceptions are only logged. After a dialog-or-recovery
// handling it is cleared, so later exceptions of the same run are ignored until the
// next start arms it again. One exception is handled at a time; others arriving
// meanwhile are ignored, and so is the exception KivEvent::OnError throws (the error
// display shows that error). A handling that fails (classifier, dialog or action) ends
// there, is logged as an error and leaves the handler armed. Main thread only.
//
//   handler->OnExceptionAction = [] { KivBootController::RebootGame(); };

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Application.h"

namespace kiv {

/// What the game's classifier decides for an exception.
enum class ExceptionHandlerResultType : int { ShowErrorDialog = 0, RebootOnly = 1, AppCustom = 2 };

/// The classifier's answer: the kind of handling, an optional action of the game and a
/// text shown in the dialog's extra information.
struct ExceptionHandlerResult {
  ExceptionHandlerResultType type = ExceptionHandlerResultType::ShowErrorDialog;
  std::function<void()> action;
  std::string text;
};

class ExceptionHandler : public ServiceBase {
 public:
  /// The game's classifier, given the log text and the stack trace; absent: every
  /// exception gets ShowErrorDialog with the log text.
  std::function<plat::Task<ExceptionHandlerResult>(std::string logString, std::string stackTrace)>
      OnPreExceptionAsyncAction;
  /// The recovery action (the reboot); the handler is armed while it is set.
  std::function<void()> OnExceptionAction;
  /// The version text of the dialog, when set.
  std::function<std::string()> GetVersionStringFunc;
  /// The user's support id for the dialog, when set.
  std::function<std::string()> GetUserIdFunc;

  /// Subscribes to the engine's log messages; completes at once.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancellationToken) override;
  /// Removes the subscription, then the base Dispose.
  void Dispose() override;

  /// Starts the handling of one log message without blocking the logger (see the header
  /// comment); nothing awaits it.
  void HandleException(const std::string& logString, const std::string& stackTrace, plat::LogType type);
  /// Does nothing: failures of tasks reach the handler through the log.
  void HandleUnobservedTaskException(const std::exception_ptr& exception);

  /// True while one exception is being handled.
  [[nodiscard]] bool IsProcessing() const noexcept { return isProcessing_; }
  /// The log text of the exception being handled (of the last one once done), which the
  /// recovery action may read; empty before any.
  [[nodiscard]] const std::string& HandlingLogString() const noexcept { return handlingLogString_; }

 private:
  static plat::Task<> HandleAsync(std::weak_ptr<ExceptionHandler> self, std::string logString,
                                  std::string stackTrace);

  std::optional<int> logListener_;
  bool isProcessing_ = false;
  std::string handlingLogString_;
};

}  // namespace kiv
