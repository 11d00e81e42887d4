/*
 * Passes passkey registration and sign-in to the native plug-in on the current activity.
 * Registration fills a plug-in data object field by field, while sign-in sends its options as one
 * JSON text.
 */
#include "framework/device/passkey/AndroidPasskeyHandler.h"

#include <string>

#include "platform/native/AndroidActivity.h"
#include "platform/native/PasskeyPlugin.h"

namespace kiv {
namespace {

using plat::native::NativeBridgeException;

// Throws when there is no activity, so both operations stop before their first plug-in call.
std::string RequirePasskeyActivity() {
  auto activity = plat::native::AndroidActivity::CurrentActivity();
  if (!activity) throw NativeBridgeException("java.lang.NullPointerException: no current activity");
  return *activity;
}

}  // namespace

void AndroidPasskeyHandler::Generate(const PasskeyRegistrationOptions& options) {
  using plat::native::PasskeyPlugin;
  const std::string activity = RequirePasskeyActivity();
  const auto data = PasskeyPlugin::NewRegistrationData();
  if (!data) throw NativeBridgeException("java.lang.NullPointerException: no registration data object");
  const PrepareRegistrationResponse& p = options.prepareRegistrationResponse;
  const auto set = [&](const char* field, const PasskeyText& value) {
    // An unset value is written as an empty string, so all six fields are set on the object.
    PasskeyPlugin::SetField(*data, field, value.value_or(std::string()));
  };
  set("challenge", p.challenge);
  set("serviceName", options.serviceName);
  set("domain", options.domain);
  set("userId", p.user.id);
  set("userName", p.user.name);
  set("displayName", p.user.displayName);
  // This comes last because the data object must be complete when handed over; an unset objectName
  // goes as an empty string.
  PasskeyPlugin::SavePassKey(activity, *data, options.objectName.value_or(std::string()));
}

void AndroidPasskeyHandler::SignIn(const PasskeySignInOptions& options) {
  const std::string activity = RequirePasskeyActivity();
  plat::native::PasskeyPlugin::SignInPassKey(activity, options.ToJson(), options.objectName.value_or(std::string()));
}

}  // namespace kiv
