// Entity lists and their patches, and the expiry test, without a server.

#include <gtest/gtest.h>

#include "game/domain/common/DomainServiceBase.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "platform/time/UtcClock.h"

namespace nerolu {
namespace {

std::shared_ptr<Tackle> MakeTackle(const std::string& id, int level = 1) {
  auto t = std::make_shared<Tackle>();
  t->id = id;
  t->level = level;
  return t;
}

std::vector<std::string> IdsOfList(const TackleEntityList& list) {
  std::vector<std::string> ids;
  for (const auto& e : *list.Tackles) ids.push_back(*e.Tackle->id);
  return ids;
}

TEST(EntityListTest, BuildsOneEntityPerElementWithTheArraysCapacity) {
  EXPECT_FALSE(TackleEntityList().IsLoaded());  // absent before any load, not empty
  const TackleEntityList fromAbsent(std::nullopt);
  ASSERT_TRUE(fromAbsent.IsLoaded());
  EXPECT_TRUE(fromAbsent.Tackles->empty());
  EXPECT_EQ(fromAbsent.Tackles->capacity(), 0U);

  std::vector<std::shared_ptr<Tackle>> records = {MakeTackle("9007199254740993"), nullptr, MakeTackle("2")};
  const TackleEntityList list(records);
  ASSERT_EQ(list.Tackles->size(), 3U);
  EXPECT_EQ(list.Tackles->capacity(), 3U);
  EXPECT_EQ((*list.Tackles)[0].Tackle, records[0]);  // shared, not copied
  EXPECT_TRUE((*list.Tackles)[1].IsEmpty());
  EXPECT_EQ((*list.Tackles)[2].Tackle, records[2]);
}

TEST(EntityListTest, PatchesByIdChangeTheListObjectThatHoldersShare) {
  TackleEntityList list(std::vector<std::shared_ptr<Tackle>>{MakeTackle("1"), MakeTackle("2"), MakeTackle("1")});
  const TackleEntityList holder = list;

  // Add or update: the first match is replaced in place; an unknown id is appended.
  const auto upgraded = MakeTackle("1", 5);
  EXPECT_EQ(AddOrUpdate(list.Tackles, upgraded).Tackle, upgraded);
  EXPECT_EQ((*holder.Tackles)[0].Tackle, upgraded);
  EXPECT_EQ((*holder.Tackles)[2].Tackle->level, 1);
  AddOrUpdate(list.Tackles, MakeTackle("3"));
  EXPECT_EQ(IdsOfList(holder), (std::vector<std::string>{"1", "2", "1", "3"}));

  // Replace only where cached; ids compare as exact text.
  EXPECT_FALSE(ReplaceIfCached(list.Tackles, MakeTackle("01")));
  EXPECT_TRUE(ReplaceIfCached(list.Tackles, MakeTackle("2", 7)));
  EXPECT_EQ((*holder.Tackles)[1].Tackle->level, 7);

  // Removal takes every entry of the id and keeps the order of the rest.
  RemoveAllWithId(list.Tackles, std::optional<std::string>("1"));
  EXPECT_EQ(IdsOfList(holder), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(FindById(list.Tackles, std::optional<std::string>("3")).Tackle->id, "3");
  EXPECT_TRUE(FindById(list.Tackles, std::optional<std::string>("1")).IsEmpty());
}

TEST(EntityListTest, AListNeverLoadedStaysAbsentUnderPatches) {
  TackleEntityList absent;
  const auto record = MakeTackle("4");
  // The server's change is done: its record comes back, and nothing is cached.
  EXPECT_EQ(AddOrUpdate(absent.Tackles, record).Tackle, record);
  EXPECT_FALSE(ReplaceIfCached(absent.Tackles, record));
  RemoveAllWithId(absent.Tackles, record->id);
  EXPECT_FALSE(absent.IsLoaded());
  EXPECT_TRUE(FindById(absent.Tackles, record->id).IsEmpty());
}

TEST(ExpiryTest, ExactlyTheExpiryIsFreshAndOneMillisecondMoreIsNot) {
  plat::ManualUtcClock clock;
  const plat::DateTime stamp = plat::DateTime::UtcNow();
  struct Case {
    float seconds;
    std::int64_t elapsedMs;
    bool expired;
  } cases[] = {{300, 300000, false}, {300, 300001, true}, {0.0015F, 2, false}, {0.0015F, 3, true}, {200, 0, false}};
  for (const auto& c : cases) {
    clock.Set(stamp);
    clock.AdvanceMilliseconds(c.elapsedMs);
    EXPECT_EQ(IsExpired(stamp, c.seconds), c.expired) << c.seconds << " s after " << c.elapsedMs << " ms";
  }
  // The zero date of a service that never loaded is long expired.
  EXPECT_TRUE(IsExpired(plat::DateTime(), 300));
}

}  // namespace
}  // namespace nerolu
