#pragma once
// AppsFlyerController: the install-attribution analytics adapter, and the listener of the
// attribution SDK's conversion and deep-link data (the SDK answers this component's
// scene object by name, with "onConversionDataSuccess", "onConversionDataFail",
// "onAppOpenAttribution" and "onAppOpenAttributionFailure").
//
// Count events go to OnSendEventCountAction (the game's mapping to the SDK's event
// names), the other kinds nowhere. A first launch's non-organic conversion data and any
// app-open attribution data set DeepLinkValue and DeepLinkSub1 (the sign-up's invitation
// code) and raise OnDeepLinkDataReceived.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "platform/engine/Component.h"
#include "platform/native/NativeMessage.h"

namespace kiv {

class AppsFlyerController final : public plat::Cloneable<AppsFlyerController, ServiceMonoBehaviourBase>,
                                  public IAnalyticsAdapter,
                                  public plat::NativeMessageReceiver {
 public:
  using SendEventCountAction = std::function<void(const std::string& eventName,
                                                  const AnalyticsEventParameters* parameters)>;

  AppsFlyerController() = default;
  /// A clone starts without hook, key or deep-link data.
  AppsFlyerController(const AppsFlyerController& other) : Cloneable(other) {}

  /// The hook count events go to; empty: they go nowhere.
  SendEventCountAction OnSendEventCountAction;

  /// Phase one: reads "AppsFlyerDevKey" (none: a null key), initialises the SDK with this
  /// component's object as the receiver of its data, and starts it.
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;

  void SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters) override;
  void SendEventOneShot(const std::string&, const AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const AnalyticsEventParameters*) override {}

  /// Does nothing (there is no tracking-consent dialog on this platform).
  void ShowAttDialog() {}

  // --- the SDK's listener ----------------------------------------------------------------
  /// Conversion data, once per launch. Throws nlohmann's parse error for a text that is no
  /// JSON object (the deep-link state stays as it was).
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string&) {}
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string&) {}
  void OnNativeMessage(std::string_view method, const std::string& text) override;

  // --- deep-link state ------------------------------------------------------------------------
  [[nodiscard]] const std::optional<std::string>& DeepLinkValue() const noexcept { return deepLinkValue_; }
  [[nodiscard]] const std::optional<std::string>& DeepLinkSub1() const noexcept { return deepLinkSub1_; }
  [[nodiscard]] bool IsDeepLinkDataReceived() const noexcept { return isDeepLinkDataReceived_; }
  /// Adds a handler of OnDeepLinkDataReceived; the id removes it.
  int AddOnDeepLinkDataReceived(std::function<void()> handler);
  void RemoveOnDeepLinkDataReceived(int id);

  /// The dev key read at start (null when the config has none).
  [[nodiscard]] const std::optional<std::string>& devKey() const noexcept { return devKey_; }

 private:
  void ApplyDeepLink(std::optional<std::string> value, std::optional<std::string> sub1);

  std::optional<std::string> devKey_;
  std::string iosAppId_;
  std::optional<std::string> deepLinkValue_;
  std::optional<std::string> deepLinkSub1_;
  bool isDeepLinkDataReceived_ = false;
  std::vector<std::pair<int, std::function<void()>>> deepLinkHandlers_;
  int lastHandler_ = 0;
};

}  // namespace kiv
