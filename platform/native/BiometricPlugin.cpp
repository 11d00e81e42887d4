/*
 * Plays a phone's biometric prompt through the native bridge. ShowDialog remembers which scene
 * object asked, then either queues an error for it at once or leaves the outcome to a later
 * Respond. The switch between the two and the latest receiver form the shared state, guarded by a
 * mutex that is released before any message is sent.
 */
#include "platform/native/BiometricPlugin.h"

#include <mutex>

#include "platform/native/NativeBridge.h"

namespace plat::native {
namespace {

struct BiometricPluginState {
  std::mutex mutex;
  bool answersPrompt = true;
  // Empty until the first prompt. Each later prompt overwrites it, so only the latest one can be
  // answered through Respond.
  std::optional<std::string> receiver;
};

BiometricPluginState& BiometricPluginShared() {
  static BiometricPluginState state;
  return state;
}

}  // namespace

std::optional<std::string> BiometricPlugin::ApplicationContext() {
  return NativeBridge::CallPlugin(std::string(ActivityClass), "applicationContext", {},
                                  [](const NativeCall&) -> NativeValue { return "context#1"; });
}

std::optional<std::string> BiometricPlugin::FragmentActivity() {
  return NativeBridge::CallPlugin(std::string(ActivityClass), "fragmentActivity", {},
                                  [](const NativeCall&) -> NativeValue { return "activity#1"; });
}

std::string BiometricPlugin::CanAuthenticate(const std::string& context) {
  // A native null becomes an ordinary string that differs from SuccessAnswer, so callers comparing
  // with that constant treat it as unavailable.
  return NativeBridge::CallPlugin(std::string(BiometricClass), "CanAuthenticate", {context},
                                  [](const NativeCall&) -> NativeValue { return std::string(NoHardwareAnswer); })
      .value_or(std::string());
}

void BiometricPlugin::ShowDialog(const std::string& activity, const std::string& objectName) {
  (void)NativeBridge::CallPlugin(std::string(BiometricClass), "ShowDialog", {activity, objectName},
                                 [&](const NativeCall&) -> NativeValue {
                                   bool answers = false;
                                   {
                                     std::lock_guard lock(BiometricPluginShared().mutex);
                                     // Stored even when the prompt answers by itself, so
                                     // LastReceiver works in both modes and Respond can still send
                                     // a further outcome.
                                     BiometricPluginShared().receiver = objectName;
                                     answers = BiometricPluginShared().answersPrompt;
                                   }
                                   // Uses the copy of the flag taken under the lock, so
                                   // SendMessage runs with the mutex free.
                                   if (answers) NativeBridge::SendMessage(objectName, "CallbackError", "no biometric hardware");
                                   return std::nullopt;
                                 });
}

void BiometricPlugin::set_answersPrompt(bool value) noexcept {
  std::lock_guard lock(BiometricPluginShared().mutex);
  BiometricPluginShared().answersPrompt = value;
}

std::optional<std::string> BiometricPlugin::LastReceiver() {
  std::lock_guard lock(BiometricPluginShared().mutex);
  return BiometricPluginShared().receiver;
}

bool BiometricPlugin::Respond(const std::string& method, int frames) {
  // LastReceiver takes the lock itself and returns a copy. Locking here as well would deadlock,
  // since the mutex isn't recursive.
  const std::optional<std::string> receiver = LastReceiver();
  if (!receiver) return false;
  // The receiver is not cleared, so calling this twice sends two outcomes for the same prompt.
  NativeBridge::SendMessage(*receiver, method, "", frames);
  return true;
}

// Restores the self-answering default as well, so a test that turned it off does not affect the
// next.
void BiometricPlugin::Reset() {
  std::lock_guard lock(BiometricPluginShared().mutex);
  BiometricPluginShared().answersPrompt = true;
  BiometricPluginShared().receiver.reset();
}

}  // namespace plat::native
