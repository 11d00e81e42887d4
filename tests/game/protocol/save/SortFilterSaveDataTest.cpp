// The sort-filter selections' files: their APIs and default records, the records kept under
// several names, and files of an older build read with the constructors' values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/protocol/save/SaveDataApis.h"
#include "tests/game/protocol/save/SaveDataTest.h"

namespace nerolu {
namespace {

using nlohmann::json;
using test::CheckSaveFiles;
using test::SaveDataTest;
using test::SaveFileApisOf;

// Compares save-file records with literal JSON and then drives the read and write APIs by hand.
// The first test is a table handed to CheckSaveFiles, one row per record type. The second keeps
// one record type under two file names, which works because the name is a field of each API object
// while the record lives in the shared data model. The third plants raw JSON through the save
// loader and reads it back, so member defaults come from the constructors and not from the table's
// first-start values.
TEST_F(SaveDataTest, EverySortFilterFileHasItsNameVersionAndDefaultRecord) {
  // An empty JSON array, not null: an unset filter list is expected to be written as [].
  const json noList = json::array();
  // Each row holds the record's name, its file name, its version, the default record and the
  // record's data, read, write and delete types. The default has to list the members by their
  // saved spelling, so a renamed or added member needs its row changed too. Numbers are written as
  // floating point, such as 7.0 for the upper mint limit of the tackle list against 0.0 in the
  // market list.
  CheckSaveFiles(*this, {
      {"UISortFilterAvatarCraftListData", "CraftUISortFilterAvatarCraftListSaveFileData", 1,
       {{"FilterDisplayGenderList", noList}, {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterAvatarCraftListData, UISortFilterAvatarCraftListDataReadApi,
                      UISortFilterAvatarCraftListDataWriteApi, UISortFilterAvatarCraftListDataDeleteApi>()},
      {"UISortFilterZavoListData", "TackleListUISortFilterZavoListSaveFileData", 1,
       {{"SortDisplayOrder", "ZavoType"}, {"FilterDisplayTypeList", noList}, {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterZavoListData, UISortFilterZavoListDataReadApi, UISortFilterZavoListDataWriteApi,
                      UISortFilterZavoListDataDeleteApi>()},
      {"UISortFilterItemCraftListData", "CraftUISortFilterItemCraftListSaveFileData", 1,
       {{"SortDisplayOrder", ""},
        {"FilterDisplaySkillEffectList", noList},
        {"FilterDisplaySkillRangeList", noList},
        {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterItemCraftListData, UISortFilterItemCraftListDataReadApi,
                      UISortFilterItemCraftListDataWriteApi, UISortFilterItemCraftListDataDeleteApi>()},
      {"UISortFilterLandListData", "HomeUISortFilterLandListSaveFileData", 1,
       {{"SortDisplayOrder", "ItemID"},
        {"FilterDisplayMajorZavoList", noList},
        {"FilterDisplayAvailability", 100.0},
        {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterLandListData, UISortFilterLandListDataReadApi, UISortFilterLandListDataWriteApi,
                      UISortFilterLandListDataDeleteApi>()},
      {"UISortFilterMarketTackleListData", "MarketUISortFilterMarketTackleListSaveFileData", 1,
       {{"SortDisplayOrder", ""},
        {"FilterDisplayMintTimesTop", 0.0},
        {"FilterDisplayMintTimesBottom", 0.0},
        {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterMarketTackleListData, UISortFilterMarketTackleListDataReadApi,
                      UISortFilterMarketTackleListDataWriteApi, UISortFilterMarketTackleListDataDeleteApi>()},
      {"UISortFilterOtherListData", "TackleListUISortFilterOtherListSaveFileData", 1,
       {{"SortDisplayOrder", "Collect"},
        {"FilterDisplayTypeList", noList},
        {"FilterDisplaySkillEffectList", noList},
        {"FilterDisplaySkillRangeList", noList},
        {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterOtherListData, UISortFilterOtherDataReadApi, UISortFilterOtherListDataWriteApi,
                      UISortFilterOtherListDataDeleteApi>()},
      {"UISortFilterTackleBoxListData", "TackleListUISortFilterTackleBoxListSaveFileData", 1,
       {{"SortDisplayOrder", "Collect"}, {"FilterDisplayRarityList", noList}, {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterTackleBoxListData, UISortFilterTackleBoxListDataReadApi,
                      UISortFilterTackleBoxListDataWriteApi, UISortFilterTackleBoxListDataDeleteApi>()},
      {"UISortFilterTackleListData", "TackleListUISortFilterTackleListSaveFileData", 1,
       {{"SortDisplayOrder", "Collect"},
        {"FilterDisplayLureList", noList},
        {"FilterDisplayReelList", noList},
        {"FilterDisplayRarityList", noList},
        {"FilterDisplayAvailableList", noList},
        {"FilterDisplaySkillEffectList", noList},
        {"FilterDisplaySkillRangeList", noList},
        {"FilterDisplayMintTimesTop", 7.0},
        {"FilterDisplayMintTimesBottom", 0.0},
        {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterTackleListData, UISortFilterTackleListDataReadApi, UISortFilterTackleListDataWriteApi,
                      UISortFilterTackleListDataDeleteApi>()},
      {"UISortFilterTokenCraftListData", "CraftUISortFilterTokenCraftListSaveFileData", 1,
       {{"SortDisplayOrder", ""}, {"FilterDisplayZavoTypeList", noList}, {"IsSaveFilter", false}},
       SaveFileApisOf<UISortFilterTokenCraftListData, UISortFilterTokenCraftListDataReadApi,
                      UISortFilterTokenCraftListDataWriteApi, UISortFilterTokenCraftListDataDeleteApi>()},
  });
}

TEST_F(SaveDataTest, RecordsKeptUnderSeveralNamesWriteTheNameTheCallerSets) {
  // Two writers of the same record type differ only in FileName, so the name set on the object
  // decides which file is written.
  auto home = std::make_shared<UISortFilterTackleListDataWriteApi>();
  home->FileName = SavaDataConst::HomeSortFilterTackleListSaveFileName;
  auto repair = std::make_shared<UISortFilterTackleListDataWriteApi>();
  repair->FileName = SavaDataConst::TackleRepairSortFilterTackleListSaveFileName;
  // The writers are never handed this record. They pick it up from the data model, so changes made
  // through the returned pointer are what Run saves.
  auto record = kiv::KivDataModel::Set<UISortFilterTackleListData>(SaveDateDefaultValue::DefaultSortFilterTackleListData());
  record->SortDisplayOrder = "Home";
  Run(home);
  // Changed only after the home write has run: if both writes shared a file, or saved late, the
  // home file would read "Repair" below.
  record->SortDisplayOrder = "Repair";
  Run(repair);
  // Neither writer used this third name, so a file here would mean that a set FileName had been
  // ignored.
  EXPECT_FALSE(Exists(SavaDataConst::TackleListSortFilterTackleListSaveFileName));

  auto read = std::make_shared<UISortFilterTackleListDataReadApi>();
  // The reader needs the same name as the writer, since the record type alone does not tell the
  // files apart.
  read->FileName = SavaDataConst::HomeSortFilterTackleListSaveFileName;
  Run(read);
  EXPECT_EQ(read->GetResult()->SortDisplayOrder, "Home");
}

TEST_F(SaveDataTest, FilesOfAnOlderBuildKeepTheConstructorsValuesForAbsentMembers) {
  // A file written by an older build lacks members: they keep the constructor's values,
  // not the first-start defaults; unknown members are ignored.
  kiv::SaveFileSaveLoader::WriteJsonText(
      "HomeUISortFilterLandListSaveFileData",
      R"({"version":1,"SortDisplayOrder":"Price","Obsolete":[1,2],"FilterDisplayMajorZavoList":["A"]})", {});
  auto land = std::make_shared<UISortFilterLandListDataReadApi>();
  Run(land);
  // The file says version 1, the version the table above expects, so absent members do not count
  // as a version change.
  EXPECT_FALSE(land->IsVersionChanged);
  EXPECT_EQ(land->GetResult()->SortDisplayOrder, "Price");
  EXPECT_EQ(land->GetResult()->FilterDisplayMajorZavoList, std::vector<std::string>{"A"});
  // The default record has 100 here and the constructor 0. Getting 0 shows that the reader fills a
  // freshly constructed record and does not start from the default one.
  EXPECT_EQ(land->GetResult()->FilterDisplayAvailability, 0.0f) << "constructor value, not the default 100";

  // The same path with objects inside a list: the number 1 in Kind has to come back as the
  // enumerator LevelUpgrade.
  kiv::SaveFileSaveLoader::WriteJsonText("LocalNotificationData",
                                         R"({"version":1,"ScheduleList":[{"Id":9,"Kind":1,"UniqueId":"lv"}]})", {});
  auto notes = std::make_shared<LocalNotificationDataReadApi>();
  Run(notes);
  // The list is optional in the record, so its presence is asserted before at(0) reaches into it.
  ASSERT_TRUE(notes->GetResult()->ScheduleList.has_value());
  EXPECT_EQ(notes->GetResult()->ScheduleList->at(0),
            (LocalNotificationScheduleData{9, saved::ELocalNotificationKind::LevelUpgrade, "lv"}));
}

}  // namespace
}  // namespace nerolu
