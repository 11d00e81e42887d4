// The in-game presentation kinds built so far, each driven by its setup text on real deck
// cells, a real skill-effect job and the seagull group: what each kind reads from its
// setup, what it does to the cells, the job and the scene, and that every request ends
// exactly once, also when cancelled or when its player is of the wrong class.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/variable/VariableContainer.h"
#include "framework/logic/actionstate/ActionData.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionStateSystemFactory.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "game/ingame/job/InGamePlayRandomJobSystem.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/presentation/cell/DeckCellActionStateSystems.h"
#include "game/ingame/presentation/hitsign/HitSignEffectActionStateSystem.h"
#include "game/ingame/presentation/seagull/SeagullActionStateSystem.h"
#include "game/ingame/presentation/skill/SkillEffectStartActionStateSystems.h"
#include "game/ingame/presentation/sound/PlaySoundActionStateSystem.h"
#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"
#include "game/ingame/presentation/tint/TackleMaterialActionStateSystem.h"
#include "game/ingame/presentation/vibration/VibrationActionStateSystem.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/game/ingame/InGameTestSupport.h"

namespace nerolu {
namespace {

using CutScenePlayer = InGamePlayCutSceneActionJobSystem::CutScenePlayer;
using RandomPlayer = InGamePlayRandomJobSystem::RandomPlayer;

/// One action entry of `kind` with setup text and life time, set up by its system.
std::shared_ptr<kiv::ActionData> KindEntry(kiv::ActionStateSystemBase& system, std::string text, float lifeTime = 0.0f) {
  auto entry = std::make_shared<kiv::ActionData>();
  // The name is taken from the system itself, so the entry fits the kind it is set up by.
  entry->actionName = system.ActionName();
  entry->stringParam = std::move(text);
  entry->lifeTimeSec = lifeTime;
  auto setup = system.SetupSystemAsync(entry, {});
  // No engine frame runs here, so a setup has to finish within the call. EXPECT is used because
  // ASSERT returns without a value and would not compile in a function that returns the entry.
  EXPECT_TRUE(setup.IsCompletedSuccessfully());
  return entry;
}

/// The authored skill-effect action of `type` (each lasts its states' times).
plat::Task<std::shared_ptr<kiv::ActionStateSettings>> KindsTestSkillAction(ETackleSkillEffectType type,
                                                                            plat::CancellationToken) {
  // The file name is the enum's own name for the type, looked up by its number, so type must be a
  // real entry of that name table.
  const std::filesystem::path path = std::filesystem::path(NEROLU_ASSETS_DIR) /
                                     "Assets/Project/Runtime/Asset/Local/Page/InGame/Action/Skill" /
                                     (std::string(EnumTraits<ETackleSkillEffectType>::names[static_cast<int>(type)]) +
                                      ".asset");
  // A type without an authored file gives null settings instead of an exception; text that is not
  // valid JSON would still throw from the parse below.
  if (!std::filesystem::exists(path)) co_return nullptr;
  std::ifstream in(path);
  auto settings = std::make_shared<kiv::ActionStateSettings>();
  nlohmann::json::parse(in).get_to(*settings);
  co_return settings;
}

// Builds a deck of sixteen cells and an action world that supplies the kinds. Tests fetch a kind
// from the world, make an entry with KindEntry, send it with Request and step time by hand, so a
// kind advances only when the test updates it.
class InGamePresentationKindsTest : public ingame_test::InGameFixture {
 protected:
  InGamePresentationKindsTest() {
    for (const char* layer : {"DeckOver", "DeckEffect"}) {
      // Sorting layers are registered through static calls and may already be there from an
      // earlier test, so a name is added only when its lookup gives 0.
      if (plat::SortingLayer::NameToID(layer) == 0) (void)plat::SortingLayer::Add(layer);
    }
    deckObject = plat::GameObject::Create("FishingDeck");
    deckService = deckObject->AddComponent<FishingDeckService>();
    deck = deckObject->AddComponent<FishingDeck>();
    deckService->fishingDeck.Set(deck);
    // Positions count from 1 to 16 while cells is indexed from 0; the helper Cell does the
    // conversion.
    for (int position = 1; position <= 16; ++position) {
      auto cellObject = plat::GameObject::Create("Cell" + std::to_string(position), deckObject.get());
      auto cell = cellObject->AddComponent<FishingDeckCell>();
      cell->deckPosition = position;
      auto land = plat::GameObject::Create("Land", cellObject.get());
      // The pointer shares ownership of the land object and points at its transform, so the link
      // keeps that object alive.
      cell->land.Set(std::shared_ptr<plat::Transform>(land, &land->transform()));
      cell->landSprite.Set(land->AddComponent<plat::SpriteRenderer>());
      auto vm = std::make_shared<FishingDeckCellViewModel>();
      vm->DeckPosition = DeckPosition(position);
      // Cell 7 has no tackle: it is not enabled.
      vm->TackleId = TackleId(OptionalText(position != 7 ? "5" : FishingDeckCellViewModel::NoTackleId));
      cell->SetViewModel(vm, false);
      deck->deckCellList.emplace_back().Set(cell);
      cells.push_back(cell);
    }
  }
  // Runs before the members of this fixture are destroyed, so running actions are ended while the
  // cells and the deck they refer to still exist.
  ~InGamePresentationKindsTest() override { world->TerminateWorld(); }

  template <class TKind>
  std::shared_ptr<TKind> Kind() {
    // Gives null both when the world has no system under this id and when that system is of
    // another class.
    return std::dynamic_pointer_cast<TKind>(world->GetSystem(TKind::Const::ActionId));
  }
  [[nodiscard]] std::shared_ptr<FishingDeckCell> Cell(int position) const {
    // Expects a position from 1 to 16, and position 1 is index 0. There is no range check, so 0
    // would read outside the list.
    return cells[static_cast<std::size_t>(position - 1)];
  }
  std::shared_ptr<InGameTackleActionPlayer> TacklePlayer(int position) {
    return InGameTackleActionPlayer::Create(Cell(position), world, InGameActionWorld::GlobalVariables());
  }
  std::shared_ptr<InGameSkillEffectActionPlayer> SkillPlayer(std::vector<int> effect, std::vector<int> own) {
    auto player = InGameSkillEffectActionPlayer::Create(deck, world, InGameActionWorld::GlobalVariables());
    // The order of the effect positions is kept, and it matters: a kind that stops at a disabled
    // cell treats the positions after it differently.
    for (const int p : effect) player->Parameter.EffectDeckCellPositionArray.emplace_back(p);
    for (const int p : own) player->Parameter.SkillTackleDeckPositionArray.emplace_back(p);
    return player;
  }
  /// Requests `entry` for `player`; the returned counter holds how often it ended.
  std::shared_ptr<int> Request(kiv::ActionStateSystemBase& system, const std::shared_ptr<kiv::ActionData>& entry,
                               const std::shared_ptr<kiv::IActionStatePlayer>& player) {
    // The callback shares ownership of the counter, so an end that comes after the test has
    // dropped its own pointer still writes to a live integer.
    auto ended = std::make_shared<int>(0);
    system.RequestSystem(entry, [ended] { ++*ended; }, player, {});
    // Tests often read the result directly, as in *Request(...), which gives the number of ends
    // that happened within the request, before any update.
    return ended;
  }
  /// Engine frames of `step` seconds, each followed by the system's update.
  void Frames(kiv::ActionStateSystemBase& system, int n, float step = 0.25f) {
    for (int i = 0; i < n; ++i) {
      // The engine goes first, so tweens and engine time have moved on when the kind is updated.
      // With the default step, four frames make one second.
      engine.RunFrame(step);
      system.UpdateSystem(step, {});
    }
  }
  // The layer is read from the land sprite, the renderer that the cell offset kinds lift and
  // restore.
  static std::string Layer(const FishingDeckCell& cell) { return cell.landSprite.Get(cell)->sortingLayerName(); }

  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
  std::shared_ptr<plat::GameObject> deckObject;
  std::shared_ptr<FishingDeckService> deckService;
  std::shared_ptr<FishingDeck> deck;
  std::vector<std::shared_ptr<FishingDeckCell>> cells;
};

TEST_F(InGamePresentationKindsTest, TheFactoryMakesEachBuiltKindUnderItsProjectName) {
  int built = 0;
  for (const InGameActionKindRow& row : InGameActionStateSystemFactory::Kinds()) {
    // The world finds a system by the hash of its project name, so a row whose name and id
    // disagree would fail here.
    const auto system = world->GetSystem(kiv::Kiv::H(row.ActionName));
    if (row.Create == nullptr) {
      // A row without a create function must leave its id empty in the world, not answer with some
      // other system.
      EXPECT_EQ(system, nullptr) << row.ActionName;
      continue;
    }
    ++built;
    ASSERT_NE(system, nullptr) << row.ActionName;
    EXPECT_EQ(system->ActionName(), row.ActionName);
    EXPECT_EQ(system->ActionId(), kiv::Kiv::H(row.ActionName));
  }
  // Without this check a table that holds no built kind at all would pass, because the loop would
  // skip each row.
  EXPECT_GT(built, 0);
}

// --- setups ------------------------------------------------------------------------------------

struct CellOffsetSetupCase {
  const char* text;
  glm::vec3 offset;
  std::int32_t easeType;
  EProjectSortLayerConst sortLayer;
  bool isSetDefaultSortLayer;
};

// The cases cover an empty text, an empty object, a full setup and a partial one. In the last,
// only y is given, so x and z stay 0, and the unknown key is ignored.
TEST(InGamePresentationSetupTest, DeckCellOffsetReadsEachKeyPresentOverItsDefaults) {
  const std::vector<CellOffsetSetupCase> cases{
      {"", {0, 0, 0}, 1, EProjectSortLayerConst::Default, false},
      {"{}", {0, 0, 0}, 1, EProjectSortLayerConst::Default, false},
      {R"({"offset": {"x": 1, "y": -2.5, "z": 3}, "easeType": 8, "sortLayer": 9, "isSetDefaultSortLayer": true})",
       {1, -2.5f, 3},
       8,
       EProjectSortLayerConst::DeckOver,
       true},
      {R"({"offset": {"y": 2}, "unknown": 1})", {0, 2, 0}, 1, EProjectSortLayerConst::Default, false},
  };
  for (const auto& c : cases) {
    const DeckCellOffsetSetupData setup(c.text);
    EXPECT_EQ(setup.offset, c.offset) << c.text;
    EXPECT_EQ(setup.easeType, c.easeType) << c.text;
    EXPECT_EQ(setup.sortLayer, c.sortLayer) << c.text;
    EXPECT_EQ(setup.isSetDefaultSortLayer, c.isSetDefaultSortLayer) << c.text;
  }
  // The skill variant reads the same keys but starts from another layer, DeckOver instead of
  // Default, so an empty setup already lifts the cells.
  const SkillDeckCellOffsetSetupData skillDefaults("");
  EXPECT_EQ(skillDefaults.sortLayer, EProjectSortLayerConst::DeckOver);
  EXPECT_EQ(skillDefaults.targetType, SkillTackleTargetType::All);
  EXPECT_EQ(SkillDeckCellOffsetSetupData(R"({"targetType": 0})").targetType, SkillTackleTargetType::SkillTackle);
  // Numbers that do not fit their field are refused, not converted (that would be undefined).
  for (const char* bad : {"{", "[1]", "3", R"({"offset": 1})", R"({"easeType": "x"})",
                          R"({"easeType": 66666666666666666666666666666})", R"({"easeType": 2147483648})",
                          R"({"easeType": -3e12})", R"({"offset": {"x": 1e300}})"}) {
    // The texts fail in different ways: broken JSON, valid JSON that is not an object, a wrong
    // value type, and numbers out of range. 2147483648 is one above the largest 32-bit integer,
    // and 1e300 is far above the largest float. The braces are needed too: with parentheses the
    // statement would declare a variable called bad instead of parsing the text.
    EXPECT_ANY_THROW(DeckCellOffsetSetupData{bad}) << bad;
  }
}

// An empty text must be accepted by each of these setups and give its defaults; the keys are then
// read one kind at a time.
TEST(InGamePresentationSetupTest, TheOtherKindsReadTheirKeysAndKeepTheirDefaults) {
  EXPECT_FALSE(SetDeckCellStateSetupData("").isDeckSelectBlink);
  EXPECT_TRUE(SetDeckCellStateSetupData(R"({"isDeckSelectBlink": true})").isDeckSelectBlink);
  EXPECT_EQ(PlaySkillEffectSetupData("").skillEffectType, ETackleSkillEffectType::NUM);
  EXPECT_EQ(PlaySkillEffectSetupData(R"({"skillEffectType": 2})").skillEffectType, ETackleSkillEffectType::SHIELD);
  EXPECT_EQ(PlaySoundSetupData("").sound, CommonSoundEventEnum::DecisionButtonSE);
  EXPECT_FALSE(PlaySoundSetupData("").isControlByVariable);
  const PlaySoundSetupData sound(R"({"sound": 3, "isControlByVariable": true})");
  EXPECT_EQ(sound.sound, CommonSoundEventEnum::HomeBgm);
  EXPECT_TRUE(sound.isControlByVariable);
  EXPECT_EQ(SeagullSetupData("").seagullState, InGameSeagullStateType::None);
  EXPECT_EQ(SeagullSetupData(R"({"seagullState": 1})").seagullState, InGameSeagullStateType::Fly);
  EXPECT_EQ(HitSignEffectSetupData("").actionType, InGameHitSignEffectActionType::Finish);
  EXPECT_EQ(HitSignEffectSetupData(R"({"actionType": 3})").actionType,
            InGameHitSignEffectActionType::FinishAndDeleteZavoShadow);
  // Read as a number, true would be 1 and select Fly, so a boolean has to be refused for this
  // field.
  EXPECT_ANY_THROW(SeagullSetupData(R"({"seagullState": true})"));
}

// --- deck cells --------------------------------------------------------------------------------

TEST_F(InGamePresentationKindsTest, DeckCellOffsetMovesItsCellOnTheUnscaledClockAndKeepsOrRestoresItsLayer) {
  auto kind = Kind<DeckCellOffsetActionStateSystem>();
  ASSERT_NE(kind, nullptr);
  ASSERT_EQ(kind->Slots().size(), 48u);
  auto player = TacklePlayer(3);
  // Layer number 9 is DeckOver, as in the setup table above, and the move to x 2 has a life time
  // of one second.
  const auto move = KindEntry(*kind, R"({"offset": {"x": 2}, "sortLayer": 9})", 1.0f);
  const auto ended = Request(*kind, move, player);
  EXPECT_EQ(Layer(*Cell(3)), "DeckOver") << "lifted at the start";
  // Scaled time runs three times faster than the engine's: the request ends by its life
  // time, and the tween still runs on to its end on the engine's clock.
  for (int i = 0; i < 2; ++i) {
    engine.RunFrame(0.25f);
    kind->UpdateSystem(0.75f, {});
  }
  // The kind has been given 1.5 seconds, past its life time of 1, while the engine has run 0.5.
  // The request is therefore over with the cell still on its way between 0 and 2.
  EXPECT_EQ(*ended, 1);
  EXPECT_GT(Cell(3)->transform().localPosition().x, 0.0f);
  EXPECT_LT(Cell(3)->transform().localPosition().x, 2.0f);
  // Only the engine runs here, without an update of the kind, which shows that the tween does not
  // depend on the system's updates once it has started.
  for (int i = 0; i < 4; ++i) engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(Cell(3)->transform().localPosition().x, 2.0f);
  EXPECT_EQ(Layer(*Cell(3)), "DeckOver") << "without isSetDefaultSortLayer the layer stays";

  const auto back = KindEntry(*kind, R"({"offset": {"x": 0}, "isSetDefaultSortLayer": true, "sortLayer": 8})", 0.5f);
  const auto endedBack = Request(*kind, back, player);
  // This DeckOver is left from the first move. With isSetDefaultSortLayer the layer of the setup,
  // here 8, is not applied at the start.
  EXPECT_EQ(Layer(*Cell(3)), "DeckOver") << "left alone while moving";
  // Two frames of 0.25 seconds use up the life time of 0.5, and the layer is restored at that end.
  Frames(*kind, 2);
  EXPECT_EQ(*endedBack, 1);
  EXPECT_EQ(Layer(*Cell(3)), "Default") << "the cell's recorded layer at the end";

  // No life time: the cell is there at once and the slot is held until the state ends.
  const auto hold = KindEntry(*kind, R"({"offset": {"z": 4}})");
  const auto endedHold = Request(*kind, hold, player);
  // No frame has run since the request, so the position must have been set within it.
  EXPECT_FLOAT_EQ(Cell(3)->transform().localPosition().z, 4.0f);
  // Two seconds pass without an end, so a life time of 0 means held and not already over.
  Frames(*kind, 8);
  EXPECT_EQ(*endedHold, 0);
  kind->CompleteSystem(player.get());
  EXPECT_EQ(*endedHold, 1);
  kind->CompleteSystem(player.get());
  EXPECT_EQ(*endedHold, 1) << "ended once";
}

TEST_F(InGamePresentationKindsTest, CellKindsEndRequestsOfTheWrongPlayerAndRefuseBeyondTheirSlots) {
  auto offset = Kind<DeckCellOffsetActionStateSystem>();
  auto state = Kind<SetDeckCellStateActionStateSystem>();
  // The cell kinds need a tackle player. Both requests must end at once in spite of their life
  // time of one second, or the caller would wait for an action that never started, and cell 3 must
  // keep its layer.
  auto skill = SkillPlayer({3}, {3});
  EXPECT_EQ(*Request(*offset, KindEntry(*offset, "{}", 1.0f), skill), 1) << "a skill player is not a tackle player";
  EXPECT_EQ(*Request(*state, KindEntry(*state, "{}", 1.0f), skill), 1);
  EXPECT_EQ(Layer(*Cell(3)), "Default");

  auto player = TacklePlayer(5);
  const auto hold = KindEntry(*offset, "{}");
  std::vector<std::shared_ptr<int>> ends;
  // Entries without a life time keep their slots, so the requests at index 0 to 47 fill the kind
  // and the one at index 48 finds no room. It is refused through its end callback, so its caller
  // is still told.
  for (int i = 0; i < 49; ++i) ends.push_back(Request(*offset, hold, player));
  EXPECT_EQ(*ends[47], 0);
  EXPECT_EQ(*ends[48], 1) << "the 49th request of a 48-slot kind ends at once";
  offset->CancelSystem(player.get());
  // An update of zero length lets the cancel take effect without any time passing. The check
  // accepts an end from either of the two calls, but exactly one for each request.
  offset->UpdateSystem(0.0f, {});
  for (int i = 0; i < 48; ++i) EXPECT_EQ(*ends[static_cast<std::size_t>(i)], 1) << i;
}

TEST_F(InGamePresentationKindsTest, SetDeckCellStateSwitchesTheBlinkAndEndsWithinTheRequest) {
  auto kind = Kind<SetDeckCellStateActionStateSystem>();
  auto player = TacklePlayer(4);
  const auto vm = Cell(4)->CurrentViewModel();
  const struct {
    const char* text;
    // The flag in the view model is the inverse of the setup key: isDeckSelectBlink true gives
    // disabled false. The order on, off, on checks a change in both directions, and the middle
    // case uses the empty text with its default of false.
    bool disabled;
  } cases[] = {{R"({"isDeckSelectBlink": true})", false}, {"", true}, {R"({"isDeckSelectBlink": true})", false}};
  for (const auto& c : cases) {
    const auto ended = Request(*kind, KindEntry(*kind, c.text, 5.0f), player);
    // The life time of five seconds plays no part here, as this kind is done as soon as it has set
    // the flag.
    EXPECT_EQ(*ended, 1) << c.text;
    EXPECT_EQ(vm->IsSelectBlinkDisable, c.disabled) << c.text;
  }
}

// One choice of target cells with the positions expected to move; of the cells 3, 7, 9 and 12,
// those not in moved must stay where they are.
struct SkillCellOffsetCase {
  SkillTackleTargetType targetType;
  bool isSetDefaultSortLayer;
  bool cancel;
  std::vector<int> moved;
};

// The walk stops at the disabled cell 7, so cell 9 stays although it is enabled. A cell left out
// by the target type does not stop it: for OtherSkillTackle, cell 3 is skipped and 12 still moves.
TEST_F(InGamePresentationKindsTest, SkillDeckCellOffsetMovesTheSkillsCellsUpToTheFirstDisabledOne) {
  // Effect cells 3, 12, 7, 9 (7 is not enabled), the skill's own tackle on 3.
  const std::vector<SkillCellOffsetCase> cases{
      {SkillTackleTargetType::All, false, false, {3, 12}},
      {SkillTackleTargetType::OtherSkillTackle, false, false, {12}},
      {SkillTackleTargetType::SkillTackle, true, false, {3}},
      {SkillTackleTargetType::All, true, true, {3, 12}},
  };
  auto kind = Kind<SkillDeckCellOffsetActionStateSystem>();
  ASSERT_EQ(kind->Slots().size(), 8u);
  for (const auto& c : cases) {
    // The cases share the same cells, so position and layer are put back first; otherwise a cell
    // moved by an earlier case would look moved in this one.
    for (const auto& cell : cells) {
      cell->transform().set_localPosition(glm::vec3(0.0f));
      cell->SetDefaultSortingLayer();
    }
    auto player = SkillPlayer({3, 12, 7, 9}, {3});
    // The text names no sortLayer, so the DeckOver expected further down is the default of the
    // skill kind.
    const std::string text = R"({"offset": {"y": 1}, "targetType": )" +
                             std::to_string(static_cast<int>(c.targetType)) + R"(, "isSetDefaultSortLayer": )" +
                             (c.isSetDefaultSortLayer ? "true" : "false") + "}";
    const auto ended = Request(*kind, KindEntry(*kind, text, 1.0f), player);
    // Half of the one-second tween runs on the engine before the kind gets any update, so a cancel
    // finds the cells midway between 0 and 1.
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    if (c.cancel) {
      kind->CancelSystem(player.get());
      kind->UpdateSystem(0.0f, {});
    } else {
      // Four updates give the kind its full second of life time, which ends the request.
      Frames(*kind, 4);
    }
    EXPECT_EQ(*ended, 1);
    // Another 1.5 seconds would carry a tween that is still running to its end. A cancelled cell
    // must remain below 1 after this, which proves that the cancel stopped the tween itself.
    for (int i = 0; i < 6; ++i) engine.RunFrame(0.25f);
    for (const int position : {3, 7, 9, 12}) {
      const bool moved = std::find(c.moved.begin(), c.moved.end(), position) != c.moved.end();
      const float y = Cell(position)->transform().localPosition().y;
      if (!moved) {
        EXPECT_EQ(y, 0.0f) << "cell " << position << " of case " << text;
      } else if (c.cancel) {
        EXPECT_GT(y, 0.0f) << "a cancel leaves the cell where its tween had brought it";
        EXPECT_LT(y, 1.0f);
      } else {
        EXPECT_FLOAT_EQ(y, 1.0f) << "cell " << position << " of case " << text;
      }
      // The default layer comes back on a cancel as well as at a normal end, and without
      // isSetDefaultSortLayer a moved cell stays lifted.
      const std::string expectedLayer = moved && !c.isSetDefaultSortLayer ? "DeckOver" : "Default";
      EXPECT_EQ(Layer(*Cell(position)), expectedLayer) << "cell " << position << " of case " << text;
    }
  }
}

// --- skill effects from the cut scene ------------------------------------------------------------

class InGameSkillStartKindsTest : public InGamePresentationKindsTest {
 protected:
  // The job must be initialised before a kind can use it. Its actions come from
  // KindsTestSkillAction by effect type, so the effects run for their authored times.
  InGameSkillStartKindsTest() {
    parser->Initialize();
    job = std::make_shared<InGamePlaySkillEffectActionJobSystem>(state, world, &KindsTestSkillAction, deckService,
                                                                 nullptr);
    plat::Task<> init = job->InitializeSystemAsync({});
    engine.RunUntilComplete(init, 50);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    cutSceneJob = std::make_shared<InGamePlayCutSceneActionJobSystem>(state, world, nullptr);
    play = Kind<PlaySkillEffectActionStateSystem>();
    items = Kind<PlayItemUseEffectActionStateSystem>();
    cancel = Kind<SkillCancelActionStateSystem>();
    // The three kinds get one and the same job. It plays a single effect at a time, so the kinds
    // can refuse, wait for or cancel one another through it.
    for (auto* field : {&play->_inGamePlaySkillEffectActionJobSystem, &items->_inGamePlaySkillEffectActionJobSystem,
                        &cancel->_inGamePlaySkillEffectActionJobSystem}) {
      *field = job;
    }
  }
  // The type list and the parameter list are parallel: entry i of one belongs to entry i of the
  // other. An empty list still creates the container, unlike a bare player, which has none.
  std::shared_ptr<CutScenePlayer> CutScene(std::vector<ETackleSkillEffectType> types) {
    auto player = CutScenePlayer::Create(cutSceneJob, world, InGameActionWorld::GlobalVariables());
    auto container = std::make_shared<InGameSkillEffectParameterContainer>();
    for (const auto type : types) {
      container->SkillEffectTypeArray.push_back(type);
      InGameSkillEffectParameter parameter;
      parameter.SkillEffectType = type;
      parameter.EffectDeckCellPositionArray = {DeckPosition(3)};
      container->InGameSkillEffectParameterArray.push_back(parameter);
    }
    player->Parameter.SkillEffectParameterContainer = container;
    return player;
  }
  /// Frames of the engine, the job and the three kinds.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      // The job and the world advance before the kinds, so a kind can notice in the same frame
      // that its effect has ended.
      engine.RunFrame(1.0f / 30);
      job->UpdateSystem(1.0f / 30, {});
      world->UpdateFrame(1.0f / 30, {});
      // The casts bring three different pointer types to their common base, without which the list
      // would have no single element type.
      for (kiv::ActionStateSystemBase* kind : {static_cast<kiv::ActionStateSystemBase*>(play.get()),
                                               static_cast<kiv::ActionStateSystemBase*>(items.get()),
                                               static_cast<kiv::ActionStateSystemBase*>(cancel.get())}) {
        kind->UpdateSystem(1.0f / 30, {});
      }
    }
  }
  static std::int32_t Current(const kiv::IActionStatePlayer& player) {
    // Gives -1 when this player has recorded no effect. Otherwise it is the number of the effect
    // type, such as 0 for BONUS or 2 for SHIELD.
    return player.GetVariableContainer()->Get(kCurrentPlaySkillEffectVariable, std::int32_t{-1});
  }

  std::shared_ptr<kiv::ActionStateSettingsAssetParser> parser = std::make_shared<kiv::ActionStateSettingsAssetParser>();
  kiv::KivActionState actionState{parser};
  std::shared_ptr<InGamePlaySkillEffectActionJobSystem> job;
  std::shared_ptr<InGamePlayCutSceneActionJobSystem> cutSceneJob;
  std::shared_ptr<PlaySkillEffectActionStateSystem> play;
  std::shared_ptr<PlayItemUseEffectActionStateSystem> items;
  std::shared_ptr<SkillCancelActionStateSystem> cancel;
};

TEST_F(InGameSkillStartKindsTest, PlaySkillEffectStartsTheGamesEffectWaitsForItAndRetriesWhileRefused) {
  auto player = CutScene({ETackleSkillEffectType::BONUS, ETackleSkillEffectType::SHIELD});
  // A type the game lacks, and a player without skill data, end within the request.
  EXPECT_EQ(*Request(*play, KindEntry(*play, R"({"skillEffectType": 3})"), player), 1);
  EXPECT_EQ(Current(*player), -1) << "nothing started";
  auto bare = CutScenePlayer::Create(cutSceneJob, world, InGameActionWorld::GlobalVariables());
  EXPECT_EQ(*Request(*play, KindEntry(*play, R"({"skillEffectType": 0})"), bare), 1);

  // Another effect holds the job: the request asks again each frame until accepted.
  std::vector<std::string> order;
  // The effect is started directly on the job, not through a kind, so the job is busy with
  // something the player's request does not own.
  ASSERT_TRUE(job->PlayAction(ETackleSkillEffectType::SHIELD, nullptr, [&] { order.push_back("other"); }));
  const auto ended = Request(*play, KindEntry(*play, R"({"skillEffectType": 0})"), player);
  // The number of the effect is recorded at the request, although the job has refused it so far.
  // The item kind differs here and records its effect only once it is accepted.
  EXPECT_EQ(Current(*player), 0);
  int frames = 0;
  // The limit of 600 frames, 20 seconds at this step, turns an effect that hangs into a failed
  // check instead of an endless test.
  while (*ended == 0 && frames < 600) {
    Run(1);
    ++frames;
    // Once the other effect has ended, an effect that plays while the request is still open must
    // be the one from the retry. The size check lets this be logged just once.
    if (order.size() == 1 && *ended == 0 && job->IsPlayingSkillEffect()) order.push_back("bonus started");
  }
  EXPECT_EQ(*ended, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"other", "bonus started"}));
  EXPECT_FALSE(job->IsPlayingSkillEffect());
  Run(3);
  EXPECT_EQ(*ended, 1) << "ended once";

  // Cancelled while its effect plays: ends once; SkillCancel then stops that effect.
  const auto cancelled = Request(*play, KindEntry(*play, R"({"skillEffectType": 2})"), player);
  Run(5);
  EXPECT_TRUE(job->IsPlayingSkillEffect());
  // The cancel ends the request of the kind but leaves the effect running in the job; stopping the
  // effect is the task of the SkillCancel request below.
  play->CancelSystem(player.get());
  play->UpdateSystem(0.0f, {});
  EXPECT_EQ(*cancelled, 1);
  // This request carries no type. The kind takes the effect to stop from the variable that the
  // play request left in the player.
  EXPECT_EQ(*Request(*cancel, KindEntry(*cancel, ""), player), 1);
  EXPECT_FALSE(job->IsPlayingSkillEffect()) << "SkillCancel cancelled SHIELD, the player's current effect";
  Run(60);
  EXPECT_EQ(*cancelled, 1);
  EXPECT_EQ(*Request(*cancel, KindEntry(*cancel, ""), bare), 1) << "nothing started: it only ends";
}

// An item effect has no type in its setup; the cells come from the player's item data. The test
// covers a player without that data, then a start delayed by a busy job.
TEST_F(InGameSkillStartKindsTest, PlayItemUseEffectPlaysTheItemsAfterARefusalAndEndsTwoUpdatesAfterTheEffect) {
  auto none = CutScene({});
  const auto withoutItems = Request(*items, KindEntry(*items, ""), none);
  EXPECT_EQ(*withoutItems, 0) << "no item data: not within the request";
  Run(1);
  EXPECT_EQ(*withoutItems, 1) << "but on the update after it";

  auto player = CutScene({});
  player->Parameter.ItemUseEffectParameter = std::make_shared<InGameItemUseEffectParameter>();
  // Two items on cells 2 and 9. Their positions must reach the effect in this order.
  player->Parameter.ItemUseEffectParameter->ItemUseEffectDataArray = {{DeckPosition(2), "a"}, {DeckPosition(9), "b"}};
  bool otherEnded = false;
  ASSERT_TRUE(job->PlayAction(ETackleSkillEffectType::BONUS, nullptr, [&] { otherEnded = true; }));
  const auto ended = Request(*items, KindEntry(*items, ""), player);
  EXPECT_EQ(Current(*player), -1) << "refused: nothing recorded yet";
  int frames = 0;
  while (!otherEnded && frames < 600) {
    Run(1);
    ++frames;
  }
  ASSERT_TRUE(otherEnded);
  // The extra frames give the kind time to notice that the job is free and to ask again.
  Run(2);
  EXPECT_EQ(Current(*player), 6) << "asked again after the refusal and accepted";
  // The item effect is type 6, which is also its index in the state array. The kind has turned the
  // item positions into the effect cells stored there.
  EXPECT_EQ(state->SkillEffectStateDataArray[6].Parameter->EffectDeckCellPositionArray,
            (std::vector<DeckPosition>{DeckPosition(2), DeckPosition(9)}));
  frames = 0;
  while (*ended == 0 && frames < 600) {
    Run(1);
    ++frames;
  }
  EXPECT_EQ(*ended, 1);
  EXPECT_FALSE(job->IsPlayingSkillEffect());
}

// --- sound, seagull, hit sign ------------------------------------------------------------------

TEST_F(InGamePresentationKindsTest, PlaySoundUnderVariableControlWaitsForCellsBeyondTheSkillsOwn) {
  auto kind = Kind<PlaySoundActionStateSystem>();
  const struct {
    const char* text;
    std::vector<int> effect;
    int endedAtOnce;
  } cases[] = {
      {R"({"isControlByVariable": true})", {3}, 0},
      {R"({"isControlByVariable": true})", {3, 4}, 1},
      {R"({"isControlByVariable": false})", {3}, 1},
  };
  for (const auto& c : cases) {
    auto player = SkillPlayer(c.effect, {3});
    const auto ended = Request(*kind, KindEntry(*kind, c.text, 1.0f), player);
    EXPECT_EQ(*ended, c.endedAtOnce) << c.text;
    // Four frames of 0.25 seconds make up the life time of one second. A request that had already
    // ended must not end again in them.
    Frames(*kind, 4);
    EXPECT_EQ(*ended, 1) << "by its life time at the latest";
  }
  EXPECT_EQ(*Request(*kind, KindEntry(*kind, "{}", 1.0f), TacklePlayer(3)), 1) << "the wrong player ends at once";
}

TEST_F(InGamePresentationKindsTest, SeagullFlightsLastTwentyScaledSecondsPlusEachAdditionalTime) {
  auto kind = Kind<SeagullActionStateSystem>();
  auto randomJob = std::make_shared<InGamePlayRandomJobSystem>(state, world, nullptr);
  auto player = RandomPlayer::Create(randomJob, world, InGameActionWorld::GlobalVariables());
  // The kind looks for its group in the scene at the request. Without one it still has to call the
  // end.
  EXPECT_EQ(*Request(*kind, KindEntry(*kind, R"({"seagullState": 1})"), player), 1)
      << "no SeagullGroup in the scene: ends at once";

  auto group = plat::GameObject::Create("SeagullGroup");
  group->AddComponent<SeagullObject>();
  const struct {
    float timeScale;
    float added;
    float expectedSeconds;
  } cases[] = {{1.0f, 0.0f, 20.0f}, {1.0f, 5.0f, 25.0f}, {3.0f, 0.0f, 20.0f / 3.0f}};
  // At three times the speed each frame gives the kind 0.3 seconds, so 20 seconds are used up
  // after 67 frames, about 6.7 seconds of engine time.
  for (const auto& c : cases) {
    const auto ended = Request(*kind, KindEntry(*kind, R"({"seagullState": 1})"), player);
    const float frame = 0.1f;
    int frames = 0;
    while (*ended == 0 && frames < 1000) {
      engine.RunFrame(frame);
      kind->UpdateSystem(frame * c.timeScale, {});
      ++frames;
      // The extra time is written after ten frames, with the flight already under way, so the kind
      // has to read the variable during its updates and not just at the start.
      if (frames == 10 && c.added > 0.0f) player->GetVariableContainer()->Set(SeagullActionStateSystem::AdditionalTimeVariable, c.added);
    }
    EXPECT_EQ(*ended, 1);
    // The end can only fall on a whole frame, so one frame of difference is allowed, plus a little
    // for rounding.
    EXPECT_NEAR(static_cast<float>(frames) * frame, c.expectedSeconds, frame + 1e-3f) << c.timeScale << " " << c.added;
    if (c.added > 0.0f) {
      // The variable is set back to 0 when it is taken. The fallback of -1 would show if it had
      // been removed instead.
      EXPECT_EQ(player->GetVariableContainer()->Get(SeagullActionStateSystem::AdditionalTimeVariable, -1.0f), 0.0f)
          << "each write is taken once";
    }
  }
  for (const char* text : {R"({"seagullState": 0})", R"({"seagullState": 2})", R"({"seagullState": 3})",
                           R"({"seagullState": 4})", ""}) {
    // States other than Fly have no duration here and end within the request, even though no life
    // time is set.
    EXPECT_EQ(*Request(*kind, KindEntry(*kind, text), player), 1) << text;
  }
}

// Takes the place of the tackle job for the hit sign control system. It gives fixed answers for
// any cell and records only the calls that finish a running action.
class KindsTestTackleJob final : public IInGameTackleActionRequests {
 public:
  [[nodiscard]] InGameTackleActionKind TackleActionStateKind(DeckPosition /*position*/) const override {
    return InGameTackleActionKind::ZavoPick;
  }
  [[nodiscard]] InGameTackleActionKind GetPrevAction(DeckPosition /*position*/) const override {
    return InGameTackleActionKind::WaitZavo;
  }
  void PlayAction(DeckPosition, InGameTackleActionKind, InGameTackleActionParameter, bool, bool, bool) override {}
  void Finish(DeckPosition) override {}
  void FinishActionIfPlaying(DeckPosition position, InGameTackleActionKind kind) override {
    // Packs cell and action into one number, so cell 6 with action number 9 becomes 609. This
    // stays unambiguous while action numbers are below 100.
    finished.push_back(position.Value * 100 + static_cast<int>(kind));
  }
  std::vector<int> finished;
};

TEST_F(InGamePresentationKindsTest, HitSignEffectEndsItsCellsSignForTheFinishingTypesOnly) {
  auto kind = Kind<HitSignEffectActionStateSystem>();
  auto player = TacklePlayer(6);
  EXPECT_EQ(*Request(*kind, KindEntry(*kind, ""), player), 1) << "no control system: logged, ended";
  auto tackleJob = std::make_shared<KindsTestTackleJob>();
  kind->_inGameHitSignEffectControlSystem =
      std::make_shared<InGameHitSignEffectControlSystem>(state, nullptr, deckService, tackleJob);
  const struct {
    int actionType;
    bool finishes;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
  for (const auto& c : cases) {
    // The cases share one job, so the calls of the previous case must be cleared before they are
    // compared.
    tackleJob->finished.clear();
    const auto ended =
        Request(*kind, KindEntry(*kind, R"({"actionType": )" + std::to_string(c.actionType) + "}", 3.0f), player);
    EXPECT_EQ(*ended, 1) << c.actionType;
    // Action types 2 and 3 must finish exactly one action, number 9 on the player's cell 6. Types
    // 0 and 1 must leave the sign alone, yet their requests end at once too.
    EXPECT_EQ(tackleJob->finished, c.finishes ? std::vector<int>{609} : std::vector<int>{}) << c.actionType;
  }
}

TEST_F(InGamePresentationKindsTest, VibrationReachesItsEndWithinTheRequestAndHoldsItsSlotUntilTheStateEnds) {
  auto kind = Kind<VibrationActionStateSystem>();
  auto player = TacklePlayer(8);
  // The dependency is checked before a slot is taken, so the request ends at once instead of being
  // held like the ones below.
  EXPECT_EQ(*Request(*kind, KindEntry(*kind, R"({"vibrationType": 2})"), player), 1)
      << "no runtime state: logged, ended";
  kind->_inGameRuntimeState = state;
  EXPECT_EQ(VibrationSetupData("").vibrationType, InGameVibrationType::Stop);
  // Without the vibration service every type leaves the cell without a pattern.
  for (const char* text : {R"({"vibrationType": 1})", R"({"vibrationType": 2})", R"({"vibrationType": 3})",
                           R"({"vibrationType": 4})", R"({"vibrationType": 0})", ""}) {
    const auto ended = Request(*kind, KindEntry(*kind, text), player);
    EXPECT_EQ(*ended, 0) << text;
    // The handle belongs to the state of the player's cell 8. With no service to start a pattern
    // it must stay invalid, even for the types that would vibrate.
    EXPECT_FALSE(state->TackleStateData(DeckPosition(8))->VibrationHandle.IsValid()) << text;
    Frames(*kind, 2);
    // These entries have no life time, so the slot is released by completing the player. The count
    // must then be exactly 1.
    kind->CompleteSystem(player.get());
    EXPECT_EQ(*ended, 1) << text;
  }
}

TEST_F(InGamePresentationKindsTest, TackleActionWaitLetsACellThroughWhenTheCutSceneQueueReachesIt) {
  auto kind = Kind<TackleActionWaitActionStateSystem>();
  const TackleActionWaitSetupData every(
      R"({"stringValue": "x", "colorValue": {"r": 0.5, "a": 0}, "enumId": 0, "isBoolFlag": true, "floatValue": 2})");
  // Only r and a are given, so g and b stay at 1. The alpha of 0 must be taken as a real value and
  // not as an absent one.
  EXPECT_EQ(every.colorValue, glm::vec4(0.5f, 1.0f, 1.0f, 0.0f)) << "a missing component keeps its default";
  EXPECT_EQ(TackleActionWaitSetupData("").stringValue, "default");
  EXPECT_EQ(TackleActionWaitSetupData("").colorValue, glm::vec4(1.0f));

  auto cell3 = TacklePlayer(3);
  auto cell7 = TacklePlayer(7);
  EXPECT_EQ(*Request(*kind, KindEntry(*kind, ""), cell3), 1) << "no runtime state: logged, ended";
  kind->_inGameRuntimeState = state;
  // Cell 7 is now at the head of the queue, so its own request passes, while the requests of cell
  // 3 have to wait for their turn.
  state->TackleCutSceneRequestQueue.emplace_back(DeckPosition(7), InGameTackleActionParameter{});
  const auto waiting = Request(*kind, KindEntry(*kind, ""), cell3);
  const auto timed = Request(*kind, KindEntry(*kind, "", 0.5f), cell3);
  EXPECT_EQ(*Request(*kind, KindEntry(*kind, ""), cell7), 1) << "the head's cell passes within the request";
  // One second passes, enough for the request with a life time of half a second but not for the
  // one without.
  Frames(*kind, 4);
  EXPECT_EQ(*waiting, 0) << "not its turn yet";
  EXPECT_EQ(*timed, 1) << "a life time ends the wait";
  state->TackleCutSceneRequestQueue.clear();
  Frames(*kind, 1);
  EXPECT_EQ(*waiting, 1) << "an empty queue lets it through";
  // Further updates check that neither request is ended a second time.
  Frames(*kind, 2);
  EXPECT_EQ(*waiting, 1);
  EXPECT_EQ(*timed, 1);
}

// Tinted means that the cell shows the colour of the setup; otherwise it must show its own. The
// selected flag puts the selection on the player's cell.
struct TintCase {
  const char* text;
  float lifeTime;
  bool selected;
  bool endedAtOnce;
  bool tintedAtRequest;
  bool tintedAtEnd;
};

// A kept tint stays after the end, and without isKeep the own colour returns. The selected cell is
// spared at the request but tinted by the end, and isDoReset ends at once without applying its
// colour, even with a life time.
TEST_F(InGamePresentationKindsTest, TackleMaterialTintsOrResetsAndLeavesTheSelectedCellAloneAtTheRequest) {
  const TackleMaterialSetupData defaults("");
  EXPECT_EQ(defaults.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(defaults.isBlink && defaults.isKeep && !defaults.isDoReset);
  // The setups leave out the alpha, so the default of 1 has to survive for the colours to compare
  // equal.
  const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
  const std::vector<TintCase> cases{
      {R"({"isBlink": false, "color": {"r": 0, "g": 1, "b": 0}})", 0.0f, false, true, true, true},
      {R"({"isBlink": false, "isKeep": false, "color": {"r": 0, "g": 1, "b": 0}})", 1.0f, false, false, true, false},
      {R"({"isBlink": false, "color": {"r": 0, "g": 1, "b": 0}})", 1.0f, false, false, true, true},
      {R"({"isBlink": false, "color": {"r": 0, "g": 1, "b": 0}})", 1.0f, true, false, false, true},
      {R"({"isDoReset": true, "color": {"r": 0, "g": 1, "b": 0}})", 1.0f, false, true, false, false},
  };
  auto kind = Kind<TackleMaterialActionStateSystem>();
  kind->_inGameRuntimeState = state;
  auto player = TacklePlayer(5);
  for (const auto& c : cases) {
    // Setting and then removing a tint brings the cell back to its own colour, whatever the
    // previous case left on it, before that colour is read for the comparison.
    Cell(5)->SetTackleColor(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), false);
    Cell(5)->UnSetTackleColor();
    const glm::vec4 own = Cell(5)->TackleColor();
    // The player is on cell 5 in each case. Selecting cell 2 instead keeps a selection in place
    // that must not affect it.
    state->CurrentSelectedDeckPosition = DeckPosition(c.selected ? 5 : 2);
    const auto ended = Request(*kind, KindEntry(*kind, c.text, c.lifeTime), player);
    EXPECT_EQ(*ended, c.endedAtOnce ? 1 : 0) << c.text;
    EXPECT_EQ(Cell(5)->TackleColor(), c.tintedAtRequest ? green : own) << c.text;
    // Five frames make 1.25 seconds, just past the life time of one second, so the final colour is
    // read after the end.
    Frames(*kind, 5);
    EXPECT_EQ(*ended, 1) << c.text;
    EXPECT_EQ(Cell(5)->TackleColor(), c.tintedAtEnd ? green : own) << c.text;
  }
}

}  // namespace
}  // namespace nerolu
