// The settings file: its APIs and default record, the migration from version 1 to 2 (every other
// version change discards the file), the device-language default and damaged numbers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "game/protocol/save/ChangeVersionLogic.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "game/protocol/save/SaveDateDefaultValue.h"
#include "platform/engine/Application.h"
#include "tests/game/protocol/save/SaveDataTest.h"

namespace nerolu {
namespace {

using nlohmann::json;
using test::CheckSaveFiles;
using test::SaveDataTest;
using test::SaveFileApisOf;

// Puts a settings file of a chosen version or content on disk, reads it through its API, and
// checks the record, the version flag and the file that remains. The APIs share the model store: a
// read places its record there and a later write saves it without being handed one. Each check of
// IsVersionChanged uses a new read API, since the flag belongs to the instance that ran. The
// fixture clears the hooks and the loader's version-change function after each test.
TEST_F(SaveDataTest, TheSettingsFileHasItsNameVersionAndDefaultRecord) {
  CheckSaveFiles(*this, {
      {"UISettingData", "SettingUISettingSaveFileData", 2,
       {{"Fps", "60Fps"}, {"BgmVolume", 7}, {"SeVolume", 7}, {"AdVolume", 7}, {"IsVibration", true}, {"Language", ""}},
       SaveFileApisOf<UISettingData, UISettingDataReadApi, UISettingDataWriteApi, UISettingDataDeleteApi>()},
  });
}

TEST_F(SaveDataTest, VersionChangesMigrateTheSettingsFromOneToTwoAndDiscardEverythingElse) {
  // Has to come before the reads, so that their version changes go through this logic.
  ChangeVersionLogic::Install();
  struct Case {
    const char* what;
    std::int32_t storedVersion;
    std::int32_t adVolume;
    bool isVibration;
    bool migrated;
    std::int32_t expectAdVolume;
  };
  // Version 1 with volume 0 becomes 7, while a stored 4 is kept. The last two rows store 2 but
  // expect 7, which can only come from the default record.
  for (const Case& c : {Case{"v1, no advert volume", 1, 0, false, true, 7}, Case{"v1, advert volume 4", 1, 4, false, true, 4},
                        Case{"v3", 3, 2, false, false, 7}, Case{"v0", 0, 2, false, false, 7}}) {
    SCOPED_TRACE(c.what);
    UISettingData old;
    old.Fps = "30Fps";
    old.BgmVolume = 3;
    old.SeVolume = 11;
    old.AdVolume = c.adVolume;
    old.IsVibration = c.isVibration;
    old.Language = "Japanese";
    // Written outside the APIs, because the write API would stamp the file with its own version.
    Store(SavaDataConst::SettingSaveFileName, old, c.storedVersion);

    auto read = std::make_shared<UISettingDataReadApi>();
    Run(read);
    // True for a migrated file and for a discarded one alike; only the record and the file tell
    // the two apart.
    EXPECT_TRUE(read->IsVersionChanged);
    const auto settings = read->GetResult();
    EXPECT_EQ(settings->AdVolume, c.expectAdVolume);
    // Every row stores false, so true comes from the migration in the first two rows and from the
    // default record in the others.
    EXPECT_TRUE(settings->IsVibration);
    if (c.migrated) {
      EXPECT_EQ(settings->version, 2);
      EXPECT_EQ(settings->Fps, "30Fps");
      EXPECT_EQ(settings->BgmVolume, 3);
      // The 11 comes through as it was stored: the migration does not limit it.
      EXPECT_EQ(settings->SeVolume, 11);
      EXPECT_EQ(settings->Language, "Japanese");
      // The start-up writes the migrated record back at once.
      Run(std::make_shared<UISettingDataWriteApi>());
      // A false flag here shows that the file itself is now at version 2, not just the record in
      // memory.
      auto again = std::make_shared<UISettingDataReadApi>();
      Run(again);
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
  Store(SavaDataConst::TackleListSortFilterZavoListSaveFileName, zavo, 0);
  auto read = std::make_shared<UISortFilterZavoListDataReadApi>();
  Run(read);
  EXPECT_TRUE(read->IsVersionChanged);
  EXPECT_EQ(read->GetResult()->SortDisplayOrder, "ZavoType");
  EXPECT_FALSE(Exists(SavaDataConst::TackleListSortFilterZavoListSaveFileName));

  // Called directly: only the settings record under its own name, from 1 to 2, migrates.
  UISettingData setting;
  ShopPromotionData other;
  // False means that the record was migrated and stays in use, true that it has to be discarded.
  EXPECT_FALSE(ChangeVersionLogic::OnChangedVersion("SettingUISettingSaveFileData", setting, 1, 2));
  EXPECT_TRUE(ChangeVersionLogic::OnChangedVersion("SettingUISettingSaveFileData", other, 1, 2))
      << "another record type under the settings name";
  EXPECT_TRUE(ChangeVersionLogic::OnChangedVersion("SettingUISettingSaveFileData", setting, 2, 3));
  EXPECT_TRUE(ChangeVersionLogic::OnChangedVersion("AppReviewDataSaveFileData", setting, 1, 2));
}

TEST_F(SaveDataTest, DefaultSettingsLanguageIsTheFirstEntryForTheDeviceLanguage) {
  // "ja" is listed twice, so that the test can tell the first match from the last: "JapaneseAgain"
  // must not be returned.
  const std::vector<LocalizeSettingsEntry> entries = {
      {"English", "en-US"}, {"Japanese", "ja"}, {"SimplifiedChinese", "zh-CN"},
      {"TraditionalChinese", "zh-Hant"}, {"JapaneseAgain", "ja"}};
  struct Case {
    plat::SystemLanguage language;
    bool withEntries;
    const char* expect;
  };
  // Chinese without a script and French both give English. The last row shows that this is no
  // general fallback: Japanese with only an English entry gives an empty name.
  for (const Case& c : {Case{plat::SystemLanguage::Japanese, true, "Japanese"},
                        Case{plat::SystemLanguage::ChineseSimplified, true, "SimplifiedChinese"},
                        Case{plat::SystemLanguage::ChineseTraditional, true, "TraditionalChinese"},
                        Case{plat::SystemLanguage::Chinese, true, "English"},
                        Case{plat::SystemLanguage::French, true, "English"},
                        Case{plat::SystemLanguage::Japanese, false, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    plat::Application::set_systemLanguage(c.language);
    // Copies the row but refers to entries, so the hook must not be called after this test's
    // locals are gone.
    SaveDataHooks::ProjectLocalizeSettings = [&, c] {
      return c.withEntries ? entries : std::vector<LocalizeSettingsEntry>{{"English", "en-US"}};
    };
    EXPECT_EQ(SaveDateDefaultValue::DefaultUISettingData()->Language, c.expect);
  }
  SaveDataHooks::ProjectLocalizeSettings = nullptr;
  // The device language is still Japanese from the last row.
  EXPECT_EQ(SaveDateDefaultValue::DefaultUISettingData()->Language, "") << "no localisation settings";
}

TEST_F(SaveDataTest, DamagedNumbersGiveTheDefaultRecordInsteadOfSomeValue) {
  const auto defaults = SaveDateDefaultValue::DefaultUISettingData();
  const std::string path = kiv::SaveFileSaveLoader::MakePath(SavaDataConst::SettingSaveFileName);
  // Cut to 32 bits, 4294967296 would become 0 and -2147483649 would become 2147483647, both
  // plausible volumes. A fraction, a huge exponent and a quoted number are refused as well.
  for (const std::string member : {R"("BgmVolume":3.5)", R"("BgmVolume":1e300)", R"("AdVolume":4294967296)",
                                   R"("SeVolume":"7")", R"("AdVolume":-2147483649)"}) {
    SCOPED_TRACE(member);
    // The version is the right one, so only the damaged member can cause the fallback.
    kiv::SaveFileSaveLoader::WriteJsonText(SavaDataConst::SettingSaveFileName, R"({"version":2,)" + member + "}", {});
    auto read = std::make_shared<UISettingDataReadApi>();
    Run(read);
    EXPECT_EQ(json::parse(read->GetResult()->SerializeJson(false)), json::parse(defaults->SerializeJson(false)));
    // Set although the stored version matches: the flag also reports that the default record
    // replaced an unreadable file.
    EXPECT_TRUE(read->IsVersionChanged);
    EXPECT_TRUE(std::filesystem::exists(path + kiv::SaveFileSaveLoader::UnreadableSuffix)) << "kept aside";
  }
  // The two limits of the 32-bit range are still valid and are read exactly.
  kiv::SaveFileSaveLoader::WriteJsonText(SavaDataConst::SettingSaveFileName,
                                         R"({"version":2,"BgmVolume":-2147483648,"AdVolume":2147483647})", {});
  auto read = std::make_shared<UISettingDataReadApi>();
  Run(read);
  EXPECT_EQ(read->GetResult()->BgmVolume, INT32_MIN);
  EXPECT_EQ(read->GetResult()->AdVolume, INT32_MAX);

  // One bad number deep in a list element costs the whole record, not just that element.
  kiv::SaveFileSaveLoader::WriteJsonText(SavaDataConst::WalletTransactionHistorySaveFileName,
                                         R"({"version":1,"TransactionDataList":[{"status":2.5}]})", {});
  auto history = std::make_shared<WalletTransactionHistoryDataReadApi>();
  Run(history);
  EXPECT_TRUE(history->GetResult()->TransactionDataList.empty());
  // The damaged file no longer has its own name, and the read writes no default in its place.
  EXPECT_FALSE(kiv::SaveFileSaveLoader::IsSaveFileExist(SavaDataConst::WalletTransactionHistorySaveFileName));
}

}  // namespace
}  // namespace nerolu
