// The classification of the game server's "APP_" errors: the sender's check over scripted
// replies, the whole path against the local game server's maintenance, upgrade, in-game and
// clock codes, and the reactions chosen by the error id the check recorded; the game's own
// sign-out after an unauthorised reply, whatever write fails.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/util/KivException.h"
#include "framework/data/graphql/GraphQLMessagePackResult.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/scene/SceneChanger.h"
#include "game/app/env/DefaultServerErrorReactions.h"
#include "game/app/env/ProjectGraphQlExtraData.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/FishingOperations.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/MemoryFlagAdapter.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/peers/scripted_gameserver/GameServerPeer.h"

namespace nerolu {
namespace {

using kiv::GraphQLRequestSenderCheckProjectErrorType;
using kiv::test::Mp;

struct ServerError {
  std::string code;
  std::string message;
};

// A reply body as the game server writes it: errors with their extensions, no data.
std::string ReplyBody(const std::vector<ServerError>& errors, Mp::Map extensions = {}) {
  Mp::Array list;
  for (const auto& e : errors) {
    Mp::Map ext = extensions;
    ext.insert(ext.begin(), {"code", e.code});
    list.push_back(Mp::M({{"message", e.message}, {"extensions", Mp::M(ext)}}));
  }
  return Mp::M({{"errors", Mp::A(list)}, {"data", nullptr}}).Bytes();
}

std::shared_ptr<const kiv::MessagePackData> Decoded(const std::string& body) {
  const std::vector<std::uint8_t> bytes(body.begin(), body.end());
  auto result = std::make_shared<kiv::GraphQLMessagePackResult>(kiv::GraphQLMessagePackResult::Decode(bytes));
  return std::make_shared<kiv::MessagePackData>("q", kiv::MessageType::GQL_DATA, std::move(result), nullptr, bytes);
}

// The error id a check aborted with; "Success"/"Error" when it returned.
std::string Outcome(const std::shared_ptr<const kiv::MessagePackData>& reply, bool skip = false,
                    std::shared_ptr<kiv::IDataApiExtraData> extra = nullptr) {
  try {
    const auto result = EnvUtil::CheckServerError(reply, skip, extra);
    return result == GraphQLRequestSenderCheckProjectErrorType::Success ? "Success" : "Error";
  } catch (const kiv::KivException& e) {
    return "throw " + e.ErrorId();
  }
}

// Reactions that record what the classification asked of the game.
struct Recorder {
  std::vector<std::string> calls;
  std::string page = "Home";
  std::optional<plat::DateTime> begin;
  std::optional<plat::DateTime> end;
  bool endDetermined = false;
  std::string downloadUrl = "unset";
  std::string alertMessage;

  ServerErrorReactions Reactions() {
    ServerErrorReactions r;
    r.forceCloseLoading = [this] { calls.push_back("closeLoading"); };
    r.alertAsync = [this](std::string title, std::string message, std::string button, bool cancellable) -> plat::Task<> {
      calls.push_back("alert " + title + " " + button + (cancellable ? " cancellable" : ""));
      alertMessage = std::move(message);
      co_return;
    };
    r.maintenanceDialogAsync = [this](std::optional<plat::DateTime> b, std::optional<plat::DateTime> e,
                                      bool determined) -> plat::Task<> {
      calls.push_back("maintenance");
      begin = b;
      end = e;
      endDetermined = determined;
      co_return;
    };
    r.forcedUpdateDialogAsync = [this](std::string url) -> plat::Task<> {
      calls.push_back("forcedUpdate");
      downloadUrl = std::move(url);
      co_return;
    };
    r.currentPageName = [this] { return page; };
    r.publishOutGameEnd = [this] { calls.push_back("outGameEnd"); };
    r.returnToInGameAsync = [this]() -> plat::Task<> {
      calls.push_back("inGame");
      co_return;
    };
    r.signOutAndReboot = [this] { calls.push_back("signOutAndReboot"); };
    r.commonText = [](const std::string& key) { return "[" + key + "]"; };
    return r;
  }
};

class ServerErrorTest : public ::testing::Test, public test::EnvFixture {
 protected:
  ServerErrorTest() { EnvUtil::SetReactions(recorder.Reactions()); }
  ~ServerErrorTest() override { EnvUtil::SetReactions({}); }

  ExceptionClassification Classify(const std::string& logString) {
    auto task = EnvUtil::CheckExceptionAsync(logString, "stack");
    return engine.RunUntilComplete(task);
  }

  Recorder recorder;
};

TEST_F(ServerErrorTest, TheCheckDecidesByTheFirstCodeThatNamesAnAppError) {
  struct Case {
    const char* name;
    std::vector<ServerError> errors;
    const char* outcome;
  };
  const std::vector<Case> cases = {
      {"a later app code decides", {{"BAD_INPUT", "x"}, {"APP_IN_GAME", "y"}}, "throw APP_IN_GAME"},
      {"a longer maintenance code", {{"APP_MAINTENANCE_WINDOW", ""}}, "throw APP_MAINTENANCE"},
      {"upgrade", {{"APP_MUST_UPGRADE", ""}}, "throw APP_MUST_UPGRADE"},
      {"clock", {{"APP_TIME_DIFFERENCE", ""}}, "throw APP_TIME_DIFFERENCE"},
      {"generic", {{"APP_NOT_ENOUGH_ENERGY", "no energy"}}, "throw APP_"},
      {"no app code", {{"GRAPHQL_VALIDATION_FAILED", ""}}, "Error"},
      {"no errors", {}, "Error"},
  };
  for (const auto& c : cases) EXPECT_EQ(Outcome(Decoded(ReplyBody(c.errors))), c.outcome) << c.name;

  // A code outside the extensions (a top-level "code") or not a text is no code.
  const auto topLevel = Mp::M({{"errors", Mp::A({Mp::M({{"code", "APP_IN_GAME"}, {"message", "m"}})})}}).Bytes();
  EXPECT_EQ(Outcome(Decoded(topLevel)), "Error");
  const auto number = Mp::M({{"errors", Mp::A({Mp::M({{"extensions", Mp::M({{"code", 7}})}})})}}).Bytes();
  EXPECT_EQ(Outcome(Decoded(number)), "Error");
  EXPECT_EQ(Outcome(Decoded(ReplyBody({{"APP_IN_GAME", ""}})), true), "Success") << "skip flag";

  // The unauthorised abort carries the server's text between the codes; the id is the code.
  try {
    (void)EnvUtil::CheckServerError(Decoded(ReplyBody({{"APP_UNAUTHORIZED", "token expired"}})), false, nullptr);
    ADD_FAILURE() << "no abort";
  } catch (const kiv::KivException& e) {
    EXPECT_EQ(e.ErrorId(), "APP_UNAUTHORIZED");
    EXPECT_STREQ(e.what(), "APP_UNAUTHORIZED:token expiredAPP_UNAUTHORIZED");
  }
  EXPECT_EQ(EnvUtil::LastErrorId(), "APP_UNAUTHORIZED");
}

TEST_F(ServerErrorTest, AGenericErrorComesBackAsDataOnlyToARequestThatOptedOut) {
  const auto reply = Decoded(ReplyBody({{"APP_OTP_INVALID", "wrong code"}}));
  auto opted = std::make_shared<ProjectGraphQlExtraData>();
  opted->IsServerErrorCommonDisable = true;
  EXPECT_EQ(Outcome(reply, false, opted), "Success");
  EXPECT_TRUE(opted->IsServerErrorCommon);
  EXPECT_EQ(opted->ErrorMessage, "wrong code");
  EXPECT_TRUE(opted->IsSkipParse());
  EXPECT_EQ(EnvUtil::PendingErrorReply(), nullptr);

  // Not opted out, or options of the framework's own kind: the request is aborted.
  EXPECT_EQ(Outcome(reply, false, std::make_shared<ProjectGraphQlExtraData>()), "throw APP_");
  EXPECT_EQ(Outcome(reply, false, std::make_shared<kiv::GraphQLExtraData>()), "throw APP_");
  // A named code is never handed back.
  EXPECT_EQ(Outcome(Decoded(ReplyBody({{"APP_MAINTENANCE", ""}})), false, opted), "throw APP_MAINTENANCE");
}

// Runs one operation at a game server's address with the check installed; returns the
// failure's text ("" when it succeeded).
std::string RunAt(test::EnvFixture& f, const std::string& url, const std::string& token,
                  std::shared_ptr<kiv::IDataApi> api) {
  f.sender->SetEndPointUrl(url);
  f.sender->SetDefaultAcceptHeader(EnvUtil::MessagePackAccept);
  f.sender->OnCheckProjectErrorFunc = &EnvUtil::CheckServerError;
  EnvUtil::SetNetHeader(token);
  auto run = kiv::KivDataApi::ExecuteAsync(std::move(api));
  f.engine.RunUntil([&] { return run.IsCompleted(); });
  try {
    run.Result();
    return "";
  } catch (const kiv::KivException& e) {
    return e.what();
  }
}

// The same against the local game server, with an operation of a signed-in player.
std::string RunAgainst(test::EnvFixture& f, kiv::test::LocalGameServer& server, const std::string& token) {
  return RunAt(f, server.Url(), token, std::make_shared<CheckInGameGraphQLApi>());
}

TEST_F(ServerErrorTest, RepliesOfTheLocalGameServerGetTheirReactions) {
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  const auto player = server.CreatePlayer("angler@example.com");
  const std::int64_t now = clock->NowMs();

  // Maintenance with an end, reported on the title page: the game stays there.
  server.SetMaintenance(now - 1000, now + 3'600'000);
  recorder.page = "Title";
  auto failure = RunAgainst(*this, server, player.accessToken);
  ASSERT_EQ(failure, "APP_MAINTENANCE");
  auto outcome = Classify("Exception: " + failure);
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::AppCustom);
  EXPECT_EQ(outcome.logString, "Exception: " + failure);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closeLoading", "maintenance"}));
  ASSERT_TRUE(recorder.begin && recorder.end);
  EXPECT_EQ((*recorder.end - *recorder.begin).TotalSeconds(), 3601);
  EXPECT_TRUE(recorder.endDetermined);

  // Without an end, on another page: reboot, end not determined.
  server.SetMaintenance(now - 1000, std::nullopt);
  recorder = Recorder{};
  EnvUtil::SetReactions(recorder.Reactions());
  failure = RunAgainst(*this, server, player.accessToken);
  outcome = Classify(failure);
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::RebootOnly);
  EXPECT_FALSE(recorder.endDetermined);
  EXPECT_FALSE(recorder.end.has_value());
  server.ClearMaintenance();

  // A forced update opens its https address; any other address is not handed on.
  for (const auto& [url, expected] : std::vector<std::pair<std::string, std::string>>{
           {"https://store.test/nerolu", "https://store.test/nerolu"},
           {"http://store.test/nerolu", ""},
           {"javascript:alert(1)", ""}}) {
    server.SetMustUpgrade(url);
    failure = RunAgainst(*this, server, player.accessToken);
    ASSERT_EQ(failure, "APP_MUST_UPGRADE");
    outcome = Classify(failure);
    EXPECT_EQ(recorder.downloadUrl, expected) << url;
    EXPECT_EQ(outcome.result, ExceptionHandlerResultType::RebootOnly);
  }
  server.SetMustUpgrade(std::nullopt);

  // A game in progress: the out-game lifetime ends, the in-game page follows, the overlay closes.
  server.SetInGameCode(true);
  recorder.calls.clear();
  failure = RunAgainst(*this, server, player.accessToken);
  ASSERT_EQ(failure, "APP_IN_GAME");
  outcome = Classify(failure);
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::AppCustom);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"outGameEnd", "inGame", "closeLoading"}));
  server.SetInGameCode(false);

  // A clock difference: an alert with the decorated server text, then reboot.
  server.SetTimeDifferenceCode(true);
  recorder.calls.clear();
  failure = RunAgainst(*this, server, player.accessToken);
  outcome = Classify(failure);
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::RebootOnly);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closeLoading", "alert [Error] [Ok]"}));
  EXPECT_NE(recorder.alertMessage.find("\n\n\n UTC:"), std::string::npos) << recorder.alertMessage;
  server.SetTimeDifferenceCode(false);

  EXPECT_EQ(RunAgainst(*this, server, player.accessToken), "");
}

TEST_F(ServerErrorTest, TheRecordedIdDecidesNotTheTextOfTheLogLine) {
  // A generic error whose server text names another code is still generic.
  EXPECT_EQ(Outcome(Decoded(ReplyBody({{"APP_BANNED", "see APP_IN_GAME and APP_UNAUTHORIZED"}}))), "throw APP_");
  auto outcome = Classify("KivException: APP_ see APP_IN_GAME and APP_UNAUTHORIZED");
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::RebootOnly);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closeLoading", "alert App Error [Ok]"}));
  EXPECT_EQ(EnvUtil::PendingErrorReply(), nullptr) << "the classification takes the reply";

  // Without a recorded error, a log line naming a code is no server error of ours.
  recorder.calls.clear();
  outcome = Classify("NullReferenceException: APP_MAINTENANCE");
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::ShowErrorDialog);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_FALSE(outcome.action);
}

TEST_F(ServerErrorTest, AnUnauthorisedSignInIsForgottenAndTheGameRebootsWithoutDeletingSaves) {
  recorder.page = "Home";
  EXPECT_EQ(Outcome(Decoded(ReplyBody({{"APP_UNAUTHORIZED", "expired"}}))), "throw APP_UNAUTHORIZED");
  auto outcome = Classify("APP_UNAUTHORIZED:expiredAPP_UNAUTHORIZED");
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::AppCustom);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closeLoading", "alert [Error] [Ok] cancellable"}));
  EXPECT_EQ(recorder.alertMessage.substr(0, 8), "expired\n");
  ASSERT_TRUE(outcome.action);
  outcome.action();
  EXPECT_EQ(recorder.calls.back(), "signOutAndReboot");
}

TEST_F(ServerErrorTest, ACancelledDialogEndsQuietlyWithTheSameResult) {
  auto reactions = recorder.Reactions();
  reactions.maintenanceDialogAsync = [](std::optional<plat::DateTime>, std::optional<plat::DateTime>,
                                        bool) -> plat::Task<> { throw plat::OperationCanceledException(); co_return; };
  EnvUtil::SetReactions(reactions);
  recorder.page = "Title";
  EXPECT_EQ(Outcome(Decoded(ReplyBody({{"APP_MAINTENANCE", ""}}))), "throw APP_MAINTENANCE");
  EXPECT_EQ(Classify("APP_MAINTENANCE").result, ExceptionHandlerResultType::AppCustom);
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

TEST_F(ServerErrorTest, TheDefaultReactionsOpenTheForcedUpdatesAddressOnceItsNoticeCloses) {
  InstallDefaultServerErrorReactions();
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  const auto player = server.CreatePlayer("angler@example.com");
  const auto opened = plat::Application::OpenedUrls().size();
  for (const std::string url : {"http://store.test/nerolu", "https://store.test/nerolu"}) {
    server.SetMustUpgrade(url);
    const auto failure = RunAgainst(*this, server, player.accessToken);
    ASSERT_EQ(failure, "APP_MUST_UPGRADE");
    EXPECT_EQ(Classify(failure).result, ExceptionHandlerResultType::RebootOnly) << "no page is \"Title\"";
  }
  EXPECT_EQ(plat::Application::OpenedUrls().size(), opened + 1) << "only the https address is opened";
  EXPECT_EQ(plat::Application::OpenedUrls().back(), "https://store.test/nerolu");
}

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

// The game's own sign-out after the local game server refused the session, whatever write
// fails: the local user record on save files (its write fails when a folder stands where its
// file goes), the sign-in flags in memory, and a boot controller whose reboot passes a reboot
// scene. The refused token is gone from every sender's headers, one reboot comes, the failure
// is logged as an exception once (the exception handler listens to the log), and the
// settings and purchase-receipt files stay.
struct SignOutCase {
  const char* name;
  bool userRecordFails;
  std::optional<std::int64_t> failingFlag;
  const char* failure;  // what the logged exception says; null when every write succeeds
};
void PrintTo(const SignOutCase& c, std::ostream* os) { *os << c.name; }

class UnauthorisedSignOutTest : public ServerErrorTest, public ::testing::WithParamInterface<SignOutCase> {
 protected:
  static constexpr const char* kKeptFiles[] = {"SettingUISettingSaveFileData", "IapPurchaseReceiptSaveData"};

  UnauthorisedSignOutTest() {
    InstallDefaultServerErrorReactions();
    // The senders outlive the reboot's scene changes, so that the test reads their headers after it.
    plat::Object::DontDestroyOnLoad(object.get());
    kiv::SceneChanger::ResetForTest();
    kiv::KivBootController::ResetForTest();
    for (const char* scene : {"Reboot", "Restart"}) {
      const auto path = folder.path() / "assets" / "Scene" / (std::string(scene) + ".scene");
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << nlohmann::json{{"name", scene}, {"roots", {{{"name", std::string(scene) + "Root"}}}}}.dump();
    }
    bootHost = plat::GameObject::Create("Framework");
    boot = bootHost->AddComponent<kiv::KivBootController>();
    boot->SetRebootScene(plat::AssetReference("Scene/Reboot.scene"));
    boot->SetReStartScene(plat::AssetReference("Scene/Restart.scene"));
    engine.loop().AddAction(plat::PlayerLoopTiming::PostLateUpdate, [this]() -> bool {
      const std::string scene = plat::Engine::Current().scenes().GetActiveScene().name();
      if (scene == "Reboot" && lastScene != scene) ++reboots;
      lastScene = scene;
      return watching;
    });
    logListener = plat::Application::AddLogMessageListener([this](const plat::LogMessage& m) {
      if (m.type == plat::LogType::Exception) exceptions.push_back(m.condition);
    });

    flagController->SetAdapter(flags);
    repository = std::make_shared<LocalUserDataRepository>(store, secure);
    userData = std::make_unique<LocalUserDataUtil>(repository);
    auto start = repository->InitializeServiceAsync({});
    engine.RunUntilComplete(start);
    auto signIn = LocalUserDataUtil::SaveSignInUpAsync("42", "refused-token", {});
    engine.RunUntilComplete(signIn);
    flags->set = {ProjectFlagConst::CompleteSignInUp, ProjectFlagConst::SetUserName};
    for (const char* name : kKeptFiles) kiv::SaveFileSaveLoader::WriteJsonText(name, R"({"version":1})", {});
    httpSender->AddDefaultHeaderValue("X-App-Access-Token", "refused-token", true);
    textures->AddDefaultHeaderValue("X-App-Access-Token", "refused-token", true);
  }
  ~UnauthorisedSignOutTest() override {
    watching = false;
    engine.StepFrame();
    plat::Application::RemoveLogMessageListener(logListener);
    userData->Dispose();
    repository->Dispose();
    flagFacade.Dispose();
    if (bootHost && bootHost->IsAlive()) plat::Object::DestroyImmediate(bootHost.get());
    kiv::KivBootController::ResetForTest();
    kiv::SceneChanger::ResetForTest();
  }

  /// A folder with a file in it where the user record's file goes: its next write fails.
  void BlockUserRecord() {
    const std::filesystem::path path = kiv::SaveFileSaveLoader::MakePath(LocalUserDataRepository::SaveFileName);
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    std::ofstream(path / "in-the-way");
  }

  test_support::ScopedEncryptKey saveKey{"SignOutSaveKey0123456789abcdefXY"};
  std::shared_ptr<plat::native::SecureStorage> secure =
      std::make_shared<plat::native::SecureStorage>(folder.path() / "secure" / "storage.bin");
  std::shared_ptr<LocalUserDataRepository> repository;
  std::unique_ptr<LocalUserDataUtil> userData;
  std::shared_ptr<test_support::MemoryFlagAdapter> flags = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flagFacade{flagController};
  std::shared_ptr<plat::GameObject> bootHost;
  std::shared_ptr<kiv::KivBootController> boot;
  std::vector<std::string> exceptions;
  int logListener = 0;
  int reboots = 0;
  std::string lastScene;
  bool watching = true;
};

TEST_P(UnauthorisedSignOutTest, TheHeadersGoFirstAndTheRebootComesWhateverWriteFails) {
  const SignOutCase& c = GetParam();
  auto clock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server(clock);
  const auto failure = RunAgainst(*this, server, "refused-token");
  ASSERT_EQ(failure.rfind("APP_UNAUTHORIZED", 0), 0u) << failure;
  ASSERT_EQ(DefaultHeader("X-App-Access-Token").first, "refused-token");
  auto outcome = Classify(failure);
  ASSERT_EQ(outcome.result, ExceptionHandlerResultType::AppCustom);
  ASSERT_TRUE(outcome.action);
  if (c.userRecordFails) BlockUserRecord();
  if (c.failingFlag) flags->failing.insert(*c.failingFlag);

  outcome.action();
  ASSERT_TRUE(engine.RunUntil([&] { return lastScene == "Restart"; }, 600)) << "the reboot passes its scenes";
  engine.StepFrames(5);

  EXPECT_TRUE(sender->DefaultHeaders().empty()) << "the refused token is sent no more";
  EXPECT_TRUE(httpSender->DefaultHeaders().empty());
  EXPECT_TRUE(textures->DefaultHeaders().empty());
  EXPECT_EQ(reboots, 1);
  EXPECT_EQ(kiv::KivBootController::Instance(), nullptr);
  ASSERT_EQ(exceptions.size(), c.failure ? 1u : 0u) << (exceptions.empty() ? "" : exceptions.front());
  if (c.failure) EXPECT_NE(exceptions.front().find(c.failure), std::string::npos) << exceptions.front();
  EXPECT_TRUE(LocalUserDataUtil::GetAccessToken().empty()) << "the stored token is forgotten";
  for (const std::int64_t flag : {ProjectFlagConst::CompleteSignInUp, ProjectFlagConst::SetUserName})
    EXPECT_EQ(flags->CheckFlag(flag), c.failingFlag == flag) << "every other flag write is still made";
  for (const char* name : kKeptFiles) EXPECT_TRUE(kiv::SaveFileSaveLoader::IsSaveFileExist(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, UnauthorisedSignOutTest,
    ::testing::Values(SignOutCase{"EveryWriteSucceeds", false, std::nullopt, nullptr},
                      SignOutCase{"TheUserRecordWriteFails", true, std::nullopt, "cannot replace"},
                      SignOutCase{"TheSignInFlagWriteFails", false, ProjectFlagConst::CompleteSignInUp,
                                  "could not be written"},
                      SignOutCase{"TheUserNameFlagWriteFails", false, ProjectFlagConst::SetUserName,
                                  "could not be written"}),
    [](const ::testing::TestParamInfo<SignOutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nerolu

namespace nerolu {
namespace {

// The server executable as its own process, its output read line by line; stopped with
// SIGTERM at the end.
class GameServerProcess {
 public:
  explicit GameServerProcess(std::vector<std::string> args) {
    args.insert(args.begin(), NEROLU_GAMESERVER);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const int spawned = posix_spawn(&pid_, NEROLU_GAMESERVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    output_ = fdopen(fds[0], "r");
    if (spawned != 0) pid_ = 0;
  }
  ~GameServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (output_ != nullptr) std::fclose(output_);
  }
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  /// The next line the server printed, without its line break; empty once it ended.
  std::string ReadLine() {
    char buffer[512];
    if (output_ == nullptr || std::fgets(buffer, sizeof buffer, output_) == nullptr) return {};
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  void Signal(int signal) const { kill(pid_, signal); }

 private:
  pid_t pid_ = 0;
  std::FILE* output_ = nullptr;
};

TEST_F(ServerErrorTest, TheServerExecutableInMaintenanceGetsTheClientsMaintenanceReactionUntilSwitchedOff) {
  GameServerProcess server({"--maintenance", "2000-01-01T00:00:00Z", "2999-01-01T00:00:00Z"});
  const std::string listening = server.ReadLine();
  ASSERT_EQ(listening.rfind("listening on http://127.0.0.1:", 0), 0u) << listening;
  const std::string url = listening.substr(std::string("listening on ").size()) + "/graphql";

  // The client's own data API through the sender: the server's maintenance error, and the
  // classification's maintenance reaction with the window the server named.
  recorder.page = "Home";
  const auto failure = RunAt(*this, url, "", std::make_shared<StartAsGuestGraphQLApi>());
  ASSERT_EQ(failure, "APP_MAINTENANCE");
  const auto outcome = Classify(failure);
  EXPECT_EQ(outcome.result, ExceptionHandlerResultType::RebootOnly);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closeLoading", "maintenance"}));
  ASSERT_TRUE(recorder.begin && recorder.end);
  using namespace std::chrono;
  const auto windowDays = duration_cast<seconds>(sys_days(year(2999) / 1 / 1) - sys_days(year(2000) / 1 / 1));
  EXPECT_EQ((*recorder.end - *recorder.begin).TotalSeconds(), static_cast<double>(windowDays.count()));
  EXPECT_TRUE(recorder.endDetermined);

  // Switched off while it runs, it serves the same request.
  server.Signal(SIGUSR1);
  ASSERT_EQ(server.ReadLine(), "maintenance off");
  recorder.calls.clear();
  auto guest = std::make_shared<StartAsGuestGraphQLApi>();
  EXPECT_EQ(RunAt(*this, url, "", guest), "");
  EXPECT_EQ(guest->ResultType(), kiv::DataApiResultType::Success);
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace nerolu
