/*
 * Starts the attribution SDK and turns its answers into deep-link state. Initialisation names this
 * component's object as the receiver; messages then enter through OnNativeMessage, which picks a
 * handler by method name. The success handlers parse the JSON and pass two members to
 * ApplyDeepLink, which stores them and runs the registered listeners. Listeners get no arguments,
 * so they read the state through the accessors.
 */
#include "framework/device/analytics/AppsFlyerController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/core/util/ParseUtil.h"
#include "framework/data/config/KivConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/AttributionSdk.h"

namespace kiv {

namespace {

/// A config value no real config holds: tells a missing key from an empty value.
const std::string kAbsent("\x01<absent>", 10);

/// The text of a JSON member as the SDK's data map gives it: texts as they are, booleans
/// as "True"/"False", numbers as written; null for a missing member or a null value.
std::optional<std::string> MemberText(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
  return it->dump();
}

// Malformed text throws the parser's own error; valid JSON of another kind, such as [1], throws
// std::invalid_argument. Both happen before a caller touches the deep-link state.
nlohmann::json ReadObject(const std::string& text) {
  auto json = nlohmann::json::parse(text);
  if (!json.is_object()) throw std::invalid_argument("attribution data is not a JSON object");
  return json;
}

}  // namespace

plat::Task<> AppsFlyerController::InitializeServiceAsync(plat::CancellationToken) {
  // The marker default keeps a present but empty key apart from a missing one: the first reaches
  // the SDK as an empty string, the second as null.
  std::string key = KivConfig::String(Kiv::H("AppsFlyerDevKey"), kAbsent);
  devKey_ = key == kAbsent ? std::nullopt : std::optional<std::string>(std::move(key));
  plat::native::AttributionSdk::InitSdk(devKey_, iosAppId_, gameObject().name());
  plat::native::AttributionSdk::StartSdk();
  return plat::Task<>::CompletedTask();
}

void AppsFlyerController::SendEventCount(const std::string& eventName, const AnalyticsEventParameters* parameters) {
  if (OnSendEventCountAction) OnSendEventCountAction(eventName, parameters);
}

void AppsFlyerController::onConversionDataSuccess(const std::string& conversionData) {
  const auto data = ReadObject(conversionData);
  const auto firstLaunch = MemberText(data, "is_first_launch");
  if (!firstLaunch || ParseUtil::ParseBool(*firstLaunch) != true) return;
  // A missing af_status is not equal to "Organic", so such data still goes on to the deep link.
  if (MemberText(data, "af_status") == "Organic") return;
  ApplyDeepLink(MemberText(data, "deep_link_value"), MemberText(data, "deep_link_sub1"));
}

void AppsFlyerController::onAppOpenAttribution(const std::string& attributionData) {
  const auto data = ReadObject(attributionData);
  ApplyDeepLink(MemberText(data, "deep_link_value"), MemberText(data, "deep_link_sub1"));
}

void AppsFlyerController::OnNativeMessage(std::string_view method, const std::string& text) {
  if (method == "onConversionDataSuccess") {
    onConversionDataSuccess(text);
  } else if (method == "onConversionDataFail") {
    onConversionDataFail(text);
  } else if (method == "onAppOpenAttribution") {
    onAppOpenAttribution(text);
  } else if (method == "onAppOpenAttributionFailure") {
    onAppOpenAttributionFailure(text);
  }
}

void AppsFlyerController::ApplyDeepLink(std::optional<std::string> value, std::optional<std::string> sub1) {
  plat::Debug::Log("AppsFlyer value: " + value.value_or(""));
  plat::Debug::Log("AppsFlyer sub1: " + sub1.value_or(""));
  // With both texts null or empty the earlier state stays and no handler runs. One text is enough:
  // a null value with sub1 "X1" stores both, which clears an older value.
  if (value.value_or("").empty() && sub1.value_or("").empty()) return;
  deepLinkValue_ = std::move(value);
  deepLinkSub1_ = std::move(sub1);
  isDeepLinkDataReceived_ = true;
  // A handler may add or remove handlers while it runs. The walk uses this copy, so such changes
  // count from the next event, and a handler removed midway still runs this time.
  const auto handlers = deepLinkHandlers_;
  for (const auto& [id, handler] : handlers) {
    if (handler) handler();
  }
}

int AppsFlyerController::AddOnDeepLinkDataReceived(std::function<void()> handler) {
  deepLinkHandlers_.emplace_back(++lastHandler_, std::move(handler));
  return lastHandler_;
}

void AppsFlyerController::RemoveOnDeepLinkDataReceived(int id) {
  std::erase_if(deepLinkHandlers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace kiv
