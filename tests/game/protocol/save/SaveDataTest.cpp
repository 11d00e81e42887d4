// The game's save records through their data APIs: names, versions and default records of
// every file, the stored JSON as the `openssl` command line deciphers it, the settings
// migration, the device-language default, the tackle-rarity and date properties, secrets
// of the local user record kept out of logs, and the wallet record's hooks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/SecretRedactor.h"
#include "game/protocol/save/ChangeVersionLogic.h"
#include "game/protocol/save/LocalUserWalletData.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "game/protocol/save/SaveDateDefaultValue.h"
#include "platform/engine/Application.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu {
namespace {

using nlohmann::json;
using test::SaveDataFixture;

// Runs the save records through their read, write and delete APIs against real encrypted files and
// checks both the file and the record in KivDataModel. A table of ApiCase rows covers the common
// behaviour of the files, and further tests cover migration, damaged content, write order, dates,
// logging and the wallet hooks. Reads put their result into the data model and writes store what
// is there, so the order of Run calls within a test matters. Store and WriteJsonText bypass the
// APIs to prepare files with other versions or odd content. The hooks are static state shared by
// the tests, and the fixture clears them after each one.
class SaveDataTest : public SaveDataFixture {
 public:
  // Hooks set by a test capture its local variables by reference. They are cleared before the base
  // fixture shuts down, so a later call cannot reach variables that no longer exist.
  void TearDown() override {
    SaveDataHooks::ResetAll();
    SaveDataFixture::TearDown();
  }

  /// Writes `record` as the file `name` at `version`, outside the APIs.
  template <class T>
  void Store(const std::string& name, T record, std::int32_t version) {
    // The version is passed in directly, which lets a test save a file at a version that the write
    // API would not use.
    auto write = kiv::SaveFileSaveLoader::SaveAsync<T>(name, version, record, {});
    engine.RunUntilComplete(write);
  }
};

// One row per save file: the three APIs' fields, what a read without a file stores, and
// that write and delete go to that very file.
struct ApiCase {
  // Names the row in failure messages; the checks themselves do not use it.
  std::string record;
  std::string name;
  std::int32_t version;
  // A row leaves the version out because it changes during the check: 0 in the untouched default
  // record, then the row's version once written.
  json defaults;  // the default record's JSON, version aside
  // Hides the record and API types behind one signature, so rows for different records fit in one
  // vector. The row is passed back in when the function is called.
  std::function<void(SaveDataTest&, const ApiCase&)> check;
};

// Builds the check for one record type. The steps depend on each other: the first read puts the
// default record into the data model, the write stores that record, a second read finds the file,
// and the delete removes both. Reordering them would change what is tested.
template <class T, class Read, class Write, class Delete>
std::function<void(SaveDataTest&, const ApiCase&)> Check() {
  return [](SaveDataTest& t, const ApiCase& c) {
    auto read = std::make_shared<Read>();
    auto write = std::make_shared<Write>();
    auto remove = std::make_shared<Delete>();
    EXPECT_EQ(read->FileName, c.name);
    EXPECT_EQ(read->RequiredVersion, c.version);
    EXPECT_EQ(write->FileName, c.name);
    EXPECT_EQ(write->Version, c.version);
    EXPECT_EQ(remove->FileName, c.name);
    // Fatal, so a missing default ends this row's check before the steps that rely on it.
    ASSERT_NE(read->DefaultData, nullptr);
    // Compares addresses, not contents. The data model keeps the very object from DefaultData, as
    // checked below, so a default shared between API objects would carry one user's changes into
    // later reads.
    EXPECT_NE(read->DefaultData, std::make_shared<Read>()->DefaultData) << "each API gets its own default record";

    t.Run(read);
    EXPECT_TRUE(read->IsVersionChanged) << "no file";
    auto stored = kiv::KivDataModel::Get<T>();
    // Pointer equality again: the read hands over the default record itself, not a copy.
    EXPECT_EQ(stored, read->DefaultData);
    json expected = c.defaults;
    // A default record carries version 0 until it is written; the file then shows the write API's
    // version.
    expected["version"] = 0;
    EXPECT_EQ(json::parse(stored->SerializeJson(false)), expected);
    EXPECT_FALSE(t.Exists(c.name)) << "a default record is not written by the read";

    t.Run(write);
    expected["version"] = c.version;
    // Deciphered with the command-line tool, so an error made alike in the project's own
    // encryption and decryption would still show.
    EXPECT_EQ(t.DecryptWithOpenssl(c.name), expected);
    // A new API object is needed, as the first one already has IsVersionChanged set.
    auto again = std::make_shared<Read>();
    t.Run(again);
    EXPECT_FALSE(again->IsVersionChanged) << "read back at its version";

    t.Run(remove);
    EXPECT_FALSE(t.Exists(c.name));
    // The delete clears the record in memory as well as the file, so a later write cannot bring
    // back the deleted data from there.
    EXPECT_FALSE(kiv::KivDataModel::Contains<T>());
  };
}

TEST_F(SaveDataTest, EveryFileHasItsNameVersionAndDefaultRecord) {
  // Fatal and placed before the table, so a machine without the tool reports one clear cause and
  // not a failure for each row.
  ASSERT_EQ(plat::test::RunCommand("openssl version").status, 0) << "the openssl command line is required";
  // Spelled out because empty braces would not give a JSON array.
  const json noList = json::array();
  // File names are written out as literals, so a changed constant fails here before it makes
  // players' existing files unreachable. The names often differ from the record's: UISettingData
  // is kept as SettingUISettingSaveFileData, and it is the one row at version 2.
  // LocalNotificationData expects an empty object because its schedule list is optional and a list
  // without a value is not written.
  const std::vector<ApiCase> cases = {
      {"LocalNotificationData", "LocalNotificationData", 1, json::object(),
       Check<LocalNotificationData, LocalNotificationDataReadApi, LocalNotificationDataWriteApi,
             LocalNotificationDataDeleteApi>()},
      {"UISettingData", "SettingUISettingSaveFileData", 2,
       {{"Fps", "60Fps"}, {"BgmVolume", 7}, {"SeVolume", 7}, {"AdVolume", 7}, {"IsVibration", true}, {"Language", ""}},
       Check<UISettingData, UISettingDataReadApi, UISettingDataWriteApi, UISettingDataDeleteApi>()},
      {"AppReviewData", "AppReviewDataSaveFileData", 1, {{"LastReviewDateStr", ""}},
       Check<AppReviewData, AppReviewDataReadApi, AppReviewDataWriteApi, AppReviewDataDeleteApi>()},
      {"IapPurchaseReceiptSaveData", "IapPurchaseReceiptSaveData", 1, {{"ReceiptDataList", noList}},
       Check<IapPurchaseReceiptSaveData, IapPurchaseReceiptDataReadApi, IapPurchaseReceiptDataWriteApi,
             IapPurchaseReceiptDataDeleteApi>()},
      {"NewsData", "HomeNewsDataSaveFileData", 1, {{"PublishedAtStr", ""}},
       Check<NewsData, NewsDataReadApi, NewsDataWriteApi, NewsDataDeleteApi>()},
      {"ShopPromotionData", "ShopShopPromotionSaveFileData", 1, {{"IsPromotionPlayed", false}},
       Check<ShopPromotionData, ShopPromotionDataReadApi, ShopPromotionDataWriteApi, ShopPromotionDataDeleteApi>()},
      {"UISortFilterAvatarCraftListData", "CraftUISortFilterAvatarCraftListSaveFileData", 1,
       {{"FilterDisplayGenderList", noList}, {"IsSaveFilter", false}},
       Check<UISortFilterAvatarCraftListData, UISortFilterAvatarCraftListDataReadApi,
             UISortFilterAvatarCraftListDataWriteApi, UISortFilterAvatarCraftListDataDeleteApi>()},
      {"UISortFilterZavoListData", "TackleListUISortFilterZavoListSaveFileData", 1,
       {{"SortDisplayOrder", "ZavoType"}, {"FilterDisplayTypeList", noList}, {"IsSaveFilter", false}},
       Check<UISortFilterZavoListData, UISortFilterZavoListDataReadApi, UISortFilterZavoListDataWriteApi,
             UISortFilterZavoListDataDeleteApi>()},
      {"UISortFilterItemCraftListData", "CraftUISortFilterItemCraftListSaveFileData", 1,
       {{"SortDisplayOrder", ""},
        {"FilterDisplaySkillEffectList", noList},
        {"FilterDisplaySkillRangeList", noList},
        {"IsSaveFilter", false}},
       Check<UISortFilterItemCraftListData, UISortFilterItemCraftListDataReadApi,
             UISortFilterItemCraftListDataWriteApi, UISortFilterItemCraftListDataDeleteApi>()},
      {"UISortFilterLandListData", "HomeUISortFilterLandListSaveFileData", 1,
       {{"SortDisplayOrder", "ItemID"},
        {"FilterDisplayMajorZavoList", noList},
        {"FilterDisplayAvailability", 100.0},
        {"IsSaveFilter", false}},
       Check<UISortFilterLandListData, UISortFilterLandListDataReadApi, UISortFilterLandListDataWriteApi,
             UISortFilterLandListDataDeleteApi>()},
      {"UISortFilterMarketTackleListData", "MarketUISortFilterMarketTackleListSaveFileData", 1,
       {{"SortDisplayOrder", ""},
        {"FilterDisplayMintTimesTop", 0.0},
        {"FilterDisplayMintTimesBottom", 0.0},
        {"IsSaveFilter", false}},
       Check<UISortFilterMarketTackleListData, UISortFilterMarketTackleListDataReadApi,
             UISortFilterMarketTackleListDataWriteApi, UISortFilterMarketTackleListDataDeleteApi>()},
      {"UISortFilterOtherListData", "TackleListUISortFilterOtherListSaveFileData", 1,
       {{"SortDisplayOrder", "Collect"},
        {"FilterDisplayTypeList", noList},
        {"FilterDisplaySkillEffectList", noList},
        {"FilterDisplaySkillRangeList", noList},
        {"IsSaveFilter", false}},
       Check<UISortFilterOtherListData, UISortFilterOtherDataReadApi, UISortFilterOtherListDataWriteApi,
             UISortFilterOtherListDataDeleteApi>()},
      {"UISortFilterTackleBoxListData", "TackleListUISortFilterTackleBoxListSaveFileData", 1,
       {{"SortDisplayOrder", "Collect"}, {"FilterDisplayRarityList", noList}, {"IsSaveFilter", false}},
       Check<UISortFilterTackleBoxListData, UISortFilterTackleBoxListDataReadApi,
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
       Check<UISortFilterTackleListData, UISortFilterTackleListDataReadApi, UISortFilterTackleListDataWriteApi,
             UISortFilterTackleListDataDeleteApi>()},
      {"UISortFilterTokenCraftListData", "CraftUISortFilterTokenCraftListSaveFileData", 1,
       {{"SortDisplayOrder", ""}, {"FilterDisplayZavoTypeList", noList}, {"IsSaveFilter", false}},
       Check<UISortFilterTokenCraftListData, UISortFilterTokenCraftListDataReadApi,
             UISortFilterTokenCraftListDataWriteApi, UISortFilterTokenCraftListDataDeleteApi>()},
      {"WalletTransactionHistoryData", "WalletTransactionHistoryData", 1, {{"TransactionDataList", noList}},
       Check<WalletTransactionHistoryData, WalletTransactionHistoryDataReadApi, WalletTransactionHistoryDataWriteApi,
             WalletTransactionHistoryDataDeleteApi>()},
  };
  for (const auto& c : cases) {
    // Adds the record's name to failures, which would otherwise all point at the same lines in the
    // shared check.
    SCOPED_TRACE(c.record);
    c.check(*this, c);
  }
}

// Unlike the APIs in the table, these come with neither a file name nor a default record. The
// caller has to fill in both before a first read; the later read of an existing file at version 1
// manages without a default.
TEST_F(SaveDataTest, LocalUserDataApisTakeTheNameAndDefaultFromTheCaller) {
  auto read = std::make_shared<LocalUserDataSaveFileReadApi>();
  EXPECT_EQ(read->FileName, "");
  EXPECT_EQ(read->RequiredVersion, 1);
  EXPECT_EQ(read->DefaultData, nullptr);
  read->FileName = "LocalUserData";
  read->DefaultData = SaveDateDefaultValue::DefaultLocalUserData();
  Run(read);
  auto user = read->GetResult();
  EXPECT_EQ(user->MaxOwnedTackleRarity, "Default");
  EXPECT_EQ(user->MaxOwnedTackleRarityValue(), ETackleRarity::COMMON) << "\"Default\" is no member name";
  EXPECT_FALSE(user->SendToServerTransactionHashList.has_value());

  // No Set call follows these changes: GetResult handed out the object that the write then stores.
  user->UserId = "u-1";
  user->SendToServerTransactionHashList = std::vector<std::string>{"0xaa", "0xbb"};
  user->SetMaxOwnedTackleRarityValue(ETackleRarity::RARE);
  auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
  write->FileName = "LocalUserData";
  Run(write);
  const json stored = DecryptWithOpenssl("LocalUserData");
  // Compares the complete object, so it also shows that the hash list, absent at first, is written
  // once it has a value.
  EXPECT_EQ(stored, (json{{"version", 1},
                          {"UserId", "u-1"},
                          {"AccessToken", ""},
                          {"IsEnableBiometric", false},
                          {"PassCode", ""},
                          {"TowStepVerificationSecretKey", ""},
                          {"TowStepVerificationOtpUri", ""},
                          {"SendToServerTransactionHashList", {"0xaa", "0xbb"}},
                          {"IsStartGame", false},
                          {"IsLoadedRemoteMaster", false},
                          {"MaxOwnedTackleRarity", "RARE"},
                          {"DownloadAssetVersion", ""}}));

  // Without this the record in memory could hide a file that was stored wrongly.
  kiv::KivDataModel::Clear<LocalUserData>();
  auto again = std::make_shared<LocalUserDataSaveFileReadApi>();
  again->FileName = "LocalUserData";
  Run(again);
  EXPECT_EQ(again->GetResult()->MaxOwnedTackleRarityValue(), ETackleRarity::RARE);
  EXPECT_EQ(again->GetResult()->SendToServerTransactionHashList, (std::vector<std::string>{"0xaa", "0xbb"}));
}

// Covers two sides of the format: the numbers and names a write produces, and what a read does
// with members that are missing or unknown. Files already on a device depend on both.
TEST_F(SaveDataTest, StoredJsonUsesTheFieldNamesAndEnumerationNumbersAndKeepsAbsentMembers) {
  auto history = std::make_shared<WalletTransactionHistoryData>();
  LocalUserWalletTransactionData tx;
  tx.contractKind = saved::EContractKind::MARKET_SERVICE;
  tx.paymentTokenType = saved::ETokenType::USDC;
  tx.paymentAmount = "12.500";
  tx.transactionHash = "0xfeed";
  tx.direction = saved::ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING;
  tx.status = saved::ESpendingTransferHistoryStatus::REVERTED;
  tx.sendWalletDirection = saved::EWalletTransferHistoryDirection::WalletToBridge;
  tx.walletTransactionStatus = saved::WalletTransactionStatus::Fail;
  tx.dateString = "2026-01-02T03:04:05Z";
  tx.chainId = "8453";
  // The second, untouched transaction shows the constructor's values in the file.
  history->TransactionDataList = {tx, LocalUserWalletTransactionData{}};
  kiv::KivDataModel::Set<WalletTransactionHistoryData>(history);
  Run(std::make_shared<WalletTransactionHistoryDataWriteApi>());
  const json stored = DecryptWithOpenssl("WalletTransactionHistoryData");
  // CHAIN_TO_SPENDING is stored as 1 and REVERTED as 3, so inserting a member before them would
  // change what old files mean. Texts that were never set are written as empty strings.
  EXPECT_EQ(stored["TransactionDataList"][0],
            (json{{"contractKind", 6}, {"paymentTokenType", 3}, {"nftType", 4}, {"paymentAmount", "12.500"},
                  {"getTokenType", 4}, {"getAmount", ""}, {"transactionHash", "0xfeed"}, {"direction", 1},
                  {"fromAddress", ""}, {"toAddress", ""}, {"nftId", ""}, {"nftImageUrl", ""}, {"status", 3},
                  {"sendWalletDirection", 4}, {"dateString", "2026-01-02T03:04:05Z"},
                  {"walletTransactionStatus", 2}, {"chainId", "8453"}}));
  EXPECT_EQ(stored["TransactionDataList"][1]["paymentTokenType"], 4) << "a new transaction's token types are NUM";

  // A file written by an older build lacks members: they keep the constructor's values,
  // not the first-start defaults; unknown members are ignored.
  kiv::SaveFileSaveLoader::WriteJsonText(
      "HomeUISortFilterLandListSaveFileData",
      R"({"version":1,"SortDisplayOrder":"Price","Obsolete":[1,2],"FilterDisplayMajorZavoList":["A"]})", {});
  auto land = std::make_shared<UISortFilterLandListDataReadApi>();
  Run(land);
  // The stored version matches the required one, so the default record plays no part. That is why
  // the missing availability reads as 0, while a first start without a file gives 100.
  EXPECT_FALSE(land->IsVersionChanged);
  EXPECT_EQ(land->GetResult()->SortDisplayOrder, "Price");
  EXPECT_EQ(land->GetResult()->FilterDisplayMajorZavoList, std::vector<std::string>{"A"});
  EXPECT_EQ(land->GetResult()->FilterDisplayAvailability, 0.0f) << "constructor value, not the default 100";

  kiv::SaveFileSaveLoader::WriteJsonText("LocalNotificationData",
                                         R"({"version":1,"ScheduleList":[{"Id":9,"Kind":1,"UniqueId":"lv"}]})", {});
  auto notes = std::make_shared<LocalNotificationDataReadApi>();
  Run(notes);
  // Fatal, because the next check reaches into the list and needs it to have a value.
  ASSERT_TRUE(notes->GetResult()->ScheduleList.has_value());
  EXPECT_EQ(notes->GetResult()->ScheduleList->at(0),
            (LocalNotificationScheduleData{9, saved::ELocalNotificationKind::LevelUpgrade, "lv"}));
}

// One record type can have several files but has a single place in the data model. FileName on the
// API object chooses the file; the record knows nothing of it.
TEST_F(SaveDataTest, RecordsKeptUnderSeveralNamesWriteTheNameTheCallerSets) {
  auto home = std::make_shared<UISortFilterTackleListDataWriteApi>();
  home->FileName = SavaDataConst::HomeSortFilterTackleListSaveFileName;
  auto repair = std::make_shared<UISortFilterTackleListDataWriteApi>();
  repair->FileName = SavaDataConst::TackleRepairSortFilterTackleListSaveFileName;
  // Both write objects store this one record, and the changes below are made through the returned
  // pointer.
  auto record = kiv::KivDataModel::Set<UISortFilterTackleListData>(SaveDateDefaultValue::DefaultSortFilterTackleListData());
  record->SortDisplayOrder = "Home";
  Run(home);
  // Changed only after the first write has run. The read of the home file at the end must still
  // give "Home", which shows that the second write did not touch it.
  record->SortDisplayOrder = "Repair";
  Run(repair);
  // Setting FileName replaces the API's own name completely: nothing is written under the usual
  // one.
  EXPECT_FALSE(Exists(SavaDataConst::TackleListSortFilterTackleListSaveFileName));

  auto read = std::make_shared<UISortFilterTackleListDataReadApi>();
  read->FileName = SavaDataConst::HomeSortFilterTackleListSaveFileName;
  Run(read);
  EXPECT_EQ(read->GetResult()->SortDisplayOrder, "Home");
}

// The tasks are started without waiting for them in between, while one shared record changes
// before each start. A write that picked up its data late would store a later date than the one it
// was called with.
TEST_F(SaveDataTest, WritesOfOneFileLandWholeInCallOrder) {
  auto record = kiv::KivDataModel::Set<AppReviewData>(std::make_shared<AppReviewData>());
  std::vector<plat::Task<>> runs;
  for (const char* date : {"2026-01-01", "2026-02-02", "2026-03-03"}) {
    record->LastReviewDateStr = date;
    // The task is kept so that it can be run to its end after the loop.
    runs.push_back(kiv::KivDataApi::ExecuteAsync(std::make_shared<AppReviewDataWriteApi>()));
    // The write is on disk when the call returns: the next change cannot overtake it.
    EXPECT_EQ(json::parse(*kiv::SaveFileSaveLoader::ReadJsonText(SavaDataConst::AppReviewSaveFileName, nullptr)),
              (json{{"version", 1}, {"LastReviewDateStr", date}}));
  }
  for (auto& run : runs) engine.RunUntilComplete(run);
  // Finishing the earlier tasks must not put their older dates back over the last one.
  EXPECT_EQ(DecryptWithOpenssl(SavaDataConst::AppReviewSaveFileName)["LastReviewDateStr"], "2026-03-03");
}

// The settings migration and every other version change, through the read API.
TEST_F(SaveDataTest, VersionChangesMigrateTheSettingsFromOneToTwoAndDiscardEverythingElse) {
  // Called before the first read, so that the version differences met below go through the
  // migration.
  ChangeVersionLogic::Install();
  struct Case {
    const char* what;
    std::int32_t storedVersion;
    std::int32_t adVolume;
    bool isVibration;
    bool migrated;
    std::int32_t expectAdVolume;
  };
  // Version 1 with advert volume 0 is raised to 7, while a stored 4 is kept. Versions 3 and 0 have
  // no migration: their stored 2 is lost and the 7 comes from the default record. A newer version
  // is therefore discarded just like an older unknown one.
  for (const Case& c : {Case{"v1, no advert volume", 1, 0, false, true, 7}, Case{"v1, advert volume 4", 1, 4, false, true, 4},
                        Case{"v3", 3, 2, false, false, 7}, Case{"v0", 0, 2, false, false, 7}}) {
    SCOPED_TRACE(c.what);
    UISettingData old;
    old.Fps = "30Fps";
    old.BgmVolume = 3;
    old.SeVolume = 11;
    old.AdVolume = c.adVolume;
    // False in all four rows, yet true is expected each time: the migration switches vibration on,
    // and the default record has it on already.
    old.IsVibration = c.isVibration;
    old.Language = "Japanese";
    Store(SavaDataConst::SettingSaveFileName, old, c.storedVersion);

    auto read = std::make_shared<UISettingDataReadApi>();
    Run(read);
    // True for a migrated file as well as a discarded one, so this flag alone does not tell
    // whether the player's settings survived.
    EXPECT_TRUE(read->IsVersionChanged);
    const auto settings = read->GetResult();
    EXPECT_EQ(settings->AdVolume, c.expectAdVolume);
    EXPECT_TRUE(settings->IsVibration);
    if (c.migrated) {
      // The migrated record already carries the new version in memory, before anything is written
      // back.
      EXPECT_EQ(settings->version, 2);
      EXPECT_EQ(settings->Fps, "30Fps");
      EXPECT_EQ(settings->BgmVolume, 3);
      EXPECT_EQ(settings->SeVolume, 11);
      EXPECT_EQ(settings->Language, "Japanese");
      // The start-up writes the migrated record back at once.
      Run(std::make_shared<UISettingDataWriteApi>());
      auto again = std::make_shared<UISettingDataReadApi>();
      Run(again);
      // Once written at version 2, the file no longer counts as changed, so the migration does not
      // run again on the next read.
      EXPECT_FALSE(again->IsVersionChanged);
      EXPECT_EQ(again->GetResult()->AdVolume, c.expectAdVolume);
    } else {
      EXPECT_FALSE(Exists(SavaDataConst::SettingSaveFileName)) << "the unmigratable file is deleted";
      EXPECT_EQ(settings->Fps, "60Fps") << "the default record";
      EXPECT_EQ(settings->BgmVolume, 7);
    }
  }

  // Any other file whose stored version is not its own is deleted and read as its default.
  UISortFilterZavoListData zavo;
  zavo.SortDisplayOrder = "Old";
  // Stored at 0 where the read requires 1, with a sort order that differs from the default so that
  // a kept value would show.
  Store(SavaDataConst::TackleListSortFilterZavoListSaveFileName, zavo, 0);
  auto read = std::make_shared<UISortFilterZavoListDataReadApi>();
  Run(read);
  EXPECT_TRUE(read->IsVersionChanged);
  EXPECT_EQ(read->GetResult()->SortDisplayOrder, "ZavoType");
  EXPECT_FALSE(Exists(SavaDataConst::TackleListSortFilterZavoListSaveFileName));

  // Called directly: only the settings record under its own name, from 1 to 2, migrates.
  UISettingData setting;
  ShopPromotionData other;
  // False means that the migration has dealt with the change. True is the answer for a change it
  // does not handle, and the reads above show such a file being deleted and replaced by its
  // default.
  EXPECT_FALSE(ChangeVersionLogic::OnChangedVersion("SettingUISettingSaveFileData", setting, 1, 2));
  EXPECT_TRUE(ChangeVersionLogic::OnChangedVersion("SettingUISettingSaveFileData", other, 1, 2))
      << "another record type under the settings name";
  // The step itself is checked too: the right record under the right name is still not migrated
  // from 2 to 3.
  EXPECT_TRUE(ChangeVersionLogic::OnChangedVersion("SettingUISettingSaveFileData", setting, 2, 3));
  EXPECT_TRUE(ChangeVersionLogic::OnChangedVersion("AppReviewDataSaveFileData", setting, 1, 2));
}

TEST_F(SaveDataTest, DefaultSettingsLanguageIsTheFirstEntryForTheDeviceLanguage) {
  // "ja" is listed twice to show that the first matching entry wins: the expected result is
  // "Japanese", not "JapaneseAgain".
  const std::vector<LocalizeSettingsEntry> entries = {
      {"English", "en-US"}, {"Japanese", "ja"}, {"SimplifiedChinese", "zh-CN"},
      {"TraditionalChinese", "zh-Hant"}, {"JapaneseAgain", "ja"}};
  struct Case {
    plat::SystemLanguage language;
    bool withEntries;
    const char* expect;
  };
  // French and the unspecific Chinese have no entry of their own and count as English. Japanese is
  // a known language, so when only an English entry exists the result is empty and does not fall
  // back to English.
  for (const Case& c : {Case{plat::SystemLanguage::Japanese, true, "Japanese"},
                        Case{plat::SystemLanguage::ChineseSimplified, true, "SimplifiedChinese"},
                        Case{plat::SystemLanguage::ChineseTraditional, true, "TraditionalChinese"},
                        Case{plat::SystemLanguage::Chinese, true, "English"},
                        Case{plat::SystemLanguage::French, true, "English"},
                        Case{plat::SystemLanguage::Japanese, false, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    plat::Application::set_systemLanguage(c.language);
    // The row is captured by value, so the hook has its own copy; the entries are held by
    // reference and outlive the hook's use here.
    SaveDataHooks::ProjectLocalizeSettings = [&, c] {
      return c.withEntries ? entries : std::vector<LocalizeSettingsEntry>{{"English", "en-US"}};
    };
    EXPECT_EQ(SaveDateDefaultValue::DefaultUISettingData()->Language, c.expect);
  }
  // With no hook at all the language is empty too, and asking for the default settings remains
  // allowed.
  SaveDataHooks::ProjectLocalizeSettings = nullptr;
  EXPECT_EQ(SaveDateDefaultValue::DefaultUISettingData()->Language, "") << "no localisation settings";
}

// Reading is strict about case and accepts no digits: "rare" and "2" both give COMMON, the same as
// an empty text. A caller therefore cannot tell an unreadable text from a stored COMMON by the
// value alone.
TEST_F(SaveDataTest, MaxOwnedTackleRarityReadsMemberNamesOnlyAndWritesTheName) {
  LocalUserData user;
  for (const auto& [text, expect] : std::vector<std::pair<std::string, ETackleRarity>>{
           {"Default", ETackleRarity::COMMON}, {"", ETackleRarity::COMMON}, {"rare", ETackleRarity::COMMON},
           {"2", ETackleRarity::COMMON}, {"RARE", ETackleRarity::RARE}, {"DEFAULT", ETackleRarity::DEFAULT},
           {"LEGENDARY", ETackleRarity::LEGENDARY}}) {
    user.MaxOwnedTackleRarity = text;
    EXPECT_EQ(user.MaxOwnedTackleRarityValue(), expect) << text;
  }
  // Checks the round trip through the text for members at the edges as well, such as NUM, which
  // must not collapse into COMMON.
  for (const auto value : {ETackleRarity::EPIC, ETackleRarity::NUM, ETackleRarity::DEFAULT}) {
    user.SetMaxOwnedTackleRarityValue(value);
    EXPECT_EQ(user.MaxOwnedTackleRarity, EnumText(value));
    EXPECT_EQ(user.MaxOwnedTackleRarityValue(), value);
  }
}

// The local zone is fixed (POSIX rule, no zone database) for the date tests.
class TransactionDateTest : public testing::Test {
 protected:
  // Remembers the current zone before replacing it, as a string copy because setenv may invalidate
  // what getenv returned. In POSIX notation "JST-9" lies nine hours east of UTC, and tzset applies
  // it to the running process.
  void SetUp() override {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", "JST-9", 1);
    tzset();
  }
  // The environment belongs to the whole process, so the former state is restored, including the
  // case where TZ was not set at all.
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // No value means that TZ was unset, which differs from being set to an empty text.
  std::optional<std::string> saved_;
};

TEST_F(TransactionDateTest, DateIsStoredAsUtcWithZAndReadBackAsUtc) {
  LocalUserWalletTransactionData tx;
  // Taken before the call so that the result can be checked between two clock readings, without
  // expecting an exact time.
  const auto before = plat::DateTime::UtcNow();
  const auto now = tx.Date();
  EXPECT_EQ(now.Kind(), plat::DateTimeKind::Utc) << "an empty text is the current UTC time";
  EXPECT_LE(before, now);
  EXPECT_LE(now, plat::DateTime::UtcNow());

  struct Case {
    const char* what;
    plat::DateTime value;
    const char* stored;
  };
  // Nine hours are taken off local times: 09:30:15 gives 00:30:15Z, and an unspecified 03:00 moves
  // back to 18:00Z on the previous day. The UTC case keeps 09:30:15, so converting it a second
  // time would be noticed.
  for (const Case& c : {Case{"local time is converted", plat::DateTime(2026, 1, 2, 9, 30, 15, 0, plat::DateTimeKind::Local),
                             "2026-01-02T00:30:15Z"},
                        Case{"unspecified counts as local", plat::DateTime(2026, 1, 2, 3, 0, 0),
                             "2026-01-01T18:00:00Z"},
                        Case{"UTC is kept", plat::DateTime(2026, 1, 2, 9, 30, 15, 0, plat::DateTimeKind::Utc),
                             "2026-01-02T09:30:15Z"}}) {
    SCOPED_TRACE(c.what);
    tx.SetDate(c.value);
    EXPECT_EQ(tx.dateString, c.stored);
    const auto read = tx.Date();
    EXPECT_EQ(read.Kind(), plat::DateTimeKind::Utc);
    // The instant is compared in UTC, since the local kind is not stored and cannot come back.
    EXPECT_EQ(read, c.value.ToUniversalTime()) << "the same instant comes back";
  }
  // The offset written in the text decides, not the local zone: two hours off 07:08:09 gives
  // 05:08:09 UTC.
  tx.dateString = "2026-05-06T07:08:09+02:00";
  EXPECT_EQ(tx.Date(), plat::DateTime(2026, 5, 6, 5, 8, 9, 0, plat::DateTimeKind::Utc));
  // An unreadable date is reported by an exception and is not replaced by the current time, as an
  // empty text is.
  tx.dateString = "yesterday";
  EXPECT_THROW((void)tx.Date(), std::invalid_argument);
}

TEST_F(SaveDataTest, LocalUserSecretsNeverReachTheLog) {
  std::vector<std::string> logged;
  // Condition and stack trace are joined, so a secret in either part is found. The listener refers
  // to the local list and has to go before the list does.
  const int listener = plat::Application::AddLogMessageListener(
      [&](const plat::LogMessage& m) { logged.push_back(m.condition + "\n" + m.stackTrace); });
  auto user = SaveDateDefaultValue::DefaultLocalUserData();
  user->UserId = "player-7";
  user->AccessToken = "eyJaccess.token.value";
  user->PassCode = "482910";
  user->TowStepVerificationSecretKey = "JBFHX9CSUMMI2IFV";
  user->TowStepVerificationOtpUri = "otpauth://totp/Nerolu:player-7?secret=JBFHX9CSUMMI2IFV";
  user->DownloadAssetVersion = "1.2.0.0";
  // Copies of the values just set; the user id and asset version are missing here because they are
  // expected to remain visible.
  const std::vector<std::string> secrets = {user->AccessToken, user->PassCode, user->TowStepVerificationSecretKey,
                                            user->TowStepVerificationOtpUri};

  // Its own text form and the data layer's log form (values on, as in a developer build).
  kiv::SecretRedactor::SetLogValues(true);
  const json redacted = kiv::SecretRedactor::ForLog(nlohmann::ordered_json::parse(user->SerializeJson(false)));
  // Values are logged only for the one form made above; the file operations below run with the
  // switch off.
  kiv::SecretRedactor::SetLogValues(false);
  for (const std::string& text : {user->ToString(), redacted.dump()}) {
    for (const auto& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(text.find("player-7"), std::string::npos) << "what is no secret stays readable";
    EXPECT_NE(text.find("1.2.0.0"), std::string::npos);
  }
  EXPECT_EQ(json::parse(user->ToString())["AccessToken"], kiv::SecretRedactor::Mask);

  // Written, read, rejected by a failing write and deleted: nothing of it is logged.
  kiv::KivDataModel::Set<LocalUserData>(user);
  auto write = std::make_shared<LocalUserDataSaveFileWriteApi>();
  write->FileName = "LocalUserData";
  Run(write);
  auto read = std::make_shared<LocalUserDataSaveFileReadApi>();
  read->FileName = "LocalUserData";
  Run(read);
  // Shows that masking applies to the text forms alone and the saved record keeps the real value.
  EXPECT_EQ(read->GetResult()->PassCode, "482910");
  plat::CancellationTokenSource cancelled;
  // The token is cancelled before the call, so the write starts with the cancellation already in
  // place.
  cancelled.Cancel();
  auto failing = kiv::KivDataApi::ExecuteAsync(write, cancelled.Token());
  // Ends when the task is completed, however it ended; any messages it produced are searched
  // below.
  engine.RunUntil([&] { return failing.IsCompleted(); }, 10);
  auto remove = std::make_shared<LocalUserDataSaveFileDeleteApi>();
  remove->FileName = "LocalUserData";
  Run(remove);
  // Gives messages that arrive a frame or two later time to reach the listener before it is
  // removed.
  engine.StepFrames(2);
  plat::Application::RemoveLogMessageListener(listener);
  for (const auto& line : logged)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Until hooks are set, the getters return no value and the setter returns false, so the record can
// be used without a wallet layer.
TEST_F(SaveDataTest, WalletRecordReachesSecureStorageThroughTheWalletHooks) {
  LocalUserWalletData wallet;
  EXPECT_EQ(wallet.SecretRecoveryPhrase(), std::nullopt) << "no wallet layer";
  EXPECT_FALSE(wallet.SetSecretRecoveryPhrase("abandon ability"));
  EXPECT_EQ(wallet.WalletAddress(), std::nullopt);

  // Takes the place of secure storage for this test; the list beside it counts the conversions and
  // shows their input.
  std::optional<std::string> secure;
  std::vector<std::string> converted;
  SaveDataHooks::LoadSecretRecoveryPhrase = [&] { return secure; };
  SaveDataHooks::SaveSecretRecoveryPhrase = [&](const std::string& phrase) {
    secure = phrase;
    return true;
  };
  SaveDataHooks::ConvertSecretRecoveryPhraseToWalletAddress = [&](const std::string& phrase) {
    converted.push_back(phrase);
    return std::optional<std::string>("0xabc");
  };
  EXPECT_EQ(wallet.WalletAddress(), std::nullopt) << "no phrase stored: no address, nothing converted";
  EXPECT_TRUE(converted.empty());
  EXPECT_TRUE(wallet.SetSecretRecoveryPhrase("abandon ability"));
  EXPECT_EQ(wallet.SecretRecoveryPhrase(), "abandon ability");
  EXPECT_EQ(wallet.WalletAddress(), "0xabc");
  // A single entry proves that the address is worked out when asked for, and that storing the
  // phrase does not convert it.
  EXPECT_EQ(converted, std::vector<std::string>{"abandon ability"});
  EXPECT_EQ(json::parse(wallet.SerializeJson(false)), json::object()) << "the record stores nothing itself";
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

// One unreadable number rejects the whole record, not just its member. Guessing a value would
// leave the player with settings that nobody chose.
TEST_F(SaveDataTest, DamagedNumbersGiveTheDefaultRecordInsteadOfSomeValue) {
  // Taken before the reads for comparison as JSON, which covers all the members at once.
  const auto defaults = SaveDateDefaultValue::DefaultUISettingData();
  const std::string path = kiv::SaveFileSaveLoader::MakePath(SavaDataConst::SettingSaveFileName);
  // Each text breaks a 32-bit integer in its own way: a fraction, a huge exponent, a quoted digit,
  // and values just out of range. Cut down to 32 bits, 4294967296 (2 to the power 32) would become
  // 0 and -2147483649 would become 2147483647, both of which look like ordinary numbers.
  for (const std::string member : {R"("BgmVolume":3.5)", R"("BgmVolume":1e300)", R"("AdVolume":4294967296)",
                                   R"("SeVolume":"7")", R"("AdVolume":-2147483649)"}) {
    SCOPED_TRACE(member);
    kiv::SaveFileSaveLoader::WriteJsonText(SavaDataConst::SettingSaveFileName, R"({"version":2,)" + member + "}", {});
    auto read = std::make_shared<UISettingDataReadApi>();
    Run(read);
    EXPECT_EQ(json::parse(read->GetResult()->SerializeJson(false)), json::parse(defaults->SerializeJson(false)));
    // Set although the stored version is the required 2, so a caller sees a damaged file the same
    // way as a missing one.
    EXPECT_TRUE(read->IsVersionChanged);
    EXPECT_TRUE(std::filesystem::exists(path + kiv::SaveFileSaveLoader::UnreadableSuffix)) << "kept aside";
  }
  // The smallest and largest 32-bit values are still accepted, so the limit lies exactly at the
  // type's range and volumes are not clamped on reading.
  kiv::SaveFileSaveLoader::WriteJsonText(SavaDataConst::SettingSaveFileName,
                                         R"({"version":2,"BgmVolume":-2147483648,"AdVolume":2147483647})", {});
  auto read = std::make_shared<UISettingDataReadApi>();
  Run(read);
  EXPECT_EQ(read->GetResult()->BgmVolume, INT32_MIN);
  EXPECT_EQ(read->GetResult()->AdVolume, INT32_MAX);

  // The same rule reaches into list entries: a status of 2.5 is no enumeration number, and one
  // such entry makes the whole history fall back to its empty default.
  kiv::SaveFileSaveLoader::WriteJsonText(SavaDataConst::WalletTransactionHistorySaveFileName,
                                         R"({"version":1,"TransactionDataList":[{"status":2.5}]})", {});
  auto history = std::make_shared<WalletTransactionHistoryDataReadApi>();
  Run(history);
  EXPECT_TRUE(history->GetResult()->TransactionDataList.empty());
  // The damaged file is no longer found under its own name, so the next read does not meet it
  // again.
  EXPECT_FALSE(kiv::SaveFileSaveLoader::IsSaveFileExist(SavaDataConst::WalletTransactionHistorySaveFileName));
}

}  // namespace
}  // namespace nerolu
