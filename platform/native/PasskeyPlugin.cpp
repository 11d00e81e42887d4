/*
 * Keeps the text fields of registration data objects and answers passkey requests with a failure
 * message. Objects are known by ids from NativeBridge, and their fields live in one map guarded by
 * a mutex. Saving and signing in do not look at that map: each sends NoProviderMessage to the
 * named scene object through the bridge.
 */
#include "platform/native/PasskeyPlugin.h"

#include <mutex>

namespace plat::native {
namespace {

struct PasskeyPluginState {
  std::mutex mutex;
  // An id stays here until Reset; nothing else removes one.
  std::map<std::string, std::map<std::string, std::string>> registrations;  // object id -> fields
};

PasskeyPluginState& PasskeyPluginShared() {
  static PasskeyPluginState state;
  return state;
}

}  // namespace

NativeValue PasskeyPlugin::NewRegistrationData() {
  const std::string className(RegistrationDataClass);
  return NativeBridge::NewObject(className, {}, [&](const NativeCall&) -> NativeValue {
    // The id is obtained before the lock is taken, so the mutex is held only around the map
    // access.
    std::string id = NativeBridge::NextObjectId(className);
    std::lock_guard lock(PasskeyPluginShared().mutex);
    // The subscript alone inserts an empty field map, so the object exists before its first field
    // is set.
    PasskeyPluginShared().registrations[id];
    return id;
  });
}

void PasskeyPlugin::SetField(const std::string& registrationData, const std::string& field, const std::string& value) {
  (void)NativeBridge::CallObject(registrationData, "Set", {field, value}, [&](const NativeCall&) -> NativeValue {
    std::lock_guard lock(PasskeyPluginShared().mutex);
    // Setting a field again overwrites it, and an id not in the map gets an entry here instead of
    // an error.
    PasskeyPluginShared().registrations[registrationData][field] = value;
    return std::nullopt;
  });
}

void PasskeyPlugin::SavePassKey(const std::string& activity, const std::string& registrationData,
                                const std::string& objectName) {
  (void)NativeBridge::CallPlugin(std::string(PluginClass), "SavePassKey", {activity, registrationData, objectName},
                                 [&](const NativeCall&) -> NativeValue {
                                   // The call itself returns no result; the caller learns of the
                                   // failure only through this message, so objectName must name an
                                   // object that can receive it.
                                   NativeBridge::SendMessage(objectName, "OnErrorCreateCredentialException",
                                                             std::string(NoProviderMessage));
                                   return std::nullopt;
                                 });
}

void PasskeyPlugin::SignInPassKey(const std::string& activity, const std::string& optionsJson,
                                  const std::string& objectName) {
  (void)NativeBridge::CallPlugin(std::string(PluginClass), "SignInPassKey", {activity, optionsJson, objectName},
                                 [&](const NativeCall&) -> NativeValue {
                                   // The method name differs from the one used for saving, which
                                   // lets one receiver tell the two failures apart.
                                   NativeBridge::SendMessage(objectName, "OnErrorSignInPassKeyCredentialException",
                                                             std::string(NoProviderMessage));
                                   return std::nullopt;
                                 });
}

// Returns a copy, so the caller can read it after the lock is released while other threads go on
// setting fields.
std::map<std::string, std::string> PasskeyPlugin::RegistrationFields(const std::string& registrationData) {
  std::lock_guard lock(PasskeyPluginShared().mutex);
  const auto it = PasskeyPluginShared().registrations.find(registrationData);
  return it == PasskeyPluginShared().registrations.end() ? std::map<std::string, std::string>{} : it->second;
}

void PasskeyPlugin::Reset() {
  std::lock_guard lock(PasskeyPluginShared().mutex);
  // Cleared in place, because a state holding a mutex cannot be assigned from a fresh one.
  PasskeyPluginShared().registrations.clear();
}

}  // namespace plat::native
