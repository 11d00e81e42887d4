// The one reader and writer that walk the records' layouts: keys in any order or encoding
// against the expected-member shortcut (and its byte compare), truncated and too deep input,
// the reply's root map, the lifetimes of records that share a decoding's memory, the JSON
// reader's strictness, deep equality, and the generated layouts themselves.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "framework/data/messagepack/MessagePackBounds.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/RecordLayout.h"
#include "game/protocol/WireFormat.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "tests/game/protocol/ProtocolTestSupport.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"

namespace nerolu {
namespace {

using kiv::test::Mp;

std::vector<std::uint8_t> Packed(const Mp& value) { return test::Bytes(value.Bytes()); }

// A tackle box with a parent tackle, a list of records and scalars of several kinds.
std::shared_ptr<TackleBox> SampleBox() {
  auto box = std::make_shared<TackleBox>();
  box->id = "77";
  box->mine = true;
  box->parentTackleAMintingCount = 2;
  box->parentTackleA = std::make_shared<Tackle>();
  box->parentTackleA->level = 12;
  box->parentTackleA->durabilityHearts = 1.5F;
  box->parentTackleA->notifications = std::vector<std::optional<std::string>>{"BADGE", std::nullopt};
  box->parentTackleA->levelUpgradeWillEndAt = "2024-03-05T07:08:09Z";
  auto rate = std::make_shared<TackleRarityRate>();
  rate->rarity = "RARE";
  rate->rate = "0.25";
  box->tackleRarityRates = std::vector<std::shared_ptr<TackleRarityRate>>{rate, nullptr};
  return box;
}

Mp SampleBoxMap(bool reversed) {
  const Mp tackle = Mp::M({{"level", 12},
                           {"durabilityHearts", 1.5},
                           {"notifications", Mp::A({"BADGE", nullptr})},
                           {"levelUpgradeWillEndAt", "2024-03-05T07:08:09Z"}});
  Mp::Map members = {{"id", "77"},
                     {"mine", true},
                     {"parentTackleA", tackle},
                     {"parentTackleAMintingCount", 2},
                     {"tackleRarityRates", Mp::A({Mp::M({{"rarity", "RARE"}, {"rate", "0.25"}}), nullptr})}};
  if (reversed) std::reverse(members.begin(), members.end());
  return Mp::M(members);
}

TEST(RecordReaderTest, MembersInAnyOrderAndUnknownKeysReadAlike) {
  const auto sample = SampleBox();
  auto first = std::make_shared<TackleBox>();
  first->id = "first";
  first->status = "USABLE";
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<TackleBox> expected;
  } cases[] = {
      {"the writer's own bytes", sample->ToMessagePack(), sample},
      {"members in reverse order", Packed(SampleBoxMap(true)), sample},
      {"some members, in order", Packed(SampleBoxMap(false)), sample},
      {"unknown keys holding nested values",
       Packed(Mp::M({{"unknown", Mp::M({{"id", "not this"}, {"deep", Mp::A({Mp::A({1, 2}), Mp::M({})})}})},
                     {"id", "first"},
                     {"zzz", Mp::A({"x"})},
                     {"status", "USABLE"}})),
       first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<TackleBox> box;
    ASSERT_NO_THROW(box = TackleBox::FromMessagePack(c.bytes, {}));
    ASSERT_TRUE(box);
    EXPECT_TRUE(*box == *c.expected) << box->SerializeJson(false);
  }
}

TEST(RecordReaderTest, KeysOfOtherEncodingsAndRepeatedKeys) {
  // {"id" as str8: "a", 7: "skipped", "mine": true, "id": "b"} — a key of another type is
  // skipped with its value, and a repeated key is read again (the last one wins).
  const std::vector<std::uint8_t> bytes = {0x84, 0xd9, 0x02, 'i', 'd', 0xa1, 'a', 0x07, 0xa1, 'x',
                                           0xa4, 'm',  'i',  'n', 'e', 0xc3, 0xa2, 'i', 'd', 0xa1, 'b'};
  const auto box = TackleBox::FromMessagePack(bytes, {});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->id, "b");
  EXPECT_TRUE(box->mine);
  // A str8 key that is the next expected member also reads.
  const std::vector<std::uint8_t> first = {0x81, 0xd9, 0x09, 'c', 'r', 'e', 'a', 't', 'e', 'd', 'A', 't', 0xa1, 'z'};
  EXPECT_EQ(TackleBox::FromMessagePack(first, {})->createdAt, "z");
}

TEST(RecordReaderTest, TheExpectedMemberMatchesOnlyItsWholeName) {
  // After "level" the reader expects "levelUpgradeWillEndAt": keys that share its start, or
  // that it starts with, are other keys.
  const auto tackle = Tackle::FromMessagePack(Packed(Mp::M({{"level", 3},
                                                            {"levelUpgradeWillEndAtX", "no"},
                                                            {"levelUpgradeWillEnd", "no"},
                                                            {"lev", "no"},
                                                            {"linePoint", "5"}})),
                                              {});
  ASSERT_TRUE(tackle);
  EXPECT_EQ(tackle->level, 3);
  EXPECT_FALSE(tackle->levelUpgradeWillEndAt.has_value());
  EXPECT_EQ(tackle->linePoint, "5");
}

TEST(RecordReaderTest, EveryTruncationOfARecordFailsWithoutReadingPastTheEnd) {
  const std::vector<std::uint8_t> whole = SampleBox()->ToMessagePack();
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    // A copy of exactly `size` bytes, so that the sanitizer sees any read past it.
    const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW((void)TackleBox::FromMessagePack(part, {}), kiv::MessagePackDecodeException);
  }
  EXPECT_NO_THROW((void)TackleBox::FromMessagePack(whole, {}));
}

TEST(RecordReaderTest, ListsAndRecordsCountAlikeAgainstTheDepthBound) {
  // The box (1), its list of rates (2), a rate (3).
  const auto bytes = Packed(Mp::M({{"tackleRarityRates", Mp::A({Mp::M({{"rate", "1"}})})}}));
  kiv::MessagePackBounds bounds;
  bounds.maxDepth = 3;
  EXPECT_NO_THROW((void)TackleBox::FromMessagePack(bytes, bounds));
  bounds.maxDepth = 2;
  EXPECT_THROW((void)TackleBox::FromMessagePack(bytes, bounds), kiv::MessagePackDecodeException);
  // A list of texts (2) inside the tackle (1); an empty record list needs no more.
  bounds.maxDepth = 2;
  EXPECT_NO_THROW((void)Tackle::FromMessagePack(Packed(Mp::M({{"notifications", Mp::A({"BADGE"})}})), bounds));
  bounds.maxDepth = 1;
  EXPECT_THROW((void)Tackle::FromMessagePack(Packed(Mp::M({{"notifications", Mp::A({"BADGE"})}})), bounds),
               kiv::MessagePackDecodeException);
  // The reply's root map (1) counts as well: the result (2), its list (3), a tackle (4).
  plat::Engine engine;  // the failures below are logged
  plat::MemoryLogSink log;
  bounds.maxDepth = 4;
  const auto reply = Packed(Mp::M({{"data", Mp::M({{"tackles", Mp::A({Mp::M({})})}})}}));
  EXPECT_NO_THROW((void)GetTackleInfoApiResult::FromMessagePackDataField(reply, bounds));
  bounds.maxDepth = 3;
  EXPECT_THROW((void)GetTackleInfoApiResult::FromMessagePackDataField(reply, bounds), kiv::MessagePackDecodeException);
  // Input beyond the size bound fails before anything is read.
  bounds = {};
  bounds.maxBytes = reply.size() - 1;
  EXPECT_THROW((void)GetTackleInfoApiResult::FromMessagePackDataField(reply, bounds), kiv::MessagePackDecodeException);
}

TEST(RecordReaderTest, TheReplyRootGivesItsDataWhateverElseItHolds) {
  const Mp one = Mp::M({{"tackles", Mp::A({Mp::M({{"id", "1"}})})}});
  const Mp two = Mp::M({{"tackles", Mp::A({Mp::M({{"id", "2"}})})}});
  const struct {
    const char* what;
    Mp reply;
    std::optional<std::string> id;  // none: no record
  } cases[] = {
      {"data alone", Mp::M({{"data", one}}), "1"},
      {"data after an empty errors list", Mp::M({{"errors", Mp::A({})}, {"data", one}}), "1"},
      // The typed reader reads "data" only; what "errors" holds is the errors pass's to judge.
      {"errors that is a text", Mp::M({{"errors", "oops"}, {"data", one}}), "1"},
      {"errors that is a map", Mp::M({{"data", one}, {"errors", Mp::M({{"message", "m"}})}}), "1"},
      {"errors that is a number", Mp::M({{"errors", 3}, {"data", one}}), "1"},
      {"extensions before data", Mp::M({{"extensions", Mp::M({{"cost", Mp::A({1, 2})}})}, {"data", one}}), "1"},
      {"a second data", Mp::M({{"data", one}, {"data", two}}), "2"},
      {"data nil", Mp::M({{"data", nullptr}}), std::nullopt},
      {"no data", Mp::M({{"errors", Mp::A({Mp::M({{"message", "m"}})})}}), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = GetTackleInfoApiResult::FromMessagePackDataField(Packed(c.reply), {});
    if (!c.id) {
      EXPECT_FALSE(result);
      continue;
    }
    ASSERT_TRUE(result && result->tackles && result->tackles->size() == 1u);
    EXPECT_EQ((*result->tackles)[0]->id, c.id);
  }
  // A root that is not a map, or a "data" of the wrong shape, is logged with the type's
  // name and fails.
  plat::Engine engine;
  for (const Mp& bad : {Mp::A({}), Mp::M({{"data", Mp::A({})}}), Mp::M({{"data", Mp::M({{"tackles", 5}})}})}) {
    plat::MemoryLogSink log;
    EXPECT_THROW((void)GetTackleInfoApiResult::FromMessagePackDataField(Packed(bad), {}),
                 kiv::MessagePackDecodeException);
    const auto errors = log.OfType(plat::LogType::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].condition.find("Failed to deserialize type: GetTackleInfoApiResult"), std::string::npos);
  }
}

TEST(RecordReaderTest, JsonMembersOfTheWrongTypeFailAndNullsGiveDefaults) {
  const char* const wrong[] = {
      R"({"level": "5"})",          R"({"broken": 1})",         R"({"id": 5})",
      R"({"notifications": {}})",   R"({"notifications": [1]})", R"({"skill": []})",
      R"({"methodAvailabilities": [3]})", R"([])",
      // Numbers beyond the member's type: refused, never converted.
      R"({"level": 1.8e90})",       R"({"level": 4294967296})",  R"({"level": -2147483649})",
      R"({"durabilityHearts": 1e300})",
  };
  for (const char* text : wrong) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)Tackle::ReadJsonText(text), nlohmann::json::exception);
  }
  const auto tackle = Tackle::ReadJsonText(
      R"({"level": null, "broken": null, "id": null, "skill": null, "notifications": [null, "BADGE"], "unknown": [1]})");
  EXPECT_EQ(tackle->level, 0);
  EXPECT_FALSE(tackle->broken);
  EXPECT_FALSE(tackle->id.has_value());
  EXPECT_FALSE(tackle->skill);
  EXPECT_EQ(tackle->notifications, (std::vector<std::optional<std::string>>{std::nullopt, "BADGE"}));
  // Numbers of any JSON kind read into a float; ids keep the whole unsigned range.
  EXPECT_FLOAT_EQ(Tackle::ReadJsonText(R"({"durabilityHearts": 2})")->durabilityHearts, 2.0F);
  EXPECT_EQ(DeckItemInput::ReadJsonText(R"({"landId": 18446744073709551615})")->landId, 18446744073709551615ULL);
  EXPECT_THROW((void)DeckItemInput::ReadJsonText(R"({"landId": -1})"), nlohmann::json::exception);
  EXPECT_EQ(Tackle::ReadJsonText(R"({"level": 2147483647})")->level, 2147483647);
  // The JSON text round-trips through both forms.
  const auto box = SampleBox();
  const auto again = TackleBox::ReadJsonText(box->SerializeJson(false));
  EXPECT_TRUE(*again == *box) << again->SerializeJson(false);
  EXPECT_EQ(again->SerializeJson(false), box->SerializeJson(false));
}

TEST(RecordReaderTest, EqualityComparesNestedRecordsAndListsByContent) {
  const auto a = SampleBox();
  const auto b = SampleBox();  // the same content in other objects
  EXPECT_TRUE(*a == *b);
  (*b->tackleRarityRates)[0]->rate = "0.5";
  EXPECT_FALSE(*a == *b) << "a member of a record in a list";
  const auto c = SampleBox();
  c->parentTackleA->notifications->back() = "BADGE";
  EXPECT_FALSE(*a == *c) << "an element of a list in a nested record";
  const auto d = SampleBox();
  d->parentTackleB = std::make_shared<Tackle>();
  EXPECT_FALSE(*a == *d) << "a record against none";
  Tackle empty;
  Tackle withEmptyList;
  withEmptyList.notifications.emplace();
  EXPECT_FALSE(empty == withEmptyList) << "no list is not an empty list";
}

// Every layout reachable from the result records: the index finds every member by its name
// and nothing else, each key is its name as MessagePack writes it, and offsets follow the
// declaration order (a member given another's offset would break it).
template <class... R>
std::vector<const wire::RecordType*> ResultLayouts(std::tuple<R...>*) {
  return {&R().Layout()...};
}

TEST(RecordReaderTest, GeneratedLayoutsDescribeEachMemberOnce) {
  std::vector<const wire::RecordType*> pending = ResultLayouts(static_cast<ResultRecords*>(nullptr));
  std::set<const wire::RecordType*> seen;
  while (!pending.empty()) {
    const wire::RecordType* type = pending.back();
    pending.pop_back();
    if (!seen.insert(type).second) continue;
    SCOPED_TRACE(std::string(type->name));
    ASSERT_EQ(type->byKey.size(), type->members.size());
    std::set<std::uint16_t> indices(type->byKey.begin(), type->byKey.end());
    EXPECT_EQ(indices.size(), type->members.size()) << "the index is a permutation";
    std::uint32_t lastOffset = 0;
    for (const wire::Member& member : type->members) {
      SCOPED_TRACE(std::string(member.name));
      EXPECT_EQ(wire::FindMember(*type, member.name), &member);
      std::string key(1, static_cast<char>(0xa0 | member.name.size()));
      if (member.name.size() > 31) key = std::string{'\xd9', static_cast<char>(member.name.size())};
      EXPECT_EQ(member.key, key + std::string(member.name));
      EXPECT_GT(member.offset, lastOffset);
      lastOffset = member.offset;
      if (member.record != nullptr) pending.push_back(member.record);
    }
    EXPECT_EQ(wire::FindMember(*type, "no member has this name"), nullptr);
  }
  EXPECT_GT(seen.size(), 100u) << "nested layouts were followed";
}

TEST(RecordReaderTest, TheExpectedKeyMatchesOnlyItsExactBytes) {
  // Keys are compared in words that may overlap: every length, a difference at any one byte,
  // and input that ends inside the key.
  for (std::size_t length = 1; length <= 40; ++length) {
    SCOPED_TRACE(length);
    std::string key(length, '\0');
    for (std::size_t i = 0; i < length; ++i) key[i] = static_cast<char>(0xa0 + (i * 7) % 31);
    std::vector<std::uint8_t> input(key.begin(), key.end());
    input.push_back(0xc0);
    {
      WireReader r(input, {});
      EXPECT_TRUE(r.TryBytes(key));
      EXPECT_EQ(r.Offset(), length);
    }
    for (std::size_t i = 0; i < length; ++i) {
      std::vector<std::uint8_t> other = input;
      other[i] ^= 0x01;
      WireReader r(other, {});
      EXPECT_FALSE(r.TryBytes(key)) << "a difference at byte " << i;
      EXPECT_EQ(r.Offset(), 0u);
    }
    // A copy of exactly the bytes that remain, so that the sanitizer sees any read past them.
    const std::vector<std::uint8_t> shorter(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(length - 1));
    WireReader r(shorter, {});
    EXPECT_FALSE(r.TryBytes(key));
  }
}

TEST(RecordReaderTest, DecodedRecordsLiveAsLongAsTheirOwnOwners) {
  // The records of one decoding share their memory, but each still goes with its last owner
  // and each can outlive the rest, on any thread.
  auto box = std::make_shared<TackleBox>();
  box->parentTackleA = std::make_shared<Tackle>();
  box->parentTackleA->level = 12;
  box->parentTackleA->notifications = std::vector<std::optional<std::string>>{"a notification longer than a short text"};
  box->tackleRarityRates.emplace();
  for (int i = 0; i < 200; ++i) {
    auto rate = std::make_shared<TackleRarityRate>();
    rate->rarity = "a rarity text longer than a short text " + std::to_string(i);
    box->tackleRarityRates->push_back(rate);
  }
  const std::vector<std::uint8_t> bytes = box->ToMessagePack();

  std::shared_ptr<Tackle> kept;
  std::weak_ptr<TackleRarityRate> dropped;
  {
    const auto decoded = TackleBox::FromMessagePack(bytes, {});
    kept = decoded->parentTackleA;
    dropped = decoded->tackleRarityRates->front();
  }
  EXPECT_TRUE(dropped.expired()) << "a rate went with the box, its only owner";
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->level, 12);
  EXPECT_EQ(kept->notifications, box->parentTackleA->notifications);

  // Half of the rates are dropped on another thread while this one drops the rest.
  auto decoded = TackleBox::FromMessagePack(bytes, {});
  std::vector<std::shared_ptr<TackleRarityRate>> mine = std::move(*decoded->tackleRarityRates);
  decoded.reset();
  std::vector<std::shared_ptr<TackleRarityRate>> theirs(mine.begin() + 100, mine.end());
  mine.resize(100);
  EXPECT_EQ(*theirs.back()->rarity, "a rarity text longer than a short text 199");
  std::thread other([&theirs] { theirs.clear(); });
  mine.clear();
  other.join();
  EXPECT_EQ(kept->level, 12) << "a record of an earlier decoding is untouched";
}

}  // namespace
}  // namespace nerolu
