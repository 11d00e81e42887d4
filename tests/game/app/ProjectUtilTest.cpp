// User settings and project rules: the first start and a stored record applied, volumes,
// languages, notification schedules serialised per file, the rules of the project settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/save/SaveDataApis.h"
#include "platform/assets/AssetStore.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/localization/LocalizationSystem.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu {
namespace {

using saved::ELocalNotificationKind;

// Exercises the user settings and project rules through static ProjectUtil functions, which work
// on the instance the fixture builds from the save store, the project settings and the language
// table below. Results are read where they land: the application's frame rate, the selected
// locale, decrypted save files, dispatched events and opened addresses. The table pairs locale
// codes with the language names that stored records use. Once the instance is disposed, a language
// change no longer has an effect.
std::shared_ptr<ProjectLocalizeSettings> Languages() {
  auto l = std::make_shared<ProjectLocalizeSettings>();
  l->localizeSettingsData = {{"en-US", "", "English", "", ""},
                             {"ja", "", "Japanese", "", ""},
                             {"zh-Hant", "", "TraditionalChinese", "", ""},
                             {"ko", "", "Korean", "", ""}};
  return l;
}

// Sets the thresholds the rule tests compare against and binds a ProjectUtil for the length of
// each test.
class ProjectUtilTest : public test::SaveDataFixture {
 protected:
  ProjectUtilTest() {
    settings->landCongestionUsageRate = 0.8f;
    // The first number of hours is for the ordinary check, the second for the Zavo one.
    settings->acquiredTimeElapsed = {24, 48};
    settings->tacklePowerUpLowGreatSuccessValue = 1.5f;
    settings->tacklePowerUpHighGreatSuccessValue = 3.0f;
    util = std::make_unique<ProjectUtil>(store, settings, Languages());
  }
  // The system language belongs to the whole process, so it is put back after the facade is
  // disposed.
  ~ProjectUtilTest() override {
    util->Dispose();
    plat::Application::set_systemLanguage(previousLanguage);
  }

  // Runs a task to its end on the test engine. The result is returned by value because the task
  // that holds it is a parameter and ends with this call.
  template <class T>
  auto Await(plat::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
      engine.RunUntilComplete(task);
    } else {
      return T(engine.RunUntilComplete(task));
    }
  }

  // Initialised with the fixture, before a test body can change the language, so the destructor
  // restores the real one.
  plat::SystemLanguage previousLanguage = plat::Application::systemLanguage();
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  plat::AssetStore assets{plat::AssetStoreSettings{folder.path() / "assets", folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> util;
};

TEST_F(ProjectUtilTest, AFirstStartAppliesAndWritesTheDefaults) {
  // With no record stored yet, the default language follows the system, so this has to be set
  // before the load.
  plat::Application::set_systemLanguage(plat::SystemLanguage::Japanese);
  // Starts from 30 so that the 60 below must have come from the load.
  plat::Application::set_targetFrameRate(30);
  Await(ProjectUtil::LoadSettingsAsync({}));
  EXPECT_EQ(plat::Application::targetFrameRate(), 60);
  // Volumes are stored as steps from 0 to 15 and handed out as a fraction; the default is step 7.
  EXPECT_FLOAT_EQ(ProjectUtil::BgmSoundVolume(), 7.0f / 15.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::SeSoundVolume(), 7.0f / 15.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::AdSoundVolume(), 7.0f / 15.0f);
  EXPECT_EQ(localization.GetSelectedLocale().code, "ja");
  // Decrypting the file shows that the defaults were written to disk and not just applied in
  // memory.
  const auto file = DecryptWithOpenssl("SettingUISettingSaveFileData");
  EXPECT_EQ(file["version"], 2);
  EXPECT_EQ(file["Language"], "Japanese");
  EXPECT_EQ(file["IsVibration"], true);

  // A stored record is applied as it stands and not written again.
  auto stored = std::make_shared<UISettingData>();
  // These values differ from the defaults applied above, so a load that ignored the record would
  // show.
  stored->Fps = "30Fps";
  stored->BgmVolume = 15;
  stored->SeVolume = 0;
  stored->AdVolume = 15;
  stored->IsVibration = false;
  stored->Language = "TraditionalChinese";
  store->Set<UISettingData>(stored);
  // Set changes the store in memory; this call writes the record to the file before the settings
  // are loaded again.
  Run(std::make_shared<UISettingDataWriteApi>());
  Await(ProjectUtil::LoadSettingsAsync({}));
  EXPECT_EQ(plat::Application::targetFrameRate(), 30);
  EXPECT_FLOAT_EQ(ProjectUtil::BgmSoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::SeSoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::AdSoundVolume(), 1.0f);
  EXPECT_EQ(localization.GetSelectedLocale().code, "zh-Hant");
}

TEST_F(ProjectUtilTest, LanguagesAndFrameRates) {
  struct Case {
    const char* key;
    const char* locale;
  };
  // Korean has a row in the table and still selects en-US, as unknown and empty names do. It
  // follows TraditionalChinese, so en-US there is a real change and not a leftover.
  for (const Case& c : {Case{"Japanese", "ja"}, Case{"TraditionalChinese", "zh-Hant"}, Case{"Korean", "en-US"},
                        Case{"Unknown", "en-US"}, Case{"", "en-US"}}) {
    ProjectUtil::ChangeLanguage(c.key);
    EXPECT_EQ(localization.GetSelectedLocale().code, c.locale) << c.key;
  }
  // 45 matches neither setting, so it shows that the unknown "120Fps" leaves the rate untouched.
  plat::Application::set_targetFrameRate(45);
  ProjectUtil::ChangeFps("120Fps");
  EXPECT_EQ(plat::Application::targetFrameRate(), 45);
  ProjectUtil::ChangeFps("30Fps");
  EXPECT_EQ(plat::Application::targetFrameRate(), 30);

  // The loop ended on en-US; a language change that still worked would move the locale to ja.
  util->Dispose();
  ProjectUtil::ChangeLanguage("Japanese");
  EXPECT_EQ(localization.GetSelectedLocale().code, "en-US") << "nothing after Dispose";
}

// The three additions are started before any is awaited and all change one file. They have to run
// one after another, or a later write could lose an earlier entry.
TEST_F(ProjectUtilTest, NotificationSchedulesStartedTogetherAllLandAndRemoveMatchesByKindAndId) {
  std::vector<plat::Task<>> adds;
  adds.push_back(ProjectUtil::SetLocalNotificationScheduleAsync(ELocalNotificationKind::EnergyFullRecovery, 1, std::nullopt, {}));
  adds.push_back(ProjectUtil::SetLocalNotificationScheduleAsync(ELocalNotificationKind::LevelUpgrade, 2, "tackle-1", {}));
  adds.push_back(ProjectUtil::SetLocalNotificationScheduleAsync(ELocalNotificationKind::LevelUpgrade, 3, "tackle-2", {}));
  Await(plat::WhenAll(std::move(adds)));
  EXPECT_EQ(DecryptWithOpenssl("LocalNotificationData")["ScheduleList"].size(), 3u);

  // Without an id the kind alone decides, and the first match is returned: schedule 2, not 3.
  auto found = Await(ProjectUtil::GetLocalNotificationScheduleAsync(ELocalNotificationKind::LevelUpgrade, std::nullopt, {}));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Id, 2);
  // With an id both must match, so the schedule for tackle-1 stays.
  Await(ProjectUtil::RemoveLocalNotificationScheduleAsync(ELocalNotificationKind::LevelUpgrade, "tackle-2", {}));
  found = Await(ProjectUtil::GetLocalNotificationScheduleAsync(ELocalNotificationKind::LevelUpgrade, "tackle-2", {}));
  EXPECT_FALSE(found);
  // Without an id every remaining schedule of the kind goes, which leaves the energy entry with Id
  // 1.
  Await(ProjectUtil::RemoveLocalNotificationScheduleAsync(ELocalNotificationKind::LevelUpgrade, std::nullopt, {}));
  const auto list = DecryptWithOpenssl("LocalNotificationData")["ScheduleList"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["Id"], 1);
}

TEST_F(ProjectUtilTest, RulesOfTheProjectSettings) {
  // The limit itself doesn't count as over; the comparison is strict.
  EXPECT_FALSE(ProjectUtil::IsLandUsageRateOver(0.8f));
  EXPECT_TRUE(ProjectUtil::IsLandUsageRateOver(0.81f));
  const auto now = plat::DateTime::UtcNow();
  // The answer is true while fewer than 24 hours have passed and turns false at 24, so read it as
  // "still within the time".
  EXPECT_TRUE(ProjectUtil::IsAcquiredTimeElapsed(now - plat::TimeSpan::FromHours(23)));
  EXPECT_FALSE(ProjectUtil::IsAcquiredTimeElapsed(now - plat::TimeSpan::FromHours(24)));
  // 47 hours would be false under the 24-hour limit; it is true here because the second limit, 48,
  // applies.
  EXPECT_TRUE(ProjectUtil::IsAcquiredTimeElapsedForZavo(now - plat::TimeSpan::FromHours(47)));
  // REVIVAL is measured against the high value 3.0 and SHIELD against the low value 1.5, both
  // inclusive. ITEM_USE is refused even at 100.
  EXPECT_TRUE(ProjectUtil::IsTacklePowerUpGreatSuccess(ETackleSkillEffectType::REVIVAL, 3.0f));
  EXPECT_FALSE(ProjectUtil::IsTacklePowerUpGreatSuccess(ETackleSkillEffectType::REVIVAL, 2.9f));
  EXPECT_TRUE(ProjectUtil::IsTacklePowerUpGreatSuccess(ETackleSkillEffectType::SHIELD, 1.5f));
  EXPECT_FALSE(ProjectUtil::IsTacklePowerUpGreatSuccess(ETackleSkillEffectType::ITEM_USE, 100.0f));

  std::vector<std::string> seen;
  // Subscribes to the "Project" group and records the event ids in order, so the two calls must
  // arrive as the 50 percent event, then the stop event.
  const kiv::Handle handle = kiv::KivEvent::Subscribe(
      events.get(), [&](const kiv::EventParameter& e) { seen.push_back(std::to_string(e.Id)); }, kiv::Kiv::H("Project"));
  ProjectUtil::SetAdSound50();
  ProjectUtil::SetAdSoundOff();
  EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(kiv::Kiv::H("StreamingVideo50Sound")),
                                            std::to_string(kiv::Kiv::H("StreamingVideoStopSound"))}));
  (void)handle;
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST_F(ProjectUtilTest, CommunityLinksOpenTheMasterDataOrFallBackToTheWebSite) {
  ProjectUtil::SetWebSiteUrl("https://nerolu.example/");
  // Opened addresses pile up in a static list, so only the last one is compared.
  const auto lastOpened = [] { return plat::Application::OpenedUrls().back(); };

  // Nothing loaded yet, then an empty link: the web site's pages.
  ProjectUtil::OpenXUrl();
  EXPECT_EQ(lastOpened(), "https://nerolu.example/x");
  // A record that exists but has empty links must fall back just like a missing record.
  store->Set<GameMasterData>(std::make_shared<GameMasterData>());
  ProjectUtil::OpenDiscord();
  EXPECT_EQ(lastOpened(), "https://nerolu.example/discord");

  auto master = std::make_shared<GameMasterData>();
  master->XUrl = "https://x.example/nerolu";
  master->DiscordUrl = "https://discord.example/invite/nerolu";
  // Replaces the empty record; from here its own links take precedence over the web site's pages.
  store->Set<GameMasterData>(master);
  ProjectUtil::OpenXUrl();
  EXPECT_EQ(lastOpened(), "https://x.example/nerolu");
  ProjectUtil::OpenDiscord();
  EXPECT_EQ(lastOpened(), "https://discord.example/invite/nerolu");
  // The web site address is static and is cleared for the tests that follow.
  ProjectUtil::SetWebSiteUrl("");
}

}  // namespace
}  // namespace nerolu
