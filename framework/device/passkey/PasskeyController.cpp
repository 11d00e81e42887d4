/*
 * Turns the plug-in's callback answers into a bool that a coroutine can await. Generate and SignIn
 * open a call record through Begin, start the native side and then watch that record in Wait,
 * while OnCredential and OnError, reached through the receiver's callbacks, mark it answered. Both
 * kinds share the one record, running_, so a serial tells each waiter whether the record is still
 * its own. InitializeServiceAsync has to run first, because it connects the callbacks.
 */
#include "framework/device/passkey/PasskeyController.h"

#include <utility>

#include "framework/device/passkey/PasskeyBridge.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {

plat::Task<> PasskeyController::InitializeServiceAsync(plat::CancellationToken) {
  // A receiver set beforehand wins, then one already on the object, and only then is one added.
  // ConnectReceiver dereferences the pointer, so it must follow this lookup.
  if (!passkeyReceiver) {
    passkeyReceiver = gameObject().GetComponent<PasskeyReceiver>();
    if (!passkeyReceiver) passkeyReceiver = gameObject().AddComponent<PasskeyReceiver>();
  }
  ConnectReceiver();
  return plat::Task<>::CompletedTask();
}

// Assignment replaces earlier callbacks, so connecting again does not deliver an answer twice. The
// lambdas hold a plain pointer to this controller and are valid only while it lives.
void PasskeyController::ConnectReceiver() {
  PasskeyReceiver& r = *passkeyReceiver;
  r.OnPasskeyRegisteredCallback = [this](const std::string& text) { OnCredential(CallKind::Registration, text); };
  // The plug-in's error text is dropped; listeners learn only which event was raised.
  r.OnErrorJsonExceptionCallback = [this](const std::string&) {
    OnError(CallKind::Registration, &OnErrorJsonExceptionCallbackAction);
  };
  r.OnErrorCreateCredentialExceptionCallback = [this](const std::string&) {
    OnError(CallKind::Registration, &OnErrorCreateCredentialExceptionCallbackAction);
  };
  r.OnSignInPublicKeyCredentialCallback = [this](const std::string& text) { OnCredential(CallKind::SignIn, text); };
  r.OnErrorSignInPassKeyCredentialExceptionCallback = [this](const std::string&) {
    OnError(CallKind::SignIn, &OnErrorSignInPassKeyCredentialExceptionCallbackAction);
  };
  r.OnErrorSignInJsonExceptionCallback = [this](const std::string&) {
    OnError(CallKind::SignIn, &OnErrorSignInJsonExceptionCallbackAction);
  };
  // Credentials of kinds this system does not take end the running call as errors.
  const auto unsupported = [this](const std::string&) { OnError(CallKind::SignIn, nullptr); };
  // With a null event OnError raises nothing, so no listener hears of these answers.
  r.OnSignInCustomCredentialCallback = unsupported;
  r.OnSignInUnexpectedCallback = unsupported;
  r.OnSignInPasswordCredentialCallback = unsupported;
  r.OnSignInAppleIDCredentialCallback = unsupported;
}

plat::Task<bool> PasskeyController::Generate(PasskeyRegistrationOptions options, plat::CancellationToken token) {
  registered_.reset();
  isErrorOccurred_ = false;
  options.objectName = gameObject().name();
  const PrepareRegistrationResponse& server = options.prepareRegistrationResponse;
  // The record must exist before the native call starts, so that an answer arriving during that
  // call finds something to settle.
  const std::uint64_t serial = Begin(CallKind::Registration, server.challenge.value_or(std::string()), server.timeout);
  try {
    PasskeyBridge::Generate(options);
  } catch (...) {
    // The ceremony never started, so the record is dropped directly and not through EndUnanswered,
    // which would count an answer as owed. The serial check spares a newer call's record.
    if (running_ && running_->serial == serial) running_.reset();
    throw;
  }
  co_return co_await Wait(serial, std::move(token));
}

// Follows the same order as Generate but clears only the assertion; a kept registration credential
// survives a sign-in.
plat::Task<bool> PasskeyController::SignIn(PasskeySignInOptions options, plat::CancellationToken token) {
  signedIn_.reset();
  isErrorOccurred_ = false;
  options.objectName = gameObject().name();
  const PrepareVerifyingResponse& server = options.prepareVerifyingResponse;
  const std::uint64_t serial = Begin(CallKind::SignIn, server.challenge.value_or(std::string()), server.timeout);
  try {
    PasskeyBridge::SignIn(options);
  } catch (...) {
    if (running_ && running_->serial == serial) running_.reset();
    throw;
  }
  co_return co_await Wait(serial, std::move(token));
}

plat::Task<bool> PasskeyController::Wait(std::uint64_t serial, plat::CancellationToken token) {
  // The serial test frees a replaced waiter: if call 4 waits and Begin stores call 5, call 4 sees
  // 5 where it expects 4 and stops waiting.
  const auto settled = [this, serial] {
    return !running_ || running_->serial != serial || running_->answered ||
           plat::Time::unscaledTime() >= running_->deadline;
  };
  // The wait holds the controller and ends with its service lifetime as well.
  const std::shared_ptr<plat::Object> keepAlive = WeakSelf().lock();
  plat::CancellationTokenSource linked = plat::CancellationTokenSource::CreateLinkedTokenSource({token, Tasks().Token()});
  try {
    co_await plat::WaitUntil(settled, linked.Token());
  } catch (const plat::OperationCanceledException&) {
    // Cancelled: ends below as unanswered unless the answer came first.
  }
  // A replaced call must change nothing here: Begin has already counted its owed answer, and the
  // record now belongs to another call.
  if (!running_ || running_->serial != serial) co_return false;  // replaced by a later call
  if (!running_->answered) {
    EndUnanswered();
    co_return false;
  }
  // The answer has arrived, so the record goes without adding to owedAnswers_.
  running_.reset();
  co_return !isErrorOccurred_;
}

std::uint64_t PasskeyController::Begin(CallKind kind, std::string challenge, std::int32_t timeoutMs) {
  if (running_) EndUnanswered();
  // A timeout of 60000 gives 60.0 seconds; 0 or -1 gives 300.
  const double seconds = timeoutMs > 0 ? static_cast<double>(timeoutMs) / 1000.0 : DefaultTimeoutSeconds;
  RunningCall call;
  call.serial = nextSerial_++;
  call.kind = kind;
  call.challenge = std::move(challenge);
  call.deadline = plat::Time::unscaledTime() + seconds;
  running_ = std::move(call);
  return running_->serial;
}

// Frees the slot for the next call and notes that the plug-in may still answer the old one, so
// that this answer can be recognised and dropped.
void PasskeyController::EndUnanswered() {
  running_.reset();
  ++owedAnswers_;
}

// An error names no challenge, so arrival order decides. With owedAnswers_ at 1, the first error
// is dropped and brings it to 0, and the next one belongs to the running call.
bool PasskeyController::TakesPlainAnswer() {
  if (owedAnswers_ > 0) {
    --owedAnswers_;  // the answer of a call that already ended
    return false;
  }
  return true;
}

void PasskeyController::OnCredential(CallKind kind, const std::string& text) {
  // Both texts are filled from locals inside the try, so an answer that cannot be read leaves the
  // kept credentials untouched.
  PasskeyText clientData;
  PasskeyText credential;
  try {
    if (kind == CallKind::Registration) {
      const RegistrationResponse answer = RegistrationResponse::FromJson(text);
      clientData = answer.response.clientDataJSON;
      credential = PasskeyRegistrationData::From(answer).ToJson();
    } else {
      const SignInResponse answer = SignInResponse::FromJson(text);
      clientData = answer.response.clientDataJSON;
      credential = PasskeyAuthenticationData::From(answer).ToJson();
    }
  } catch (const PasskeyJsonException&) {
    OnError(kind, kind == CallKind::Registration ? &OnErrorJsonExceptionCallbackAction
                                                 : &OnErrorSignInJsonExceptionCallbackAction);
    return;
  }
  PasskeyText& kept = kind == CallKind::Registration ? registered_ : signedIn_;
  if (!running_ || running_->kind != kind) {
    // No call of its kind waits: the answer is kept, and counts for no call.
    if (owedAnswers_ > 0) --owedAnswers_;
    kept = std::move(credential);
    return;
  }
  // The challenge inside the client data ties a credential to its call, which is firmer than the
  // arrival order used for errors.
  const std::optional<std::string> challenge = PasskeyClientDataChallenge(clientData);
  if (!challenge) {
    OnError(kind, kind == CallKind::Registration ? &OnErrorJsonExceptionCallbackAction
                                                 : &OnErrorSignInJsonExceptionCallbackAction);
    return;
  }
  if (!PasskeySameChallenge(*challenge, running_->challenge)) {
    if (owedAnswers_ > 0) --owedAnswers_;  // an earlier call's credential: dropped
    return;
  }
  // The credential is stored along with the flag because Wait reports success from the flag alone,
  // and the caller then reads the credential.
  kept = std::move(credential);
  running_->answered = true;
}

void PasskeyController::OnError(CallKind, plat::Signal<>* event) {
  // With no call running, an owed error is swallowed silently. Any other is announced, and the
  // flag it sets lasts until the next Generate or SignIn clears it.
  if (!running_) {
    if (owedAnswers_ > 0) {
      --owedAnswers_;
      return;
    }
    if (event != nullptr) event->Raise();
    isErrorOccurred_ = true;
    return;
  }
  if (!TakesPlainAnswer()) return;
  // Remembered before Raise, because a listener may replace running_, and the new call must not be
  // marked answered by the old call's error.
  const std::uint64_t serial = running_->serial;
  if (event != nullptr) event->Raise();  // before the flag, as listeners expect
  if (!running_ || running_->serial != serial) return;  // a listener started another call
  isErrorOccurred_ = true;
  running_->answered = true;
}

}  // namespace kiv
