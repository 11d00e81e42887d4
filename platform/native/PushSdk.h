#pragma once
// PushSdk: the stand-in for the push-message SDK, behind the native bridge (class
// ClassName; methods "initialize", "login", "addTrigger", "preventDefault"). Its two
// events, a notification clicked and a notification about to be shown while the app is
// in the foreground, go to the handlers set with SetHandlers; tests raise them with
// Click and ReceiveInForeground, delivered on a later frame through the main-thread
// queue. A foreground notification whose will-display handler does not prevent it is
// shown (Displayed, which keeps the newest CallLogLimit, CallLog.h).

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace plat::native {

struct PushNotification {
  std::string notificationId;
  std::string title;
  std::string body;
};

/// A notification about to be shown in the foreground; PreventDefault keeps it hidden.
class PushWillDisplayEvent {
 public:
  explicit PushWillDisplayEvent(PushNotification notification) : notification_(std::move(notification)) {}
  [[nodiscard]] const PushNotification& notification() const noexcept { return notification_; }
  void PreventDefault();
  [[nodiscard]] bool prevented() const noexcept { return prevented_; }

 private:
  PushNotification notification_;
  bool prevented_ = false;
};

class PushSdk {
 public:
  static constexpr std::string_view ClassName = "com.onesignal.OneSignal";

  using ClickedHandler = std::function<void(const PushNotification&)>;
  using WillDisplayHandler = std::function<void(PushWillDisplayEvent&)>;

  static void Initialize(const std::string& appId);
  /// Subscribes to the two events (empty handlers unsubscribe).
  static void SetHandlers(ClickedHandler clicked, WillDisplayHandler willDisplay);
  /// Ties this device to an external user id.
  static void Login(const std::string& externalId);
  static void AddTrigger(const std::string& key, const std::string& value);

  [[nodiscard]] static const std::string& AppId() noexcept;
  [[nodiscard]] static bool IsInitialized() noexcept;
  [[nodiscard]] static bool HasHandlers() noexcept;
  [[nodiscard]] static const std::string& ExternalId() noexcept;
  /// The service's own id of the device's user; empty before a login.
  [[nodiscard]] static std::string OneSignalId();
  [[nodiscard]] static const std::map<std::string, std::string>& Triggers() noexcept;
  /// The foreground notifications shown (the newest CallLogLimit), oldest first.
  [[nodiscard]] static const std::deque<PushNotification>& Displayed() noexcept;

  /// Raises the events on a later frame (nothing without an initialised SDK).
  static void Click(PushNotification notification);
  static void ReceiveInForeground(PushNotification notification);
  static void Reset();
};

}  // namespace plat::native
