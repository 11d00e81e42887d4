/*
 * Builds the parameter maps of purchase and shop events and passes them, under internal names, to
 * one process-wide sender. That sender must be installed first, since an event sent before then is
 * dropped. On the way out, SendEventAppsFlyerCount looks the internal name up in a sorted table
 * and turns the values into text for the attribution SDK. Two further conversions carry parameters
 * to and from the facade's std::any maps.
 */
#include "game/app/analytics/AnalyticsUtil.h"

#include <algorithm>
#include <any>
#include <array>
#include <variant>
#include <utility>

#include "platform/native/AttributionSdk.h"
#include "platform/text/NumberFormatter.h"

namespace nerolu {
namespace {

// Both views point at string literals, which live as long as the program, so AttributionEventName
// can hand one out without copying it.
struct NameRow {
  std::string_view internal;
  std::string_view attribution;
};

// Sorted by internal name (ordinal), so that a binary search finds a row.
constexpr std::array<NameRow, 31> kEventNames{{
    {"AdClick", "af_ad_click"},
    {"CapsuleOpen", "ce_capsule_open"},
    {"CompleteRegistration", "af_complete_registration"},
    {"CraftItem", "ce_craft_item"},
    {"CraftToken", "ce_craft_token"},
    {"FishingEnd", "ce_fishing_end"},
    {"HomeAddZone", "ce_home_add_zone"},
    {"Login", "af_login"},
    {"MarketBuyEth", "ce_market_buy_eth"},
    {"MarketList", "ce_market_list"},
    {"PurchaseUseEth", "af_purchase"},
    {"RankingCheck", "ce_ranking_check"},
    {"SendNftToExternalWallet", "ce_send_nft_to_external_wallet"},
    {"SendNftToSpending", "ce_send_nft_to_spending"},
    {"SendNftToWallet", "ce_send_nft_to_wallet"},
    {"SendTokenToExternalWallet", "ce_send_token_to_external_wallet"},
    {"SendTokenToSpending", "ce_send_token_to_spending"},
    {"SendTokenToWallet", "ce_send_token_to_wallet"},
    {"ShopBuyEth", "ce_shop_buy_eth"},
    {"ShopBuyIap", "ce_shop_buy_iap"},
    {"ShopBuyZavo", "ce_shop_buy_zavo"},
    {"TackleAddPoint", "ce_tackle_add_point"},
    {"TackleBoost", "ce_tackle_boost"},
    {"TackleLevelUp", "ce_tackle_level_up"},
    {"TackleMint", "ce_tackle_mint"},
    {"TackleRepair", "ce_tackle_repair"},
    {"TackleSkillPowerUp", "ce_tackle_skill_power_up"},
    {"TackleSkillUnlock", "ce_tackle_skill_unlock"},
    {"TutorialCompletion", "af_tutorial_completion"},
    {"WalletLink", "ce_wallet_link"},
    {"WalletReceiveOpen", "ce_wallet_receive_open"},
}};

// The comparison is strict, so two rows with the same internal name fail the check just as a wrong
// order does.
constexpr bool SortedByName() {
  for (std::size_t i = 1; i < kEventNames.size(); ++i) {
    if (!(kEventNames[i - 1].internal < kEventNames[i].internal)) return false;
  }
  return true;
}
static_assert(SortedByName(), "the event-name table must stay sorted");

// The function-local static is built on first use, so a sender can be installed even while other
// static objects are still being initialised.
AnalyticsUtil::EventCountSender& Sender() {
  static AnalyticsUtil::EventCountSender sender;
  return sender;
}

void SendEventCount(const std::string& eventName, const AnalyticsParameters& parameters) {
  // Calling an empty std::function throws std::bad_function_call, so the test is what makes an
  // event without a sender a silent no-op.
  if (const auto& sender = Sender()) sender(eventName, parameters);
}

// Visitor with one overload for each alternative of AnalyticsValue, so no value is converted to
// another kind before it becomes text. A new alternative needs its own overload here and a branch
// in FromEventParameters.
struct TextOf {
  std::string operator()(std::monostate) const { return {}; }
  std::string operator()(const std::string& value) const { return value; }
  std::string operator()(std::int64_t value) const { return plat::FormatSignedInteger(value, 64, ""); }
  std::string operator()(double value) const { return plat::FormatDouble(value, ""); }
  std::string operator()(float value) const { return plat::FormatFloat(value, ""); }
  std::string operator()(bool value) const { return value ? "True" : "False"; }
  std::string operator()(const plat::Decimal& value) const { return value.ToString(); }
};

}  // namespace

void AnalyticsUtil::SetEventCountSender(EventCountSender sender) { Sender() = std::move(sender); }

std::optional<std::string_view> AnalyticsUtil::AttributionEventName(std::string_view eventName) noexcept {
  // Finds the first row not less than the name, which need not be a match: "AdClickX" lands on
  // "CapsuleOpen".
  const auto* row = std::lower_bound(kEventNames.begin(), kEventNames.end(), eventName,
                                     [](const NameRow& r, std::string_view name) { return r.internal < name; });
  // The end test must come first, because a name after "WalletReceiveOpen" gives end(), which must
  // not be dereferenced. The equality test then rejects near misses.
  if (row == kEventNames.end() || row->internal != eventName) return std::nullopt;
  return row->attribution;
}

void AnalyticsUtil::SendEventAppsFlyerCount(const std::string& eventName, const AnalyticsParameters* parameters) {
  // A null map becomes an empty one here, so an event without parameters is still logged: "Login"
  // goes out as "af_login" with no entries.
  auto converted = ConvertParametersToString(parameters);
  const auto name = AttributionEventName(eventName);
  if (!name) return;
  plat::native::AttributionSdk::LogEvent(std::string(*name), std::move(converted));
}

kiv::AnalyticsEventParameters AnalyticsUtil::ToEventParameters(const AnalyticsParameters& parameters) {
  kiv::AnalyticsEventParameters out;
  for (const auto& [key, value] : parameters) {
    std::visit(
        [&out, &key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // Without this branch the std::any would hold a std::monostate and no longer be empty,
          // so has_value() would report a value for an absent one.
          if constexpr (std::is_same_v<T, std::monostate>) {
            out.emplace(key, std::any());
          } else {
            out.emplace(key, std::any(v));
          }
        },
        value);
  }
  return out;
}

// The pointer form of any_cast returns null unless the stored type matches exactly, so each kind
// is tried in turn and nothing throws. A value stored as a const char*, for example, matches no
// branch and comes back as absent.
AnalyticsParameters AnalyticsUtil::FromEventParameters(const kiv::AnalyticsEventParameters& parameters) {
  AnalyticsParameters out;
  for (const auto& [key, value] : parameters) {
    // Starts as std::monostate, the variant's first alternative, and stays so when no branch
    // matches; the key is kept either way.
    AnalyticsValue converted;
    if (const auto* s = std::any_cast<std::string>(&value)) {
      converted = *s;
    } else if (const auto* i = std::any_cast<std::int64_t>(&value)) {
      converted = *i;
    } else if (const auto* i32 = std::any_cast<std::int32_t>(&value)) {
      // The variant has no 32-bit alternative, so the value is widened; sent back through
      // ToEventParameters it is a std::int64_t.
      converted = static_cast<std::int64_t>(*i32);
    } else if (const auto* d = std::any_cast<double>(&value)) {
      converted = *d;
    } else if (const auto* f = std::any_cast<float>(&value)) {
      converted = *f;
    } else if (const auto* b = std::any_cast<bool>(&value)) {
      converted = *b;
    } else if (const auto* m = std::any_cast<plat::Decimal>(&value)) {
      converted = *m;
    }
    out.emplace(key, std::move(converted));
  }
  return out;
}

AnalyticsTextParameters AnalyticsUtil::ConvertParametersToString(const AnalyticsParameters* parameters) {
  AnalyticsTextParameters result;
  if (parameters == nullptr) return result;
  for (const auto& [key, value] : *parameters) result.emplace(key, std::visit(TextOf{}, value));
  return result;
}

std::string AnalyticsUtil::RevenueText(plat::Decimal amount) {
  // Rounding comes before formatting so that the direction of a tie is settled here: 1.00005 gives
  // "1.0001" and -1.00005 gives "-1.0001", where rounding halves to even would give 1.0000.
  return plat::FormatDecimal(plat::Decimal::Round(amount, 4, plat::MidpointRounding::AwayFromZero), "0.0000");
}

void AnalyticsUtil::SendPurchaseEvent(plat::Decimal revenue, const std::string& contentId, std::int32_t quantity,
                                      const std::string& orderId, const std::string& receiptId) {
  // Numbers are turned into text here already, so every adapter receives the same digits and
  // TextOf passes them on unchanged.
  const AnalyticsParameters parameters{
      {"af_revenue", plat::FormatDecimal(revenue, "")},
      {"af_currency", std::string("USD")},
      {"af_quantity", plat::FormatSignedInteger(quantity, 32, "")},
      {"af_content_id", contentId},
      {"af_order_id", orderId},
      {"af_receipt_id", receiptId},
  };
  SendEventCount("PurchaseUseEth", parameters);
}

void AnalyticsUtil::SendShopBuyEthEvent(plat::Decimal ethAmount, plat::Decimal usdRate, const std::string& itemId) {
  // The product is rounded once, at the end: 0.015 at a rate of 2000.5 gives "30.0075".
  const AnalyticsParameters parameters{
      {"af_revenue", RevenueText(ethAmount * usdRate)},
      {"af_currency", std::string("USD")},
      {"cp_shop_item_id", itemId},
  };
  SendEventCount("ShopBuyEth", parameters);
}

void AnalyticsUtil::SendShopBuyZavoEvent(const std::string& zavoAmount, const std::string& itemId) {
  const AnalyticsParameters parameters{
      {"zavo_amount", zavoAmount},
      {"cp_shop_item_id", itemId},
  };
  SendEventCount("ShopBuyZavo", parameters);
}

void AnalyticsUtil::SendShopBuyIapEvent(plat::Decimal localizedPrice, const std::string& isoCurrencyCode,
                                        const std::string& itemId) {
  // The price stays in the store's currency and is only formatted, so 4.99 becomes "4.9900"; the
  // code beside it says what it is worth. An empty code is sent as USD.
  const AnalyticsParameters parameters{
      {"af_revenue", plat::FormatDecimal(localizedPrice, "0.0000")},
      {"af_currency", isoCurrencyCode.empty() ? std::string("USD") : isoCurrencyCode},
      {"af_quantity", std::string("1")},
      {"cp_shop_item_id", itemId},
  };
  SendEventCount("ShopBuyIap", parameters);
}

void AnalyticsUtil::SendMarketBuyEthEvent(plat::Decimal ethAmount, plat::Decimal usdRate) {
  // The factor is parsed from text to be an exact decimal, which the binary double 0.08 is not.
  // With 0.5 at a rate of 2000 the revenue is 1000 * 0.08, sent as "80.0000".
  const AnalyticsParameters parameters{
      {"af_revenue", RevenueText(ethAmount * usdRate * plat::Decimal::Parse("0.08"))},
      {"af_currency", std::string("USD")},
  };
  SendEventCount("MarketBuyEth", parameters);
}

}  // namespace nerolu
