#pragma once
// AnalyticsUtil: the game's analytics names for the install-attribution service, and the
// purchase and revenue events of the shop and the market.
//
// Events go out under the game's internal names through the event-count sender (the
// analytics facade's SendEventCount, installed by the start sequence), which hands them
// to every adapter; the attribution adapter's count action is SendEventAppsFlyerCount,
// which translates the name through the table and drops names outside it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "platform/native/AttributionSdk.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// A parameter value as the pages hand it over; std::monostate is an absent value.
using AnalyticsValue = std::variant<std::monostate, std::string, std::int64_t, double, float, bool, plat::Decimal>;
/// Parameters keep the order their caller gave them, to the attribution SDK's event.
using AnalyticsParameters = tsl::ordered_map<std::string, AnalyticsValue>;
using AnalyticsTextParameters = plat::native::AttributionEventParameters;

class AnalyticsUtil {
 public:
  using EventCountSender = std::function<void(const std::string& eventName, const AnalyticsParameters& parameters)>;

  /// Installs the sender that hands an event to every analytics adapter (empty: events
  /// built here go nowhere).
  static void SetEventCountSender(EventCountSender sender);

  /// The attribution event name of an internal name (exact, case-sensitive match).
  [[nodiscard]] static std::optional<std::string_view> AttributionEventName(std::string_view eventName) noexcept;

  /// The attribution adapter's count action: sends the translated event with text
  /// parameters to the attribution SDK; an internal name outside the table sends nothing.
  static void SendEventAppsFlyerCount(const std::string& eventName, const AnalyticsParameters* parameters);

  /// Every entry with its value's invariant text form; an absent map gives an empty map,
  /// an absent value empty text.
  [[nodiscard]] static AnalyticsTextParameters ConvertParametersToString(const AnalyticsParameters* parameters);

  /// The parameters as the analytics facade carries them (each value in its own kind;
  /// an absent value as an empty std::any), and back (values of other kinds as absent).
  [[nodiscard]] static kiv::AnalyticsEventParameters ToEventParameters(const AnalyticsParameters& parameters);
  [[nodiscard]] static AnalyticsParameters FromEventParameters(const kiv::AnalyticsEventParameters& parameters);

  /// The revenue goes as its exact invariant text.
  static void SendPurchaseEvent(plat::Decimal revenue, const std::string& contentId, std::int32_t quantity,
                                const std::string& orderId, const std::string& receiptId);
  static void SendShopBuyEthEvent(plat::Decimal ethAmount, plat::Decimal usdRate, const std::string& itemId);
  static void SendShopBuyZavoEvent(const std::string& zavoAmount, const std::string& itemId);
  static void SendShopBuyIapEvent(plat::Decimal localizedPrice, const std::string& isoCurrencyCode,
                                  const std::string& itemId);
  static void SendMarketBuyEthEvent(plat::Decimal ethAmount, plat::Decimal usdRate);

  /// A revenue amount rounded to four places with halves away from zero, as "0.0000".
  [[nodiscard]] static std::string RevenueText(plat::Decimal amount);
};

}  // namespace nerolu
