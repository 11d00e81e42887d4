#pragma once
// AttributionSdk: the stand-in for the install-attribution SDK, behind the native bridge
// (class ClassName; methods "initSDK", "startSDK", "logEvent"). Nothing leaves the
// process: the set-up and the events are recorded, in call order, where tests read them
// (the newest CallLogLimit events, CallLog.h).
// The SDK answers its listener, a scene object named at initSDK, with the messages
// "onConversionDataSuccess", "onConversionDataFail", "onAppOpenAttribution" and
// "onAppOpenAttributionFailure" (one text each); tests deliver them with the Deliver
// operations, which arrive on a later frame through the main-thread queue.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include <tsl/ordered_map.h>

namespace plat::native {

/// An event's text parameters, in the order they were given.
using AttributionEventParameters = tsl::ordered_map<std::string, std::string>;

struct AttributionEvent {
  std::string name;
  AttributionEventParameters parameters;
};

class AttributionSdk {
 public:
  static constexpr std::string_view ClassName = "com.appsflyer.AppsFlyerLib";

  /// Initialises the SDK with a dev key (none: null), an app id and the name of the scene
  /// object that receives the conversion data.
  static void InitSdk(const std::optional<std::string>& devKey, const std::string& appId,
                      const std::string& listenerObject);
  /// Starts the SDK (it then measures the install).
  static void StartSdk();
  /// Records one event with its text parameters.
  static void LogEvent(std::string name, AttributionEventParameters parameters);

  /// The events recorded so far (the newest CallLogLimit), oldest first.
  [[nodiscard]] static const std::deque<AttributionEvent>& Events() noexcept;
  /// The dev key of the last initSDK (null for none), and whether startSDK followed it.
  [[nodiscard]] static const std::optional<std::string>& DevKey() noexcept;
  [[nodiscard]] static bool IsInitialized() noexcept;
  [[nodiscard]] static bool IsStarted() noexcept;
  [[nodiscard]] static const std::string& Listener() noexcept;

  /// Sends the listener one of the SDK's answers (method and text), on a later frame.
  static void Deliver(std::string method, std::string text);
  static void DeliverConversionData(std::string json) { Deliver("onConversionDataSuccess", std::move(json)); }
  static void DeliverAppOpenAttribution(std::string json) { Deliver("onAppOpenAttribution", std::move(json)); }

  /// Forgets everything recorded.
  static void Reset() noexcept;
};

}  // namespace plat::native
