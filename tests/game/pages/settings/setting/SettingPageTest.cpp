// The settings page opened by "setting" against the local game server, with the client's
// dialogs: the e-mail row from `me` and its width by locale; each settings dialog started
// from the stored record, saving all six fields on "Decision" (the file read back with
// openssl) and nothing on cancel, with what the running game then uses; the vibration
// switch twice; the wallet entries by the server's features and the device's wallet; a
// guest's wallet notice (only "Decision" goes on, to the e-mail change page); the entries
// that change page or open a link; the offline twin.

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/settings/setting/UISettingMainViewModel.h"
#include "game/pages/settings/setting/UISettingTestMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/settings/UILanguageSettingDialogViewModel.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialogViewModel.h"
#include "game/ui/dialog/settings/UIVolumeSettingDialogViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/pages/settings/setting/SettingPageFixture.h"

namespace nerolu::test {
namespace {

constexpr std::int64_t kDecision = kiv::Kiv::H("Decision");

class SettingPageTest : public SettingPageFixture {
 protected:
  /// Six fields of the file as one line, for comparing whole records.
  static std::string Fields(const nlohmann::json& file) {
    return file["Fps"].get<std::string>() + " " + std::to_string(file["BgmVolume"].get<int>()) + "/" +
           std::to_string(file["SeVolume"].get<int>()) + "/" + std::to_string(file["AdVolume"].get<int>()) + " " +
           (file["IsVibration"].get<bool>() ? "on" : "off") + " " + file["Language"].get<std::string>();
  }
  [[nodiscard]] static std::string ToggleSprite(const UISetting& page) {
    const auto row = page.vibrationButton.Get(page);
    const auto toggle = row ? row->toggleImage.Get(*row) : nullptr;
    return toggle ? toggle->spriteName() : std::string("<none>");
  }
};

TEST_F(SettingPageTest, TheEmailRowShowsTheAddressOrTheInvitationAndOpensTheEmailChange) {
  struct Case {
    const char* email;
    const char* shown;
  };
  const Case cases[] = {{"angler@example.com", "angler@example.com"}, {"", "Register e-mail"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    SetPlayer(c.email, false);
    const auto meCalls = peers->Count("me");
    const auto page = OpenSettings();
    ASSERT_TRUE(page);
    EXPECT_EQ(peers->Count("me"), meCalls + 1);
    EXPECT_EQ(page->ViewModelOfPage()->ProfileEmailButtonViewModel->ContentText, c.shown);
    EXPECT_EQ(EmailRowText(*page), c.shown);
    EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
    EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
    EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
    EXPECT_TRUE(footer->IsAutoClearCallback);
    EXPECT_TRUE(PressOnPage("Rows/EmailButton"));
    EXPECT_EQ(SettledPage(), "ChangeEmail");
  }
}

TEST_F(SettingPageTest, TheEmailTextWidthFollowsTheLocale) {
  struct Case {
    const char* locale;
    std::int32_t width;
  };
  const Case cases[] = {{"en-US", 586}, {"ja", 420}, {"zh-CN", 530}, {"zh-Hant", 530}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(c.locale);
    ASSERT_TRUE(locale);
    kiv::KivLocalize::SetSelectLocale(*locale);
    const auto page = OpenSettings();
    ASSERT_TRUE(page);
    const auto row = page->profileEmailButton.Get(*page);
    ASSERT_TRUE(row && row->ContentText());
    EXPECT_EQ(row->ContentText()->originalWidth, c.width);
  }
}

// Each dialog entry: the dialog opens on the stored values; a change and "Decision" store
// all six fields (the change and the other five as the file had them) and the running game
// uses the change; a change and cancel keep the file's bytes and the running values.
TEST_F(SettingPageTest, EachDialogSavesAllSixFieldsOnDecisionAndNothingOnCancel) {
  struct Case {
    const char* entry;
    const char* dialog;
    std::vector<const char*> taps;
    const char* stored;  // the file after "Decision"
    std::function<void()> shownOnOpening;
    std::function<void()> runningAfterDecision;
  };
  const std::vector<Case> cases = {
      {"Rows/AudioButton", "VolumeSetting", {"Panel/Bgm/Plus", "Panel/Bgm/Plus", "Panel/Se/Minus"},
       "60Fps 9/4/3 off English",
       [this] {
         const auto volume = Model<UIVolumeSettingDialogViewModel>();
         ASSERT_TRUE(volume->BgmVolumeSettingViewModel && volume->SeVolumeSettingViewModel);
         EXPECT_EQ(volume->BgmVolumeSettingViewModel->Volume, 7);
         EXPECT_EQ(volume->SeVolumeSettingViewModel->Volume, 5);
       },
       [] {
         EXPECT_FLOAT_EQ(ProjectUtil::BgmSoundVolume(), 9.0f / 15.0f);
         EXPECT_FLOAT_EQ(ProjectUtil::SeSoundVolume(), 4.0f / 15.0f);
       }},
      {"Rows/PerformanceButton", "PerformanceSetting", {"Panel/Options/30Fps"}, "30Fps 7/5/3 off English",
       [this] { EXPECT_EQ(Model<UIPerformanceSettingDialogViewModel>()->Fps, "60Fps"); },
       [] { EXPECT_EQ(plat::Application::targetFrameRate(), 30); }},
      {"Rows/LanguageButton", "LanguageSetting", {"Panel/Options/Japanese"}, "60Fps 7/5/3 off Japanese",
       [this] { EXPECT_EQ(Model<UILanguageSettingDialogViewModel>()->Language, "English"); },
       [] { EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "ja"); }},
  };
  for (const Case& c : cases) {
    for (const bool decide : {false, true}) {
      SCOPED_TRACE(std::string(c.dialog) + (decide ? " Decision" : " Cancel"));
      StoreSettings("60Fps", 7, 5, 3, false, "English");
      const auto stored = SettingsFileBytes();
      const auto page = OpenSettings();
      ASSERT_TRUE(page);
      // The shared volume model changed since the page opened (another opener wrote it):
      // the entry loads the file again, so the decision stores the file's volumes.
      if (std::string(c.dialog) != "VolumeSetting") Model<UIVolumeSettingDialogViewModel>()->LoadSaveData(UISettingData{});
      ASSERT_TRUE(PressOnPage(c.entry));
      RunUntilShown(c.dialog);
      c.shownOnOpening();
      for (const char* tap : c.taps) EXPECT_TRUE(Tap(c.dialog, tap)) << tap;
      Frames(2);
      ASSERT_TRUE(Tap(c.dialog, decide ? "Buttons/Decision" : "Buttons/Cancel"));
      EXPECT_TRUE(RunUntil([&] { return !IsShown(c.dialog); }));
      EXPECT_EQ(SettledPage(), "Setting");
      if (decide) {
        const auto file = SettingsFile();
        EXPECT_EQ(file["version"], 2);
        EXPECT_EQ(Fields(file), c.stored);
        c.runningAfterDecision();
      } else {
        EXPECT_EQ(SettingsFileBytes(), stored) << "the file is not written";
        EXPECT_FLOAT_EQ(ProjectUtil::BgmSoundVolume(), 7.0f / 15.0f);
        EXPECT_EQ(plat::Application::targetFrameRate(), 60);
        EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "en-US");
      }
      kiv::KivLocalize::SetSelectLocale(*kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US"));
    }
  }
}

// A dialog left without "Decision" (its cancel, or the page no longer waiting for it) keeps
// nothing of what the player changed in it: not the vibration switch's save, nor another
// dialog's decision, nor the next start writes or applies the abandoned change. Each row
// ends with a start, which applies the file.
TEST_F(SettingPageTest, ADialogLeftWithoutDecisionKeepsTheStoredValuesThroughLaterSaves) {
  using Entry = plat::Task<> (UISetting::*)(plat::CancellationToken);
  struct Dialog {
    const char* name;
    const char* entry;
    Entry open;
    std::vector<const char*> taps;
    const char* decided;  // the file once its taps are decided, from "60Fps 7/5/3 on English"
  };
  const Dialog dialogs[] = {
      {"VolumeSetting", "Rows/AudioButton", &UISetting::OnClickAudioButtonImplAsync,
       {"Panel/Bgm/Plus", "Panel/Bgm/Plus", "Panel/Se/Minus"}, "60Fps 9/4/3 on English"},
      {"PerformanceSetting", "Rows/PerformanceButton", &UISetting::OnClickPerformanceButtonImplAsync,
       {"Panel/Options/30Fps"}, "30Fps 7/5/3 on English"},
      {"LanguageSetting", "Rows/LanguageButton", &UISetting::OnClickLanguageButtonImplAsync,
       {"Panel/Options/Japanese"}, "60Fps 7/5/3 on Japanese"},
  };
  enum class After { VibrationSwitch, OtherDecision, Start };
  const char* const stored = "60Fps 7/5/3 on English";
  // What the running game uses, in the file's terms.
  const auto applied = [this] {
    const auto steps = [](float volume) { return std::to_string(static_cast<int>(std::lround(volume * 15.0f))); };
    const std::string locale = kiv::KivLocalize::GetSelectLocaleCode();
    return std::to_string(plat::Application::targetFrameRate()) + "Fps " + steps(ProjectUtil::BgmSoundVolume()) + "/" +
           steps(ProjectUtil::SeSoundVolume()) + "/" + steps(ProjectUtil::AdSoundVolume()) + " " +
           (vibrationPlayer->IsEnable() ? "on" : "off") + " " +
           (locale == "ja" ? "Japanese" : locale == "en-US" ? "English" : locale);
  };
  for (std::size_t d = 0; d < std::size(dialogs); ++d) {
    const Dialog& left = dialogs[d];
    const Dialog& other = dialogs[(d + 1) % std::size(dialogs)];
    for (const bool answered : {true, false}) {
      for (const After after : {After::VibrationSwitch, After::OtherDecision, After::Start}) {
        SCOPED_TRACE(std::string(left.name) + (answered ? ", Cancel" : ", no answer") +
                     (after == After::VibrationSwitch ? ", then the vibration switch"
                      : after == After::OtherDecision ? std::string(", then ") + other.name + "'s Decision"
                                                      : ", then a start"));
        StoreSettings("60Fps", 7, 5, 3, true, "English");
        const auto page = OpenSettings();
        ASSERT_TRUE(page);
        plat::CancellationTokenSource wait;
        std::optional<plat::Task<>> entry;
        if (answered)
          ASSERT_TRUE(PressOnPage(left.entry));
        else
          entry.emplace(((*page).*left.open)(wait.Token()));
        RunUntilShown(left.name);
        for (const char* tap : left.taps) EXPECT_TRUE(Tap(left.name, tap)) << tap;
        Frames(2);
        if (!answered) {
          wait.Cancel();
          RunToEnd(*entry);
        }
        ASSERT_TRUE(Tap(left.name, "Buttons/Cancel"));
        EXPECT_TRUE(RunUntil([&] { return !IsShown(left.name); }));
        EXPECT_EQ(SettledPage(), "Setting");

        std::string expected = stored;
        if (after == After::VibrationSwitch) {
          ASSERT_TRUE(PressOnPage("Rows/VibrationButton"));
          EXPECT_EQ(SettledPage(), "Setting");
          expected = "60Fps 7/5/3 off English";
        } else if (after == After::OtherDecision) {
          ASSERT_TRUE(PressOnPage(other.entry));
          RunUntilShown(other.name);
          for (const char* tap : other.taps) EXPECT_TRUE(Tap(other.name, tap)) << tap;
          ASSERT_TRUE(Tap(other.name, "Buttons/Decision"));
          EXPECT_TRUE(RunUntil([&] { return !IsShown(other.name); }));
          EXPECT_EQ(SettledPage(), "Setting");
          expected = other.decided;
        }
        EXPECT_EQ(Fields(SettingsFile()), expected) << "the file";
        EXPECT_EQ(applied(), expected) << "the running game";
        auto start = ProjectUtil::LoadSettingsAsync({});
        RunToEnd(start);
        EXPECT_EQ(applied(), expected) << "after the next start";
        kiv::KivLocalize::SetSelectLocale(*kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US"));
      }
    }
  }
}

// The tips entry shows with the server's "tutorial" feature; it opens the tips dialog with
// the common tips text, one page a line; neither its close nor its decision (which opens
// the shop) stores anything.
TEST_F(SettingPageTest, TheTipsEntryFollowsTheTutorialFeatureAndShowsTheTipsLines) {
  StoreSettings("60Fps", 7, 7, 7, true, "English");
  SetFeatures({});
  ASSERT_TRUE(OpenSettings());
  EXPECT_FALSE(ShownOnPage("Rows/TutorialButton"));

  SetFeatures({"tutorial"});
  ASSERT_TRUE(OpenSettings());
  EXPECT_TRUE(ShownOnPage("Rows/TutorialButton"));
  const auto stored = SettingsFileBytes();
  ASSERT_TRUE(PressOnPage("Rows/TutorialButton"));
  RunUntilShown("Tips");
  EXPECT_EQ(LabelText("Tips", "Content"), "Place a tackle on a zone to start fishing.");
  EXPECT_EQ(LabelText("Tips", "PageCount"), "1 / 3");
  EXPECT_TRUE(Tap("Tips", "Close"));
  EXPECT_TRUE(RunUntil([&] { return !IsShown("Tips"); }));
  EXPECT_EQ(SettledPage(), "Setting");
  EXPECT_EQ(SettingsFileBytes(), stored);

  ASSERT_TRUE(PressOnPage("Rows/TutorialButton"));
  RunUntilShown("Tips");
  EXPECT_EQ(LabelText("Tips", "Content"), "Place a tackle on a zone to start fishing.") << "from the first page again";
  EXPECT_TRUE(Tap("Tips", "TwoButtons/Next"));
  EXPECT_TRUE(Tap("Tips", "TwoButtons/Next"));
  EXPECT_EQ(LabelText("Tips", "Content"), "Tap a bite on your zones to land the catch.");
  EXPECT_TRUE(Tap("Tips", "OneButton/Decision"));
  EXPECT_EQ(SettledPage(), "Shop");
  EXPECT_EQ(SettingsFileBytes(), stored);
}

// Twice: each press flips the switch, applies it and writes the file; the second ends
// where the first began.
TEST_F(SettingPageTest, TheVibrationSwitchAppliesAndWritesOnEachPress) {
  StoreSettings("30Fps", 2, 3, 4, true, "Japanese");
  EXPECT_TRUE(vibrationPlayer->IsEnable());
  const auto page = OpenSettings();
  ASSERT_TRUE(page);
  EXPECT_EQ(ToggleSprite(*page), "Setting_Toggle_On");
  struct Step {
    bool on;
    const char* sprite;
  };
  const Step steps[] = {{false, "Setting_Toggle_Off"}, {true, "Setting_Toggle_On"}};
  auto before = SettingsFileBytes();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.on ? "on" : "off");
    ASSERT_TRUE(PressOnPage("Rows/VibrationButton"));
    EXPECT_EQ(SettledPage(), "Setting");
    EXPECT_EQ(vibrationPlayer->IsEnable(), step.on);
    EXPECT_EQ(page->ViewModelOfPage()->VibrationButtonViewModel->IsVibration, step.on);
    EXPECT_EQ(ToggleSprite(*page), step.sprite);
    const auto after = SettingsFileBytes();
    EXPECT_NE(after, before) << "written again";
    before = after;
    EXPECT_EQ(Fields(SettingsFile()), std::string("30Fps 2/3/4 ") + (step.on ? "on" : "off") + " Japanese");
  }
}

TEST_F(SettingPageTest, TheWalletEntriesFollowTheFeaturesAndTheDevicesWallet) {
  struct Case {
    std::vector<std::string> features;
    bool walletStored;
    bool creationShown;
    bool settingsShown;
  };
  const std::vector<Case> cases = {
      {{}, false, false, false},
      {{}, true, false, false},
      {{"wallet"}, false, true, false},
      {{"wallet", "disable_wallet_creation"}, false, false, false},
      {{"wallet"}, true, false, true},
      {{"wallet", "disable_wallet_creation"}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.features.size()) + " features" + (c.walletStored ? ", a wallet" : ""));
    LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
    if (c.walletStored) StoreWallet();
    ASSERT_EQ(LocalUserWalletUtil::IsWalletCreated(), c.walletStored);
    SetFeatures(c.features);
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(ShownOnPage("Rows/Web3WalletButton"), c.creationShown);
    EXPECT_EQ(ShownOnPage("Rows/WalletButton"), c.settingsShown);
  }

  // The settings entry opens the wallet settings with both of its flags off.
  ASSERT_TRUE(PressOnPage("Rows/WalletButton"));
  EXPECT_EQ(SettledPage(), "WalletSetting");
  const auto parameter = std::dynamic_pointer_cast<UIWalletSettingPageParameter>(PlaceholderParameter());
  ASSERT_TRUE(parameter);
  EXPECT_FALSE(parameter->IsShowDisplayNotification);
  EXPECT_FALSE(parameter->IsShowWalletMakePasscode);

  // A signed-in player's creation entry goes straight to the wallet page.
  LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
  SetFeatures({"wallet"});
  ASSERT_TRUE(OpenSettings());
  ASSERT_TRUE(PressOnPage("Rows/Web3WalletButton"));
  EXPECT_EQ(SettledPage(), "WalletV2Top");
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
}

// A guest must register an address before making a wallet: the notice's "Decision" goes to
// the e-mail change page; its cancel, and a wait that ends without an answer (0), stay on
// the page and open no wallet.
TEST_F(SettingPageTest, AGuestsWalletNoticeGoesOnOnlyOnDecision) {
  SetPlayer("", true);
  SetFeatures({"wallet"});
  struct Case {
    const char* name;
    const char* press;  // the notice's button; null: the wait is cancelled
    const char* page;
  };
  const Case cases[] = {
      {"Cancel", "Buttons/Cancel", "Setting"}, {"no answer", nullptr, "Setting"}, {"Decision", "Buttons/Decision", "ChangeEmail"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto page = OpenSettings();
    ASSERT_TRUE(page);
    ASSERT_TRUE(ProjectUtil::IsGuestUser());
    ASSERT_TRUE(ShownOnPage("Rows/Web3WalletButton"));
    plat::CancellationTokenSource wait;
    std::optional<plat::Task<>> direct;
    if (c.press) {
      ASSERT_TRUE(PressOnPage("Rows/Web3WalletButton"));
    } else {
      direct.emplace(page->OpenWeb3WalletAsync(wait.Token()));
    }
    RunUntilShown("Confirm");
    EXPECT_EQ(LabelText("Confirm", "Panel/Title"), "Register e-mail");
    EXPECT_EQ(LabelText("Confirm", "Panel/Description"), "Register an e-mail address before you make a wallet.");
    EXPECT_EQ(LabelText("Confirm", "Buttons/Decision/Label"), "OK");
    EXPECT_EQ(LabelText("Confirm", "Buttons/Cancel/Label"), "Cancel");
    if (c.press) {
      EXPECT_TRUE(Tap("Confirm", c.press));
    } else {
      wait.Cancel();
      RunToEnd(*direct);
    }
    EXPECT_EQ(SettledPage(), c.page);
    EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
    if (!c.press) {
      // Take the notice down for the next case.
      EXPECT_TRUE(Tap("Confirm", "Buttons/Cancel"));
      Frames(5);
    }
  }
}

TEST_F(SettingPageTest, TheOtherEntriesChangePageOrOpenTheCommunityLinks) {
  struct Case {
    const char* entry;
    const char* page;
  };
  const Case cases[] = {{"Rows/LegalButton", "Legal"},
                        {"Rows/OtherButton", "SettingOther"},
                        {"Rows/DeleteAccountButton", "DeleteAccount"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(PressOnPage(c.entry));
    EXPECT_EQ(SettledPage(), c.page);
    // The page's footer back button, as the player leaves again.
    kiv::KivPage::HistoryBack();
    EXPECT_EQ(SettledPage(), "Setting");
  }
  const auto opened = plat::Application::OpenedUrls().size();
  ASSERT_TRUE(PressOnPage("Rows/XButton"));
  ASSERT_TRUE(PressOnPage("Rows/DiscordButton"));
  const auto urls = plat::Application::OpenedUrls();
  ASSERT_EQ(urls.size(), opened + 2);
  EXPECT_EQ(urls[opened], "https://nerolu.example/x");
  EXPECT_EQ(urls[opened + 1], "https://nerolu.example/discord");
  EXPECT_EQ(SettledPage(), "Setting");
}

// Offline: no server call and nothing loaded on entry, but the dialogs still start from the
// real file and a decision writes it.
TEST_F(SettingPageTest, OfflineThePageAsksNothingButTheDialogsUseTheRealFile) {
  StoreSettings("60Fps", 4, 5, 6, true, "English");
  kiv::Kiv::SetOnline(false);
  const auto meCalls = peers->Count("me");
  const auto page = OpenSettings();
  ASSERT_TRUE(page);
  EXPECT_TRUE(std::dynamic_pointer_cast<UISettingTestMainViewModel>(page->ViewModelOfPage()));
  EXPECT_EQ(peers->Count("me"), meCalls);
  EXPECT_EQ(EmailRowText(*page), "");
  EXPECT_FALSE(Model<UIVolumeSettingDialogViewModel>()->BgmVolumeSettingViewModel) << "no record loaded on entry";

  ASSERT_TRUE(PressOnPage("Rows/AudioButton"));
  RunUntilShown("VolumeSetting");
  ASSERT_TRUE(Model<UIVolumeSettingDialogViewModel>()->BgmVolumeSettingViewModel);
  EXPECT_EQ(Model<UIVolumeSettingDialogViewModel>()->BgmVolumeSettingViewModel->Volume, 4);
  EXPECT_TRUE(Tap("VolumeSetting", "Panel/Ad/Plus"));
  EXPECT_TRUE(Tap("VolumeSetting", "Buttons/Decision"));
  EXPECT_TRUE(RunUntil([&] { return !IsShown("VolumeSetting"); }));
  EXPECT_EQ(SettledPage(), "Setting");
  EXPECT_EQ(Fields(SettingsFile()), "60Fps 4/5/7 on English");
  EXPECT_EQ(peers->Count("me"), meCalls);
}

// Offline the page opens without loading the record, so the dialogs' shared view models
// hold nothing of it: the vibration switch writes its own field and leaves the dialogs'.
TEST_F(SettingPageTest, OfflineTheVibrationSwitchBeforeAnyDialogKeepsTheDialogsFields) {
  StoreSettings("30Fps", 2, 3, 4, true, "Japanese");
  kiv::Kiv::SetOnline(false);
  ASSERT_TRUE(OpenSettings());
  ASSERT_TRUE(PressOnPage("Rows/VibrationButton"));
  EXPECT_EQ(SettledPage(), "Setting");
  EXPECT_EQ(Fields(SettingsFile()), "30Fps 2/3/4 on Japanese");
  auto start = ProjectUtil::LoadSettingsAsync({});
  RunToEnd(start);
  EXPECT_EQ(plat::Application::targetFrameRate(), 30);
  EXPECT_EQ(kiv::KivLocalize::GetSelectLocaleCode(), "ja");
  kiv::KivLocalize::SetSelectLocale(*kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US"));
}

}  // namespace
}  // namespace nerolu::test
