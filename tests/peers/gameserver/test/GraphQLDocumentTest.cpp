/*
 * Feeds GraphQL request texts to Parse and checks both the Operation tree it returns and the
 * GraphQLError it throws. One test walks a dense mutation node by node, and another runs the
 * operation texts from OperationTexts.h through the same call. The remaining tests cover refusals:
 * unsupported features must be named in the message, excessive nesting must be reported as such,
 * and malformed text need only throw. The tests share no state, so each can run alone.
 */
#include "tests/peers/gameserver/GraphQLDocument.h"

#include <gtest/gtest.h>

#include "tests/peers/gameserver/test/OperationTexts.h"

namespace kiv::test::graphql {
namespace {

// Finds a field among the direct children of a set by its response key, so an aliased field is
// found by its alias. Fragments are skipped and not searched inside. The result refers into the
// given set, so the Operation must outlive it.
const Selection& Field(const SelectionSet& set, const std::string& key) {
  for (const auto& s : set)
    if (!s.isFragment && s.ResponseKey() == key) return s;
  throw std::out_of_range("no field " + key);
}

TEST(GraphQLDocument, ReadsOperationsWithVariablesAliasesArgumentsAndFragments) {
  const Operation op = Parse(R"(
    # a comment
    mutation Buy($shopItemId: Int!, $ids: [BigId!]!, $in: DeckItemInput) {
      first: buyShopItem(shopItemId: $shopItemId, useTicket: false) {
        __typename
        ... on Tackle { id rarity }
        ... { id }
      }
      lands(query: {ids: [1, 18446744073709551615], limit: -3, orderBy: ID_DESC, maxUsageRate: 1.5e2, name: "a\u00e9\n\uD83D\uDE00"}) {
        small: imageUrl(size: W512) id
      }
      clear: x(v: null)
    })");
  EXPECT_EQ(op.type, "mutation");
  EXPECT_EQ(op.name, "Buy");
  // The size checks are ASSERTs because the lines after them index the vector; a shorter one must
  // end the test before it is read out of bounds.
  ASSERT_EQ(op.variables.size(), 3u);
  EXPECT_EQ(op.variables[0].name, "shopItemId");
  EXPECT_EQ(op.variables[0].type.ToString(), "Int!");
  EXPECT_EQ(op.variables[1].type.ToString(), "[BigId!]!");
  EXPECT_EQ(op.variables[2].type.ToString(), "DeckItemInput");
  ASSERT_EQ(op.selection.size(), 3u);

  const Selection& buy = Field(op.selection, "first");
  EXPECT_EQ(buy.name, "buyShopItem");
  ASSERT_EQ(buy.arguments.size(), 2u);
  // A variable's text is its name without the dollar sign.
  EXPECT_EQ(buy.arguments[0].second.kind, Value::Kind::Variable);
  EXPECT_EQ(buy.arguments[0].second.text, "shopItemId");
  EXPECT_EQ(buy.arguments[1].second.kind, Value::Kind::Boolean);
  ASSERT_EQ(buy.selection.size(), 3u);
  EXPECT_EQ(buy.selection[0].name, "__typename");
  EXPECT_TRUE(buy.selection[1].isFragment);
  EXPECT_EQ(buy.selection[1].typeCondition, "Tackle");
  EXPECT_EQ(buy.selection[1].selection.size(), 2u);
  EXPECT_TRUE(buy.selection[2].isFragment);
  // An inline fragment with no "on Type" is still a fragment, with an empty type condition.
  EXPECT_EQ(buy.selection[2].typeCondition, "");

  const Selection& lands = Field(op.selection, "lands");
  const Value& q = lands.arguments.at(0).second;
  ASSERT_EQ(q.kind, Value::Kind::Object);
  ASSERT_EQ(q.fields.size(), 5u);
  EXPECT_EQ(q.fields[0].value.kind, Value::Kind::List);
  // Numbers stay as text: this one is 2^64 - 1, which a signed 64-bit integer could not hold.
  EXPECT_EQ(q.fields[0].value.list[1].text, "18446744073709551615");
  EXPECT_EQ(q.fields[1].value.kind, Value::Kind::Int);
  EXPECT_EQ(q.fields[1].value.text, "-3");
  EXPECT_EQ(q.fields[2].value.kind, Value::Kind::Enum);
  EXPECT_EQ(q.fields[3].value.kind, Value::Kind::Float);
  EXPECT_EQ(q.fields[4].value.kind, Value::Kind::String);
  // The raw string literal hands the escapes to Parse undecoded. U+00E9 becomes the UTF-8 bytes C3
  // A9, and the surrogate pair D83D DE00 joins into the single code point U+1F600, four bytes, not
  // two three-byte halves.
  EXPECT_EQ(q.fields[4].value.text, "a\xC3\xA9\n\xF0\x9F\x98\x80");
  const Selection& small = Field(lands.selection, "small");
  EXPECT_EQ(small.name, "imageUrl");
  EXPECT_EQ(small.arguments.at(0).second.kind, Value::Kind::Enum);
  EXPECT_EQ(Field(op.selection, "clear").arguments.at(0).second.kind, Value::Kind::Null);
}

TEST(GraphQLDocument, ReadsEveryOperationTextTheClientSends) {
  // The list is kept by hand, so a new operation text is covered only once it is added here. An
  // exception from Parse ends the loop at that text.
  for (const char* text : {ops::kGetMe, ops::kGetPageCommonInfo, ops::kGetInventoryStats, ops::kGetVersion,
                           ops::kGetDeckInfo, ops::kGetDeck, ops::kSetDeckItems, ops::kSetDeckItem, ops::kGetLandInfo,
                           ops::kGetItemInfo, ops::kPrepareStartingGame, ops::kStartGame, ops::kPollGame,
                           ops::kCatchZavo, ops::kFinishGame, ops::kDoTurboGame, ops::kCurrentGameDeck,
                           ops::kCurrentGameSummary, ops::kCheckInGame, ops::kGetInGameInfo, ops::kGetShopInfo,
                           ops::kPrepareBuyingShopItem, ops::kBuyShopItem, ops::kRequestSignInUpEmail,
                           ops::kSignInUp, ops::kStartAsGuest, ops::kInitialize}) {
    SCOPED_TRACE(text);
    const Operation op = Parse(text);
    EXPECT_FALSE(op.selection.empty());
  }
}

TEST(GraphQLDocument, RefusesWhatItDoesNotServeByName) {
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {"query { me { ...Mine } }", "Fragment spreads"},
      {"query { me { id } } fragment Mine on Myself { id }", "Fragment definitions"},
      {"fragment Mine on Myself { id }", "Fragment definitions"},
      {"query { me @include(if: true) { id } }", "Directives"},
      {"query Q @cached { me { id } }", "Directives"},
      {"query ($size: AvatarImageSize = W256) { me { id } }", "Default values"},
      {"subscription { hits { id } }", "Subscriptions"},
      {"query { me { id } } query { energy { max } }", "more than one operation"},
      {"query { me(name: \"\"\"block\"\"\") { id } }", "block strings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      (void)Parse(c.text);
      // Non-fatal, so the remaining cases still run. An exception of another type is not caught
      // here and would fail the whole test.
      ADD_FAILURE() << "parsed";
    } catch (const GraphQLError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(GraphQLDocument, RefusesNestingDeeperThanItsLimit) {
  // Wraps inner in depth copies of open and close: depth 2 with "{ a ", "b", " }" gives "{ a { a b
  // } }".
  auto nested = [](int depth, const char* open, const char* inner, const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  EXPECT_NO_THROW((void)Parse("query " + nested(60, "{ a ", "b", " }")));
  // Selection sets, list values, object values and list types each nest in their own way, so each
  // needs the limit. The brackets balance, so depth is the only ground for refusal.
  for (const std::string& text : {"query " + nested(100000, "{ a ", "b", " }"),
                                  "query { a(v: " + nested(100000, "[", "1", "]") + ") }",
                                  "query { a(v: " + nested(100000, "{f: ", "1", "}") + ") }",
                                  "query ($v: " + nested(100000, "[", "Int", "]") + ") { a }"}) {
    try {
      (void)Parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const GraphQLError& e) {
      EXPECT_NE(std::string(e.what()).find("deeper than"), std::string::npos) << e.what();
    }
  }
}

TEST(GraphQLDocument, ReportsSyntaxErrors) {
  // Duplicate variables and arguments count as errors too, as does anything left after the
  // operation's closing brace. Only the exception type is checked, not its message.
  for (const char* text : {"", "query", "query { }", "query { me { id }", "query { me(size: ) { id } }",
                           "query ($x Int) { me { id } }", "query ($x: Int, $x: Int) { me { id } }",
                           "query { me(a: 1, a: 2) { id } }", "query { me(a: 01) { id } }",
                           "query { me(a: \"open) { id } }", "query { me(a: \"\\q\") { id } }", "query { me } }",
                           "mutation { startAsGuest { accessToken } } extra", "query { a: : b }", "query { me ; }"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)Parse(text), GraphQLError);
  }
}

}  // namespace
}  // namespace kiv::test::graphql
