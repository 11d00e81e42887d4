// The title page's view against the local game server: its start flow by the two sign-in
// flags and the player record (the login dialog, or straight to the first page change),
// the first page change's event, a pop back to the title, the version text, and the
// recovery path's biometric wait (success, cancel, unavailable, a prompt that never
// answers) on the stepped clock. The page events are read from the log line the title
// writes as it fires one.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/title/UITitle.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/dialog/login/UILoginDialog.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "platform/engine/Application.h"
#include "platform/native/BiometricPlugin.h"
#include "tests/game/pages/title/TitleVmTestSupport.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

class TitlePageTest : public TitleVmFixture {
 protected:
  void SetUp() override {
    TitleVmFixture::SetUp();
    flagController->SetAdapter(flagStore);
    ServeCatalogue(kAssetVersion, {});
  }
  void TearDown() override {
    if (titleObject) plat::Object::Destroy(titleObject);
    titleObject.reset();
    title.reset();
    TitleVmFixture::TearDown();
  }

  /// The page loaded (the version step ended) with its view on an object of its own.
  void OpenTitle() {
    LoadPage();
    titleObject = plat::GameObject::CreateUI("UITitle");
    title = titleObject->AddComponent<UITitle>();
    UITitle::Services services;
    services.viewModel = vm;
    services.cloudFadeViewModel = cloudFade;
    services.downloadStartConfirmationDialogViewModel = Model<UIDownloadStartConfirmationDialogViewModel>();
    services.dataModelContainer = peers->models;
    services.biometricChecker = biometric;
    title->Construct(services);
  }
  /// The events the title fired, in order.
  [[nodiscard]] std::vector<std::string> Fired() const {
    std::vector<std::string> fired;
    for (const auto& message : log.messages()) {
      const std::string prefix = "the title fires \"";
      if (message.condition.rfind(prefix, 0) == 0)
        fired.push_back(message.condition.substr(prefix.size(), message.condition.size() - prefix.size() - 1));
    }
    return fired;
  }
  /// Root fields of the requests since `from`, without the version query.
  [[nodiscard]] std::vector<std::string> Signs(std::size_t from) const {
    auto calls = CallsSince(from);
    std::erase_if(calls, [](const std::string& c) { return c.rfind("versions", 0) == 0; });
    return calls;
  }
  void GuestThroughTheDialog() {
    RunUntilShown("Login");
    EXPECT_TRUE(Tap("Login", "Panel/Footer/StartAsGuest"));
    RunUntilShown("Confirm");
    EXPECT_TRUE(Tap("Confirm", "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return login->DisplayMode == UILoginDialogDisplayMode::InputUserName; }));
    Frames(3);
    Find("Login", "Panel/Content/SignUp/Name/Field")->GetComponent<plat::InputField>()->set_text("Angler");
    EXPECT_TRUE(Tap("Login", "Panel/Content/SignUp/Agree"));
    EXPECT_TRUE(Tap("Login", "Panel/Footer/LoginDecision"));
  }

  std::shared_ptr<test_support::MemoryFlagAdapter> flagStore = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flags{flagController};
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
  plat::MemoryLogSink log;
  std::shared_ptr<plat::GameObject> titleObject;
  std::shared_ptr<UITitle> title;
};

// A new device gets the dialog in its sign-in mode; the guest road then names the player
// and goes home (the server saw the guest sign-in, the read, the name, the initialisation
// in order). Started again with both flags set, the stored player is read and goes home
// with no dialog and no sign-in.
TEST_F(TitlePageTest, ANewDeviceSignsInThroughTheDialogAndAReturningPlayerGoesStraightHome) {
  OpenTitle();
  std::size_t from = LogSize();
  auto start = title->OnStartGameImplAsync({});
  RunUntilShown("Login");
  EXPECT_EQ(login->DisplayMode, UILoginDialogDisplayMode::SignInUp);
  EXPECT_FALSE(login->IsGotMe);
  EXPECT_EQ(Signs(from), std::vector<std::string>{}) << "nothing read before the dialog";
  GuestThroughTheDialog();
  RunToEnd(start);
  EXPECT_EQ(Fired(), std::vector<std::string>{"home"});
  const auto calls = Signs(from);
  std::vector<std::string> order;
  for (const auto& c : calls)
    for (const char* name : {"startAsGuest", "me", "updateMyName", "initialize"})
      if (c.find(name) != std::string::npos && std::find(order.begin(), order.end(), name) == order.end())
        order.emplace_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"startAsGuest", "me", "updateMyName", "initialize"})) << ::testing::PrintToString(calls);
  EXPECT_TRUE(flagStore->set.contains(ProjectFlagConst::CompleteSignInUp));
  EXPECT_TRUE(flagStore->set.contains(ProjectFlagConst::SetUserName));
  EXPECT_EQ(LocalUserDataUtil::GetDownloadAssetVersion(), kAssetVersion) << "nothing missing: the catalogue version stored";

  // The returning player: read, then home; the dialog stays closed.
  log.Clear();
  from = LogSize();
  auto again = title->OnStartGameImplAsync({});
  RunToEnd(again);
  EXPECT_EQ(Fired(), std::vector<std::string>{"home"});
  EXPECT_FALSE(IsShown("Login"));
  const auto second = Signs(from);
  EXPECT_TRUE(std::none_of(second.begin(), second.end(),
                           [](const std::string& c) { return c.find("startAsGuest") != std::string::npos || c.find("signInUp") != std::string::npos; }))
      << ::testing::PrintToString(second);
  EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const std::string& c) { return c.find("me") == 0; }))
      << ::testing::PrintToString(second);
}

// A device that finished the e-mail sign-in but not the name (CompleteSignInUp alone)
// reads the player and opens the dialog on the name form; a returning player whose
// record is not initialised gets the name form too; holding the backdrop there closes
// nothing, and the title fires no event while the dialog is up.
TEST_F(TitlePageTest, AnAccountWithoutANameGetsTheNameForm) {
  struct Case {
    const char* name;
    bool setUserName;
  };
  for (const Case c : {Case{"sign-in complete, no name", false}, Case{"returning, not initialised", true}}) {
    SCOPED_TRACE(c.name);
    flagStore->set.clear();
    OpenTitle();
    SignInByMail(std::string("nameless") + (c.setUserName ? "2" : "1") + "@example.test");
    ASSERT_FALSE(LocalUserDataUtil::IsNewGame());
    RunAwait(kiv::KivFlag::SetAsync(ProjectFlagConst::CompleteSignInUp, true, {}));
    if (c.setUserName) RunAwait(kiv::KivFlag::SetAsync(ProjectFlagConst::SetUserName, true, {}));
    log.Clear();
    const std::size_t from = LogSize();
    auto start = title->OnStartGameImplAsync({});
    RunUntilShown("Login");
    EXPECT_EQ(login->DisplayMode, UILoginDialogDisplayMode::InputUserName);
    EXPECT_TRUE(login->IsGotMe);
    EXPECT_TRUE(IsObjectShown("Login", "Panel/Content/SignUp"));
    const auto calls = Signs(from);
    EXPECT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("me", 0), 0u) << ::testing::PrintToString(calls);
    EXPECT_TRUE(Fired().empty());
    Find("Login", "Panel/Content/SignUp/Name/Field")->GetComponent<plat::InputField>()->set_text("Named");
    EXPECT_TRUE(Tap("Login", "Panel/Content/SignUp/Agree"));
    EXPECT_TRUE(Tap("Login", "Panel/Footer/LoginDecision"));
    RunToEnd(start);
    EXPECT_EQ(Fired(), std::vector<std::string>{"home"});
    plat::Object::Destroy(titleObject);
    titleObject.reset();
    Frames(2);
  }
}

// Back on the title after a pop: the dialog opens on the name form and reads the player
// again before its avatar shows.
TEST_F(TitlePageTest, APopBackToTheTitleOpensTheNameFormAndReadsThePlayerAgain) {
  OpenTitle();
  SignInByMail("popped@example.test");
  login->IsGotMe = true;
  const std::size_t from = LogSize();
  auto pop = title->OnPopPageAsync("Home", "Title", {}, false, {});
  EXPECT_TRUE(pop.IsCompleted()) << "the hook does not wait for the dialog";
  RunUntilShown("Login");
  EXPECT_EQ(login->DisplayMode, UILoginDialogDisplayMode::InputUserName);
  const auto calls = Signs(from);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().rfind("me", 0), 0u) << ::testing::PrintToString(calls);
}

// The version text: store version, asset version (0.0.0.0 before one is stored), inner
// version, the build label once; the label is handed over once and gone after.
TEST_F(TitlePageTest, TheVersionTextTakesTheBuildLabelOnce) {
  OpenTitle();
  ASSERT_TRUE(vm->Version.has_value());
  const std::string label = *vm->Version;
  auto update = title->UpdateViewAsync(0, {});
  RunToEnd(update);
  EXPECT_FALSE(vm->Version.has_value()) << "a one-shot hand-over";
  EXPECT_EQ(title->version(), EnvUtil::GetStoreVersion() + "-0.0.0.0-" + EnvUtil::GetInnerClientVersion() + label);
  EXPECT_FALSE(title->IsServiceEndMode());
}

// Service-end mode (the server's feature "service_closed"), with no recovery phrase stored:
// the view hides the land picture and the phrase button once the version is known; start
// shows the notice with the common "Close" and nothing else: nobody signs in, no page
// changes.
TEST_F(TitlePageTest, InServiceEndModeStartShowsTheNoticeAndSignsNobodyIn) {
  kiv::test::PeerVersions v;
  v.android = "106";
  v.assets = nlohmann::json::array({{{"app", kAppVersion}, {"asset", kAssetVersion}}}).dump();
  v.features = {"service_closed"};
  peers->server.SetVersions(v);
  OpenTitle();
  auto update = title->UpdateViewAsync(0, {});
  RunToEnd(update);
  ASSERT_TRUE(title->IsServiceEndMode());
  const std::size_t from = LogSize();
  auto start = title->OnStartGameImplAsync({});
  RunUntilShown("Alert");
  EXPECT_EQ(LabelText("Alert", "Panel/Title"), "The service has ended");
  auto second = title->OnStartGameImplAsync({});
  Frames(5);
  EXPECT_TRUE(second.IsCompleted()) << "a second press while the notice is up does nothing";
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  RunToEnd(start);
  EXPECT_EQ(Signs(from), std::vector<std::string>{});
  EXPECT_TRUE(Fired().empty());
  EXPECT_FALSE(IsShown("Login"));
}

// The recovery path's biometric wait: a success authenticates; a cancel, a device that
// cannot authenticate and a prompt that never answers do not (the passcode follows). A
// prompt's "not recognised" keeps it waiting. The wait is bounded at 60 s of frame time
// and its callbacks are gone afterwards.
TEST_F(TitlePageTest, TheBiometricWaitEndsWithItsAnswerOrItsBound) {
  struct Case {
    const char* name;
    bool deviceAble;
    std::vector<std::string> outcomes;  // delivered in turn
    bool authenticated;
  };
  const std::vector<Case> cases{
      {"success", true, {"CallbackSucceeded"}, true},
      {"not recognised, then success", true, {"CallbackFailed", "CallbackSucceeded"}, true},
      {"cancel", true, {"CallbackError"}, false},
      {"unavailable", false, {}, false},
      {"silence", true, {}, false},
  };
  OpenTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceCanAuthenticate(c.deviceAble);
    auto wait = title->AuthenticateBiometricAsync({});
    for (const auto& outcome : c.outcomes) {
      Frames(3);
      EXPECT_FALSE(wait.IsCompleted());
      Prompt(outcome);
    }
    if (c.outcomes.empty() && c.deviceAble) {
      Frames(30 * 59);
      EXPECT_FALSE(wait.IsCompleted()) << "still waiting before the bound";
      Frames(30 * 2);
    }
    EXPECT_EQ(RunToEnd(wait, 100), c.authenticated);
    EXPECT_FALSE(biometric->CallbackSuccess);
    EXPECT_FALSE(biometric->CallbackFailure);
  }
  // The page's end ends the wait at once.
  DeviceCanAuthenticate(true);
  plat::CancellationTokenSource page;
  auto wait = title->AuthenticateBiometricAsync(page.Token());
  Frames(3);
  page.Cancel();
  Frames(2);
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_THROW(wait.Result(), plat::OperationCanceledException);
  EXPECT_FALSE(biometric->CallbackSuccess);
}

}  // namespace
}  // namespace nerolu::test
