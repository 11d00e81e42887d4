// The attribution names of the game's analytics events and the purchase and revenue
// events, read from the attribution SDK stand-in's records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/analytics/AnalyticsUtil.h"
#include "platform/native/AttributionSdk.h"

namespace nerolu {
namespace {

using plat::Decimal;
using plat::native::AttributionSdk;

// Every event built here goes to the attribution adapter's count action, as the analytics
// controller hands it on; the internal names are kept for the other adapters' view.
class AnalyticsUtilTest : public ::testing::Test {
 protected:
  // The sender set here runs for the Send...Event calls: it notes the internal name, then
  // translates and records the event through SendEventAppsFlyerCount. Tests that call
  // SendEventAppsFlyerCount themselves go past it and leave internalNames empty.
  void SetUp() override {
    AttributionSdk::Reset();
    // The sender is static state of AnalyticsUtil and holds this fixture's pointer, so TearDown
    // has to replace it before the fixture is destroyed.
    AnalyticsUtil::SetEventCountSender([this](const std::string& name, const AnalyticsParameters& parameters) {
      internalNames.push_back(name);
      AnalyticsUtil::SendEventAppsFlyerCount(name, &parameters);
    });
  }
  void TearDown() override {
    AnalyticsUtil::SetEventCountSender({});
    AttributionSdk::Reset();
  }
  // A gtest ASSERT can't be used in a function that returns a value, so a wrong count is reported
  // here and the test runs on with the last event. Callers must have sent an event since the last
  // Reset.
  [[nodiscard]] static const plat::native::AttributionEvent& Only() {
    EXPECT_EQ(AttributionSdk::Events().size(), 1U);
    return AttributionSdk::Events().back();
  }
  std::vector<std::string> internalNames;
};

// Goes through the translation table in both directions: the listed names give one event with the
// expected name, and near misses give none.
TEST_F(AnalyticsUtilTest, EveryInternalNameTranslatesExactlyAndOthersAreDropped) {
  // Five names take the af_ prefix and the rest ce_. PurchaseUseEth becomes af_purchase, which
  // shows that the names come from a table and not from a rule on the spelling.
  const std::vector<std::pair<std::string, std::string>> table = {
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
      {"ShopBuyZavo", "ce_shop_buy_zavo"},
      {"ShopBuyIap", "ce_shop_buy_iap"},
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
  };
  for (const auto& [internal, attribution] : table) {
    // The record is emptied per row, so the count of one and index 0 below refer to this row's
    // event.
    AttributionSdk::Reset();
    const AnalyticsParameters parameters{{"cp_id", std::string("7")}};
    AnalyticsUtil::SendEventAppsFlyerCount(internal, &parameters);
    ASSERT_EQ(AttributionSdk::Events().size(), 1U) << internal;
    EXPECT_EQ(AttributionSdk::Events()[0].name, attribution) << internal;
    EXPECT_EQ(AttributionSdk::Events()[0].parameters.at("cp_id"), "7") << internal;
  }

  AttributionSdk::Reset();
  // The match is exact: a different case, a trailing space, the empty name and a name that is
  // already translated are dropped just like an unknown one.
  for (const char* other : {"fishingEnd", "FISHINGEND", "FishingEnd ", "", "ce_fishing_end", "Unknown"}) {
    AnalyticsUtil::SendEventAppsFlyerCount(other, nullptr);
  }
  EXPECT_TRUE(AttributionSdk::Events().empty());

  // An absent map gives an event without parameters.
  AnalyticsUtil::SendEventAppsFlyerCount("Login", nullptr);
  EXPECT_EQ(Only().name, "af_login");
  EXPECT_TRUE(Only().parameters.empty());
}

// Fixes the text form per kind of value: a bool is written True with a capital, a decimal keeps
// its trailing zero (1.50), and an absent value stays in the map as an empty text.
TEST_F(AnalyticsUtilTest, ParametersBecomeInvariantTexts) {
  const AnalyticsParameters parameters{
      {"text", std::string("a b")}, {"int", std::int64_t{-42}}, {"double", 0.1},
      {"float", 2.5F},              {"bool", true},             {"decimal", Decimal::Parse("1.50")},
      {"absent", std::monostate{}},
  };
  const AnalyticsTextParameters expected{
      {"text", "a b"}, {"int", "-42"}, {"double", "0.1"}, {"float", "2.5"},
      {"bool", "True"}, {"decimal", "1.50"}, {"absent", ""},
  };
  EXPECT_EQ(AnalyticsUtil::ConvertParametersToString(&parameters), expected);
  EXPECT_TRUE(AnalyticsUtil::ConvertParametersToString(nullptr).empty());

  // Through the analytics facade and back (the attribution adapter's hook), every value
  // keeps its kind.
  const auto carried = AnalyticsUtil::FromEventParameters(AnalyticsUtil::ToEventParameters(parameters));
  // Comparing texts is enough to notice a changed kind: a decimal carried as a double, for
  // instance, would lose the last zero of 1.50.
  EXPECT_EQ(AnalyticsUtil::ConvertParametersToString(&carried), expected);
}

// The attribution SDK gets an event's parameters in the order the caller gave them, also
// after the analytics facade's form and back (the attribution adapter's road).
TEST_F(AnalyticsUtilTest, ParametersKeepTheCallersOrderToTheSdk) {
  // The names are deliberately not in alphabetical order, so a sorting container on the way would
  // be noticed. The amount has 26 significant digits, more than a double can hold.
  const AnalyticsParameters parameters{{"cp_token_type", std::string("UT")},
                                       {"cp_amount", Decimal::Parse("16777217.123456789012345678")},
                                       {"cp_address", std::string("0xab")}};
  const auto carried = AnalyticsUtil::FromEventParameters(AnalyticsUtil::ToEventParameters(parameters));
  AnalyticsUtil::SendEventAppsFlyerCount("SendTokenToExternalWallet", &carried);
  std::vector<std::string> names;
  for (const auto& [name, value] : Only().parameters) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"cp_token_type", "cp_amount", "cp_address"}));
  EXPECT_EQ(Only().parameters.at("cp_amount"), "16777217.123456789012345678");

  // The shop's and the market's events name their parameters in their own order.
  AttributionSdk::Reset();
  // This event goes through the sender from SetUp. Sorted by name, af_currency would come before
  // af_revenue, so the check below also tells the caller's order from a sorted one.
  AnalyticsUtil::SendShopBuyIapEvent(Decimal::Parse("4.99"), "EUR", "item-1");
  names.clear();
  for (const auto& [name, value] : Only().parameters) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"af_revenue", "af_currency", "af_quantity", "cp_shop_item_id"}));
}

// Expected texts from Python's decimal: (a * r).quantize(Decimal("0.0001"), ROUND_HALF_UP)
// and the same of a * r * 0.08.
TEST_F(AnalyticsUtilTest, EthRevenueRoundsHalvesAwayFromZeroToFourPlaces) {
  struct Case {
    const char* eth;
    const char* rate;
    const char* shop;
    const char* market;
  };
  // For 0.000625 at rate 1 the shop text is 0.0006, while the market's 8 percent is 0.00005 and
  // rounds up to 0.0001. Taking 8 percent of the already rounded 0.0006 would give 0.000048 and so
  // 0.0000, hence the market amount must be rounded once, from the full product. The row 1.00005
  // tells this rounding from half-to-even, which would give 1.0000.
  const Case cases[] = {
      {"0.123456", "2000", "246.9120", "19.7530"},
      {"1.00005", "1", "1.0001", "0.0800"},
      {"0.00004999", "1", "0.0000", "0.0000"},
      {"3.14159265", "1234.5678", "3878.5091", "310.2807"},
      {"0", "2500", "0.0000", "0.0000"},
      {"0.000625", "1", "0.0006", "0.0001"},
  };
  for (const auto& c : cases) {
    AttributionSdk::Reset();
    AnalyticsUtil::SendShopBuyEthEvent(Decimal::Parse(c.eth), Decimal::Parse(c.rate), "shop-9");
    // Sent second, so it is events[1] below and also the last internal name after the loop.
    AnalyticsUtil::SendMarketBuyEthEvent(Decimal::Parse(c.eth), Decimal::Parse(c.rate));
    const auto& events = AttributionSdk::Events();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].name, "ce_shop_buy_eth");
    EXPECT_EQ(events[0].parameters,
              (AnalyticsTextParameters{{"af_revenue", c.shop}, {"af_currency", "USD"}, {"cp_shop_item_id", "shop-9"}}))
        << c.eth << " x " << c.rate;
    EXPECT_EQ(events[1].name, "ce_market_buy_eth");
    EXPECT_EQ(events[1].parameters, (AnalyticsTextParameters{{"af_revenue", c.market}, {"af_currency", "USD"}}))
        << c.eth << " x " << c.rate;
  }
  EXPECT_EQ(internalNames.back(), "MarketBuyEth");
}

TEST_F(AnalyticsUtilTest, StorePurchaseZavoAndPurchaseEvents) {
  struct Case {
    const char* price;
    const char* currency;
    const char* revenue;
    const char* expectedCurrency;
  };
  // Store prices are not converted, only brought to four places: 120 is padded to 120.0000 and the
  // half in 1234.56785 goes up to 1234.5679. An empty currency becomes USD.
  const Case cases[] = {
      {"9.99", "JPY", "9.9900", "JPY"},
      {"1234.56785", "", "1234.5679", "USD"},
      {"0.00005", "EUR", "0.0001", "EUR"},
      {"120", "", "120.0000", "USD"},
  };
  for (const auto& c : cases) {
    AttributionSdk::Reset();
    // The empty item id is still sent, as a parameter with an empty text.
    AnalyticsUtil::SendShopBuyIapEvent(Decimal::Parse(c.price), c.currency, "");
    EXPECT_EQ(Only().name, "ce_shop_buy_iap");
    EXPECT_EQ(Only().parameters, (AnalyticsTextParameters{{"af_revenue", c.revenue},
                                                          {"af_currency", c.expectedCurrency},
                                                          {"af_quantity", "1"},
                                                          {"cp_shop_item_id", ""}}))
        << c.price;
  }

  AttributionSdk::Reset();
  AnalyticsUtil::SendShopBuyZavoEvent("1500", "item-3");
  EXPECT_EQ(Only().name, "ce_shop_buy_zavo");
  EXPECT_EQ(Only().parameters, (AnalyticsTextParameters{{"zavo_amount", "1500"}, {"cp_shop_item_id", "item-3"}}));

  AttributionSdk::Reset();
  // Unlike the shop events, a purchase keeps its revenue's own number of places: 12.5 stays 12.5
  // and is not padded to 12.5000.
  AnalyticsUtil::SendPurchaseEvent(plat::Decimal::Parse("12.5"), "content-1", 3, "order-2", "receipt-4");
  EXPECT_EQ(Only().name, "af_purchase");
  EXPECT_EQ(Only().parameters, (AnalyticsTextParameters{{"af_revenue", "12.5"},
                                                        {"af_currency", "USD"},
                                                        {"af_quantity", "3"},
                                                        {"af_content_id", "content-1"},
                                                        {"af_order_id", "order-2"},
                                                        {"af_receipt_id", "receipt-4"}}));
  // Resetting the SDK doesn't clear internalNames, so it holds the whole test: four store
  // purchases from the loop, then one event of each other kind.
  EXPECT_EQ(internalNames, (std::vector<std::string>{"ShopBuyIap", "ShopBuyIap", "ShopBuyIap", "ShopBuyIap",
                                                     "ShopBuyZavo", "PurchaseUseEth"}));
}

// A purchase's revenue goes as the exact amount: above 2^24 and with eighteen places.
TEST_F(AnalyticsUtilTest, APurchasesRevenueIsSentExactly) {
  // Digits are lost here by a detour through float or double as well as by the four-place rounding
  // of the shop events. The last value has 29 significant digits.
  for (const char* revenue : {"16777217.01", "0.123456789012345678", "12345678901.123456789012345678"}) {
    AttributionSdk::Reset();
    AnalyticsUtil::SendPurchaseEvent(plat::Decimal::Parse(revenue), "content-1", 1, "order-2", "receipt-4");
    EXPECT_EQ(Only().parameters.at("af_revenue"), revenue);
  }
}

}  // namespace
}  // namespace nerolu
