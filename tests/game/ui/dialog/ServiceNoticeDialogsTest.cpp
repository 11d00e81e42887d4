// The service notices as a player sees them, through the facade's openers and taps on named
// objects: the maintenance window over locales, zones and the daylight-saving split at the
// start; the forced update's two ways out (the address, or the store page) and its address
// button; the download size's rounding and its floor; and the server-error reactions, which
// open the real notices once the dialogs' registrations have run, against the local game
// server's maintenance and forced upgrade.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/core/util/KivException.h"
#include "game/app/env/DefaultServerErrorReactions.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/env/ServerNoticeDialogs.h"
#include "game/protocol/FishingOperations.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialog.h"
#include "game/ui/dialog/system/UIForcedUpdateDialog.h"
#include "game/ui/dialog/system/UIMaintenanceDialog.h"
#include "platform/engine/Application.h"
#include "platform/native/NativeBridge.h"
#include "platform/time/LocalTimeZone.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {
namespace {

// The notices' fixture: a local zone and locale of the case's choosing, put back after it.
class NoticeDialogsTest : public DialogFixture {
 protected:
  void TearDown() override {
    plat::LocalTimeZone::SetZoneId("");
    EnvUtil::SetReactions({});
    ServerNoticeDialogs::Maintenance = nullptr;
    ServerNoticeDialogs::ForcedUpdate = nullptr;
    DialogFixture::TearDown();
  }
  static void UseLocale(const std::string& code) {
    const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(code);
    ASSERT_TRUE(locale.has_value()) << code;
    kiv::KivLocalize::SetSelectLocale(*locale);
  }
};

// A local clock time (the maintenance window's dates are local times once read).
plat::DateTime NoticeLocalTime(int year, int month, int day, int hour, int minute) {
  return plat::DateTime(year, month, day, hour, minute, 0, 0, plat::DateTimeKind::Local);
}

TEST_F(NoticeDialogsTest, TheMaintenanceWindowShowsInTheLocalesFormWithTheZoneNameInForceAtTheStart) {
  struct Case {
    const char* name;
    const char* locale;
    const char* zone;
    plat::DateTime start;
    std::optional<plat::DateTime> end;
    const char* startText;
    const char* endText;
  };
  const std::vector<Case> cases = {
      {"English, no end", "en-US", "America/New_York", NoticeLocalTime(2025, 1, 5, 9, 30), std::nullopt,
       "Jan 5, 2025 09:30 Eastern Standard Time", "To be determined"},
      {"Japanese, no end", "ja", "Asia/Tokyo", NoticeLocalTime(2025, 1, 5, 9, 30), std::nullopt,
       "2025-01-05 09:30 Japan Standard Time", "未定"},
      {"Chinese with an end", "zh-CN", "Europe/Berlin", NoticeLocalTime(2025, 7, 14, 23, 5), NoticeLocalTime(2025, 7, 15, 6, 0),
       "2025-07-14 23:05 Central European Summer Time", "2025-07-15 06:00 Central European Summer Time"},
      // A start in daylight saving time and an end after it: both carry the start's name.
      {"start in summer time, end in winter", "en-US", "America/New_York", NoticeLocalTime(2025, 11, 2, 0, 30),
       NoticeLocalTime(2025, 11, 2, 3, 0), "Nov 2, 2025 00:30 Eastern Daylight Time", "Nov 2, 2025 03:00 Eastern Daylight Time"},
      {"start in winter, end in summer time", "ja", "America/New_York", NoticeLocalTime(2025, 3, 9, 1, 0),
       NoticeLocalTime(2025, 3, 9, 4, 0), "2025-03-09 01:00 Eastern Standard Time", "2025-03-09 04:00 Eastern Standard Time"},
      // The split at the spring change (02:00 becomes 03:00 on 9 March 2025 in New York):
      // the last minute before it is standard time, the first after it daylight time.
      {"the minute before the change", "en-US", "America/New_York", NoticeLocalTime(2025, 3, 9, 1, 59), std::nullopt,
       "Mar 9, 2025 01:59 Eastern Standard Time", "To be determined"},
      {"the first minute of summer time", "en-US", "America/New_York", NoticeLocalTime(2025, 3, 9, 3, 0), std::nullopt,
       "Mar 9, 2025 03:00 Eastern Daylight Time", "To be determined"},
      // The southern summer: daylight saving time in January.
      {"a southern summer", "en-US", "Australia/Sydney", NoticeLocalTime(2025, 1, 5, 9, 30), NoticeLocalTime(2025, 4, 7, 9, 0),
       "Jan 5, 2025 09:30 Australian Eastern Daylight Time", "Apr 7, 2025 09:00 Australian Eastern Daylight Time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseLocale(c.locale);
    plat::LocalTimeZone::SetZoneId(c.zone);
    auto model = Model<UIMaintenanceDialogViewModel>();
    model->StartDate = c.start;
    model->EndDate = c.end;
    model->IsEndTimeDetermined = c.end.has_value();
    auto opening = OpenShown(&UIUtil::OpenMaintenanceDialogAsync, "Maintenance");
    EXPECT_TRUE(IsObjectShown("Maintenance", "Panel/Dates"));
    EXPECT_FALSE(IsObjectShown("Maintenance", "Panel/Undetermined"));
    EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/Start/Label"), c.startText);
    EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/End/Label"), c.endText);
    EXPECT_TRUE(Tap("Maintenance", "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(opening), UIMaintenanceDialogResult::Decision);
  }
}

TEST_F(NoticeDialogsTest, AMaintenanceWithoutAStartShowsOnlyTheUndeterminedBlock) {
  UseLocale("en-US");
  plat::LocalTimeZone::SetZoneId("Asia/Tokyo");
  auto model = Model<UIMaintenanceDialogViewModel>();
  model->StartDate = NoticeLocalTime(2025, 1, 5, 9, 30);
  model->EndDate = NoticeLocalTime(2025, 1, 5, 12, 0);
  auto first = OpenShown(&UIUtil::OpenMaintenanceDialogAsync, "Maintenance");
  EXPECT_TRUE(Tap("Maintenance", "Buttons/Decision"));
  ASSERT_EQ(RunToEnd(first), UIMaintenanceDialogResult::Decision);

  // Reopened with no start: the dates block goes, the undetermined block shows, and the
  // labels keep what they had (nothing else is drawn).
  model->StartDate.reset();
  model->EndDate.reset();
  auto second = OpenShown(&UIUtil::OpenMaintenanceDialogAsync, "Maintenance");
  EXPECT_FALSE(IsObjectShown("Maintenance", "Panel/Dates"));
  EXPECT_TRUE(IsObjectShown("Maintenance", "Panel/Undetermined"));
  EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/End/Label"), "Jan 5, 2025 12:00 Japan Standard Time");
  EXPECT_TRUE(Tap("Maintenance", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(second), UIMaintenanceDialogResult::Decision);
}

// The forced update's fixture: the build's store settings in the config.
class ForcedUpdateDialogTest : public NoticeDialogsTest {
 protected:
  void SetUp() override {
    NoticeDialogsTest::SetUp();
    auto provider = std::make_shared<kiv::ConfigProvider>();
    provider->ParseFile(R"({"all": [{"name": )" + std::to_string(kiv::Kiv::H("GoogleAppPackageName")) +
                        R"(, "value": "com.example.nerolu"}, {"name": )" + std::to_string(kiv::Kiv::H("AppleStoreId")) +
                        R"(, "value": "1234567890"}]})");
    config.emplace(provider);
  }
  void TearDown() override {
    if (config) config->Dispose();
    config.reset();
    NoticeDialogsTest::TearDown();
  }
  [[nodiscard]] static std::vector<std::string> StorePagesOpened() {
    std::vector<std::string> pages;
    for (const auto& call : plat::native::NativeBridge::CallsOf(kiv::Kiv::StoreOpenerClass, "Open"))
      pages.push_back(call.arguments.empty() ? std::string() : call.arguments.front());
    return pages;
  }
  std::optional<kiv::KivConfig> config;
};

TEST_F(ForcedUpdateDialogTest, UpdateClosesThenOpensTheAddressOrElseTheStorePage) {
  struct Case {
    const char* name;
    const char* downloadUrl;
    std::vector<std::string> urlsOpened;
    std::vector<std::string> storePagesOpened;
  };
  const std::vector<Case> cases = {
      {"an address", "https://downloads.example.com/nerolu", {"https://downloads.example.com/nerolu"}, {}},
      {"no address: the store page by the package name", "", {}, {"com.example.nerolu"}},
      // The browser gets only absolute https addresses, whoever wrote the view model.
      {"a plain http address", "http://downloads.example.com/nerolu", {}, {}},
      {"a relative address", "/nerolu.apk", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto urlsBefore = plat::Application::OpenedUrls();
    const auto pagesBefore = StorePagesOpened();
    Model<UIForcedUpdateDialogViewModel>()->DownloadUrl = c.downloadUrl;
    auto opening = OpenShown(&UIUtil::OpenForcedUpdateDialogAsync, "ForcedUpdate");
    EXPECT_FALSE(IsObjectShown("ForcedUpdate", "Panel/DownloadUrl/Label")) << "the address label is hidden";
    EXPECT_TRUE(Tap("ForcedUpdate", "Buttons/Update"));
    EXPECT_EQ(RunToEnd(opening), UIForcedUpdateDialogResult::Decision);
    EXPECT_FALSE(Dialog("ForcedUpdate")->gameObject().activeSelf()) << "closed before anything opens";
    const auto urls = plat::Application::OpenedUrls();
    const auto pages = StorePagesOpened();
    EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(urlsBefore.size()), urls.end()),
              c.urlsOpened);
    EXPECT_EQ(std::vector<std::string>(pages.begin() + static_cast<std::ptrdiff_t>(pagesBefore.size()), pages.end()),
              c.storePagesOpened);
  }
}

TEST_F(ForcedUpdateDialogTest, TheAddressButtonOpensTheAddressAndLeavesTheDialogOpen) {
  auto model = Model<UIForcedUpdateDialogViewModel>();
  model->DownloadUrl = "https://downloads.example.com/nerolu";
  model->MessageText = "Version 2 is out";
  auto opening = OpenShown(&UIUtil::OpenForcedUpdateDialogAsync, "ForcedUpdate");
  EXPECT_EQ(LabelText("ForcedUpdate", "Panel/Message/Label"), "Version 2 is out");
  const auto before = plat::Application::OpenedUrls().size();
  EXPECT_TRUE(Tap("ForcedUpdate", "Panel/DownloadUrl"));
  Frames(2);
  ASSERT_EQ(plat::Application::OpenedUrls().size(), before + 1);
  EXPECT_EQ(plat::Application::OpenedUrls().back(), "https://downloads.example.com/nerolu");
  EXPECT_TRUE(IsShown("ForcedUpdate")) << "the address button does not close";
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_TRUE(Tap("ForcedUpdate", "Buttons/Update"));
  EXPECT_EQ(RunToEnd(opening), UIForcedUpdateDialogResult::Decision);
}

TEST_F(NoticeDialogsTest, TheDownloadSizeIsShownInMebibytesWithTwoDecimalsAndNeverBelowATenth) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  const std::vector<Case> cases = {
      {1, "0.10MB"},                   // raised to the tenth (0.00 unraised)
      {1'000, "0.10MB"},               //
      {52'428, "0.10MB"},              // 0.0499…: raised (0.05 unraised)
      {110'101, "0.11MB"},             // 0.10500…: over the tenth, rounded
      {5'242'880, "5.00MB"},           // 5 MiB, not 5.24 (decimal megabytes)
      {1'179'648, "1.13MB"},           // 1.125 exactly: the half rounds up
      {1'568'670, "1.50MB"},           // 1.49600…
      {1'073'741'824, "1024.00MB"},    // 1 GiB: no group separator
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(UIDownloadStartConfirmationDialogViewModel::FormatDataSize(c.bytes), c.text);
  }
  // Shown as written, and the two ways out.
  for (const auto& [button, result] : {std::pair{"Buttons/Decision", UIDownloadStartConfirmationDialogResult::Decision},
                                       std::pair{"Buttons/Cancel", kiv::Kiv::H("Cancel")}}) {
    SCOPED_TRACE(button);
    Model<UIDownloadStartConfirmationDialogViewModel>()->DataSize =
        UIDownloadStartConfirmationDialogViewModel::FormatDataSize(12'345'678);
    auto opening = OpenShown(&UIUtil::OpenDownloadStartConfirmationDialogAsync, "DownloadStartConfirmation");
    EXPECT_EQ(LabelText("DownloadStartConfirmation", "Panel/DataSize/Label"), "11.77MB");
    EXPECT_TRUE(Tap("DownloadStartConfirmation", button));
    EXPECT_EQ(RunToEnd(opening), result);
  }
}

// One request of the signed-in player to the local game server, classified as the client
// does it: the sender's check, then the exception handler's question to the environment.
class ServerNoticeReactionsTest : public ForcedUpdateDialogTest {
 protected:
  void SetUp() override {
    ForcedUpdateDialogTest::SetUp();
    StartPeers();
    env.emplace(EnvUtil::Services{peers->models, peers->sender, {}, {}, {}});
    peers->sender->OnCheckProjectErrorFunc = &EnvUtil::CheckServerError;
    InstallDefaultServerErrorReactions();
  }
  void TearDown() override {
    if (env) env->Dispose();
    env.reset();
    ForcedUpdateDialogTest::TearDown();
  }
  /// Runs one request; the text of its failure ("" when it succeeded).
  std::string Request() {
    auto run = kiv::KivDataApi::ExecuteAsync(std::make_shared<CheckInGameGraphQLApi>());
    RunUntil([&] { return run.IsCompleted(); });
    try {
      run.Result();
      return "";
    } catch (const kiv::KivException& e) {
      return e.what();
    }
  }
  std::optional<EnvUtil> env;
};

TEST_F(ServerNoticeReactionsTest, TheServersMaintenanceWindowReachesTheMaintenanceDialog) {
  UseLocale("en-US");
  plat::LocalTimeZone::SetZoneId("Asia/Tokyo");
  // 2025-01-05 00:30Z to 03:00Z: 09:30 to 12:00 in Tokyo.
  const std::int64_t beginMs = plat::DateTime(2025, 1, 5, 0, 30, 0, 0, plat::DateTimeKind::Utc).ToUnixTimeMilliseconds();
  peers->peerClock->Set(beginMs);
  peers->server.SetMaintenance(beginMs, beginMs + 150 * 60 * 1000);
  const std::string failure = Request();
  ASSERT_NE(failure.find("APP_MAINTENANCE"), std::string::npos) << failure;
  auto verdict = EnvUtil::CheckExceptionAsync(failure, "stack");
  RunUntilShown("Maintenance");
  EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/Start/Label"), "Jan 5, 2025 09:30 Japan Standard Time");
  EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/End/Label"), "Jan 5, 2025 12:00 Japan Standard Time");
  const auto model = Model<UIMaintenanceDialogViewModel>();
  EXPECT_TRUE(model->IsEndTimeDetermined);
  EXPECT_FALSE(verdict.IsCompleted()) << "the verdict waits for the notice";
  EXPECT_TRUE(Tap("Maintenance", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(verdict).result, ExceptionHandlerResultType::RebootOnly);

  // An open-ended window: the end is to be determined.
  peers->server.SetMaintenance(beginMs, std::nullopt);
  const std::string openEnded = Request();
  auto second = EnvUtil::CheckExceptionAsync(openEnded, "stack");
  RunUntilShown("Maintenance");
  EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/End/Label"), "To be determined");
  EXPECT_FALSE(model->IsEndTimeDetermined);
  EXPECT_TRUE(Tap("Maintenance", "Buttons/Decision"));
  (void)RunToEnd(second);
}

// The zone's name is the one in force at the start's instant, on both sides of both changes
// of the year: in the hour repeated in November the two 01:30s have different names.
TEST_F(ServerNoticeReactionsTest, TheStartsInstantNamesTheZoneOnBothSidesOfBothChanges) {
  UseLocale("en-US");
  plat::LocalTimeZone::SetZoneId("America/New_York");
  struct Case {
    plat::DateTime start;
    const char* startText;
  };
  const Case cases[] = {
      {plat::DateTime(2025, 3, 9, 6, 59, 0, 0, plat::DateTimeKind::Utc), "Mar 9, 2025 01:59 Eastern Standard Time"},
      {plat::DateTime(2025, 3, 9, 7, 0, 0, 0, plat::DateTimeKind::Utc), "Mar 9, 2025 03:00 Eastern Daylight Time"},
      {plat::DateTime(2025, 11, 2, 5, 30, 0, 0, plat::DateTimeKind::Utc), "Nov 2, 2025 01:30 Eastern Daylight Time"},
      {plat::DateTime(2025, 11, 2, 6, 30, 0, 0, plat::DateTimeKind::Utc), "Nov 2, 2025 01:30 Eastern Standard Time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startText);
    const std::int64_t beginMs = c.start.ToUnixTimeMilliseconds();
    peers->peerClock->Set(beginMs);
    peers->server.SetMaintenance(beginMs, std::nullopt);
    const std::string failure = Request();
    ASSERT_NE(failure.find("APP_MAINTENANCE"), std::string::npos) << failure;
    auto verdict = EnvUtil::CheckExceptionAsync(failure, "stack");
    RunUntilShown("Maintenance");
    EXPECT_EQ(LabelText("Maintenance", "Panel/Dates/Start/Label"), c.startText);
    EXPECT_TRUE(Tap("Maintenance", "Buttons/Decision"));
    (void)RunToEnd(verdict);
  }
}

TEST_F(ServerNoticeReactionsTest, TheServersUpgradeAddressReachesTheForcedUpdateDialog) {
  struct Case {
    const char* name;
    const char* serverUrl;
    std::vector<std::string> urlsOpened;
    std::vector<std::string> storePagesOpened;
  };
  // A plain http address from the server never reaches the browser: the store page opens.
  const std::vector<Case> cases = {
      {"https", "https://downloads.example.com/nerolu", {"https://downloads.example.com/nerolu"}, {}},
      {"http", "http://downloads.example.com/nerolu", {}, {"com.example.nerolu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    peers->server.SetMustUpgrade(std::string(c.serverUrl));
    const std::string failure = Request();
    ASSERT_NE(failure.find("APP_MUST_UPGRADE"), std::string::npos) << failure;
    const auto urlsBefore = plat::Application::OpenedUrls();
    const auto pagesBefore = StorePagesOpened();
    auto verdict = EnvUtil::CheckExceptionAsync(failure, "stack");
    RunUntilShown("ForcedUpdate");
    EXPECT_TRUE(Tap("ForcedUpdate", "Buttons/Update"));
    (void)RunToEnd(verdict);
    const auto urls = plat::Application::OpenedUrls();
    const auto pages = StorePagesOpened();
    EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(urlsBefore.size()), urls.end()),
              c.urlsOpened);
    EXPECT_EQ(std::vector<std::string>(pages.begin() + static_cast<std::ptrdiff_t>(pagesBefore.size()), pages.end()),
              c.storePagesOpened);
  }
}

}  // namespace
}  // namespace nerolu::test
