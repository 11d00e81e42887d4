// The volume, performance and language dialogs opened through UIUtil the way the settings
// page opens them: the settings record read and loaded into the view models, the dialog
// opened, and only on "Decision" the record read again, written from the view models and
// stored. The record is on the real save layer in a scratch folder and is read back with the
// openssl command line; the start applies it first, as the game's start does. Taps on named
// objects; what the player hears (the music and sound-effect sources' volumes), the target
// frame rate, the selected locale and the "X-App-Language" header the local game server sees
// on the next request.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/dialog/settings/UILanguageSettingDialog.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialog.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialog.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace nerolu::test {
namespace {

constexpr std::int64_t kSettingsDecision = kiv::Kiv::H("Decision");
constexpr std::int64_t kSettingsCancel = kiv::Kiv::H("Cancel");
constexpr plat::Color kSettingsLit{0, 1, 0, 1};
constexpr plat::Color kSettingsUnlit{0.5f, 0.5f, 0.5f, 1};

using SettingsOpener = plat::Task<std::int64_t> (*)(plat::CancellationToken);

/// The build's languages: three the game knows, one whose code it does not ("ko": English).
std::shared_ptr<ProjectLocalizeSettings> SettingsLanguages() {
  auto languages = std::make_shared<ProjectLocalizeSettings>();
  languages->localizeSettingsData = {{"en-US", "", "English", "", "English"},
                                     {"ja", "", "Japanese", "", "日本語"},
                                     {"zh-Hant", "", "TraditionalChinese", "", "繁體中文"},
                                     {"ko", "", "Korean", "", "한국어"}};
  return languages;
}

/// The dialog fixture with the save layer on a scratch folder, the project facade over the
/// build's languages, the sound player and the style colours of the volume bars. Each test
/// stores a settings record and applies it as the game's start does.
class SettingsDialogFixture : public DialogFixture {
 protected:
  void SetUp() override {
    plat::Application::set_persistentDataPath(saveFolder.path().string());
    DialogFixture::SetUp();
    styles = plat::GameObject::Create("Style")->AddComponent<StyleSettingsRepository>();
    styles->imgColorStyleSettings.colorStyleSettingList = {{"Gauge_CurrentValue", kSettingsLit}, {"Gauge_Bg", kSettingsUnlit}};
    StartServices(styles);
    style = std::make_unique<Style>(styles);
    sound = plat::GameObject::Create("Sound")->AddComponent<kiv::SoundPlayer>();
    soundFacade = std::make_unique<kiv::KivSound>(sound, nullptr);
    project = std::make_unique<ProjectUtil>(dataStore, std::make_shared<ProjectSettings>(), SettingsLanguages());
  }
  void TearDown() override {
    if (project) project->Dispose();
    soundFacade.reset();
    style.reset();
    DialogFixture::TearDown();
    plat::Application::set_targetFrameRate(previousFrameRate);
    dataApi.Dispose();
    models.Dispose();
  }

  /// Stores this record and applies it as the start does (frame rate, volumes, language).
  void StartWith(const std::string& fps, std::int32_t bgm, std::int32_t se, std::int32_t ad, const std::string& language) {
    auto record = std::make_shared<UISettingData>();
    record->Fps = fps;
    record->BgmVolume = bgm;
    record->SeVolume = se;
    record->AdVolume = ad;
    record->IsVibration = false;
    record->Language = language;
    dataStore->Set<UISettingData>(record);
    auto write = kiv::KivDataApi::ExecuteAsync(std::make_shared<UISettingDataWriteApi>());
    RunToEnd(write);
    auto start = ProjectUtil::LoadSettingsAsync({});
    RunToEnd(start);
  }

  /// The settings page's opening of one dialog: load, open and wait, and only on "Decision"
  /// the record read again, written from the three view models and stored.
  plat::Task<std::int64_t> OpenFromSettingsPage(SettingsOpener open) {
    auto read = std::make_shared<UISettingDataReadApi>();
    plat::Task<> reading = kiv::KivDataApi::ExecuteAsync(read);
    co_await reading;
    Model<UIVolumeSettingDialogViewModel>()->LoadSaveData(*read->GetResult());
    Model<UIPerformanceSettingDialogViewModel>()->LoadSaveData(*read->GetResult());
    Model<UILanguageSettingDialogViewModel>()->LoadSaveData(*read->GetResult());
    plat::Task<std::int64_t> opening = open({});
    const std::int64_t result = co_await opening;
    if (result != kSettingsDecision) co_return result;
    auto again = std::make_shared<UISettingDataReadApi>();
    plat::Task<> rereading = kiv::KivDataApi::ExecuteAsync(again);
    co_await rereading;
    Model<UIVolumeSettingDialogViewModel>()->WriteSaveData(*again->GetResult());
    Model<UIPerformanceSettingDialogViewModel>()->WriteSaveData(*again->GetResult());
    Model<UILanguageSettingDialogViewModel>()->WriteSaveData(*again->GetResult());
    plat::Task<> writing = kiv::KivDataApi::ExecuteAsync(std::make_shared<UISettingDataWriteApi>());
    co_await writing;
    co_return result;
  }
  /// The same, run until the dialog of `key` is shown.
  plat::Task<std::int64_t> OpenShownFromSettingsPage(SettingsOpener open, const std::string& key) {
    auto page = OpenFromSettingsPage(open);
    RunUntilShown(key);
    return page;
  }

  /// The settings file as openssl deciphers it from its bytes.
  nlohmann::json SettingsFile() { return DecryptSaveFileWithOpenssl("SettingUISettingSaveFileData", kSaveKey, scratch); }
  /// The settings file's bytes as they lie on the disk.
  [[nodiscard]] static std::vector<std::uint8_t> SettingsFileBytes() {
    return plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath("SettingUISettingSaveFileData"));
  }

 public:
  /// The lit steps of the volume bar `bar` ("Bgm", "Se", "Ad"): "+" lit, "-" unlit, in order.
  [[nodiscard]] std::string BarSteps(const std::string& bar) const {
    std::string steps;
    for (int i = 1; i <= 15; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "Step%02d", i);
      auto* step = Find("VolumeSetting", "Panel/" + bar + "/Steps/" + name);
      const auto image = step ? step->GetComponent<plat::Image>() : nullptr;
      steps += !image ? '?' : image->color() == kSettingsLit ? '+' : image->color() == kSettingsUnlit ? '-' : '!';
    }
    return steps;
  }
  [[nodiscard]] static std::string Lit(int count) { return std::string(count, '+') + std::string(15 - count, '-'); }
  /// The keys of the options under `path` whose radio mark is shown (joined by ",").
  [[nodiscard]] std::string SelectedOptions(const std::string& key, const std::string& path) const {
    std::string shown;
    auto* options = Find(key, path);
    if (!options) return "?";
    for (const auto& child : options->children())
      if (IsObjectShown(key, path + "/" + child->name() + "/Radio")) shown += (shown.empty() ? "" : ",") + child->name();
    return shown;
  }
  /// Each language option under the options' parent as "key=label", in order.
  [[nodiscard]] std::vector<std::string> LanguageOptions() const {
    std::vector<std::string> options;
    auto* parent = Find("LanguageSetting", "Panel/Options");
    if (!parent) return options;
    for (const auto& child : parent->children())
      options.push_back(child->name() + "=" + LabelText("LanguageSetting", "Panel/Options/" + child->name() + "/Label"));
    return options;
  }
  [[nodiscard]] static float Steps(float volume) { return std::round(volume * 15.0f); }

 protected:

  test_support::TemporaryFolder saveFolder;
  test_support::TemporaryFolder scratch;
  test_support::ScopedEncryptKey key{kSaveKey};
  std::shared_ptr<kiv::DataModelContainer> dataStore = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{dataStore};
  kiv::KivDataApi dataApi{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<StyleSettingsRepository> styles;
  std::unique_ptr<Style> style;
  std::shared_ptr<kiv::SoundPlayer> sound;
  std::unique_ptr<kiv::KivSound> soundFacade;
  std::unique_ptr<ProjectUtil> project;
  int previousFrameRate = plat::Application::targetFrameRate();
};

TEST_F(SettingsDialogFixture, TheVolumesChangeOnlyOnDecisionAndTheRecordKeepsItsOtherFields) {
  StartWith("30Fps", 7, 7, 7, "Japanese");
  auto page = OpenShownFromSettingsPage(&UIUtil::OpenVolumeSettingDialogAsync, "VolumeSetting");
  for (const char* bar : {"Bgm", "Se", "Ad"}) EXPECT_EQ(BarSteps(bar), Lit(7)) << bar;

  // Music to 9, sound effects down to 0 and past it, adverts up to 15 and past it.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Tap("VolumeSetting", "Panel/Bgm/Plus"));
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Tap("VolumeSetting", "Panel/Se/Minus"));
  EXPECT_FALSE(IsInteractable("VolumeSetting", "Panel/Se/Minus")) << "nothing below 0";
  EXPECT_FALSE(Tap("VolumeSetting", "Panel/Se/Minus"));
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Tap("VolumeSetting", "Panel/Ad/Plus"));
  EXPECT_FALSE(IsInteractable("VolumeSetting", "Panel/Ad/Plus")) << "nothing above 15";
  EXPECT_TRUE(IsInteractable("VolumeSetting", "Panel/Ad/Minus"));
  Frames(2);
  EXPECT_EQ(BarSteps("Bgm"), Lit(9));
  EXPECT_EQ(BarSteps("Se"), Lit(0));
  EXPECT_EQ(BarSteps("Ad"), Lit(15));
  // Nothing is heard yet.
  EXPECT_FLOAT_EQ(sound->BgmSource()->volume(), 7.0f / 15.0f);
  EXPECT_FLOAT_EQ(sound->SeSource()->volume(), 7.0f / 15.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::AdSoundVolume(), 7.0f / 15.0f);

  EXPECT_TRUE(Tap("VolumeSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(page), kSettingsDecision);
  EXPECT_FLOAT_EQ(sound->BgmSource()->volume(), 9.0f / 15.0f);
  EXPECT_FLOAT_EQ(sound->SeSource()->volume(), 0.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::BgmSoundVolume(), 9.0f / 15.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::SeSoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(ProjectUtil::AdSoundVolume(), 1.0f);
  const auto file = SettingsFile();
  EXPECT_EQ(file["version"], 2);
  EXPECT_EQ(file["BgmVolume"], 9);
  EXPECT_EQ(file["SeVolume"], 0);
  EXPECT_EQ(file["AdVolume"], 15);
  EXPECT_EQ(file["Fps"], "30Fps") << "the other dialogs' fields as they were";
  EXPECT_EQ(file["Language"], "Japanese");
  EXPECT_EQ(file["IsVibration"], false);
  EXPECT_EQ(plat::Application::targetFrameRate(), 30);

  // The next opening shows what the record holds now.
  auto next = OpenShownFromSettingsPage(&UIUtil::OpenVolumeSettingDialogAsync, "VolumeSetting");
  EXPECT_EQ(BarSteps("Bgm"), Lit(9));
  EXPECT_EQ(BarSteps("Se"), Lit(0));
  EXPECT_FALSE(IsInteractable("VolumeSetting", "Panel/Se/Minus"));
  EXPECT_TRUE(Tap("VolumeSetting", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(next), kSettingsCancel);
}

// Per dialog: a change, then cancel. The running application, the file and the view models
// stay as they were, and the next opening shows the stored values, not the cancelled change.
TEST_F(SettingsDialogFixture, CancellingAnyDialogKeepsTheFileTheRunningValuesAndTheNextOpening) {
  struct Case {
    const char* key;
    SettingsOpener open;
    std::vector<const char*> taps;
    std::function<void(SettingsDialogFixture&)> expectShown;
  };
  const std::vector<Case> cases = {
      {"VolumeSetting", &UIUtil::OpenVolumeSettingDialogAsync, {"Panel/Bgm/Plus", "Panel/Bgm/Plus", "Panel/Ad/Minus"},
       [](SettingsDialogFixture& f) {
         EXPECT_EQ(f.BarSteps("Bgm"), Lit(7));
         EXPECT_EQ(f.BarSteps("Ad"), Lit(7));
       }},
      {"PerformanceSetting", &UIUtil::OpenPerformanceSettingDialogAsync, {"Panel/Options/30Fps"},
       [](SettingsDialogFixture& f) { EXPECT_EQ(f.SelectedOptions("PerformanceSetting", "Panel/Options"), "60Fps"); }},
      {"LanguageSetting", &UIUtil::OpenLanguageSettingDialogAsync, {"Panel/Options/TraditionalChinese"},
       [](SettingsDialogFixture& f) { EXPECT_EQ(f.SelectedOptions("LanguageSetting", "Panel/Options"), "Japanese"); }},
  };
  StartWith("60Fps", 7, 7, 7, "Japanese");
  const auto stored = SettingsFileBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto page = OpenShownFromSettingsPage(c.open, c.key);
    for (const char* tap : c.taps) EXPECT_TRUE(Tap(c.key, tap)) << tap;
    Frames(2);
    EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(page), kSettingsCancel);
    EXPECT_EQ(SettingsFileBytes(), stored) << "the file is not written";
    EXPECT_FLOAT_EQ(sound->BgmSource()->volume(), 7.0f / 15.0f);
    EXPECT_FLOAT_EQ(ProjectUtil::AdSoundVolume(), 7.0f / 15.0f);
    EXPECT_EQ(plat::Application::targetFrameRate(), 60);
    EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "ja");
    // The view models still hold what was loaded, so a later save writes the stored values.
    UISettingData held;
    Model<UIVolumeSettingDialogViewModel>()->WriteSaveData(held);
    Model<UIPerformanceSettingDialogViewModel>()->WriteSaveData(held);
    Model<UILanguageSettingDialogViewModel>()->WriteSaveData(held);
    EXPECT_EQ(std::to_string(held.BgmVolume) + "/" + std::to_string(held.SeVolume) + "/" + std::to_string(held.AdVolume) +
                  " " + held.Fps + " " + held.Language,
              "7/7/7 60Fps Japanese");

    auto again = OpenShownFromSettingsPage(c.open, c.key);
    c.expectShown(*this);
    EXPECT_TRUE(Tap(c.key, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(again), kSettingsCancel);
  }
}

TEST_F(SettingsDialogFixture, ThePerformanceDialogShowsTheStoredRateAndAppliesTheChosenOne) {
  StartWith("30Fps", 7, 7, 7, "English");
  EXPECT_EQ(plat::Application::targetFrameRate(), 30);
  auto page = OpenShownFromSettingsPage(&UIUtil::OpenPerformanceSettingDialogAsync, "PerformanceSetting");
  EXPECT_EQ(SelectedOptions("PerformanceSetting", "Panel/Options"), "30Fps");
  EXPECT_EQ(LabelText("PerformanceSetting", "Panel/Options/60Fps/Label"), "60 FPS");
  EXPECT_TRUE(Tap("PerformanceSetting", "Panel/Options/60Fps"));
  EXPECT_EQ(SelectedOptions("PerformanceSetting", "Panel/Options"), "60Fps") << "the press clears the other option";
  EXPECT_TRUE(Tap("PerformanceSetting", "Panel/Options/60Fps"));
  EXPECT_EQ(SelectedOptions("PerformanceSetting", "Panel/Options"), "60Fps") << "a second press keeps it";
  EXPECT_EQ(plat::Application::targetFrameRate(), 30) << "not while choosing";
  EXPECT_TRUE(Tap("PerformanceSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(page), kSettingsDecision);
  EXPECT_EQ(plat::Application::targetFrameRate(), 60);
  EXPECT_EQ(SettingsFile()["Fps"], "60Fps");
  EXPECT_EQ(SettingsFile()["BgmVolume"], 7);
}

// A stored key that no option has: nothing is selected, and a decision without a press keeps
// the key and applies it as it is (no change of frame rate; "en-US" for a language).
TEST_F(SettingsDialogFixture, AStoredKeyWithoutAnOptionSelectsNoneAndIsKeptOnDecision) {
  StartWith("120Fps", 7, 7, 7, "Klingon");
  plat::Application::set_targetFrameRate(45);
  auto performance = OpenShownFromSettingsPage(&UIUtil::OpenPerformanceSettingDialogAsync, "PerformanceSetting");
  EXPECT_EQ(SelectedOptions("PerformanceSetting", "Panel/Options"), "");
  EXPECT_TRUE(Tap("PerformanceSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(performance), kSettingsDecision);
  EXPECT_EQ(plat::Application::targetFrameRate(), 45);
  EXPECT_EQ(SettingsFile()["Fps"], "120Fps");

  kiv::KivLocalize::SetSelectLocale(*kiv::KivLocalize::GetLocaleFromActiveLocaleList("ja"));
  auto language = OpenShownFromSettingsPage(&UIUtil::OpenLanguageSettingDialogAsync, "LanguageSetting");
  EXPECT_EQ(SelectedOptions("LanguageSetting", "Panel/Options"), "");
  EXPECT_TRUE(Tap("LanguageSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(language), kSettingsDecision);
  EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "en-US");
  EXPECT_EQ(SettingsFile()["Language"], "Klingon");
}

TEST_F(SettingsDialogFixture, TheLanguageOptionsComeFromTheBuildsEntriesOnceEachAndTheChoiceIsApplied) {
  StartWith("60Fps", 7, 7, 7, "English");
  auto page = OpenShownFromSettingsPage(&UIUtil::OpenLanguageSettingDialogAsync, "LanguageSetting");
  const std::vector<std::string> offered = {"English=English", "Japanese=日本語", "TraditionalChinese=繁體中文",
                                            "Korean=한국어"};
  EXPECT_EQ(LanguageOptions(), offered);
  EXPECT_EQ(SelectedOptions("LanguageSetting", "Panel/Options"), "English");
  EXPECT_TRUE(Tap("LanguageSetting", "Panel/Options/Korean"));
  EXPECT_TRUE(Tap("LanguageSetting", "Panel/Options/TraditionalChinese"));
  EXPECT_EQ(SelectedOptions("LanguageSetting", "Panel/Options"), "TraditionalChinese");
  EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "en-US") << "not while choosing";
  Model<UILanguageSettingDialogViewModel>()->SetChanged();
  Frames(2);
  EXPECT_EQ(LanguageOptions(), offered) << "a redraw adds no option";
  EXPECT_TRUE(Tap("LanguageSetting", "Panel/Options/TraditionalChinese"));
  EXPECT_TRUE(Tap("LanguageSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(page), kSettingsDecision);
  EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "zh-Hant");
  EXPECT_EQ(SettingsFile()["Language"], "TraditionalChinese");

  // Opened again in the same page lifetime: the same options, the stored one selected; an
  // entry whose code the game does not know selects English.
  auto again = OpenShownFromSettingsPage(&UIUtil::OpenLanguageSettingDialogAsync, "LanguageSetting");
  EXPECT_EQ(LanguageOptions(), offered);
  EXPECT_EQ(SelectedOptions("LanguageSetting", "Panel/Options"), "TraditionalChinese");
  EXPECT_TRUE(Tap("LanguageSetting", "Panel/Options/Korean"));
  EXPECT_TRUE(Tap("LanguageSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(again), kSettingsDecision);
  EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "en-US");
  EXPECT_EQ(SettingsFile()["Language"], "Korean");
}

// The chosen language reaches the game server: the next request carries its code in the
// "X-App-Language" header; a cancelled choice does not.
TEST_F(SettingsDialogFixture, TheNextRequestToTheGameServerCarriesTheChosenLanguage) {
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  const auto player = server.CreatePlayer("angler@example.com");
  auto senderObject = plat::GameObject::Create("GraphQLRequestSender");
  auto http = senderObject->AddComponent<kiv::GraphQLHttp>();
  auto sender = senderObject->AddComponent<kiv::GraphQLRequestSender>();
  sender->SetGraphQLHttp(http);
  sender->SetEndPointUrl(server.Url());
  sender->SetRetryPolicy(10, 0, 0);
  kiv::KivGraphQL graphQl(sender);
  EnvUtil env(EnvUtil::Services{dataStore, sender, {}, {}, {}});
  StartWith("60Fps", 7, 7, 7, "English");
  EnvUtil::SetNetHeader(player.accessToken);
  EnvUtil::SetNetHeaderGraphQlReceiveMessagePack();
  const auto nextRequestLanguage = [&] {
    auto api = std::make_shared<CheckInGameGraphQLApi>();
    auto run = kiv::KivDataApi::ExecuteAsync(api);
    RunToEnd(run, 100000);  // frames until the server's reply is in
    EXPECT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
    const auto log = server.Log();
    return log.empty() ? std::string("<none>") : log.back().Header("X-App-Language");
  };
  EXPECT_EQ(nextRequestLanguage(), "en-US");

  auto cancelled = OpenShownFromSettingsPage(&UIUtil::OpenLanguageSettingDialogAsync, "LanguageSetting");
  EXPECT_TRUE(Tap("LanguageSetting", "Panel/Options/Japanese"));
  EXPECT_TRUE(Tap("LanguageSetting", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(cancelled), kSettingsCancel);
  EXPECT_EQ(nextRequestLanguage(), "en-US");

  auto page = OpenShownFromSettingsPage(&UIUtil::OpenLanguageSettingDialogAsync, "LanguageSetting");
  EXPECT_TRUE(Tap("LanguageSetting", "Panel/Options/Japanese"));
  EXPECT_TRUE(Tap("LanguageSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(page), kSettingsDecision);
  EXPECT_EQ(nextRequestLanguage(), "ja");
  env.Dispose();
  graphQl.Dispose();
  kiv::DataUiHook::Reset();
}

// Opened without the page's load (its bars have no view models yet): the decision keeps the
// running volumes instead of failing, and writes nothing it does not have.
TEST_F(SettingsDialogFixture, AVolumeDialogOpenedWithoutALoadKeepsTheRunningVolumes) {
  StartWith("60Fps", 4, 11, 2, "English");
  auto opening = OpenShown(&UIUtil::OpenVolumeSettingDialogAsync, "VolumeSetting");
  EXPECT_EQ(BarSteps("Bgm").find('+'), std::string::npos) << "nothing to show";
  EXPECT_TRUE(Tap("VolumeSetting", "Panel/Bgm/Plus")) << "the bar without a view model ignores the press";
  EXPECT_TRUE(Tap("VolumeSetting", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kSettingsDecision);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(Steps(ProjectUtil::BgmSoundVolume()), 4.0f);
  EXPECT_EQ(Steps(ProjectUtil::SeSoundVolume()), 11.0f);
  EXPECT_EQ(Steps(ProjectUtil::AdSoundVolume()), 2.0f);
  UISettingData record;
  record.BgmVolume = 9;
  Model<UIVolumeSettingDialogViewModel>()->WriteSaveData(record);
  EXPECT_EQ(record.BgmVolume, 9);
}

}  // namespace
}  // namespace nerolu::test
