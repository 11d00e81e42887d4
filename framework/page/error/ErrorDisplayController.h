#pragma once
// ErrorDisplayController: the error display, a service that is a component of the
// framework scope's scene object. It listens to the error reports of KivEvent::OnError
// (ErrorOccurred) and KivEvent::OnErrorAsync (ErrorOccurredAsync), builds the report's
// composite code from errorControlSettings, closes the loading overlay by force and
// shows the fatal-error dialog with the message, the code, the UTC time and the version;
// after it closes it runs the report's callback and, when the report asks to return to
// the title, OnReturnToTitleAction (the start sequence sets it to the reboot) once the
// page change under way, if any, has ended.
//
// A plain report's dialog runs on its own, awaited by nobody (a failure ends that
// sequence, logged as an error, without the callback or the action); an awaitable
// report waits until the sequence ended. A report without a message text counts as an
// empty message. Every report opens its own dialog. After Dispose reports show nothing.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/page/error/ErrorControlSettings.h"

namespace kiv {

class ErrorDisplayController : public plat::Cloneable<ErrorDisplayController, ServiceMonoBehaviourBase> {
 public:
  /// The composite-code settings; null behaves as settings with empty lists.
  std::shared_ptr<ErrorControlSettings> errorControlSettings;
  /// The dialog's title.
  std::string TitleMessage = "Error";
  /// The leading text of the dialog's body.
  std::string Message = "Error occurred.";
  /// Run after the dialog of a report that asks to return to the title, when set.
  std::function<void()> OnReturnToTitleAction;
  /// The version text of the dialog's last line, when set.
  std::function<std::string()> GetVersionStringFunc;

  ErrorDisplayController() = default;
  /// A copy has no subscriptions of its own until its phase one.
  ErrorDisplayController(const ErrorDisplayController& other);

  /// Subscribes the two handlers (owner: this component, attribute
  /// KivFrameworkEvent::EventAtt); completes at once.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancellationToken) override;
  /// Unsubscribes both, then the base Dispose.
  void Dispose() override;

  /// The dialog sequence of one report: composite code (with the current page's name),
  /// body, forced close of the loading overlay, the fatal-error dialog, the callback, and
  /// the return-to-title action when asked and set.
  [[nodiscard]] plat::Task<> ShowErrorDialogAsync(std::string errorCode, std::string systemName,
                                                  std::string walletErrorKeyword, std::string message,
                                                  bool isReturnToTitle, std::function<void()> callback,
                                                  std::string addInfo, plat::CancellationToken cancellationToken);

  /// The dialog's body for a composite code: Message, the code, the UTC time and, with a
  /// version function, the version line.
  [[nodiscard]] std::string BuildBody(const std::string& code) const;

  [[nodiscard]] Handle FrameworkEventHandle() const noexcept { return frameworkEventHandle_; }
  [[nodiscard]] Handle FrameworkAsyncEventHandle() const noexcept { return frameworkAsyncEventHandle_; }

 private:
  struct Report;
  static Report ReadReport(const EventParameter& eventParameter);
  void OnKivFrameworkEvent(const EventParameter& eventParameter);
  plat::Task<> OnKivFrameworkEventAsync(const EventParameter& eventParameter, plat::CancellationToken token);
  static plat::Task<> RunSequenceAsync(std::weak_ptr<ErrorDisplayController> self, std::string errorCode,
                                       std::string systemName, std::string walletErrorKeyword, std::string message,
                                       bool isReturnToTitle, std::function<void()> callback, std::string addInfo,
                                       plat::CancellationToken cancellationToken);
  std::weak_ptr<ErrorDisplayController> WeakController();

  Handle frameworkEventHandle_;
  Handle frameworkAsyncEventHandle_;
};

}  // namespace kiv
