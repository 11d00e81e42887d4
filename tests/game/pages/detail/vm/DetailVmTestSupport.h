/*
 * Wires a dependency container over objects the fixture itself owns, so a test can drive a view
 * model resolved from root and then read the same dialogs, scenes and services that view model
 * wrote to. SetUp runs the domain fixture first, sets the shared state (online flag, analytics
 * facade, secure store, wallet) and builds root last; TearDown starts by dropping root and ends
 * with the domain fixture. In between, a test edits the server's model directly, runs tasks with
 * Run, and compares the view model with the server's state, the request log and the recorded
 * events.
 */
#pragma once
// The detail pages' view models as their page scopes build them, against the local game
// server with its timed tackle work on: the domain services, the shared header, footer,
// dialog and cut-scene view models in a container, an analytics adapter that records
// every count event with its parameters, a local wallet that exists or not, the server's
// feature list read through the version service, and the client's UTC clock set to the
// peer's. Holdings are made and edited in the peer's model.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UITacklePowerUpCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleUnlockCutSceneViewModel.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialogViewModel.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleBoostDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleLevelUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UITacklePowerUpDialogViewModel.h"
#include "game/ui/dialog/tackle/UIUnlockDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"

namespace nerolu::test {

/// One count event as the analytics adapter received it.
struct DetailVmEvent {
  std::string name;
  // Tells an event sent with no parameter object (null pointer) from one sent with an empty set;
  // parameters is empty in both cases.
  bool hasParameters = false;
  kiv::AnalyticsEventParameters parameters;
};

// Keeps count events in arrival order, so a test can check by index both what was sent and that
// nothing more was.
class DetailVmAnalyticsRecorder final : public kiv::IAnalyticsAdapter {
 public:
  // The parameters come as a pointer that may be null, so they are copied into the event; the
  // record then stays valid after the caller's object is gone.
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    events.push_back({eventName, parameters != nullptr, parameters ? *parameters : kiv::AnalyticsEventParameters{}});
  }
  // One-shot events are dropped on purpose of the interface only: they never enter events, so the
  // tests' event counts cover SendEventCount alone.
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<DetailVmEvent> events;
};

/// The secure store of the wallet's phrase, in memory.
class DetailVmSecureStore final : public ISecureDataRepository {
 public:
  // Saving under an existing key replaces its value, and saving does not fail here.
  bool Save(const std::string& key, const std::string& value) override {
    entries[key] = value;
    return true;
  }
  [[nodiscard]] SecureReadResult Read(const std::string& key) override {
    const auto it = entries.find(key);
    // A key that was never saved gives a default-constructed result rather than the Found state,
    // which is how a missing wallet shows up to the reader.
    if (it == entries.end()) return {};
    return {SecureReadState::Found, it->second};
  }
  // Deleting an absent key also reports success, so removing the wallet twice in a row is fine.
  bool Delete(const std::string& key) override {
    entries.erase(key);
    return true;
  }
  std::map<std::string, std::string> entries;
};

class DetailVmFixture : public DomainPeerFixture, public DialogTestWallet {
 public:
  // Opening UT balance as the text the server model parses. The tests' expected balances are
  // worked out from it: a level-up that costs 5 leaves "95", and a boost for 2 more leaves "93".
  static constexpr const char* kStartUt = "100";

  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The online flag is static state shared by the whole process, so the value found here is kept
    // for TearDown to put back; a test may switch it in between.
    wasOnline = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    kiv::test::gameserver::SetTimedTackleWork(server, kStartUt);
    // The base SetUp must have created the player by now, since at() throws for an unknown user.
    // The balance is written straight into that player's record.
    server.EditState([&](kiv::test::gameserver::ModelState& s) { s.players.at(player.userId).ut = *kiv::test::gameserver::Amount::Parse(kStartUt); });
    analyticsObject = plat::GameObject::Create("AnalyticsController");
    analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
    // The recorder is attached before the facade is built and before any view model exists, so no
    // event of the test can be sent ahead of it.
    analytics->Adapters.push_back(recorder);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
    // The save-file utility holds its repository statically, so this in-memory store serves every
    // caller until TearDown sets it back to null.
    LocalUserWalletSaveFileUtil::SetRepository(secureStore);
    BindWallet("local", "", nullptr, {}, "1337");
    // The client compares end times sent by the server with its own clock; starting both at the
    // same instant makes remaining times exact.
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs()));
    plat::di::ContainerBuilder builder;
    // Only instances owned by the fixture are registered, so what a view model gets from the
    // container is the very object the test reads through the matching field.
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<DeckInfoService>(deck);
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(boxes);
    builder.RegisterInstance<ItemInfoService>(items);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance(addPoint);
    builder.RegisterInstance(boost);
    builder.RegisterInstance(unlock);
    builder.RegisterInstance(powerUp);
    builder.RegisterInstance(levelUp);
    builder.RegisterInstance(confirmTransfer);
    builder.RegisterInstance(confirmSell);
    builder.RegisterInstance(transfer);
    builder.RegisterInstance(sell);
    builder.RegisterInstance(editPrice);
    builder.RegisterInstance(unlockScene);
    builder.RegisterInstance(powerUpScene);
    builder.RegisterInstance(boxOpenScene);
    root = builder.Build();
  }
  void TearDown() override {
    // The container lets go of its references first, while the wallet, the analytics and the
    // server it was built over are still in place.
    root.reset();
    versionFacade.reset();
    UnbindWallet();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    // The facade was built on the controller, so it goes before the object that carries the
    // controller is destroyed.
    analyticsFacade.reset();
    // The check covers a SetUp that stopped before the object was created; gtest still runs
    // TearDown after a fatal failure in SetUp.
    if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
    kiv::Kiv::SetOnline(wasOnline);
    DomainPeerFixture::TearDown();
  }

  // Drives a task to its end and drops the result. An exception from the task comes out of this
  // call, which the tests of refused commits count on.
  void Run(plat::Task<> task) { (void)Await(task); }

  /// A local wallet exists from now on (its phrase stored), or none does.
  void SetWalletCreated(bool created) {
    // The ASSERT macros return from this function only, not from the calling test, so a failure
    // here is recorded while the caller goes on.
    if (created)
      ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({"test test test test test test test test test test test junk"}));
    else
      LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
    // Checks the result through the same query the game code can use, so a store that did not take
    // the change is noticed here and not in a later expectation.
    ASSERT_EQ(LocalUserWalletUtil::IsWalletCreated(), created);
  }
  /// The server's feature list, as the version service reads it.
  void SetFeatures(std::vector<std::string> features) {
    server.SetVersions({"1", "1", "{}", std::move(features)});
    // The facade is made on the first call and reused by later ones, over the same version
    // service; TearDown releases it.
    if (!versionFacade) versionFacade = std::make_unique<VersionInfoUtil>(versions);
    auto read = versions->GetVersionInfoAsync(false, true);
    (void)Await(read);
  }

  // Applies edit to the server's own record in place. This goes through EditState and not through
  // a client call, so a test edits first and loads the view model afterwards. An id the player
  // does not own makes at() throw.
  template <class Edit>
  void EditTackle(std::uint64_t id, Edit edit) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) { edit(s.players.at(player.userId).tackles.at(id)); });
  }
  // The same for the whole player record, such as the balance or the deck.
  template <class Edit>
  void EditPlayer(Edit edit) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) { edit(s.players.at(player.userId)); });
  }
  /// Moves both clocks on.
  void SecondsLater(std::int64_t seconds) {
    // The peer's clock counts milliseconds, so 7199 seconds become 7,199,000. The client's clock
    // is then set from the peer's new time, not advanced by itself, so the two cannot drift apart.
    peerClock->Advance(seconds * 1000);
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs()));
  }
  // Returns a copy taken inside the read callback, so the result is a snapshot: later commits do
  // not change it and it has to be read again after each step.
  [[nodiscard]] kiv::test::gameserver::TackleState PeerTackle(std::uint64_t id) const {
    kiv::test::gameserver::TackleState out;
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) { out = s.players.at(player.userId).tackles.at(id); });
    return out;
  }
  // The balance in the server's text form, so the tests compare strings such as "95" and no
  // rounding comes in.
  [[nodiscard]] std::string PeerUt() const {
    std::string out;
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) { out = s.players.at(player.userId).ut.Text(); });
    return out;
  }
  /// The root fields the server saw, in order, from request `from` on.
  [[nodiscard]] std::vector<std::string> RootFieldsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto log = server.Log();
    // One request may carry several root fields, so the result can be longer than the number of
    // requests. Taking LogSize() before an action and passing it here leaves out earlier traffic;
    // a start at the end of the log gives an empty list.
    for (std::size_t i = from; i < log.size(); ++i)
      for (const auto& f : log[i].rootFields) out.push_back(f);
    return out;
  }
  // Serves as a mark before an action; an unchanged size afterwards shows that no request was
  // logged.
  [[nodiscard]] std::size_t LogSize() const { return server.Log().size(); }
  [[nodiscard]] std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : recorder->events) out.push_back(e.name);
    return out;
  }

  /// The JSON a Python reference script prints for `input` (given as its one argument).
  static nlohmann::json Oracle(const nlohmann::json& input) {
    const std::string command = std::string("python3 '") + NEROLU_DETAIL_ORACLE + "' '" + input.dump() + "'";
    // popen runs the command through a shell and gives back its standard output only; anything the
    // script writes to standard error is not part of out.
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("python3 could not be started");
    std::string out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // A nonzero status covers a script that failed as well as a command the shell could not run.
    // It is checked before parsing, so partial output is reported as a failure and not read as an
    // answer.
    if (::pclose(pipe) != 0) throw std::runtime_error("the reference failed: " + out);
    return nlohmann::json::parse(out);
  }

  bool wasOnline = false;
  // Members are initialised in the order they are declared, so settings has to stay above the
  // services built from it, and pageCommon and tackles above boxes. gtest makes a new fixture
  // object for each test, so none of these carry state over.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deck = std::make_shared<DeckInfoService>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<TackleBoxInfoService> boxes = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles);
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  // The dialogs are shared between the container and the test: a preview fills them and stores the
  // commit delegates in them, and the test then calls those delegates as a dialog would.
  std::shared_ptr<UITackleAddPointDialogViewModel> addPoint = std::make_shared<UITackleAddPointDialogViewModel>();
  std::shared_ptr<UITackleBoostDialogViewModel> boost = std::make_shared<UITackleBoostDialogViewModel>();
  std::shared_ptr<UIUnlockDialogViewModel> unlock = std::make_shared<UIUnlockDialogViewModel>();
  std::shared_ptr<UITacklePowerUpDialogViewModel> powerUp = std::make_shared<UITacklePowerUpDialogViewModel>();
  std::shared_ptr<UITackleLevelUpDialogViewModel> levelUp = std::make_shared<UITackleLevelUpDialogViewModel>();
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> confirmTransfer = std::make_shared<UIConfirmTransferNFTDialogViewModel>();
  std::shared_ptr<UIConfirmTackleSellDialogViewModel> confirmSell = std::make_shared<UIConfirmTackleSellDialogViewModel>();
  std::shared_ptr<UITransferNFTDialogViewModel> transfer = std::make_shared<UITransferNFTDialogViewModel>();
  std::shared_ptr<UITackleSellDialogViewModel> sell = std::make_shared<UITackleSellDialogViewModel>();
  std::shared_ptr<UIEditTacklePriceDialogViewModel> editPrice = std::make_shared<UIEditTacklePriceDialogViewModel>();
  std::shared_ptr<UITackleUnlockCutSceneViewModel> unlockScene = std::make_shared<UITackleUnlockCutSceneViewModel>();
  std::shared_ptr<UITacklePowerUpCutSceneViewModel> powerUpScene = std::make_shared<UITacklePowerUpCutSceneViewModel>();
  std::shared_ptr<UITackleBoxOpenCutSceneViewModel> boxOpenScene = std::make_shared<UITackleBoxOpenCutSceneViewModel>();
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::shared_ptr<DetailVmAnalyticsRecorder> recorder = std::make_shared<DetailVmAnalyticsRecorder>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  std::shared_ptr<DetailVmSecureStore> secureStore = std::make_shared<DetailVmSecureStore>();
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  // Stays null unless a test calls SetFeatures.
  std::unique_ptr<VersionInfoUtil> versionFacade;
  std::shared_ptr<plat::di::Container> root;
};

}  // namespace nerolu::test
