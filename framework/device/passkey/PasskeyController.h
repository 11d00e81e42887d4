#pragma once
// PasskeyController: passkey (WebAuthn) registration and sign-in through the phone's
// passkey plug-in, a component of the framework scene. The caller turns the server's
// options into PasskeyRegistrationOptions or PasskeySignInOptions; the controller hands
// them to the plug-in (with its own scene object as the receiver, whatever the caller
// named) and waits for the answer at its PasskeyReceiver:
//
//   bool ok = co_await passkeys->Generate(options, token);   // registerWebAuthn next
//   std::string credential = *passkeys->RegisteredPublicKeyCredential();
//
// The credential JSON is the server's shape with "authenticatorAttachment" "platform".
//
// The waits are bounded and cancellable: a call answers false when the options' timeout
// (milliseconds; DefaultTimeoutSeconds when absent, 0 or negative) runs out in unscaled
// time, or when `token` is cancelled. An error answer of either kind (its event raised
// first), a credential kind this system does not take (custom, password, Apple ID,
// unexpected) or an answer JSON that cannot be read (the JSON error event of its kind)
// ends the running call with false. A late answer never counts for a later call: a
// credential answer counts only when its client data names the running call's challenge,
// and the first answers after a call that ended unanswered (timed out, cancelled or
// replaced) are taken as that call's. A credential answer while no call of its kind waits
// still replaces the kept credential (the next call of that kind clears it). A failure of
// the native call itself (plat::native::NativeBridgeException) reaches the caller.
//
// Main thread only; callers run one ceremony at a time (a new call ends a waiting one
// with false).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/passkey/PasskeyReceiver.h"
#include "framework/device/passkey/PasskeyRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"

namespace kiv {

class PasskeyController final : public plat::Cloneable<PasskeyController, ServiceMonoBehaviourBase> {
 public:
  static constexpr double DefaultTimeoutSeconds = 300.0;

  PasskeyController() = default;
  PasskeyController(const PasskeyController& other) : Cloneable(other) {}

  plat::Signal<> OnErrorJsonExceptionCallbackAction;
  plat::Signal<> OnErrorCreateCredentialExceptionCallbackAction;
  plat::Signal<> OnErrorSignInPassKeyCredentialExceptionCallbackAction;
  plat::Signal<> OnErrorSignInJsonExceptionCallbackAction;

  /// The receiver the plug-in answers; found on (or added to) the controller's object
  /// when the service starts, unless set before.
  std::shared_ptr<PasskeyReceiver> passkeyReceiver;

  /// Connects the receiver's answers; completes at once.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;

  /// Creates a passkey: true with RegisteredPublicKeyCredential set, false otherwise.
  plat::Task<bool> Generate(PasskeyRegistrationOptions options, plat::CancellationToken token = {});
  /// Gets an assertion: true with SignInPublicKeyCredential set, false otherwise.
  plat::Task<bool> SignIn(PasskeySignInOptions options, plat::CancellationToken token = {});

  /// Credential JSON of the last registration, or none.
  [[nodiscard]] const PasskeyText& RegisteredPublicKeyCredential() const noexcept { return registered_; }
  void set_RegisteredPublicKeyCredential(PasskeyText value) { registered_ = std::move(value); }
  /// Credential JSON of the last assertion, or none.
  [[nodiscard]] const PasskeyText& SignInPublicKeyCredential() const noexcept { return signedIn_; }
  void set_SignInPublicKeyCredential(PasskeyText value) { signedIn_ = std::move(value); }

 private:
  enum class CallKind { Registration, SignIn };
  struct RunningCall {
    std::uint64_t serial = 0;
    CallKind kind = CallKind::Registration;
    std::string challenge;
    double deadline = 0;
    bool answered = false;
  };

  void ConnectReceiver();
  /// Waits for the answer of call `serial`: true for a credential, false otherwise.
  plat::Task<bool> Wait(std::uint64_t serial, plat::CancellationToken token);
  /// The serial of a new call, ending any running one unanswered.
  std::uint64_t Begin(CallKind kind, std::string challenge, std::int32_t timeoutMs);
  void EndUnanswered();
  /// Whether an answer without a challenge of its own belongs to the running call.
  [[nodiscard]] bool TakesPlainAnswer();
  void OnCredential(CallKind kind, const std::string& text);
  void OnError(CallKind kind, plat::Signal<>* event);

  PasskeyText registered_;
  PasskeyText signedIn_;
  bool isErrorOccurred_ = false;
  std::optional<RunningCall> running_;
  std::uint64_t nextSerial_ = 1;
  /// Answers still owed by calls that ended unanswered.
  int owedAnswers_ = 0;
};

}  // namespace kiv
