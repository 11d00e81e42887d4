/*
 * Turns the name of a plug-in message into a call of the matching member, which hands the text to
 * its callback.
 */
#include "framework/device/passkey/PasskeyReceiver.h"

#include <array>
#include <utility>

namespace kiv {

void PasskeyReceiver::OnNativeMessage(std::string_view method, const std::string& text) {
  using Member = void (PasskeyReceiver::*)(const std::string&);
  // The comparison is exact and case-sensitive, so each name must equal the one the plug-in sends.
  // The size is written out: an eleventh answer needs both a row and a larger count.
  static constexpr std::array<std::pair<std::string_view, Member>, 10> kPasskeyAnswers{{
      {"OnPasskeyRegistered", &PasskeyReceiver::OnPasskeyRegistered},
      {"OnErrorJsonException", &PasskeyReceiver::OnErrorJsonException},
      {"OnErrorCreateCredentialException", &PasskeyReceiver::OnErrorCreateCredentialException},
      {"OnSignInPublicKeyCredential", &PasskeyReceiver::OnSignInPublicKeyCredential},
      {"OnSignInCustomCredential", &PasskeyReceiver::OnSignInCustomCredential},
      {"OnSignInUnexpected", &PasskeyReceiver::OnSignInUnexpected},
      {"OnSignInPasswordCredential", &PasskeyReceiver::OnSignInPasswordCredential},
      {"OnErrorSignInPassKeyCredentialException", &PasskeyReceiver::OnErrorSignInPassKeyCredentialException},
      {"OnSignInAppleIDCredential", &PasskeyReceiver::OnSignInAppleIDCredential},
      {"OnErrorSignInJsonException", &PasskeyReceiver::OnErrorSignInJsonException},
  }};
  for (const auto& [name, member] : kPasskeyAnswers) {
    if (name == method) {
      (this->*member)(text);
      return;
    }
  }
}

}  // namespace kiv
