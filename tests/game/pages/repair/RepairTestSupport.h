/*
 * Prepares the repair and box acquisition view models for tests and supplies the means to change
 * the server's state, load the page and read back what it shows. `SetUp` brings up the base
 * fixture, then analytics, then the view models; a test edits the server's model, calls
 * `LoadRepair` and compares the shown ids or rows with its own expectation or with the Python
 * reference. The dialog, cut scene and recorder members last for the whole test, while
 * `MakeRepairViewModel` replaces the view models, their list frame and their container.
 */
#pragma once
// The tackle repair and tackle box acquisition pages' view models as their page scopes
// build them, against the local game server: the tackle list's peer fixture (services,
// shared view models, the save layer on a temporary folder) with the repair dialog's and
// the cut scenes' view models added, an analytics adapter that records each count event,
// and a Python reference of the material list.

#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "game/pages/tackle/params/UITackleRepairPageParameter.h"
#include "game/pages/tackle/repair/UITackleRepairMainViewModel.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGetMainViewModel.h"
#include "game/ui/cutscene/UIRarityUpCutSceneViewModel.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "game/ui/cutscene/UITackleBoxGetCutSceneViewModel.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/tackle/list/TackleListTestSupport.h"

namespace nerolu::test {

// Keeps count events alone; the two one-shot kinds are accepted and dropped, so they cannot
// disturb a test that checks the number of events.
class RepairAnalyticsRecorder final : public kiv::IAnalyticsAdapter {
 public:
  struct Event {
    std::string name;
    kiv::AnalyticsEventParameters parameters;
  };
  // The parameters come as a pointer that may be null. They are copied, with null stored as an
  // empty set, so a test can read them after the sender's object is gone.
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters* parameters) override {
    events.push_back({eventName, parameters ? *parameters : kiv::AnalyticsEventParameters{}});
  }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<Event> events;
};

class RepairPeerFixture : public TackleListPeerFixture {
 public:
  // The base comes first because it provides the server and the player. The recorder is attached
  // before the facade is built over the controller, and the view models come last, when everything
  // they may report to or read from is in place.
  void SetUp() override {
    TackleListPeerFixture::SetUp();
    analyticsObject = plat::GameObject::Create("AnalyticsController");
    analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
    analytics->Adapters.push_back(recorder);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
    land = server.AddLand(player.userId);
    MakeRepairViewModel();
  }
  // Undoes `SetUp` from the far end: view models, then their container, then the facade before the
  // object that owns its controller, and the base last. The null checks let it run after a `SetUp`
  // that stopped halfway.
  void TearDown() override {
    repair.reset();
    boxGet.reset();
    if (repairRoot) repairRoot->Dispose();
    analyticsFacade.reset();
    if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
    TackleListPeerFixture::TearDown();
  }

  /// A new repair page's view models (online or offline by the flag at this moment), over
  /// the same services and shared view models, with a list frame of their own.
  void MakeRepairViewModel() {
    // Lets go of the old view models before disposing the container they were created from. A test
    // may call this again, for example after going offline; pointers it took earlier to `repair`
    // or `repairFrame` then refer to the old set.
    repair.reset();
    boxGet.reset();
    if (repairRoot) repairRoot->Dispose();
    repairFrame = std::make_shared<UICommonListFrameViewModel>();
    plat::di::ContainerBuilder builder;
    // The services and dialogs are registered as existing instances, so the view models work on
    // the same objects the test holds and can inspect or change.
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<DeckInfoService>(deck);
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(boxes);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UICommonListFrameViewModel>(repairFrame);
    builder.RegisterInstance<UISortFilterTackleListDialogViewModel>(tackleChoices);
    builder.RegisterInstance<UIRepairDialogViewModel>(repairDialog);
    builder.RegisterInstance<UIRarityUpCutSceneViewModel>(rarityUpScene);
    builder.RegisterInstance<UIRepairCutSceneViewModel>(repairScene);
    builder.RegisterInstance<UITackleBoxGetCutSceneViewModel>(boxGetScene);
    repairRoot = builder.Build();
    // `Create` picks the kind of view model at this moment. After `Kiv::SetOnline(false)` it gives
    // a `UITackleRepairTestMainViewModel`, so the flag has to be set before this call.
    repair = UITackleRepairMainViewModel::Create(*repairRoot);
    boxGet = UITackleBoxGetMainViewModel::Create(*repairRoot);
  }

  /// The repair page's parameter for `target` with the detail page's arrow list.
  static std::shared_ptr<UITackleRepairPageParameter> RepairParameter(std::uint64_t target,
                                                                       std::vector<std::string> arrowIds = {}) {
    auto parameter = std::make_shared<UITackleRepairPageParameter>();
    parameter->TackleId = TackleId(target);
    // `arrowIds` was taken by value, so its strings can be moved out without touching the caller's
    // list.
    for (auto& id : arrowIds) parameter->TackleIdList.emplace_back(std::optional<std::string>(std::move(id)));
    return parameter;
  }
  void LoadRepair(std::uint64_t target, std::vector<std::string> arrowIds = {}) {
    // The `std::any` holds a `shared_ptr<UITackleRepairPageParameter>`. An `any_cast` has to name
    // exactly that type, so passing a pointer to a base type here would not unpack.
    Run(repair->LoadAsync("TackleDetail", std::any(RepairParameter(target, std::move(arrowIds))), {}));
  }

  /// Sets `tackleId` into deck cell `position` (on the fixture's land).
  void PutOnDeck(int position, std::uint64_t tackleId) {
    // Writes straight into the server's model, past the client. A list that is already shown does
    // not change, which is how the tests make a card go stale before its preview.
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      auto& cell = s.players.at(player.userId).deck[position];
      cell.landId = land;
      cell.tackleId = tackleId;
    });
  }

  [[nodiscard]] kiv::test::gameserver::TackleState PeerTackle(std::uint64_t id) const {
    kiv::test::gameserver::TackleState out;
    // Copies the tackle out while the state is being read, so the result is a snapshot. `at`
    // throws for an id the player no longer has, such as a consumed material.
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) { out = s.players.at(player.userId).tackles.at(id); });
    return out;
  }

  [[nodiscard]] static std::vector<std::string> IdTexts(const std::vector<TackleId>& ids) {
    std::vector<std::string> out;
    // An id without a value becomes an empty string and keeps its place, so positions and counts
    // still agree with the source list.
    for (const auto& id : ids) out.push_back(id.Value.value_or(""));
    return out;
  }
  /// The ids of the shown rows, row by row.
  [[nodiscard]] std::vector<std::vector<std::string>> RepairRows() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : repair->TackleListViewModel) {
      auto& ids = out.emplace_back();
      for (const auto& entry : *row->TackleDetailDataList) ids.push_back(entry.DetailInfo->TackleId.Value.value_or(""));
    }
    return out;
  }
  /// The card of `id` among the shown rows (null when not shown).
  [[nodiscard]] std::shared_ptr<UITackleDetailInfoViewModel> ShownCard(std::uint64_t id) const {
    // Returns the view model the list itself uses, so a later change to its selection is visible
    // through the same pointer. An id without a value matches no number.
    for (const auto& row : repair->TackleListViewModel)
      for (const auto& entry : *row->TackleDetailDataList)
        if (entry.DetailInfo->TackleId.Value == std::to_string(id)) return entry.DetailInfo;
    return nullptr;
  }

  /// The JSON the repair list's Python reference prints for `input`.
  static nlohmann::json Oracle(const nlohmann::json& input) {
    const std::string command = std::string("python3 '") + NEROLU_REPAIR_ORACLE + "' '" + input.dump() + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("python3 could not be started");
    std::string out;
    // Reads standard output to its end before closing the pipe, because the exit status is known
    // only then. A non-zero status throws with whatever the script printed there, before the JSON
    // is parsed.
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (::pclose(pipe) != 0) throw std::runtime_error("the reference failed: " + out);
    return nlohmann::json::parse(out);
  }

  /// The player's tackles as the reference reads them, from the peer's model.
  [[nodiscard]] nlohmann::json OracleCards() const {
    // Taken from the server's model and not from the client's view models, so the reference does
    // not inherit a mistake made on the way to the screen.
    nlohmann::json cards = nlohmann::json::array();
    server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      for (const auto& [id, t] : s.players.at(player.userId).tackles) {
        if (t.nftTokenId) continue;
        // The flags are derived from the raw state: 0 hearts counts as broken and 0.5 does not,
        // and an upgrade counts as running as soon as an end time is set. Ids go over as text, the
        // form the client's ids have.
        cards.push_back({{"id", std::to_string(id)},
                         {"rarity", t.rarity},
                         {"listed", t.listPrice.has_value()},
                         {"broken", t.durabilityHearts <= 0},
                         {"upgrading", t.levelUpEndsAtMs.has_value()},
                         {"lure", t.lureType},
                         {"reel", t.reelType},
                         {"skillLevel", t.skillLevel},
                         {"skillEffect", t.skillEffect},
                         {"skillRange", t.skillRange},
                         {"mint", t.mintingCount},
                         {"acquiredAt", t.createdAtMs},
                         {"level", t.level},
                         {"hp", t.durabilityHearts}});
      }
    });
    return cards;
  }
  // Reads the shared choices as they stand at the call. Called after `LoadRepair`, it gives the
  // reference what the page loaded from its file. A null filter list means no choice and is sent
  // as an empty array.
  [[nodiscard]] nlohmann::json OracleChoices() const {
    const auto keys = [](const FilterKeyList& list) { return list ? nlohmann::json(*list) : nlohmann::json::array(); };
    return {{"sort", tackleChoices->SortDisplayOrder},
            {"lure", keys(tackleChoices->FilterDisplayLureList)},
            {"reel", keys(tackleChoices->FilterDisplayReelList)},
            {"rarity", keys(tackleChoices->FilterDisplayRarityList)},
            {"available", keys(tackleChoices->FilterDisplayAvailableList)},
            {"effect", keys(tackleChoices->FilterDisplaySkillEffectList)},
            {"range", keys(tackleChoices->FilterDisplaySkillRangeList)},
            {"top", tackleChoices->FilterDisplayMintTimesTop},
            {"bottom", tackleChoices->FilterDisplayMintTimesBottom}};
  }

  // Zero until `SetUp` adds a land; `PutOnDeck` needs the real id for the cells it fills.
  std::uint64_t land = 0;
  std::shared_ptr<UICommonListFrameViewModel> repairFrame;
  std::shared_ptr<UIRepairDialogViewModel> repairDialog = std::make_shared<UIRepairDialogViewModel>();
  std::shared_ptr<UIRarityUpCutSceneViewModel> rarityUpScene = std::make_shared<UIRarityUpCutSceneViewModel>();
  std::shared_ptr<UIRepairCutSceneViewModel> repairScene = std::make_shared<UIRepairCutSceneViewModel>();
  std::shared_ptr<UITackleBoxGetCutSceneViewModel> boxGetScene = std::make_shared<UITackleBoxGetCutSceneViewModel>();
  std::shared_ptr<plat::di::Container> repairRoot;
  std::shared_ptr<UITackleRepairMainViewModel> repair;
  std::shared_ptr<UITackleBoxGetMainViewModel> boxGet;
  std::shared_ptr<plat::GameObject> analyticsObject;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::shared_ptr<RepairAnalyticsRecorder> recorder = std::make_shared<RepairAnalyticsRecorder>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
};

}  // namespace nerolu::test
