#pragma once
// PasskeyPlugin: the stand-in for the phone's passkey plug-in (the platform's credential
// manager behind it), behind the native bridge. Two classes:
//
//   RegistrationDataClass   constructed with no arguments; its text fields are set by
//                           name with "Set"(field, value)
//   PluginClass             static "SavePassKey"(activity, registration data, object):
//                           creates a passkey; static "SignInPassKey"(activity, options
//                           JSON, object): gets an assertion
//
// The plug-in answers later, on the main thread, by sending one of its answers
// ("OnPasskeyRegistered"(registration JSON), "OnSignInPublicKeyCredential"(assertion
// JSON), "OnErrorCreateCredentialException"(message), ...) to the scene object named in
// the call.
//
// Headless it is a phone without passkeys: a registration ends with
// "OnErrorCreateCredentialException" and a sign-in with
// "OnErrorSignInPassKeyCredentialException", each on the next frame. Tests put an
// authenticator of their own behind the plug-in with NativeBridge::SetHandler(PluginClass,
// ...), reading the registration data's fields with RegistrationFields.

#include <map>
#include <string>
#include <string_view>

#include "platform/native/NativeBridge.h"

namespace plat::native {

class PasskeyPlugin {
 public:
  static constexpr std::string_view PluginClass = "com.kiv.plugin.passkey.PasskeyPlugin";
  static constexpr std::string_view RegistrationDataClass = "com.kiv.plugin.passkey.PasskeyRegistrationData";
  static constexpr std::string_view NoProviderMessage = "androidx.credentials.exceptions.NoCredentialException";

  /// A new, empty registration data object (its id), or null.
  [[nodiscard]] static NativeValue NewRegistrationData();
  /// Sets one text field of a registration data object.
  static void SetField(const std::string& registrationData, const std::string& field, const std::string& value);
  static void SavePassKey(const std::string& activity, const std::string& registrationData,
                          const std::string& objectName);
  static void SignInPassKey(const std::string& activity, const std::string& optionsJson,
                            const std::string& objectName);

  /// The fields set on a registration data object (empty for an unknown id).
  [[nodiscard]] static std::map<std::string, std::string> RegistrationFields(const std::string& registrationData);
  static void Reset();
};

}  // namespace plat::native
