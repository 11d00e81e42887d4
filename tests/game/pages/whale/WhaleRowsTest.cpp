// The whale rows and panels as the view models map them: catch times in the local zone
// (Tokyo and New York across both daylight-saving changes) under the English and the other
// pattern, against whale_dates_oracle.py (zoneinfo); reward texts read in the invariant
// culture, anything else counting as 0; records missing their parts map to empty fields.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/pages/whale/history/UIWhaleHistoryMainViewModel.h"
#include "game/pages/whale/reward/UIWhaleRewardMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/time/LocalTimeZone.h"

namespace nerolu {
namespace {

// Needs neither engine nor server: records are filled by hand and passed to the static mapping
// functions RowOf and PanelOf, whose results are compared field by field.
class WhaleRowsTest : public ::testing::Test {
 protected:
  // The zone is global state that the catch-time test changes case by case. TearDown also runs
  // after a failed assertion, so the last case's zone does not carry over into the next test.
  void TearDown() override { plat::LocalTimeZone::SetZoneId(""); }
};

// The first pair shows the principle: 21:05 UTC is 6:05 the next morning in Tokyo, nine hours
// ahead, and 16:05 the same day in New York, five hours behind in winter. The date may therefore
// move as well as the hour.
TEST_F(WhaleRowsTest, CatchTimesReadInTheLocalZoneUnderBothPatterns) {
  // python3 whale_dates_oracle.py
  const struct {
    // Three forms occur. A Z marks UTC. An offset is applied first: 12:00+09:00 is 03:00 UTC, so
    // 11 PM of the day before in New York. A text with neither is taken as local time already, so
    // 00:30 stays 12:30 AM in both zones.
    const char* caughtAt;
    // New York covers both clock changes. On 9 March 06:59 UTC is 1:59 AM and a minute later it is
    // 3:00 AM; on 2 November 05:59 UTC is 1:59 AM and a minute later it is 1:00 AM again. Tokyo
    // has no such change and just moves on by a minute.
    const char* zone;
    const char* english;
    const char* other;
  } cases[] = {
    {"2025-03-01T21:05:00.000Z", "Asia/Tokyo", "3/02/2025, 6:05 AM", "2025/3/02, 6:05 AM"},
    {"2025-03-01T21:05:00.000Z", "America/New_York", "3/01/2025, 4:05 PM", "2025/3/01, 4:05 PM"},
    {"2025-03-09T06:59:00.000Z", "Asia/Tokyo", "3/09/2025, 3:59 PM", "2025/3/09, 3:59 PM"},
    {"2025-03-09T06:59:00.000Z", "America/New_York", "3/09/2025, 1:59 AM", "2025/3/09, 1:59 AM"},
    {"2025-03-09T07:00:00.000Z", "Asia/Tokyo", "3/09/2025, 4:00 PM", "2025/3/09, 4:00 PM"},
    {"2025-03-09T07:00:00.000Z", "America/New_York", "3/09/2025, 3:00 AM", "2025/3/09, 3:00 AM"},
    {"2025-11-02T05:59:00Z", "Asia/Tokyo", "11/02/2025, 2:59 PM", "2025/11/02, 2:59 PM"},
    {"2025-11-02T05:59:00Z", "America/New_York", "11/02/2025, 1:59 AM", "2025/11/02, 1:59 AM"},
    {"2025-11-02T06:00:00Z", "Asia/Tokyo", "11/02/2025, 3:00 PM", "2025/11/02, 3:00 PM"},
    {"2025-11-02T06:00:00Z", "America/New_York", "11/02/2025, 1:00 AM", "2025/11/02, 1:00 AM"},
    {"2024-12-31T15:00:00Z", "Asia/Tokyo", "1/01/2025, 12:00 AM", "2025/1/01, 12:00 AM"},
    {"2024-12-31T15:00:00Z", "America/New_York", "12/31/2024, 10:00 AM", "2024/12/31, 10:00 AM"},
    {"2025-07-04T12:00:00+09:00", "Asia/Tokyo", "7/04/2025, 12:00 PM", "2025/7/04, 12:00 PM"},
    {"2025-07-04T12:00:00+09:00", "America/New_York", "7/03/2025, 11:00 PM", "2025/7/03, 11:00 PM"},
    {"2025-07-04T00:30:00", "Asia/Tokyo", "7/04/2025, 12:30 AM", "2025/7/04, 12:30 AM"},
    {"2025-07-04T00:30:00", "America/New_York", "7/04/2025, 12:30 AM", "2025/7/04, 12:30 AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caughtAt) + " in " + c.zone);
    // Must come before both the mapping and the formatting, so that the whole conversion happens
    // in the case's zone.
    plat::LocalTimeZone::SetZoneId(c.zone);
    WhaleHistoryRecord record;
    record.caughtAt = c.caughtAt;
    const auto row = UIWhaleHistoryMainViewModel::RowOf(record);
    // M and h carry no leading zero while dd and mm do, hence 3/02 and 6:05; midnight on the
    // twelve-hour clock reads 12:00 AM.
    EXPECT_EQ(plat::FormatDateTime(row->DateTime, "M/dd/yyyy, h:mm tt"), c.english);
    EXPECT_EQ(plat::FormatDateTime(row->DateTime, "yyyy/M/dd, h:mm tt"), c.other);
  }
}

// Covers an absent, an unreadable and an empty text. None of them may throw or fall back to the
// current time; the result is a date of zero ticks.
TEST_F(WhaleRowsTest, AnUnreadableOrMissingCatchTimeIsTheZeroDate) {
  for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>("yesterday"),
                                                 std::optional<std::string>("")}) {
    WhaleHistoryRecord record;
    record.caughtAt = text;
    EXPECT_EQ(UIWhaleHistoryMainViewModel::RowOf(record)->DateTime.Ticks(), 0) << text.value_or("(none)");
  }
}

TEST_F(WhaleRowsTest, RewardTextsReadInTheInvariantCultureAndOthersCountAsZero) {
  const struct {
    // The whole text has to be a number: "12abc" gives 0 and not 12. A comma is not accepted
    // either, so "1,5" gives 0, neither 15 nor 1.5, while an exponent is read and "1e3" gives
    // 1000.
    std::optional<std::string> text;
    // The expected value is parsed as a decimal too, so the long cases are compared digit by
    // digit. A 32-bit float could not hold 16777217, which is 2^24 + 1.
    const char* value;
  } cases[] = {
      {"1234.56789", "1234.56789"}, {"0.00004", "0.00004"}, {"100", "100"},   {"-2.5", "-2.5"},
      {"1e3", "1000"},              {"", "0"},              {std::nullopt, "0"}, {"12abc", "0"},
      {"1,5", "0"},                 {"abc", "0"},
      // Exactly, above 2^24 and with eighteen places.
      {"16777217.0001", "16777217.0001"}, {"123456789012.123456789012345678", "123456789012.123456789012345678"},
  };
  // Each text goes through both mappings, the history row and the reward panel, so the two cannot
  // drift apart in how they read amounts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    WhaleHistoryRecord record;
    record.actualRewardAmount = c.text;
    EXPECT_EQ(UIWhaleHistoryMainViewModel::RowOf(record)->TokenValue, plat::Decimal::Parse(c.value));
    CurrentWhale whale;
    whale.currentRewardAmount = c.text;
    EXPECT_EQ(UIWhaleRewardMainViewModel::PanelOf(whale)->TokenValue, plat::Decimal::Parse(c.value));
  }
}

// The parts are shared pointers that may be null, and the mappings have to cope with that. Fields
// held by the record itself, such as the hit count, must still come through when the parts are
// absent.
TEST_F(WhaleRowsTest, RecordsMissingTheirPartsMapToEmptyFields) {
  WhaleHistoryRecord bare;
  bare.hitCount = 4;
  const auto row = UIWhaleHistoryMainViewModel::RowOf(bare);
  EXPECT_EQ(row->UserName, "");
  EXPECT_EQ(row->AvatarUrlImageViewModel->ImageUrl, "");
  EXPECT_EQ(row->WhaleUrlImageViewModel->ImageUrl, "");
  EXPECT_FALSE(row->IsYou);
  EXPECT_EQ(row->HitNum, 4);

  WhaleHistoryRecord full;
  full.user = std::make_shared<User>();
  full.user->name = "Captain";
  full.user->isMe = true;
  full.user->avatar = std::make_shared<Avatar>();
  full.user->avatar->imageUrl = "https://pictures.example/a.png";
  full.itemMaster = std::make_shared<ItemMaster>();
  // The two addresses differ, so the checks can tell which picture each mapping picked.
  full.itemMaster->imageUrl = "https://pictures.example/large.png";
  full.itemMaster->smallImageUrl = "https://pictures.example/small.png";
  const auto mine = UIWhaleHistoryMainViewModel::RowOf(full);
  EXPECT_EQ(mine->UserName, "Captain");
  EXPECT_TRUE(mine->IsYou);
  EXPECT_EQ(mine->AvatarUrlImageViewModel->ImageUrl, "https://pictures.example/a.png");
  EXPECT_EQ(mine->WhaleUrlImageViewModel->ImageUrl, "https://pictures.example/small.png") << "the row takes the small picture";

  // Without an item master the id and name are empty, while hits and difficulty come from the
  // whale record itself.
  CurrentWhale whale;
  whale.currentHitCount = 2;
  whale.difficulty = 9;
  const auto panel = UIWhaleRewardMainViewModel::PanelOf(whale);
  EXPECT_EQ(panel->WhaleId, "");
  EXPECT_EQ(panel->WhaleName, "");
  EXPECT_EQ(panel->HitNum, 2);
  EXPECT_EQ(panel->Difficulty, 9);
  // Both records now share one ItemMaster, so the id and name set below also show through the
  // history record. Its row was mapped and checked before, so this does no harm here.
  whale.itemMaster = full.itemMaster;
  whale.itemMaster->id = "9972559094216680376";
  whale.itemMaster->name = "Beluga";
  const auto named = UIWhaleRewardMainViewModel::PanelOf(whale);
  EXPECT_EQ(named->WhaleId, "9972559094216680376");
  EXPECT_EQ(named->WhaleName, "Beluga");
  EXPECT_EQ(named->WhaleImageUrlViewModel->ImageUrl, "https://pictures.example/large.png") << "the panel takes the large picture";
}

}  // namespace
}  // namespace nerolu
