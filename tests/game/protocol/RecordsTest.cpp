// The generated records: companions, JSON and MessagePack forms of the same data, the
// records that refuse to read JSON, and the bounds the MessagePack reader keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/protocol/AllRecords.h"
#include "platform/numeric/Exceptions.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace nerolu {
namespace {

using kiv::test::Mp;

// Builds records in memory, sets their raw text and list members, and checks what the typed
// companions return, then goes the other way through the typed setters. Later tests write a record
// out as MessagePack and JSON, or pack maps with Mp and hand the bytes to FromMessagePack, which
// yields a pointer to a record or throws. Each test makes its own records, so nothing carries over
// from one to the next.
TEST(RecordsTest, EnumCompanionsParseNamesAndNumbersAndGiveUnknownOtherwise) {
  struct {
    std::optional<std::string> text;
    EGameFinishResultHitResult expected;
  } cases[] = {
      {"SUCCESS", EGameFinishResultHitResult::SUCCESS},
      {"MISS", EGameFinishResultHitResult::MISS},
      {"success", EGameFinishResultHitResult::Unknown},
      {"SUCCESS ", EGameFinishResultHitResult::Unknown},
      {"", EGameFinishResultHitResult::Unknown},
      {std::nullopt, EGameFinishResultHitResult::Unknown},
      {"2", EGameFinishResultHitResult::TACKLE_BROKEN},
      {"9", static_cast<EGameFinishResultHitResult>(9)},
  };
  // Names match exactly, so "success" and "SUCCESS " both give Unknown, while "2" is read as a
  // number and gives TACKLE_BROKEN. A number in the text is cast as it stands: "9" comes back as
  // the value 9, not as Unknown.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<null>"));
    GameFinishResultHit hit;
    hit.result = c.text;
    EXPECT_EQ(hit.resultValue(), c.expected);
  }
  Cost cost;
  cost.type = "gt";
  EXPECT_NE(cost.typeValue(), ECostType::GT) << "an unknown text never counts as the first member";
  cost.SetTypeValue(ECostType::TICKET);
  EXPECT_EQ(cost.type, "TICKET");
  // The reverse of reading "9" above: a value without a member name is written as its number, so
  // it survives the trip through text.
  cost.SetTypeValue(static_cast<ECostType>(12));
  EXPECT_EQ(cost.type, "12");
}

TEST(RecordsTest, ListCompanionsParseEachTextAndKeepNull) {
  Tackle tackle;
  EXPECT_FALSE(tackle.notificationsValue().has_value());
  tackle.notifications = std::vector<std::optional<std::string>>{"SKILL_UNLOCKABLE", "BADGE", "POINT_REMAINS"};
  // "BADGE" becomes Unknown in its own place instead of being dropped, so the typed list keeps the
  // length and positions of the raw one.
  EXPECT_EQ(tackle.notificationsValue(),
            (std::vector<ETackleNotificationType>{ETackleNotificationType::SKILL_UNLOCKABLE, ETackleNotificationType::Unknown,
                                                  ETackleNotificationType::POINT_REMAINS}));
  LandsQueryInput input;
  // The empty list and nullopt are set one after the other because the setter must keep them
  // apart; the second call has to clear the list left by the first.
  input.SetMajorZavoTypesValue(std::vector<EZavoType>{});
  ASSERT_TRUE(input.majorZavoTypes.has_value());
  EXPECT_TRUE(input.majorZavoTypes->empty()) << "an empty list stays a list";
  input.SetMajorZavoTypesValue(std::nullopt);
  EXPECT_FALSE(input.majorZavoTypes.has_value());
}

TEST(RecordsTest, DateCompanionsConvertZonedTextsToUtc) {
  TackleBox box;
  EXPECT_TRUE(box.IsOpenedAtNull());
  // A null text reads as zero ticks and does not throw, unlike the empty text further down.
  EXPECT_EQ(box.openedAtDateTime().Ticks(), 0);
  box.openedAt = "2024-01-01T09:00:00+09:00";
  EXPECT_FALSE(box.IsOpenedAtNull());
  // 09:00 at +09:00 is 00:00 UTC on the same day.
  EXPECT_EQ(box.openedAtDateTime(), plat::DateTime(2024, 1, 1, 0, 0, 0, 0, plat::DateTimeKind::Utc));
  box.openedAt = "2024-01-01T09:00:00";
  EXPECT_EQ(box.openedAtDateTime().Hour(), 9) << "a text without a zone is not converted";
  box.openedAt = "";
  // IsOpenedAtNull treats the empty text like null, but the conversion still throws on it, so the
  // two calls do not agree about "".
  EXPECT_TRUE(box.IsOpenedAtNull());
  EXPECT_THROW((void)box.openedAtDateTime(), plat::FormatException);
  box.openedAt = "soon";
  EXPECT_THROW((void)box.openedAtDateTime(), plat::FormatException);
}

// The members' order and the nils of the writer, checked against msgpack-cxx's reading (the
// operations test writes and reads back every fixture record).
TEST(RecordsTest, WritersGiveEveryWireMemberInOrder) {
  // The ticket and type members stay unset so that the writers have to produce a nil and a null
  // for them.
  Cost cost;
  cost.amount = "10";
  cost.payable = true;
  const auto bytes = cost.ToMessagePack();
  // The handle has to outlive map, which is only a reference into the unpacked data.
  const auto handle = kiv::MessagePackBounds{}.Unpack(bytes);
  const auto& map = handle.get().via.map;
  // This must stop the test on a mismatch, since the loop below indexes the four keys by map.size.
  ASSERT_EQ(map.size, 4U);
  const char* keys[] = {"amount", "payable", "ticket", "type"};
  for (std::uint32_t i = 0; i < map.size; ++i) EXPECT_EQ(map.ptr[i].key.as<std::string>(), keys[i]);
  EXPECT_TRUE(map.ptr[2].val.is_nil());
  EXPECT_EQ(cost.SerializeJson(false), R"({"amount":"10","payable":true,"ticket":null,"type":null})");
  EXPECT_EQ(cost.DataModelName(), "Cost");
}

TEST(RecordsTest, RefusingRecordsThrowOnDeserializeJsonAndReadingOnesOverwrite) {
  Tackle tackle;
  EXPECT_THROW(tackle.DeserializeJson(R"({"id":"1"})"), NotImplementedError);
  GameHit hit;
  hit.id = "keep";
  hit.position = 4;
  // The text mixes a known member, an unknown name and a companion: position goes from 4 to 9 and
  // the other two are passed over without an error.
  hit.DeserializeJson(R"({"position":9,"unknown":1,"zavoTypeValue":3})");
  EXPECT_EQ(hit.position, 9);
  EXPECT_EQ(hit.id, "keep") << "members the text lacks keep their values";
  EXPECT_FALSE(hit.zavoType.has_value()) << "companions are not read";
  EXPECT_THROW(hit.DeserializeJson(R"({"position":"nine"})"), nlohmann::json::exception);
}

std::vector<std::uint8_t> PackedBytes(const Mp& value) { return test::Bytes(value.Bytes()); }

TEST(RecordsTest, MessagePackOfTheWrongShapeOrBeyondTheBoundsFails) {
  // Tackles nested through their boxes deeper than the bound.
  Mp nested = Mp::M({{"id", "1"}});
  // Each pass wraps the record in two more maps, so 20 passes around the innermost one give 41
  // levels, well beyond the bound of 16.
  for (int i = 0; i < 20; ++i) nested = Mp::M({{"tackleBox", Mp::M({{"tackle", nested}})}});
  kiv::MessagePackBounds bounds;
  bounds.maxDepth = 16;
  EXPECT_THROW((void)Tackle::FromMessagePack(PackedBytes(nested), bounds), kiv::MessagePackDecodeException);
  // The same bytes pass under the default bounds, which shows that the failure above comes from
  // the depth and not from the shape.
  EXPECT_NO_THROW((void)Tackle::FromMessagePack(PackedBytes(nested), kiv::MessagePackBounds{}));
  // The same depth inside a skipped value counts too.
  EXPECT_THROW((void)Tackle::FromMessagePack(PackedBytes(Mp::M({{"unknown", nested}})), bounds), kiv::MessagePackDecodeException);

  // Most rows are well-formed MessagePack with the wrong type for a Tackle member. The last three
  // are written as raw bytes because their headers promise more data than follows.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } bad[] = {
      {"a text member holding a number", PackedBytes(Mp::M({{"id", 5}}))},
      {"an integer member holding text", PackedBytes(Mp::M({{"level", "5"}}))},
      {"an integer beyond 32 bits", PackedBytes(Mp::M({{"level", std::int64_t{1} << 40}}))},
      {"a boolean member holding 1", PackedBytes(Mp::M({{"broken", 1}}))},
      {"a list member holding a map", PackedBytes(Mp::M({{"notifications", Mp::M({})}}))},
      {"not a map", PackedBytes(Mp::A({}))},
      {"a truncated string", {0x81, 0xa2, 'i', 'd', 0xa5, 'a'}},
      {"a forged array count", {0x81, 0xad, 'n', 'o', 't', 'i', 'f', 'i', 'c', 'a', 't', 'i', 'o', 'n', 's', 0xdd, 0xff, 0xff, 0xff, 0xff}},
      {"a forged map count", {0xdf, 0x7f, 0xff, 0xff, 0xff}},
  };
  for (const auto& c : bad) {
    // The rows all expect the same exception, so the trace is what tells which one failed.
    SCOPED_TRACE(c.what);
    EXPECT_THROW((void)Tackle::FromMessagePack(c.bytes, {}), kiv::MessagePackDecodeException);
  }
  // Floats read any number; unsigned ids read non-negative integers only.
  const auto tackle = Tackle::FromMessagePack(PackedBytes(Mp::M({{"durabilityHearts", 3}})), {});
  EXPECT_FLOAT_EQ(tackle->durabilityHearts, 3.0F);
  EXPECT_THROW((void)DeckItemInput::FromMessagePack(PackedBytes(Mp::M({{"landId", -1}})), {}), kiv::MessagePackDecodeException);
  // A nil itemId beside a valid landId is accepted, so nil is not an error for that member.
  EXPECT_EQ(DeckItemInput::FromMessagePack(PackedBytes(Mp::M({{"itemId", nullptr}, {"landId", 9}})), {})->landId, 9U);
  EXPECT_FALSE(Tackle::FromMessagePack(PackedBytes(Mp(nullptr)), {})) << "nil reads as no record";
}

}  // namespace
}  // namespace nerolu
