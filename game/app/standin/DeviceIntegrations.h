#pragma once
// The phone's account integrations that the start calls, until the device layer gives
// them a real service behind them: the push-messaging sign-in, the crash reporter's user
// id and the attribution controller's counted-event hook. Headless there is no such
// service, so each call records what it was given (for the log and for tests).

#include <functional>
#include <map>
#include <string>

namespace kiv {
class GlobalNotificationReceiver;
}

namespace nerolu {

class PushMessaging {
 public:
  /// Signs the player in to the push and in-app messaging service of `receiver`.
  static void Login(kiv::GlobalNotificationReceiver* receiver, const std::string& userId);
  /// The user id of the last sign-in; empty before any.
  [[nodiscard]] static const std::string& SignedInUserId();
  /// Sets an in-app message trigger (the service then shows the messages set up for it).
  static void AddTrigger(const std::string& key, const std::string& value);
  [[nodiscard]] static const std::map<std::string, std::string>& Triggers();
  /// The service's own id of this device's user; empty before a sign-in.
  [[nodiscard]] static std::string ServiceUserId();
  static void Reset();
};

class CrashReporter {
 public:
  /// Later reports carry this id.
  static void SetUserId(const std::string& userId);
  [[nodiscard]] static const std::string& UserId();
};

class Attribution {
 public:
  using SendEventCountAction = std::function<void(const std::string& eventName,
                                                  const std::map<std::string, std::string>& parameters)>;
  /// The hook through which counted events are sent; empty removes it.
  static void SetOnSendEventCountAction(SendEventCountAction action);
  /// Sends through the hook; nothing without one.
  static void SendEventCount(const std::string& eventName, const std::map<std::string, std::string>& parameters);
  [[nodiscard]] static bool HasSendEventCountAction();
};

}  // namespace nerolu
