// The title page's flows over its main view model, against the local game server and the
// client's dialogs: the first page change (missing assets asked with their size and
// declined or confirmed; nothing missing: the catalogue version stored, then "in_game"
// for a running game or "home"), the service-end mode without a stored phrase, clear
// cache, and the support mail with and without a known support id (its mailto: address
// read back by Python's urllib.parse).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/device/mail/MailAppController.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/title/UITitle.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/dialog/system/UIDownloadStartConfirmationDialogViewModel.h"
#include "platform/engine/Application.h"
#include "tests/game/pages/title/TitleVmTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

/// The mailto: address's recipient, subject and body as Python's urllib.parse reads them,
/// one a line (the body's line breaks as "\n").
std::string TitleFlowsMailtoByPython(const std::string& url) {
  // urlsplit leaves the path percent-encoded, so it is unquoted here, while parse_qs already
  // decodes the subject and the body. A missing subject or body raises in Python, and the lines
  // after it are then absent from the output, which fails the caller's comparison.
  const std::string script =
      "import sys,urllib.parse as u\n"
      "s=u.urlsplit(sys.argv[1]); q=u.parse_qs(s.query)\n"
      "print(s.scheme); print(u.unquote(s.path)); print(q['subject'][0]); print(q['body'][0].replace('\\n','\\\\n'))\n";
  // The script and the address travel as environment variables expanded inside double quotes, so
  // the shell takes each as one argument and does not interpret the quotes, & or % in them.
  const std::string command = "python3 -c \"$TITLE_FLOWS_SCRIPT\" \"$TITLE_FLOWS_URL\"";
  ::setenv("TITLE_FLOWS_SCRIPT", script.c_str(), 1);
  ::setenv("TITLE_FLOWS_URL", url.c_str(), 1);
  std::string out;
  // pclose is the deleter, so the child is waited for on every way out. If popen fails the pointer
  // is null, the loop is skipped and the result is empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // fgets hands over at most 255 characters at a time; a longer line arrives in pieces that the
  // loop joins again.
  std::array<char, 256> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

class TitleVmTitleFlowsTest : public TitleVmFixture {
 protected:
  void SetUp() override {
    TitleVmFixture::SetUp();
    // The controller gets its store before a test body runs, since SignedInReturningPlayer writes
    // a flag.
    flagController->SetAdapter(flagStore);
  }
  void TearDown() override {
    // The tests that open the title once per case have already destroyed and cleared it, hence the
    // null check. The page goes before the base fixture takes down what it was built on.
    if (titleObject) plat::Object::Destroy(titleObject);
    titleObject.reset();
    title.reset();
    TitleVmFixture::TearDown();
  }
  /// The page loaded, its view bound and drawn once.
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
    services.mailAppController = mailObject->AddComponent<kiv::MailAppController>();
    title->Construct(services);
    // The first view update is run to its end here, so a test starts from a drawn page and not
    // from one still filling in.
    auto update = title->UpdateViewAsync(0, {});
    RunToEnd(update);
  }
  /// The page events the title fired, in order.
  [[nodiscard]] std::vector<std::string> Fired() const {
    std::vector<std::string> fired;
    const std::string prefix = "the title fires \"";
    // The events are read back from the log. For the message: the title fires "home", the prefix
    // with its opening quote has 17 characters and the whole 22, so 22 - 17 - 1 = 4 characters
    // from position 17 give home without the closing quote.
    for (const auto& message : log.messages())
      if (message.condition.rfind(prefix, 0) == 0)
        fired.push_back(message.condition.substr(prefix.size(), message.condition.size() - prefix.size() - 1));
    return fired;
  }
  /// The device holds the server's player, who has a name.
  void SignedInReturningPlayer() {
    // Both parts are needed for a returning player: the stored id and token match the server's
    // player, and the flag says that a name was already chosen.
    RunAwait(LocalUserDataUtil::SaveSignInUpAsync(std::to_string(peers->player.userId), peers->player.accessToken, {}));
    RunAwait(kiv::KivFlag::SetAsync(ProjectFlagConst::SetUserName, true, {}));
  }

  std::shared_ptr<test_support::MemoryFlagAdapter> flagStore = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  // Built from flagController, so it must stay declared after it: members are initialised in the
  // order of declaration.
  kiv::KivFlag flags{flagController};
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
  std::shared_ptr<plat::GameObject> mailObject = plat::GameObject::Create("MailAppController");
  // Fired() reads this sink from its start, so a test with several cases has to clear it between
  // them or earlier events would be counted again.
  plat::MemoryLogSink log;
  std::shared_ptr<plat::GameObject> titleObject;
  std::shared_ptr<UITitle> title;
};

TEST_F(TitleVmTitleFlowsTest, TheFirstPageChangeAsksForMissingAssetsAndOtherwiseStoresTheVersionAndMovesOn) {
  const struct {
    const char* name;
    // The sizes of the assets the served catalogue lists as missing; empty means that nothing has
    // to be downloaded and no dialog is awaited.
    std::vector<std::size_t> missing;
    const char* press;  // the confirmation's button, or none
    bool runningGame;
    std::vector<std::string> fired;
    bool versionStored;
  } cases[] = {
      {"missing, declined", {1}, "Buttons/Cancel", false, {}, false},
      {"nothing missing", {}, nullptr, false, {"home"}, true},
      {"nothing missing, a game runs", {}, nullptr, true, {"in_game"}, true},
      {"missing, confirmed", {2048, 1048576}, "Buttons/Decision", false, {"asset_download"}, false},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    const std::string assetVersion = "1.0.1." + std::to_string(round++);
    SetAssetTable(assetVersion);
    ServeCatalogue(assetVersion, c.missing);
    versions->ClearCache();
    // A known earlier value tells "left alone" apart from "stored": the cases that ask for a
    // download must still read "before" at the end.
    RunAwait(LocalUserDataUtil::SaveDownloadAssetVersionAsync("before", {}));
    // The server's player lives through all the cases, so the game is set or removed explicitly in
    // each one.
    peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& game = state.players.at(peers->player.userId).game;
      if (c.runningGame) game.emplace(); else game.reset();
    });
    // Set back to true each time, so a false afterwards comes from this case's page change.
    cloudFade->IsDisplayCountDownEnable = true;
    OpenTitle();
    RunAwait(vm->OnGetMeApiAsync({}));
    // Taken after the player has been read, so the requests of that read are not among those
    // examined below.
    const std::size_t from = LogSize();

    // The change is started but not run to its end yet: with assets missing it waits for the
    // dialog's answer, which is given below.
    auto change = title->ChangeFirstPageAsync({});
    if (c.press) {
      RunUntilShown("DownloadStartConfirmation");
      EXPECT_FALSE(kiv::KivUI::IsOpenLoading()) << "the overlay is closed while the player decides";
      // The dialog is held to the view model's own total, formatted by the dialog's own function,
      // and not to a fixed text.
      EXPECT_EQ(Model<UIDownloadStartConfirmationDialogViewModel>()->DataSize,
                UIDownloadStartConfirmationDialogViewModel::FormatDataSize(static_cast<std::uint64_t>(vm->DownloadAssetsSize)));
      EXPECT_TRUE(Tap("DownloadStartConfirmation", c.press));
    }
    RunToEnd(change);
    Frames(2);
    EXPECT_EQ(Fired(), c.fired);
    EXPECT_EQ(LocalUserDataUtil::GetDownloadAssetVersion(), c.versionStored ? assetVersion : "before");
    EXPECT_EQ(cloudFade->IsDisplayCountDownEnable, !c.runningGame);
    // A running game reloads the page-common information (forced) before the change.
    const auto calls = CallsSince(from);
    const bool pageCommonRead = std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
      return call.find("balance") != std::string::npos;
    });
    EXPECT_EQ(pageCommonRead, c.runningGame) << ::testing::PrintToString(calls);
    // The null check must come first, because a std::string cannot be built from a null pointer.
    // The confirmed download is left out of this expectation.
    if (!c.press || std::string(c.press) == "Buttons/Cancel") EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
    // OpenTitle overwrites the handle, and TearDown destroys just the page it finds there, so each
    // case removes its own.
    plat::Object::Destroy(titleObject);
    titleObject.reset();
    Frames(2);
  }
}

TEST_F(TitleVmTitleFlowsTest, ServiceEndWithoutAStoredPhraseOnlyShowsTheNotice) {
  kiv::test::PeerVersions v;
  v.android = "106";
  // The server takes the table as JSON text: an array with one object that pairs the app version
  // with the asset version.
  v.assets = nlohmann::json::array({{{"app", kAppVersion}, {"asset", kAssetVersion}}}).dump();
  v.features = {"service_closed"};
  peers->server.SetVersions(v);
  // With a valid account on the device, the absence of requests below is due to the service-end
  // mode and not to a missing sign-in.
  SignedInReturningPlayer();
  OpenTitle();
  EXPECT_TRUE(title->IsServiceEndMode());
  const std::size_t from = LogSize();
  // Left running, because the start waits for the notice to be closed.
  auto start = title->OnStartGameImplAsync({});
  RunUntilShown("Alert");
  EXPECT_EQ(LabelText("Alert", "Buttons/Decision/Label"), "Close");
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  RunToEnd(start);
  EXPECT_TRUE(Fired().empty());
  EXPECT_TRUE(CallsSince(from).empty()) << "no sign-in, no player read";
  EXPECT_FALSE(IsShown("Login"));
}

TEST_F(TitleVmTitleFlowsTest, ClearCacheEmptiesTheStoredVersionAndTheTextLosesTheBuildLabel) {
  RunAwait(LocalUserDataUtil::SaveDownloadAssetVersionAsync(kAssetVersion, {}));
  OpenTitle();
  const std::string label = "42-apk";
  EXPECT_EQ(title->version(), "1.2.0-" + std::string(kAssetVersion) + "-106" + label);

  // Declined: nothing changes.
  auto declined = title->OnClickClearCacheButtonImplAsync({});
  RunUntilShown("CacheClear");
  EXPECT_TRUE(Tap("CacheClear", "Buttons/Cancel"));
  RunToEnd(declined);
  EXPECT_EQ(LocalUserDataUtil::GetDownloadAssetVersion(), kAssetVersion);

  auto confirmed = title->OnClickClearCacheButtonImplAsync({});
  RunUntilShown("CacheClear");
  EXPECT_TRUE(Tap("CacheClear", "Buttons/Decision"));
  RunToEnd(confirmed);
  EXPECT_FALSE(LocalUserDataUtil::IsDownloadAssetVersionSet()) << "the stored download version is empty";
  EXPECT_EQ(title->version(), "1.2.0-0.0.0.0-106");
}

TEST_F(TitleVmTitleFlowsTest, TheSupportMailCarriesTheSupportIdOrItsPlaceholder) {
  const struct {
    const char* name;
    bool signedIn;
    std::string id;
  } cases[] = {
      {"new device", false, "--"},
      {"returning player", true, "S" + std::to_string(peers->player.userId)},
  };
  // The order matters: the sign-in saved for the returning player is not undone between cases, so
  // the new device has to come first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.signedIn) SignedInReturningPlayer();
    OpenTitle();
    const std::size_t from = LogSize();
    const std::size_t opened = plat::Application::OpenedUrls().size();
    auto mail = title->OnClickSupportButtonImpAsync({});
    RunToEnd(mail);
    // The list of opened addresses grows across the cases, so the wait is for one more than
    // before. It is an ASSERT because back() on an empty list is undefined.
    ASSERT_TRUE(RunUntil([&] { return plat::Application::OpenedUrls().size() > opened; }));
    const std::string url = plat::Application::OpenedUrls().back();
    // Python prints four lines. The body is the last of them, with its line break shown as a
    // backslash and an n, and the final newline comes from print.
    EXPECT_EQ(TitleFlowsMailtoByPython(url), "mailto\nsupport@nerolu.example\nNerolu support\nSupport ID: " + c.id +
                                                 "\\nVersion:" + title->version() + "\n")
        << url;
    const auto calls = CallsSince(from);
    // Finding the support id costs one request for a signed-in player; without a sign-in the
    // server is not asked.
    EXPECT_EQ(calls.size(), c.signedIn ? 1u : 0u) << ::testing::PrintToString(calls);
    plat::Object::Destroy(titleObject);
    titleObject.reset();
    Frames(2);
  }
}

}  // namespace
}  // namespace nerolu::test
