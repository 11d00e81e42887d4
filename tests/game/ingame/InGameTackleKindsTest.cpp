// The tackle and skill action kinds that go through the tackle action job, the catch cut
// scene and the catch counters: each driven by its setup text on real deck cells against a
// recording job and page models, one tackle state run end to end on the action world, and
// the page services the in-game scope registers for the kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionData.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/presentation/cell/DeckCellActionStateSystems.h"
#include "game/ingame/presentation/hitsign/HitSignEffectActionStateSystem.h"
#include "game/ingame/presentation/seagull/SeagullActionStateSystem.h"
#include "game/ingame/presentation/skill/SkillEffectStartActionStateSystems.h"
#include "game/ingame/presentation/sound/PlaySoundActionStateSystem.h"
#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"
#include "game/ingame/presentation/tint/TackleMaterialActionStateSystem.h"
#include "game/ingame/presentation/counter/IInGameZavoCountUpDisplay.h"
#include "game/ingame/presentation/counter/TackleUIActionStateSystem.h"
#include "game/ingame/presentation/cutscene/TackleCutSceneActionStateSystem.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "game/ui/dialog/CutSceneBuilder.h"
#include "game/ingame/presentation/skill/SkillActionStateSystem.h"
#include "game/ingame/presentation/tackle/TackleActionStateSystem.h"
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"
#include "game/ingame/presentation/vibration/VibrationActionStateSystem.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/Vibrator.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

using Kind = InGameTackleActionKind;
using Mode = UIInGameGetCutSceneDisplayMode;

/// One PlayAction call as the job saw it.
struct TackleKindsPlay {
  int cell = 0;
  Kind kind = Kind::None;
  bool isStopPre = false;
  // Records only whether a catch came along. The expected lists below leave it out, so it stays
  // false there and the comparison also demands that the request carried no catch.
  bool hasCatch = false;
  friend bool operator==(const TackleKindsPlay&, const TackleKindsPlay&) = default;
};

/// Records the requests; the previous kind of every cell is `prev`.
class TackleKindsJob final : public IInGameTackleActionRequests {
 public:
  // Fight for every cell, while the previous kind defaults to HitZavo. A restore that asked for
  // the running kind instead of the previous one would therefore show up as Fight in the recorded
  // plays.
  [[nodiscard]] Kind TackleActionStateKind(DeckPosition /*position*/) const override { return Kind::Fight; }
  [[nodiscard]] Kind GetPrevAction(DeckPosition /*position*/) const override { return prev; }
  // The two force flags are dropped, so no test on this job can tell how they were passed. Only
  // the cell, the kind, the stop flag and the presence of a catch are compared.
  void PlayAction(DeckPosition position, Kind actionKind, InGameTackleActionParameter parameter, bool isStopPre,
                  bool /*isForceChange*/, bool /*isForceUpdate*/) override {
    plays.push_back({position.Value, actionKind, isStopPre, parameter.CatchZavoParameter != nullptr});
  }
  // Finish calls leave no trace, so an unexpected one does not show in the plays.
  void Finish(DeckPosition /*position*/) override {}
  void FinishActionIfPlaying(DeckPosition /*position*/, Kind /*actionKind*/) override {}

  // Shared by all cells. A test that needs another restored kind sets it before its first request,
  // as the skill test does with WaitZavo.
  Kind prev = Kind::HitZavo;
  // In call order, which the comparisons rely on. The table tests clear it before each case.
  std::vector<TackleKindsPlay> plays;
};

/// The catch of a cell: a zavo with every field the cut scene reads set apart.
std::shared_ptr<InGameCatchZavoParameter> TackleKindsCatch(Mode displayMode) {
  // The count constructor: one element, holding the amount and the other yield fields as text.
  auto yields = std::make_shared<std::vector<InGameYieldParameter>>(1, InGameYieldParameter{"2.5", "1", "UT"});
  // Positional arguments, several of them plain numbers, so their order matters. The cut scene
  // test reads them back: the texts 12.5, 8.25 and 5 as weight, token value and commission, 40 and
  // 55 as the tackle's present and earlier hearts, 2 and 6 as whale type and hit count.
  auto parameter = std::make_shared<InGameCatchZavoParameter>(
      displayMode, true, "Blue Marlin", "zavo/marlin.png", EZavoType::L, "12.5", 3, 40.0f, 55.0f, 7, "8.25", "5",
      yields, "tackle/rod.png", 4, 2, 6, 3, false);
  parameter->IsWhale = true;
  // Only the tackle break and line break results show this amount. The cut scene test expects zero
  // everywhere else, so a value other than zero is needed to tell the groups apart.
  parameter->TokenIncreaseAmount = plat::Decimal::Parse("1.5");
  return parameter;
}

// A deck of 16 real cells and an action world whose systems the tests fetch by type. A test either
// drives one system by hand with Entry, Request and Frames, or plays a whole graph through the
// world. The recording job and the cut scene model are not wired in here: each test assigns them
// to the system it uses.
class InGameTackleKindsTest : public ingame_test::InGameFixture {
 protected:
  InGameTackleKindsTest() {
    parser->Initialize();
    deckObject = plat::GameObject::Create("FishingDeck");
    deckService = deckObject->AddComponent<FishingDeckService>();
    deck = deckObject->AddComponent<FishingDeck>();
    // The service and the deck sit on the same object, and the service is pointed at the deck
    // before any cell exists. The cells join the deck's list in the loop below.
    deckService->fishingDeck.Set(deck);
    for (int position = 1; position <= 16; ++position) {
      auto cellObject = plat::GameObject::Create("Cell" + std::to_string(position), deckObject.get());
      auto cell = cellObject->AddComponent<FishingDeckCell>();
      cell->deckPosition = position;
      auto land = plat::GameObject::Create("Land", cellObject.get());
      // The aliasing constructor: the pointer shows the transform but shares ownership of the
      // whole land object, so holding the transform keeps its object alive.
      cell->land.Set(std::shared_ptr<plat::Transform>(land, &land->transform()));
      cell->landSprite.Set(land->AddComponent<plat::SpriteRenderer>());
      auto vm = std::make_shared<FishingDeckCellViewModel>();
      vm->DeckPosition = DeckPosition(position);
      // Cell 7 has no tackle: it is not enabled.
      vm->TackleId = TackleId(OptionalText(position != 7 ? "5" : FishingDeckCellViewModel::NoTackleId));
      // The view model must be complete at this point. Its position and tackle id are filled in
      // above, and the missing tackle id of cell 7 is what the skill test depends on.
      cell->SetViewModel(vm, false);
      deck->deckCellList.emplace_back().Set(cell);
      // Filled in position order, so position p lies at index p - 1. Cell() depends on this.
      cells.push_back(cell);
    }
  }
  // Terminated here, while all members still exist. Members are destroyed in reverse order of
  // declaration, so cutSceneCalls, which the lambdas of CutSceneKind write to, would otherwise be
  // gone before the world.
  ~InGameTackleKindsTest() override { world->TerminateWorld(); }

  // The name is the same as the Kind alias of the namespace, and both stay usable in the tests.
  // Before a double colon the language looks up only types and namespaces, so Kind::Win finds the
  // alias, while Kind with a template argument and a call finds this method.
  template <class TKind>
  std::shared_ptr<TKind> Kind() {
    // This is the instance the world itself runs, so a dependency assigned to it also holds for
    // graphs played through the world. The cast gives null when the id is absent or belongs to
    // another class, and the callers use the result unchecked.
    return std::dynamic_pointer_cast<TKind>(world->GetSystem(TKind::Const::ActionId));
  }
  // Takes deck positions from 1 to 16. The index is not checked, so 0 or 17 would read outside the
  // vector.
  [[nodiscard]] std::shared_ptr<FishingDeckCell> Cell(int position) const {
    return cells[static_cast<std::size_t>(position - 1)];
  }
  // A player without a graph, enough for calling a system directly: the system sees its cell and
  // its Parameter, and later finds the request again by the player's address.
  std::shared_ptr<InGameTackleActionPlayer> TacklePlayer(int position) {
    return InGameTackleActionPlayer::Create(Cell(position), world, InGameActionWorld::GlobalVariables());
  }
  std::shared_ptr<InGameSkillEffectActionPlayer> SkillPlayer(std::vector<int> effect, std::vector<int> own) {
    // Built over the whole deck rather than one cell. The order of the effect positions is kept,
    // and it matters because the skill stops at the first disabled cell.
    auto player = InGameSkillEffectActionPlayer::Create(deck, world, InGameActionWorld::GlobalVariables());
    for (const int p : effect) player->Parameter.EffectDeckCellPositionArray.emplace_back(p);
    for (const int p : own) player->Parameter.SkillTackleDeckPositionArray.emplace_back(p);
    return player;
  }
  /// One action entry of the system's kind with setup text and life time, set up by it.
  static std::shared_ptr<kiv::ActionData> Entry(kiv::ActionStateSystemBase& system, std::string text,
                                                float lifeTime = 0.0f) {
    auto entry = std::make_shared<kiv::ActionData>();
    // Taken from the system itself, so the entry belongs to the system that is about to run it.
    entry->actionName = system.ActionName();
    entry->stringParam = std::move(text);
    entry->lifeTimeSec = lifeTime;
    // The setup text is parsed here. The same entry must then be passed to Request, since this is
    // the one that was set up.
    auto setup = system.SetupSystemAsync(entry, {});
    // No frame is run to finish the setup, so it has to be complete on return. An ASSERT cannot be
    // used here, because it needs a function that returns void.
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    return entry;
  }
  /// Requests `entry` for `player`; the returned counter holds how often it ended.
  static std::shared_ptr<int> Request(kiv::ActionStateSystemBase& system, const std::shared_ptr<kiv::ActionData>& entry,
                                      const std::shared_ptr<kiv::IActionStatePlayer>& player) {
    // Held by both the caller and the callback, so an end that arrives after the caller has
    // dropped its copy still writes to live memory.
    auto ended = std::make_shared<int>(0);
    // The callback may run before RequestSystem returns. Reading the counter right after Request
    // therefore tells an end within the request (1) from one that is still pending (0).
    system.RequestSystem(entry, [ended] { ++*ended; }, player, {});
    return ended;
  }
  // Updates the given system alone, not the world. The default step of 0.25 is exact in binary, so
  // 6 frames add up to precisely 1.5 seconds and life times end on a known frame.
  void Frames(kiv::ActionStateSystemBase& system, int n, float step = 0.25f) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(step);
      system.UpdateSystem(step, {});
    }
  }
  /// The cut-scene kind with its view model and its opening and closing calls recorded.
  std::shared_ptr<TackleCutSceneActionStateSystem> CutSceneKind() {
    // Changes the world's own instance, so the flow test can call this for its effect alone and
    // drop the result.
    auto kind = Kind<TackleCutSceneActionStateSystem>();
    kind->_inGameGetCutSceneViewModel = cutSceneModel;
    kind->PlayCutScene = [this](bool isStay, plat::CancellationToken) {
      cutSceneCalls.push_back(isStay ? "play stay" : "play");
      // Opening finishes at once. What remains to wait for is then the model's IsSkipEnd flag,
      // which the tests set themselves.
      return plat::Task<>::CompletedTask();
    };
    kind->EndCutScene = [this](bool isStay, plat::CancellationToken) {
      cutSceneCalls.push_back(isStay ? "end stay" : "end");
      return plat::Task<>::CompletedTask();
    };
    return kind;
  }

  // Declared before actionState, whose initialiser uses it. Members are initialised in the order
  // of declaration.
  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
  std::shared_ptr<plat::GameObject> deckObject;
  std::shared_ptr<FishingDeckService> deckService;
  std::shared_ptr<FishingDeck> deck;
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
  std::shared_ptr<TackleKindsJob> job = std::make_shared<TackleKindsJob>();
  // One object for the whole test. The tests reset it by assigning a fresh value to it instead of
  // replacing the pointer, because the system keeps pointing at this object.
  std::shared_ptr<UIInGameGetCutSceneViewModel> cutSceneModel = std::make_shared<UIInGameGetCutSceneViewModel>();
  std::vector<std::string> cutSceneCalls;
};

// --- setups ------------------------------------------------------------------------------------

TEST(InGameTackleKindsSetupTest, EachKindReadsTheKeysPresentOverItsDefaults) {
  // One text with the expected value of every field that any of the three setups reads from it.
  struct Case {
    const char* text;
    Kind tackleActionKind;
    bool isForce;
    SkillTackleTargetType targetType;
    Mode cutSceneType;
    bool isStay;
  };
  // An empty text and an empty object both give the defaults. The third row sets every key and the
  // last one only two of them, so the remaining fields must keep their defaults: kind WaitZavo,
  // target All, isStay false.
  const Case cases[] = {
      {"", Kind::WaitZavo, false, SkillTackleTargetType::All, Mode::GetZavoMode, false},
      {"{}", Kind::WaitZavo, false, SkillTackleTargetType::All, Mode::GetZavoMode, false},
      {R"({"tackleActionKind": 5, "isForce": true, "targetType": 0, "cutSceneType": 8, "isStay": true})", Kind::Win,
       true, SkillTackleTargetType::SkillTackle, Mode::WhaleFishingMode, true},
      {R"({"isForce": true, "cutSceneType": 3})", Kind::WaitZavo, true, SkillTackleTargetType::All,
       Mode::LineBreakMode, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same text goes to all three setup types, so each of them also has to pass over keys that
    // only the others know.
    const TackleActionSetupData tackle(c.text);
    EXPECT_EQ(tackle.tackleActionKind, c.tackleActionKind);
    EXPECT_EQ(tackle.isForce, c.isForce);
    const SkillSetupData skill(c.text);
    EXPECT_EQ(skill.tackleActionKind, c.tackleActionKind);
    EXPECT_EQ(skill.isForce, c.isForce);
    EXPECT_EQ(skill.targetType, c.targetType);
    const TackleCutSceneSetupData cutScene(c.text);
    EXPECT_EQ(cutScene.cutSceneType, c.cutSceneType);
    EXPECT_EQ(cutScene.isStay, c.isStay);
  }
  // Only the green part is given. The other three keep their default of 1, which makes the colour
  // (1, 0.25, 1, 1).
  const TackleUISetupData ui(R"({"stringValue": "x", "colorValue": {"g": 0.25}, "isBoolFlag": true})");
  EXPECT_EQ(ui.stringValue, "x");
  EXPECT_EQ(ui.colorValue, glm::vec4(1.0f, 0.25f, 1.0f, 1.0f));
  EXPECT_TRUE(ui.isBoolFlag);
  EXPECT_EQ(TackleUISetupData("").stringValue, "default");
  // An array, a cut-off object, a number for a flag and a flag for a number. Each must throw
  // rather than be converted or replaced by a default.
  for (const char* bad : {"[1]", "{", R"({"isForce": 1})", R"({"tackleActionKind": true})"}) {
    // The braces are needed. With round brackets the statement would declare a new variable named
    // bad instead of building a setup from the text.
    EXPECT_ANY_THROW(TackleActionSetupData{bad}) << bad;
    EXPECT_ANY_THROW(SkillSetupData{bad}) << bad;
  }
}

// --- TackleAction ------------------------------------------------------------------------------

TEST_F(InGameTackleKindsTest, TackleActionSwitchesItsCellAndWithALifeTimeAsksForThePreviousKindOnceAtAnyEnd) {
  auto kind = Kind<TackleActionStateSystem>();
  auto player = TacklePlayer(4);
  // Runs before the job is assigned on the next line. A request without a job must still call its
  // end, or the state that made it would wait for good.
  EXPECT_EQ(*Request(*kind, Entry(*kind, R"({"tackleActionKind": 5})"), player), 1) << "no job: logged, ended";
  kind->_inGamePlayTackleActionJobSystem = job;

  // The ways a request can end: within RequestSystem, by its life time, by the state ending around
  // it, or by a cancel.
  enum class End { InRequest, LifeTime, StateEnd, Cancel };
  struct Case {
    const char* text;
    float lifeTime;
    End end;
    std::vector<TackleKindsPlay> plays;
  };
  // The kinds 5, 4 and 6 are Win, Fight and Lose. Without a life time there is one play and no
  // restore. With one, a second play brings back HitZavo, the job's previous kind. isForce becomes
  // the stop flag of the first play only: in the fourth row Fight carries true and the restoring
  // HitZavo false.
  const Case cases[] = {
      {R"({"tackleActionKind": 5, "isForce": true})", 0.0f, End::InRequest, {{4, Kind::Win, true}}},
      {R"({"tackleActionKind": 5})", 0.0f, End::InRequest, {{4, Kind::Win, false}}},
      {R"({"tackleActionKind": 4})", 1.5f, End::LifeTime, {{4, Kind::Fight, false}, {4, Kind::HitZavo, false}}},
      {R"({"tackleActionKind": 4, "isForce": true})", 1.5f, End::StateEnd,
       {{4, Kind::Fight, true}, {4, Kind::HitZavo, false}}},
      {R"({"tackleActionKind": 6})", 1.5f, End::Cancel, {{4, Kind::Lose, false}, {4, Kind::HitZavo, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" ") + std::to_string(c.lifeTime));
    job->plays.clear();
    const auto ended = Request(*kind, Entry(*kind, c.text, c.lifeTime), player);
    if (c.end == End::InRequest) {
      EXPECT_EQ(*ended, 1);
      // Two seconds of further updates, in which a request that ended at once must neither restore
      // the cell nor end again.
      Frames(*kind, 8);
    } else {
      EXPECT_EQ(*ended, 0);
      // Exactly the first play has been made. The restore belongs to the end and must not come
      // early.
      EXPECT_EQ(job->plays.size(), 1u) << "nothing restored before the end";
      if (c.end == End::LifeTime) Frames(*kind, 6);  // 1.5 s
      // The system is told through the player's address that the state is over, well before the
      // 1.5 seconds have passed.
      if (c.end == End::StateEnd) kind->CompleteSystem(player.get());
      if (c.end == End::Cancel) {
        kind->CancelSystem(player.get());
        Frames(*kind, 1);
      }
      // One more second. A slot still in use would now end or restore a second time and break the
      // two checks below.
      Frames(*kind, 4);
    }
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(job->plays, c.plays);
  }
  // A request of another player class ends without a call.
  job->plays.clear();
  // The life time of 1 second does not delay the end: the player's class is checked before
  // anything is held.
  EXPECT_EQ(*Request(*kind, Entry(*kind, "", 1.0f), SkillPlayer({1}, {})), 1);
  EXPECT_TRUE(job->plays.empty());
}

// --- Skill ------------------------------------------------------------------------------------

TEST_F(InGameTackleKindsTest, SkillSwitchesTheTargetCellsUpToTheFirstDisabledOneAndRestoresThemWithALifeTime) {
  auto kind = Kind<SkillActionStateSystem>();
  kind->_inGamePlayTackleActionJobSystem = job;
  // Differs from the job's default HitZavo and from the requested Revival, so a restored cell is
  // recognised by its kind.
  job->prev = Kind::WaitZavo;
  // Effect cells 3, 5, 7 (disabled), 9; the skill's own tackle is on cell 5.
  struct Case {
    int targetType;
    float lifeTime;
    bool cancel;
    std::vector<TackleKindsPlay> plays;
  };
  // Target 2 takes cells 3 and 5 and stops at 7, so cell 9 gets no request although it has a
  // tackle. Target 1 leaves out the skill's own cell 5, and target 0 takes only that one. With a
  // life time each switched cell is later restored in the same order, here with the stop flag set,
  // unlike the restore of TackleAction.
  const Case cases[] = {
      {2, 0.0f, false, {{3, Kind::Revival, false}, {5, Kind::Revival, false}}},
      {1, 0.0f, false, {{3, Kind::Revival, false}}},
      {0, 0.0f, false, {{5, Kind::Revival, false}}},
      {2, 1.0f, false,
       {{3, Kind::Revival, false}, {5, Kind::Revival, false}, {3, Kind::WaitZavo, true}, {5, Kind::WaitZavo, true}}},
      {1, 1.0f, true, {{3, Kind::Revival, false}, {3, Kind::WaitZavo, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.targetType) + " " + std::to_string(c.lifeTime));
    job->plays.clear();
    // A new player for each case, so neither positions nor a pending request carry over.
    auto player = SkillPlayer({3, 5, 7, 9}, {5});
    const auto ended = Request(
        *kind, Entry(*kind, R"({"tackleActionKind": 8, "targetType": )" + std::to_string(c.targetType) + "}", c.lifeTime),
        player);
    EXPECT_EQ(*ended, c.lifeTime > 0.0f ? 0 : 1) << "without a life time it ends in the request";
    // Cancelled after 0.25 of 1 second, so the restore has to come from the cancel and not from
    // the life time.
    if (c.cancel) {
      Frames(*kind, 1);
      kind->CancelSystem(player.get());
    }
    // 1.5 seconds, longer than the life time of 1. This ends the timed cases and gives the
    // cancelled one the chance to restore twice, which the comparison would catch.
    Frames(*kind, 6);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(job->plays, c.plays);
  }
  job->plays.clear();
  EXPECT_EQ(*Request(*kind, Entry(*kind, "", 1.0f), TacklePlayer(3)), 1) << "a tackle player: logged, ended";
  EXPECT_TRUE(job->plays.empty());
}

// --- TackleCutScene ----------------------------------------------------------------------------

TEST_F(InGameTackleKindsTest, TackleCutSceneFillsItsViewModelByTheGroupOfItsSceneType) {
  auto kind = CutSceneKind();
  struct Case {
    Mode setup;
    Mode catchMode;
    Mode shown;
    bool zavo;       // name and zavo picture set
    bool numbers;    // rank, yields and commission set
    bool increase;   // token increase set
    bool whaleInfo;  // whale type and hit count set
  };
  // The setup picks the group and the group picks the source of the shown mode. Catch and break
  // scenes show the catch's own mode: GetWhaleMode with a GetSquidMode catch shows GetSquidMode.
  // FightMode and LineBreakingMode show the setup's mode whatever the catch says, and they alone
  // fill in the whale fields.
  const Case cases[] = {
      {Mode::GetWhaleMode, Mode::GetSquidMode, Mode::GetSquidMode, true, true, false, false},
      {Mode::GetZavoMode, Mode::GetZavoMode, Mode::GetZavoMode, true, true, false, false},
      {Mode::FightMode, Mode::GetZavoMode, Mode::FightMode, false, false, false, true},
      {Mode::LineBreakingMode, Mode::GetWhaleMode, Mode::LineBreakingMode, false, false, false, true},
      {Mode::TackleBrokeMode, Mode::LineBreakMode, Mode::LineBreakMode, true, false, true, false},
      {Mode::TackleBreakNoTapMode, Mode::TackleBreakNoTapMode, Mode::TackleBreakNoTapMode, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.setup));
    *cutSceneModel = UIInGameGetCutSceneViewModel();
    // A value outside the modes used here, so a mode that was never written cannot pass as a
    // correct one. IsSkipEnd starts as true on the next line for the same reason: the request has
    // to clear it.
    cutSceneModel->DisplayMode = static_cast<Mode>(99);
    cutSceneModel->IsSkipEnd = true;
    cutSceneCalls.clear();
    auto player = TacklePlayer(2);
    player->Parameter.CatchZavoParameter = TackleKindsCatch(c.catchMode);
    // The scene type goes into the text as its number, as the authored setups have it.
    const auto ended = Request(
        *kind, Entry(*kind, R"({"cutSceneType": )" + std::to_string(static_cast<int>(c.setup)) + "}"), player);
    EXPECT_EQ(cutSceneModel->DisplayMode, c.shown);
    EXPECT_EQ(cutSceneModel->ZavoName, c.zavo ? "Blue Marlin" : "");
    EXPECT_EQ(cutSceneModel->UrlZavoImageViewModel != nullptr, c.zavo);
    if (c.zavo) {
      EXPECT_EQ(cutSceneModel->UrlZavoImageViewModel->ImageUrl, "zavo/marlin.png");
    }
    EXPECT_EQ(cutSceneModel->ZavoWeight, c.zavo ? 12.5f : 0.0f);
    EXPECT_EQ(cutSceneModel->TokenValue, plat::Decimal::Parse(c.zavo ? "8.25" : "0"));
    // A field outside the scene's group is not written at all, so it shows the model's starting
    // value rather than a zero.
    EXPECT_EQ(cutSceneModel->AllRank, c.numbers ? 3 : -1) << "left at its initial -1";
    EXPECT_EQ(cutSceneModel->CommissionPercent, c.numbers ? 5 : 0);
    EXPECT_EQ(cutSceneModel->YieldParameters != nullptr, c.numbers);
    EXPECT_EQ(cutSceneModel->IsNew, c.numbers);
    EXPECT_EQ(cutSceneModel->TokenIncreaseAmount, plat::Decimal::Parse(c.increase ? "1.5" : "0"));
    EXPECT_EQ(cutSceneModel->WhaleHitCount, c.whaleInfo ? 6 : 0);
    EXPECT_EQ(cutSceneModel->WhaleType, c.whaleInfo ? 2 : 0);
    // Every type: the tackle's picture and hearts, and the close flag cleared.
    ASSERT_NE(cutSceneModel->UrlTackleImageViewModel, nullptr);
    EXPECT_EQ(cutSceneModel->UrlTackleImageViewModel->ImageUrl, "tackle/rod.png");
    EXPECT_EQ(cutSceneModel->TackleHp, 40.0f);
    EXPECT_EQ(cutSceneModel->TacklePreHp, 55.0f);
    EXPECT_EQ(cutSceneModel->TackleRarityStar, 3);
    EXPECT_FALSE(cutSceneModel->IsSkipEnd);
    EXPECT_EQ(*ended, 0) << "it waits for the scene's close";
    // Ends the request without the close flag. The closing call must come on this path as well,
    // which the recorded pair of play and end confirms.
    kind->CompleteSystem(player.get());
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(cutSceneCalls, (std::vector<std::string>{"play", "end"}));
  }
}

/// A tackle graph: "Catch" runs `actions`, then "After" (0.5 s), then the run ends.
std::shared_ptr<kiv::ActionStateSettings> TackleKindsGraph(nlohmann::json hitActions, nlohmann::json catchActions,
                                                          float hitLife) {
  // Hit passes to Catch after hitLife seconds. Catch has neither a life time nor a named next
  // state, so it lasts until its actions have ended or one of them moves the player on to After.
  // With hitLife 0 and no hit actions the player is in Catch within the first few updates.
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  // The FilePath must agree with the path the tests pass when they create the player.
  nlohmann::json{{"InitStateName", "Hit"},
                 {"ActionStateList",
                  {{{"StateName", "Hit"},
                    {"LifeTimeSec", hitLife},
                    {"DefaultNextStateName", "Catch"},
                    {"ActionList", std::move(hitActions)}},
                   {{"StateName", "Catch"}, {"ActionList", std::move(catchActions)}},
                   {{"StateName", "After"}, {"LifeTimeSec", 0.5}, {"ActionList", nlohmann::json::array()}}}},
                 {"FilePath", "tackle-kinds-test/graph"}}
      .get_to(*settings);
  return settings;
}

nlohmann::json TackleKindsAction(const char* kind, std::string text, float lifeTime = 0.0f) {
  // The prefix completes the name by which the world finds the system. The outer braces hold pairs
  // that begin with a text, so the json library makes an object of them and not an array.
  return {{"actionName", std::string("Project.") + kind}, {"stringParam", std::move(text)}, {"lifeTimeSec", lifeTime}};
}

TEST_F(InGameTackleKindsTest, TackleCutSceneMovesItsPlayerOnOnceAtTheFirstUpdateAfterTheSceneClosed) {
  // Called before any graph is played, so the world's instance already has the recording calls
  // when Catch requests it.
  auto kind = CutSceneKind();
  enum class Ending { SceneClose, Cancel, WhaleSkip, NoCatch };
  struct Case {
    const char* setup;
    Ending ending;
    Mode catchMode;
    std::vector<std::string> calls;
  };
  // Type 8 plays only for a catch in GetWhaleMode. With GetZavoMode it is skipped: the player
  // moves on and only the closing call is made. A cancel still closes the scene, and without a
  // catch neither call is made. The isStay of the setup reaches both calls in the first row.
  const Case cases[] = {
      {R"({"cutSceneType": 0, "isStay": true})", Ending::SceneClose, Mode::GetZavoMode, {"play stay", "end stay"}},
      {R"({"cutSceneType": 0})", Ending::Cancel, Mode::GetZavoMode, {"play", "end"}},
      {R"({"cutSceneType": 8})", Ending::WhaleSkip, Mode::GetZavoMode, {"end"}},
      {R"({"cutSceneType": 8})", Ending::SceneClose, Mode::GetWhaleMode, {"play", "end"}},
      {R"({"cutSceneType": 0})", Ending::NoCatch, Mode::GetZavoMode, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup + std::string(" ") + std::to_string(static_cast<int>(c.ending)));
    cutSceneCalls.clear();
    *cutSceneModel = UIInGameGetCutSceneViewModel();
    auto created = kiv::KivActionState::CreateActionStatePlayerAsync<FishingDeckCell, InGameTackleActionParameter>(
        TackleKindsGraph(nlohmann::json::array(), nlohmann::json::array({TackleKindsAction("TackleCutSceneActionStateSystem", c.setup)}),
                         0.0f),
        "tackle-kinds-test", "tackle-kinds-test/graph", Cell(5), world, InGameActionWorld::GlobalVariables(), true,
        {});
    auto player = engine.RunUntilComplete(created);
    InGameTackleActionParameter parameter;
    // Without a catch the parameter is still passed, but its catch pointer is null.
    if (c.ending != Ending::NoCatch) parameter.CatchZavoParameter = TackleKindsCatch(c.catchMode);
    int runs = 0;
    // The callback counts completed runs. A cancelled run does not call it, so that case expects 0
    // below.
    player->Play(parameter, [&runs] { ++runs; }, false);
    for (int i = 0; i < 3; ++i) world->UpdateFrame(0.25f, {});
    // Without a catch the request ends at once and the state, with nothing left, ends the run.
    const bool moved = c.ending == Ending::WhaleSkip;
    // Only the skipped whale scene has moved on by now. The case without a catch also still names
    // Catch, so its end is seen in the run count and not in the state name.
    EXPECT_EQ(player->CurrentStateName(), moved ? std::optional<std::string>("After") : "Catch");
    if (c.ending == Ending::SceneClose) {
      // Stands for the player closing the scene. The flag is polled in the system's update, so
      // setting it has no effect until the next world frame.
      cutSceneModel->IsSkipEnd = true;
      EXPECT_EQ(player->CurrentStateName(), "Catch") << "not before the system's update";
      world->UpdateFrame(0.25f, {});
      EXPECT_EQ(player->CurrentStateName(), "After");
    }
    if (c.ending == Ending::Cancel) player->Cancel();
    // One second, twice the life of After, so each run that was not cancelled has time to finish.
    for (int i = 0; i < 4; ++i) world->UpdateFrame(0.25f, {});
    EXPECT_EQ(cutSceneCalls, c.calls);
    EXPECT_EQ(runs, c.ending == Ending::Cancel ? 0 : 1);
    const auto& slots = kind->Slots();
    // Whatever the ending, the request must give its slot back. One left in use would be updated
    // for a player that has moved on.
    EXPECT_TRUE(std::none_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.IsUsed; }));
  }
}

// --- TackleUI ----------------------------------------------------------------------------------

class TackleKindsCountUp final : public IInGameZavoCountUpDisplay {
 public:
  plat::Task<> PlayZavoStatusCountUpAnim(EZavoType zavoType, plat::Decimal yieldsAmount, plat::CancellationToken) override {
    // Keeps the arguments and completes at once, so the request is not held up by an animation.
    calls.emplace_back(zavoType, yieldsAmount);
    return plat::Task<>::CompletedTask();
  }
  std::vector<std::pair<EZavoType, plat::Decimal>> calls;
};

TEST_F(InGameTackleKindsTest, TackleUIBooksTheCatchIntoTheCounterOfItsSizeAndThePointValueWithinTheRequest) {
  auto kind = Kind<TackleUIActionStateSystem>();
  auto zavoStatus = std::make_shared<UIInGameZavoStatusViewModel>();
  auto points = std::make_shared<UIPointIconAndValueViewModel>();
  auto countUp = std::make_shared<TackleKindsCountUp>();
  // All three page dependencies are assigned before the first request, since the request writes to
  // them immediately.
  kind->_zavoStatusViewModel = zavoStatus;
  kind->_pointIconAndValueViewModel = points;
  kind->_uiInGame = countUp;
  struct Case {
    EZavoType type;
    int slot;  // 1..4, 0 for none
  };
  // The size W has no counter of its own. Its catch must leave all four at zero, yet the total and
  // the count-up are still expected for it, as those checks run for every row.
  const Case cases[] = {{EZavoType::S, 1}, {EZavoType::M, 2}, {EZavoType::L, 3}, {EZavoType::X, 4}, {EZavoType::W, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    *zavoStatus = UIInGameZavoStatusViewModel();
    countUp->calls.clear();
    auto player = TacklePlayer(6);
    auto booked = std::make_shared<InGameCatchZavoUIParameter>();
    booked->ZavoType = c.type;
    booked->YieldsAmount = plat::Decimal::Parse("2.5");
    // The yield goes to the count-up display alone, the total of 40 to the point value. The
    // different numbers show if the two are mixed up.
    booked->TotalToken = 40;
    // Every size is filled in each case with its own count and token sum, although only the slot
    // of the caught size may appear. A wrong choice of slot or source therefore gives a wrong
    // number.
    booked->SCount = 1, booked->SToken = plat::Decimal::Parse("1.5"), booked->MCount = 3, booked->MToken = plat::Decimal::Parse("12.5");
    booked->LCount = 4, booked->LToken = 20, booked->XCount = 5, booked->XToken = 30;
    player->Parameter.CatchZavoUIParameter = booked;
    EXPECT_EQ(*Request(*kind, Entry(*kind, ""), player), 1);
    const std::pair<std::int32_t, plat::Decimal> expected[] = {
        {1, plat::Decimal::Parse("1.5")}, {3, plat::Decimal::Parse("12.5")}, {4, 20}, {5, 30}};
    // Copied after the request, because the status model is fresh in each case and its slots may
    // have been null before.
    const std::shared_ptr<UIGetZavoStatusViewModel> shown[] = {zavoStatus->ZavoStatus1, zavoStatus->ZavoStatus2,
                                                               zavoStatus->ZavoStatus3, zavoStatus->ZavoStatus4};
    for (int i = 0; i < 4; ++i) {
      // A slot that was never created counts as zero, so both an absent and an empty counter are
      // accepted for the other sizes.
      const std::int32_t count = shown[i] ? shown[i]->ZavoCount : 0;
      // Hides the outer points inside this loop. The check after the loop refers to the view model
      // again.
      const plat::Decimal points = shown[i] ? shown[i]->PointValue : plat::Decimal::Zero;
      EXPECT_EQ(count, i + 1 == c.slot ? expected[i].first : 0) << i;
      EXPECT_EQ(points, i + 1 == c.slot ? expected[i].second : plat::Decimal::Zero) << i;
      if (i + 1 == c.slot) {
        ASSERT_NE(shown[i], nullptr);
        EXPECT_EQ(shown[i]->ZavoType, c.type);
      }
    }
    EXPECT_EQ(points->Value, 40);
    // The numbers alone are not enough: the flags have to be raised too, for both models.
    EXPECT_TRUE(zavoStatus->WasChangedFlag());
    EXPECT_TRUE(points->WasChangedFlag());
    EXPECT_EQ(countUp->calls, (std::vector<std::pair<EZavoType, plat::Decimal>>{{c.type, plat::Decimal::Parse("2.5")}}));
  }
  // Nothing to book: logged and ended without touching the page.
  points->Value = 0;
  // The player has no UI parameter at all. The request must still end, and the point value set to
  // zero above must stay as it is.
  EXPECT_EQ(*Request(*kind, Entry(*kind, ""), TacklePlayer(6)), 1);
  EXPECT_EQ(points->Value, 0);
}

TEST_F(InGameTackleKindsTest, TackleUIShowsTheServersTokensExactlyOnThePageViewsCountUpAndCounters) {
  // The page view itself is the count-up display the scope hands the kind.
  auto view = plat::GameObject::Create("UIInGame")->AddComponent<UIInGame>();
  auto clips = plat::GameObject::Create("Clips", &view->gameObject())->AddComponent<plat::ClipAnimation>();
  // Half a second long. The three frames at the end of each case add up to 0.75 and so outlast it.
  clips->AddState("ZavoStatusCountUp", 0.5f);
  view->zavoStatusCountUpAnimationPlayer.Set(clips);
  auto textObject = plat::GameObject::Create("CountUpText", &view->gameObject());
  textObject->AddComponent<plat::RichText>();
  auto countUpText = textObject->AddComponent<UIText>();
  countUpText->text.Set(textObject->GetComponent<plat::RichText>());
  view->countUpAddPointText.Set(countUpText);
  plat::di::ContainerBuilder builder;
  // Registers the services as the page does, with this view among them, so the injection below is
  // tested together with the registration.
  RegisterInGamePresentationServices(builder, std::make_shared<ProjectGameSystemWorld>(), view);
  const auto scope = builder.Build();
  auto kind = Kind<TackleUIActionStateSystem>();
  kind->InjectDependencies(*scope);
  ASSERT_EQ(kind->_uiInGame, std::dynamic_pointer_cast<IInGameZavoCountUpDisplay>(view));
  // The two view models are assigned after the injection, so it cannot replace the ones the test
  // reads.
  auto zavoStatus = std::make_shared<UIInGameZavoStatusViewModel>();
  auto points = std::make_shared<UIPointIconAndValueViewModel>();
  kind->_zavoStatusViewModel = zavoStatus;
  kind->_pointIconAndValueViewModel = points;
  struct Case {
    const char* amount;
    const char* countUp;  // the badge: every place
    const char* counter;  // the size's counter: three places
    const char* points;   // the points part: at most four places
  };
  // 16777217 is 2 to the power 24 plus 1, the first whole number a float cannot hold: a detour
  // through float would show 16777216. The smallest amount keeps all 18 places on the badge, while
  // the counter cuts it to 0.000 and the points part to 0. For 1.50 the badge drops the last zero
  // and the counter fills up to three places.
  const Case cases[] = {{"16777217", "+16777217", "16777217.000", "+16777217"},
                        {"123456789.123", "+123456789.123", "123456789.123", "+123456789.123"},
                        {"0.000000000000000001", "+0.000000000000000001", "0.000", "+0"},
                        {"1.50", "+1.5", "1.500", "+1.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    auto booked = std::make_shared<InGameCatchZavoUIParameter>();
    booked->ZavoType = EZavoType::L;
    // One amount for all three fields, so every display starts from the same decimal and differs
    // only in its format.
    booked->YieldsAmount = booked->TotalToken = booked->LToken = plat::Decimal::Parse(c.amount);
    booked->LCount = 1;
    auto player = TacklePlayer(6);
    player->Parameter.CatchZavoUIParameter = booked;
    EXPECT_EQ(*Request(*kind, Entry(*kind, ""), player), 1);
    // Read before any frame has run: the text must be set within the request, not by the clip.
    EXPECT_EQ(countUpText->GetText(), c.countUp);
    ASSERT_NE(zavoStatus->ZavoStatus3, nullptr);
    EXPECT_EQ(InGamePanelTexts::PointValue(zavoStatus->ZavoStatus3->PointValue), c.counter);
    EXPECT_EQ(points->Value, plat::Decimal::Parse(c.amount));
    // The plus sign is added here and is not part of what Format returns.
    EXPECT_EQ(("+" + PointIconAndValueText::Format(points->Value)), c.points);
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.25f);  // the badge's clip ends
  }
}

// --- one tackle state end to end -----------------------------------------------------------------

class InGameTackleKindsFlowTest : public InGameTackleKindsTest, public ::testing::WithParamInterface<float> {
 protected:
  InGameTackleKindsFlowTest() {
    // The native bridge and the vibrator keep static state, so pulses of an earlier test are
    // cleared before Install. Otherwise the count of one pulse below could be wrong.
    plat::native::NativeBridge::Reset();
    plat::native::Vibrator::Reset();
    plat::native::Vibrator::Install();
    vibrationObject = plat::GameObject::Create("Vibration");
    vibrationObject->AddComponent<kiv::VibrationPlayer>();
    vibration = std::make_unique<kiv::KivVibration>(vibrationObject->AddComponent<kiv::VibrationEventPlayer>());
    // Cell 4's tackle, with a skeleton that idles and has a hit animation.
    auto tackleObject = plat::GameObject::Create("Tackle", &Cell(4)->gameObject());
    Cell(4)->tackle.Set(std::shared_ptr<plat::Transform>(tackleObject, &tackleObject->transform()));
    auto animationObject = plat::GameObject::Create("Animation", tackleObject.get());
    auto renderer = animationObject->AddComponent<plat::SkeletonRenderer>();
    // The hit has its key at 0.5 seconds and the idle at 2.0, so the hit is over well inside the 1
    // second life of the Hit state.
    renderer->set_skeletonData(plat::SkeletonData::FromJson(R"({
      "bones": [{"name": "root"}],
      "animations": {"idle1": {"bones": {"root": {"rotate": [{"time": 2.0}]}}},
                     "hit": {"bones": {"root": {"rotate": [{"time": 0.5}]}}}}
    })"));
    tackle = tackleObject->AddComponent<FishingDeckTackle>();
    // The renderer comes first, then the animation state that works on it, then the first
    // animation. The idle is started as a loop, which the test expects to find again at the end.
    tackle->tackleAnimation.Set(renderer);
    tackle->SetAnimationState();
    tackle->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.0f);
  }
  // Gives an empty text when there is no animation state or nothing on track 0, so the caller can
  // compare names without checking for null.
  [[nodiscard]] std::string TackleTrack0() const {
    const auto* entry = tackle->TackleAnimation() ? tackle->TackleAnimation()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName : std::string();
  }
  ~InGameTackleKindsFlowTest() override {
    // The vibration object goes first, before the native side it works with is reset. The base
    // destructor runs after this one and terminates the world.
    vibration.reset();
    plat::native::NativeBridge::Reset();
    plat::native::Vibrator::Reset();
  }
  std::shared_ptr<plat::GameObject> vibrationObject;
  std::unique_ptr<kiv::KivVibration> vibration;
  std::shared_ptr<FishingDeckTackle> tackle;
};

TEST_P(InGameTackleKindsFlowTest, ACatchStateOffsetsTheCellAnimatesTheTackleVibratesAndShowsTheCatchOnce) {
  // Scales the world's time only. The engine frames below keep their step of 0.125, so the results
  // have to hold when action time and engine time run apart.
  world->SetTimeScale(GetParam());
  // The vibration system needs the runtime state and is given it by hand, since no scope injects
  // it here.
  Kind<VibrationActionStateSystem>()->_inGameRuntimeState = state;
  CutSceneKind();
  // Up by 0.5 within half a second, the hit animation, and one vibration without a life time. All
  // three begin together in Hit.
  const nlohmann::json hit = {
      TackleKindsAction("DeckCellOffsetActionStateSystem", R"({"offset": {"y": 0.5}})", 0.5f),
      TackleKindsAction("TackleSpineAnimActionStateSystem", R"({"animKind": 7})", 1.0f),
      TackleKindsAction("VibrationActionStateSystem", R"({"vibrationType": 3})"),
  };
  // Brings the cell back to 0 while the scene is open. The cut scene action holds the state, so
  // the way back has time to finish.
  const nlohmann::json caught = {
      TackleKindsAction("DeckCellOffsetActionStateSystem", R"({"offset": {"y": 0}})", 0.25f),
      TackleKindsAction("TackleCutSceneActionStateSystem", R"({"cutSceneType": 0})"),
  };
  auto created = kiv::KivActionState::CreateActionStatePlayerAsync<FishingDeckCell, InGameTackleActionParameter>(
      TackleKindsGraph(hit, caught, 1.0f), "tackle-kinds-flow", "tackle-kinds-test/graph", Cell(4), world,
      InGameActionWorld::GlobalVariables(), true, {});
  auto player = engine.RunUntilComplete(created);
  InGameTackleActionParameter parameter;
  parameter.CatchZavoParameter = TackleKindsCatch(Mode::GetZavoMode);
  int runs = 0;
  player->Play(parameter, [&runs] { ++runs; }, false);
  // The engine runs before the world in every frame, with the same step for both.
  const auto frame = [&] {
    engine.RunFrame(0.125f);
    world->UpdateFrame(0.125f, {});
  };
  float highest = 0.0f;
  std::vector<std::string> tackleAnimations{TackleTrack0()};
  // Five seconds at scale 1, far more than Hit and the way back need. The player must nevertheless
  // stand in Catch afterwards, because nothing but the close flag moves it on.
  for (int i = 0; i < 40; ++i) {
    frame();
    highest = std::max(highest, Cell(4)->transform().localPosition().y);
    // Notes a name only when it differs from the last one, so the list shows the changes and not
    // the number of frames each lasted.
    if (TackleTrack0() != tackleAnimations.back()) tackleAnimations.push_back(TackleTrack0());
  }
  // More than half of the offset of 0.5. The exact top is not demanded, since the height is
  // sampled once per frame and the larger time scale gives fewer samples on the way.
  EXPECT_GT(highest, 0.25f) << "the cell moved up";
  EXPECT_NEAR(Cell(4)->transform().localPosition().y, 0.0f, 1e-4f) << "and came back";
  EXPECT_EQ(tackleAnimations, (std::vector<std::string>{"idle1", "hit", "idle1"}))
      << "the tackle played its hit and went back to its idle animation";
  const auto* track = tackle->TackleAnimation()->GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->loop) << "the idle animation loops again";
  EXPECT_EQ(plat::native::Vibrator::Pulses().size(), 1u);
  EXPECT_EQ(cutSceneModel->ZavoName, "Blue Marlin");
  EXPECT_EQ(cutSceneModel->DisplayMode, Mode::GetZavoMode);
  EXPECT_EQ(player->CurrentStateName(), "Catch") << "waiting for the scene";
  EXPECT_EQ(cutSceneCalls, std::vector<std::string>{"play"});
  // A single frame must be enough to leave Catch once the flag is set.
  cutSceneModel->IsSkipEnd = true;
  frame();
  EXPECT_EQ(player->CurrentStateName(), "After");
  // Two seconds, enough for the 0.5 of After. The run callback must have come exactly once by
  // then.
  for (int i = 0; i < 16; ++i) frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(cutSceneCalls, (std::vector<std::string>{"play", "end"}));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, InGameTackleKindsFlowTest, ::testing::Values(1.0f, 3.0f));

// --- the page services --------------------------------------------------------------------------

TEST_F(InGameTackleKindsTest, TheScopeFindsTheJobOnceThePageHasPlacedItAndTheRootScopesCutSceneModel) {
  auto gameWorld = std::make_shared<ProjectGameSystemWorld>();
  plat::di::ContainerBuilder rootBuilder;
  CutSceneBuilder::ContainerBuild(rootBuilder);
  const auto root = rootBuilder.Build();
  // Each call makes a child scope over the same root and the same game world, as for a newly
  // opened page. The view is an empty weak pointer, so the count-up display cannot be resolved
  // from it.
  const auto build = [&] {
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(state);
    RegisterInGamePresentationServices(builder, gameWorld, std::weak_ptr<UIInGame>());
    return builder.Build(root);
  };
  auto first = build();
  // Before the page's start placed it the kind finds nothing (and says so).
  EXPECT_EQ(TryResolveKindService<IInGameTackleActionRequests>(*first, "test"), nullptr);
  EXPECT_EQ(TryResolveKindService<UIInGameViewModel>(*first, "test"), nullptr);
  EXPECT_EQ(TryResolveKindService<IInGameZavoCountUpDisplay>(*first, "test"), nullptr);
  const InGameTackleJobDeck none;
  // Never initialised or updated, so the null loader and the empty deck are not used. The test is
  // only about which object is found.
  auto tackleJob = std::make_shared<InGamePlayTackleActionJobSystem>(state, world, nullptr, none);
  // Placed after the first scope was built. That scope must still find it, so the job has to be
  // looked up when it is resolved and not when it is registered.
  gameWorld->SetSystem(ProjectGameSystemWorld::Place::PlayTackleActionJob, tackleJob);
  auto kind = std::make_shared<TackleActionStateSystem>();
  kind->InjectDependencies(*first);
  EXPECT_EQ(kind->_inGamePlayTackleActionJobSystem, tackleJob);
  auto cutScene = std::make_shared<TackleCutSceneActionStateSystem>();
  cutScene->InjectDependencies(*first);
  ASSERT_NE(cutScene->_inGameGetCutSceneViewModel, nullptr);
  EXPECT_EQ(cutScene->_inGameRuntimeState, state);
  EXPECT_EQ(root->Resolve<UIInGameGetCutSceneViewModel>(), cutScene->_inGameGetCutSceneViewModel);
  // The first scope is gone before the second is built. The shared model has to survive this,
  // because it belongs to the root.
  first->Dispose();
  auto second = build();
  EXPECT_EQ(second->Resolve<UIInGameGetCutSceneViewModel>(), cutScene->_inGameGetCutSceneViewModel)
      << "a new page shows the root scope's one";
  // The child scope is disposed before the root it was built on.
  second->Dispose();
  root->Dispose();
}

// --- the setup model ----------------------------------------------------------------------------

nlohmann::json SetupModelVector(const glm::vec3& v) { return {v.x, v.y, v.z}; }
nlohmann::json SetupModelColour(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }
template <class E>
int SetupModelInt(E value) {
  // Enums are written as numbers, so the result can be compared without knowing their names.
  return static_cast<int>(value);
}
// Shared by TackleActionWait and TackleUI, whose setups have the same five fields.
nlohmann::json SetupModelPlaceholders(const std::string& stringValue, const glm::vec4& colorValue, EProtoTypeEnum enumId,
                                      bool isBoolFlag, float floatValue) {
  return {{"stringValue", stringValue}, {"colorValue", SetupModelColour(colorValue)},
          {"enumId", SetupModelInt(enumId)}, {"isBoolFlag", isBoolFlag}, {"floatValue", floatValue}};
}

/// Each kind's setup read from a text, as its field names and values.
struct SetupModelKind {
  // Must equal the kind text of the cases exactly, since the lookup compares the two as they are.
  const char* name;
  // Builds the setup from the text and returns its fields. A text the setup rejects throws out of
  // this call.
  std::function<nlohmann::json(const std::string&)> read;
};

// One row for each kind the cases may name. A field added to a setup has to be added to its row
// too, or it is left out of the comparison.
const SetupModelKind kSetupModelKinds[] = {
    {"DeckCellOffset",
     [](const std::string& t) {
       const DeckCellOffsetSetupData s(t);
       // The ease type goes out as it is held, while the sort layer is turned into its number
       // first.
       return nlohmann::json{{"offset", SetupModelVector(s.offset)}, {"easeType", s.easeType},
                             {"sortLayer", SetupModelInt(s.sortLayer)}, {"isSetDefaultSortLayer", s.isSetDefaultSortLayer}};
     }},
    {"SkillDeckCellOffset",
     [](const std::string& t) {
       const SkillDeckCellOffsetSetupData s(t);
       return nlohmann::json{{"offset", SetupModelVector(s.offset)},
                             {"easeType", s.easeType},
                             {"sortLayer", SetupModelInt(s.sortLayer)},
                             {"isSetDefaultSortLayer", s.isSetDefaultSortLayer},
                             {"targetType", SetupModelInt(s.targetType)}};
     }},
    {"SetDeckCellState",
     [](const std::string& t) {
       const SetDeckCellStateSetupData s(t);
       return nlohmann::json{{"isDeckSelectBlink", s.isDeckSelectBlink}};
     }},
    {"Skill",
     [](const std::string& t) {
       const SkillSetupData s(t);
       return nlohmann::json{{"tackleActionKind", SetupModelInt(s.tackleActionKind)},
                             {"isForce", s.isForce},
                             {"targetType", SetupModelInt(s.targetType)}};
     }},
    {"PlaySkillEffect",
     [](const std::string& t) {
       const PlaySkillEffectSetupData s(t);
       return nlohmann::json{{"skillEffectType", SetupModelInt(s.skillEffectType)}};
     }},
    {"PlaySound",
     [](const std::string& t) {
       const PlaySoundSetupData s(t);
       return nlohmann::json{{"sound", SetupModelInt(s.sound)}, {"isControlByVariable", s.isControlByVariable}};
     }},
    {"Seagull",
     [](const std::string& t) {
       const SeagullSetupData s(t);
       return nlohmann::json{{"seagullState", SetupModelInt(s.seagullState)}};
     }},
    {"HitSignEffect",
     [](const std::string& t) {
       const HitSignEffectSetupData s(t);
       return nlohmann::json{{"actionType", SetupModelInt(s.actionType)}};
     }},
    {"TackleAction",
     [](const std::string& t) {
       const TackleActionSetupData s(t);
       return nlohmann::json{{"tackleActionKind", SetupModelInt(s.tackleActionKind)}, {"isForce", s.isForce}};
     }},
    {"TackleActionWait",
     [](const std::string& t) {
       const TackleActionWaitSetupData s(t);
       return SetupModelPlaceholders(s.stringValue, s.colorValue, s.enumId, s.isBoolFlag, s.floatValue);
     }},
    {"TackleMaterial",
     [](const std::string& t) {
       const TackleMaterialSetupData s(t);
       return nlohmann::json{{"isDoReset", s.isDoReset}, {"color", SetupModelColour(s.color)},
                             {"isBlink", s.isBlink}, {"isKeep", s.isKeep}};
     }},
    {"TackleCutScene",
     [](const std::string& t) {
       const TackleCutSceneSetupData s(t);
       return nlohmann::json{{"cutSceneType", SetupModelInt(s.cutSceneType)}, {"isStay", s.isStay}};
     }},
    {"TackleUI",
     [](const std::string& t) {
       const TackleUISetupData s(t);
       return SetupModelPlaceholders(s.stringValue, s.colorValue, s.enumId, s.isBoolFlag, s.floatValue);
     }},
    {"Vibration",
     [](const std::string& t) {
       const VibrationSetupData s(t);
       return nlohmann::json{{"vibrationType", SetupModelInt(s.vibrationType)}};
     }},
};

// Run by setup_model.py with the setup texts it made; skipped otherwise.
TEST(SetupModelCasesTest, ReadsTheCasesOfTheModel) {
  const char* in = std::getenv("NEROLU_SETUP_CASES");
  const char* out = std::getenv("NEROLU_SETUP_READS");
  // Both variables are needed, the cases to read and the place to write to. With either one unset
  // the test is skipped, so an ordinary run does not fail on it.
  if (in == nullptr || out == nullptr) GTEST_SKIP() << "run by setup_model.py";
  std::ifstream cases(in);
  nlohmann::json reads = nlohmann::json::array();
  for (const nlohmann::json& c : nlohmann::json::parse(cases)) {
    const std::string kind = c.at("kind").get<std::string>();
    const auto* found = std::find_if(std::begin(kSetupModelKinds), std::end(kSetupModelKinds),
                                     [&](const SetupModelKind& k) { return kind == k.name; });
    // An unknown kind ends the test here, before anything is written, so no incomplete result is
    // left to compare.
    ASSERT_NE(found, std::end(kSetupModelKinds)) << kind;
    // Results carry no key of their own. They are matched to the cases by position, so every case
    // must add exactly one.
    reads.push_back(found->read(c.at("text").get<std::string>()));
  }
  // The temporary stream is flushed and closed at the end of this statement, after all the cases
  // have been read.
  std::ofstream(out) << reads.dump();
}

}  // namespace
}  // namespace nerolu
