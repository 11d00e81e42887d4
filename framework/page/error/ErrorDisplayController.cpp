/*
 * Shows a fatal-error dialog for each error report that arrives on the event bus and runs the
 * report's follow-up actions once the dialog closes. InitializeServiceAsync subscribes a plain and
 * an awaitable handler; both turn the event into a Report and end in ShowErrorDialogAsync, the
 * plain one through the detached RunSequenceAsync, the awaitable one by returning the task to the
 * bus. After its first wait a sequence works on its own copies, so the controller may go away
 * while a dialog is open.
 */
#include "framework/page/error/ErrorDisplayController.h"

#include <exception>

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/engine/Application.h"
#include "platform/text/Format.h"
#include "platform/time/DateTime.h"

namespace kiv {

// One event's fields as owned copies, so that the dialog sequence does not depend on the event
// parameter after the handler has returned.
struct ErrorDisplayController::Report {
  std::string errorCode;
  std::string systemName;
  std::string walletErrorKeyword;
  std::string message;
  std::string addInfo;
  bool isReturnToTitle = false;
  std::function<void()> callback;
};

namespace {

using P = KivFrameworkEventParameterId;

// A text of the report; one that is absent, or stored as nothing, reads as empty.
std::string Text(const EventParameter& ep, std::int64_t id) { return ep.HasParameter(id) ? ep.S(id) : std::string(); }

}  // namespace

// The two subscription handles are not copied: with them, disposing the copy would unsubscribe the
// original's handlers, and InitializeServiceAsync would take the copy for already subscribed. The
// settings object is shared with the original, not cloned.
ErrorDisplayController::ErrorDisplayController(const ErrorDisplayController& other)
    : Cloneable(other),
      errorControlSettings(other.errorControlSettings),
      TitleMessage(other.TitleMessage),
      Message(other.Message),
      OnReturnToTitleAction(other.OnReturnToTitleAction),
      GetVersionStringFunc(other.GetVersionStringFunc) {}

// An expired self or a failed cast gives an empty pointer, on which RunSequenceAsync ends without
// a dialog.
std::weak_ptr<ErrorDisplayController> ErrorDisplayController::WeakController() {
  return std::dynamic_pointer_cast<ErrorDisplayController>(WeakSelf().lock());
}

plat::Task<> ErrorDisplayController::InitializeServiceAsync(plat::CancellationToken) {
  // The validity checks keep a second call from subscribing a handler twice, which would open two
  // dialogs for one report.
  if (!frameworkEventHandle_.IsValid()) {
    frameworkEventHandle_ = KivEvent::Subscribe(
        this, KivEvent::Handler([this](const EventParameter& ep) { OnKivFrameworkEvent(ep); }),
        KivFrameworkEvent::EventAtt);
  }
  if (!frameworkAsyncEventHandle_.IsValid()) {
    frameworkAsyncEventHandle_ = KivEvent::Subscribe(
        this,
        KivEvent::AsyncHandler([this](const EventParameter& ep, plat::CancellationToken token) {
          return OnKivFrameworkEventAsync(ep, std::move(token));
        }),
        KivFrameworkEvent::EventAtt);
  }
  return plat::Task<>::CompletedTask();
}

void ErrorDisplayController::Dispose() {
  KivEvent::UnSubscribe(frameworkEventHandle_);
  KivEvent::UnSubscribe(frameworkAsyncEventHandle_);
  frameworkEventHandle_.SetInvalid();
  frameworkAsyncEventHandle_.SetInvalid();
  ServiceMonoBehaviourBase::Dispose();
}

ErrorDisplayController::Report ErrorDisplayController::ReadReport(const EventParameter& ep) {
  Report report;
  report.errorCode = Text(ep, P::ErrorCode);
  report.systemName = Text(ep, P::SystemName);
  report.walletErrorKeyword = Text(ep, P::WalletErrorKeyword);
  report.message = Text(ep, P::Message);
  report.addInfo = Text(ep, P::AddInfo);
  report.isReturnToTitle = ep.HasParameter(P::IsReturnToTitle) && ep.B(P::IsReturnToTitle);
  if (ep.HasParameter(P::Callback)) report.callback = ep.A(P::Callback);
  return report;
}

void ErrorDisplayController::OnKivFrameworkEvent(const EventParameter& ep) {
  // Both handlers listen on the same attribute, so each must pick out its own event id; without
  // this test it would also answer other framework events.
  if (IsDisposed() || ep.Id != KivFrameworkEvent::ErrorOccurred) return;
  Report r = ReadReport(ep);
  RunSequenceAsync(WeakController(), std::move(r.errorCode), std::move(r.systemName), std::move(r.walletErrorKeyword),
                   std::move(r.message), r.isReturnToTitle, std::move(r.callback), std::move(r.addInfo), {})
      .Forget();  // forget: holds the controller weakly and its report by value
}

plat::Task<> ErrorDisplayController::OnKivFrameworkEventAsync(const EventParameter& ep, plat::CancellationToken) {
  if (IsDisposed() || ep.Id != KivFrameworkEvent::ErrorOccurredAsync) return plat::Task<>::CompletedTask();
  Report r = ReadReport(ep);
  return ShowErrorDialogAsync(std::move(r.errorCode), std::move(r.systemName), std::move(r.walletErrorKeyword),
                              std::move(r.message), r.isReturnToTitle, std::move(r.callback), std::move(r.addInfo),
                              {});
}

plat::Task<> ErrorDisplayController::RunSequenceAsync(std::weak_ptr<ErrorDisplayController> self,
                                                      std::string errorCode, std::string systemName,
                                                      std::string walletErrorKeyword, std::string message,
                                                      bool isReturnToTitle, std::function<void()> callback,
                                                      std::string addInfo, plat::CancellationToken cancellationToken) {
  try {
    // The strong reference is needed only to start the sequence and is dropped before the wait, so
    // an open dialog does not keep the controller alive. This holds only while
    // ShowErrorDialogAsync reads no member after its first co_await.
    auto controller = self.lock();
    if (!controller) co_return;
    plat::Task<> sequence =
        controller->ShowErrorDialogAsync(std::move(errorCode), std::move(systemName), std::move(walletErrorKeyword),
                                         std::move(message), isReturnToTitle, std::move(callback), std::move(addInfo),
                                         std::move(cancellationToken));
    controller.reset();
    co_await sequence;
  } catch (const plat::OperationCanceledException&) {
  } catch (...) {
    // Logged as an error, not as an exception: nobody awaits this sequence, and the
    // exception handler must not take a failed error display for a new exception.
    plat::Debug::LogError("ErrorDisplayController: the error dialog failed: " +
                          plat::DescribeException(std::current_exception()));
  }
}

// With the code E1:ZZ9:ZZ9:ZZ9:ZZ9 and the version 1.2.0, the body is Message, the code, the UTC
// time and a smaller last line "1.2.0-android"; without a version function it ends at the time.
// The report's own message is not shown here, it only feeds the keyword part of the code.
std::string ErrorDisplayController::BuildBody(const std::string& code) const {
  std::string body = Message + "\n\nCode: " + code + "\n\n UTC:" +
                     plat::Format("{0:yyyy/MM/dd HH:mm:ss}", plat::DateTime::UtcNow());
  if (GetVersionStringFunc) body += "\n<size=60%>" + GetVersionStringFunc() + "-android</size>";
  return body;
}

plat::Task<> ErrorDisplayController::ShowErrorDialogAsync(std::string errorCode, std::string systemName,
                                                          std::string walletErrorKeyword, std::string message,
                                                          bool isReturnToTitle, std::function<void()> callback,
                                                          std::string addInfo,
                                                          plat::CancellationToken cancellationToken) {
  // Everything this sequence needs of the controller is taken before the dialog's wait.
  const ErrorControlSettings fallback;
  // The reference is used only before the first wait, so replacing errorControlSettings while the
  // dialog is open does not affect this sequence.
  const ErrorControlSettings& settings = errorControlSettings ? *errorControlSettings : fallback;
  const std::string code =
      settings.generateErrorCode(errorCode, KivPage::CurrentPageName(), systemName, walletErrorKeyword, message,
                                 isReturnToTitle);
  std::string body = BuildBody(code);
  std::string title = TitleMessage;
  // Copied now, so a later change of OnReturnToTitleAction does not reach a dialog already open.
  // It is empty when the report does not ask for the title or when no action is set; the one test
  // after the dialog covers both.
  std::function<void()> returnToTitle = isReturnToTitle ? OnReturnToTitleAction : nullptr;

  KivUI::CloseLoading(true);
  plat::Task<std::int64_t> dialog = KivUI::OpenFatalErrorDialogAsync(std::move(title), std::move(body), "OK",
                                                                     std::move(addInfo), cancellationToken);
  co_await dialog;
  // Runs before the return to the title. If it throws, that return is skipped and the exception
  // goes to whoever awaits this sequence.
  if (callback) callback();
  if (returnToTitle) {
    // A return to the title asked for while a page change runs waits for its end, so that
    // the change neither drops it nor is torn down half-way.
    plat::Task<> change = KivPage::WaitPageChangeEndAsync();
    co_await change;
    returnToTitle();
  }
}

}  // namespace kiv
