// Value objects (conversions, validity, equality within a kind and with the plain value,
// no comparison across kinds, hashing), the cost queries and the cost list text.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "framework/core/util/Kiv.h"
#include "game/protocol/CostsContainer.h"
#include "game/protocol/ValueObjects.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {
namespace {

// What compiles. Each is a requires-expression in a concept, so an expression that does not
// compile answers false instead of failing the build.
template <class A, class B>
concept EqualityComparable = requires(const A& a, const B& b) {
  // All three expressions must compile for the concept to hold. A negated assertion therefore
  // passes as soon as one of them fails, even if another would compile.
  a == b;
  b == a;
  a != b;
};
// This checks one direction only, because Equals is called on A; the answer for A and B says
// nothing about B and A.
template <class A, class B>
concept HasEquals = requires(const A& a, const B& b) { a.Equals(b); };
template <class A, class B>
concept Ordered = requires(const A& a, const B& b) {
  a < b;
  b < a;
};

// Two kinds that share a value type convert to it, so before kinds were kept apart these
// compared their values: TackleId("5") == ItemId("5") was true.
static_assert(!EqualityComparable<TackleId, ItemId>);
static_assert(!EqualityComparable<TackleId, TackleBoxId>);
static_assert(!EqualityComparable<LandId, LandAssetId>, "an id text and a plain text");
static_assert(!EqualityComparable<ItemId, EthAddress>);
// Both kinds compare with a plain std::int32_t, as asserted further down, yet not with each other.
static_assert(!EqualityComparable<ShopItemId, DeckPosition>);
static_assert(!EqualityComparable<GT, NT>);
static_assert(!EqualityComparable<TokenAmount, Stamina>);
static_assert(!HasEquals<TackleId, ItemId>);
static_assert(!HasEquals<GT, UT>);
static_assert(!HasEquals<DeckPosition, ShopItemId>);
static_assert(!Ordered<ShopItemId, DeckPosition>);
static_assert(!Ordered<GT, NT>);

// Within a kind, and with the plain value, they compare as before.
static_assert(EqualityComparable<TackleId, TackleId>);
// The plain value of an id may be null, so the optional text has to be accepted as well as the
// string and the literal below.
static_assert(EqualityComparable<TackleId, std::optional<std::string>>);
static_assert(EqualityComparable<TackleId, std::string>);
static_assert(EqualityComparable<TackleId, const char*>);
static_assert(EqualityComparable<EthAddress, std::string>);
static_assert(EqualityComparable<ShopItemId, ShopItemId>);
static_assert(EqualityComparable<ShopItemId, std::int32_t>);
static_assert(EqualityComparable<GT, GT>);
static_assert(EqualityComparable<GT, plat::Decimal>);
static_assert(HasEquals<TackleId, std::optional<std::string>>);
static_assert(HasEquals<DeckPosition, std::int32_t>);
static_assert(HasEquals<GT, plat::Decimal>);
static_assert(Ordered<ShopItemId, ShopItemId>);
static_assert(Ordered<DeckPosition, std::int32_t>);

TEST(ValueObjectsTest, IdTextsConvertToTheirUnsignedApiValue) {
  EXPECT_EQ(TackleId("123").ApiValue(), 123U);
  // Spaces around the digits are ignored when the text is converted.
  EXPECT_EQ(TackleId(" 7 ").ApiValue(), 7U);
  // An id built from an integer stores its decimal text, so the largest value keeps all 20 digits.
  EXPECT_EQ(TackleId(std::numeric_limits<std::uint64_t>::max()).Value, "18446744073709551615");
  EXPECT_EQ(static_cast<std::uint64_t>(ItemId(std::uint64_t{0})), 0U);

  TackleId invalid;
  invalid.SetInvalid();
  EXPECT_FALSE(invalid.IsValid());
  // The exception tells the cause: a number out of range overflows, a stray letter is a format
  // error and a null text is an argument error. A null id thus passes IsValid but still cannot be
  // converted.
  EXPECT_THROW((void)invalid.ApiValue(), plat::OverflowException);
  EXPECT_THROW((void)TackleId("18446744073709551616").ApiValue(), plat::OverflowException);
  EXPECT_THROW((void)TackleId("12a").ApiValue(), plat::FormatException);
  EXPECT_THROW((void)TackleId().ApiValue(), plat::ArgumentException);
  EXPECT_TRUE(TackleId().IsValid()) << "a null text is valid";
}

TEST(ValueObjectsTest, EqualityAndHashesFollowTheValue) {
  EXPECT_TRUE(TackleId("5") == "5");
  EXPECT_TRUE(TackleId("5") == TackleId(std::uint64_t{5}));
  // Ids compare as texts and not as numbers, so a leading zero makes a different id.
  EXPECT_FALSE(TackleId("5") == TackleId("05"));
  EXPECT_TRUE(TackleId() == TackleId()) << "two null texts are equal";
  EXPECT_TRUE(TackleId().Equals(std::optional<std::string>{}));
  EXPECT_EQ(TackleId().GetHashCode(), TackleId("").GetHashCode()) << "null hashes as the empty text";

  // The expected hash is the low 32 bits of H for the text. The casts pass through unsigned types
  // to cut the value first and only then read it as signed.
  const std::int32_t low = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(kiv::Kiv::H("42"))));
  EXPECT_EQ(TackleId("42").GetHashCode(), low);
  // An integer kind hashes its decimal text, so 42 gives the same hash as the id text "42".
  EXPECT_EQ(ShopItemId(42).GetHashCode(), low);

  // Decimals compare numerically and hash their normalised text, so equal values hash alike.
  const struct {
    const char* a;
    const char* b;
  } equal[] = {{"1.5", "1.50"}, {"0", "0.000"}, {"-0.0", "0"}, {"1,000.5", "1000.50"}, {"100", "100.0"}};
  // Both checks are needed for each pair: if equal values hashed differently, an unordered_set
  // could keep the two as separate entries.
  for (const auto& c : equal) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    EXPECT_TRUE(GT(c.a) == GT(c.b));
    EXPECT_EQ(GT(c.a).GetHashCode(), GT(c.b).GetHashCode());
  }
  // Normalising may drop zeros only after the decimal point; those in "100" carry value.
  EXPECT_FALSE(GT("100") == GT("10"));
  std::unordered_set<GT, ValueObjectHash> set{GT("2.50"), GT("2.5")};
  EXPECT_EQ(set.size(), 1U);
}

TEST(ValueObjectsTest, EachKindComparesWithItselfAndItsPlainValue) {
  EXPECT_TRUE(TackleId("5") == std::string("5"));
  EXPECT_TRUE("5" == TackleId("5"));
  EXPECT_TRUE(TackleId("5") != "6");
  EXPECT_TRUE(TackleId("5").Equals(ItemId("5").Value)) << "across kinds, the values compare when asked to";
  EXPECT_TRUE(EthAddress("0xab") == std::string("0xab"));
  EXPECT_TRUE(ShopItemId(3) == 3);
  EXPECT_TRUE(3 == ShopItemId(3));
  EXPECT_TRUE(ShopItemId(3) != ShopItemId(4));
  EXPECT_TRUE(DeckPosition(2) < DeckPosition(3));
  EXPECT_TRUE(GT("1.50") == plat::Decimal::Parse("1.5"));
  EXPECT_TRUE(Stamina("2") == Stamina("2.0"));

  // The containers the game keys by value objects.
  std::map<ShopItemId, int> byShopItem{{ShopItemId(2), 2}, {ShopItemId(1), 1}};
  // The entries go in as 2 and then 1, so finding 1 at the front shows that the map sorts by the
  // value.
  EXPECT_EQ(byShopItem.begin()->first, ShopItemId(1));
  // The integer 5 is stored as the text "5" and so duplicates the first entry, leaving two of the
  // three.
  std::unordered_set<TackleId, ValueObjectHash> tackles{TackleId("5"), TackleId(std::uint64_t{5}), TackleId("6")};
  EXPECT_EQ(tackles.size(), 2U);
  EXPECT_TRUE(tackles.contains(TackleId("6")));
}

TEST(ValueObjectsTest, DecimalsIntegersAndPositionsConvert) {
  // The text sent keeps its trailing zero, although comparison treats 1.50 and 1.5 as equal.
  EXPECT_EQ(GT("1.50").ApiValue(), "1.50");
  EXPECT_EQ(GT("1,000.5").Value, plat::Decimal::Parse("1000.5"));
  // Exponent notation is refused by the constructor itself, while the thousands comma above is
  // accepted.
  EXPECT_THROW(GT("1e3"), plat::FormatException);
  EXPECT_FALSE(GT("-1.0").IsValid());
  EXPECT_TRUE(GT("0").IsValid());
  EXPECT_TRUE(GT().IsValid());
  GT invalid;
  invalid.SetInvalid();
  // An invalid decimal still converts, giving "-1", unlike an invalid id, whose ApiValue throws.
  EXPECT_EQ(invalid.ApiValue(), "-1");

  EXPECT_EQ(ShopItemId(5).ToString(), "5");
  ShopItemId shop;
  shop.SetInvalid();
  EXPECT_EQ(shop.ToString(), "-1");
  EXPECT_EQ(ShopItemId(" -12 ").Value, -12);
  // This is one more than the largest std::int32_t, 2147483647.
  EXPECT_THROW(ShopItemId("2147483648"), plat::OverflowException);
  // Positions count from 1 and indexes from 0, so 16 maps to 15.
  EXPECT_EQ(DeckPosition(1).Index(), 0);
  EXPECT_EQ(DeckPosition(16).Index(), 15);
  EXPECT_TRUE(DeckPosition().IsValid());

  EXPECT_TRUE((Stamina("10") * 0.5F) == Stamina("5.0"));
  // The float 0.1F is not exactly 0.1; limiting it to 7 digits removes the tail that would
  // otherwise show up in the product.
  EXPECT_EQ((Stamina("1") * 0.1F).ApiValue(), "0.1") << "the rate has 7 significant digits";
  EXPECT_EQ((Stamina("1.5") + Stamina("2.25")).ApiValue(), "3.75");

  EXPECT_TRUE(EthAddress().IsValid());
  EthAddress address("-1");
  EXPECT_FALSE(address.IsValid());
  NoneConvertSample sample;
  sample.SetInvalid();
  // This kind ends up with the text "0" after SetInvalid, not the "-1" that GT and ShopItemId
  // give.
  EXPECT_EQ(sample.Value, "0");
}

// Either part may be nullopt, which lets the tests below build costs that lack a type or an
// amount.
std::shared_ptr<Cost> MakeCost(std::optional<std::string> type, std::optional<std::string> amount) {
  auto cost = std::make_shared<Cost>();
  cost->type = std::move(type);
  cost->amount = std::move(amount);
  return cost;
}

TEST(ValueObjectsTest, CostQueriesAndTheCostListText) {
  // Only UT amounts that parse are added: 10 and 0.5 make 10.5. The text "ten", the GT cost and
  // the null pointer are passed over without an error.
  const CostsContainer zavo(std::vector<std::shared_ptr<Cost>>{MakeCost("UT", "10"), MakeCost("UT", "ten"), MakeCost("GT", "5"), nullptr, MakeCost("UT", "0.5")});
  EXPECT_EQ(zavo.GetZavoTotalCost(), plat::Decimal::Parse("10.5"));
  EXPECT_EQ(CostsContainer(std::nullopt).GetZavoTotalCost(), plat::Decimal::Zero);
  EXPECT_TRUE(CostsContainer(std::nullopt).Costs().empty());
  // A single null cost still makes a list of one entry, whereas nullopt above makes an empty list.
  EXPECT_EQ(CostsContainer(std::shared_ptr<Cost>{}).Costs().size(), 1U);

  const auto time = MakeCost("TIME", "60");
  const auto squid = MakeCost("XT1", "1");
  const auto gt = MakeCost("GT", "1");
  // The second TIME cost is there to show that the query returns the first match. The results are
  // compared as pointers, so the container must hand back the same objects and not copies.
  const CostsContainer mixed(std::vector{gt, MakeCost("gt", "2"), time, squid, MakeCost("NT", "3"), MakeCost("TIME", "9")});
  const auto currency = mixed.GetCurrencyCosts();
  // The entries are indexed below, so the test has to stop here if the count is wrong. GT and NT
  // remain, in their original order.
  ASSERT_EQ(currency.size(), 2U) << "a lower-case type names no member and is not a currency";
  EXPECT_EQ(currency[0], gt);
  EXPECT_EQ(*currency[1]->type, "NT");
  EXPECT_EQ(mixed.GetTimeCost(), time);
  EXPECT_EQ(mixed.GetSquidCost(), squid);
  // A query without a match returns a null pointer, which callers have to check.
  EXPECT_EQ(CostsContainer(std::vector{gt}).GetTimeCost(), nullptr);

  struct {
    std::optional<std::vector<std::shared_ptr<Cost>>> costs;
    const char* text;
  } texts[] = {
      {std::vector{MakeCost("UT", "10"), MakeCost("GT", "2.5")}, "UT:10,GT:2.5"},
      {std::vector<std::shared_ptr<Cost>>{}, ""},
      {std::nullopt, ""},
      {std::vector{MakeCost(std::nullopt, "3"), MakeCost("NT", std::nullopt)}, ":3,NT:"},
  };
  // Each cost becomes type, colon and amount, joined by commas. A null part leaves its side empty,
  // as in ":3,NT:", and a null list gives the same empty text as an empty one.
  for (const auto& c : texts) EXPECT_EQ(DataApiUtil::CostArrayToMessage(c.costs), c.text);
}

}  // namespace
}  // namespace nerolu
