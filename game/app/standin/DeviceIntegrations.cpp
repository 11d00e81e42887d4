/*
 * Keeps what the start hands to the push, crash and attribution integrations in process-wide
 * state. Each accessor in the unnamed namespace returns a reference to one static, through which
 * the public methods both read and write.
 */
#include "game/app/standin/DeviceIntegrations.h"

#include <utility>

#include "platform/engine/Application.h"

namespace nerolu {

namespace {
// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
std::string& SignedIn() {
  static std::string id;
  return id;
}
std::string& CrashUserId() {
  static std::string id;
  return id;
}
std::map<std::string, std::string>& TriggerMap() {
  static std::map<std::string, std::string> triggers;
  return triggers;
}
Attribution::SendEventCountAction& CountAction() {
  static Attribution::SendEventCountAction action;
  return action;
}
}  // namespace

void PushMessaging::Login(kiv::GlobalNotificationReceiver*, const std::string& userId) {
  SignedIn() = userId;
  plat::Debug::Log("push messaging: signed in");
}
const std::string& PushMessaging::SignedInUserId() { return SignedIn(); }
// A second value under the same key replaces the first.
void PushMessaging::AddTrigger(const std::string& key, const std::string& value) { TriggerMap()[key] = value; }
const std::map<std::string, std::string>& PushMessaging::Triggers() { return TriggerMap(); }
// Derived on each call: user id "42" gives "device-42".
std::string PushMessaging::ServiceUserId() { return SignedIn().empty() ? std::string() : "device-" + SignedIn(); }
// The crash reporter's id and the attribution hook are kept.
void PushMessaging::Reset() {
  SignedIn().clear();
  TriggerMap().clear();
}

void CrashReporter::SetUserId(const std::string& userId) { CrashUserId() = userId; }
const std::string& CrashReporter::UserId() { return CrashUserId(); }

void Attribution::SetOnSendEventCountAction(SendEventCountAction action) { CountAction() = std::move(action); }
void Attribution::SendEventCount(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (CountAction()) CountAction()(eventName, parameters);
}
bool Attribution::HasSendEventCountAction() { return static_cast<bool>(CountAction()); }

}  // namespace nerolu
