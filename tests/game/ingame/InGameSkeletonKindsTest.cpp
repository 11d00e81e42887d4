// The presentation kinds that act on the tackles' skeletons, clip players and effects:
// SkillEffect, SkillMaterial, SkillSpineAnim and SkillAnim on a skill's cells, and
// TackleAnim, TackleSpineAnim and TackleEffect on one cell's own tackle. They run on the
// deck's real scene (every cell with its tackle part and a skeleton), real effect pools
// and the stepped clock; each request's callbacks are counted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionData.h"
#include "framework/presentation/effect/Effect.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "game/app/effect/EffectUtil.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/service/FishingDeckSceneBuilder.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Transform.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace nerolu {
namespace {

// Each tackle's skeleton: a "tip" bone one unit above the root, and the animations played.
constexpr const char* kKindsSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "y": 100}],
  "animations": {"idle1": {"bones": {"tip": {"rotate": [{"time": 2.0}]}}},
                 "bad": {"bones": {"tip": {"rotate": [{"time": 1.0}]}}},
                 "hit": {"bones": {"tip": {"rotate": [{"time": 0.5}]}}}}
})";

// An eighth of a second is exact in binary floating point, so life times add up without rounding:
// 0.25 s is reached after 2 frames, 0.5 s after 4, 1.0 s after 8 and 2.0 s after 16. The frame
// counts in the tests below depend on this value.
constexpr float kFrame = 0.125f;

// Each test follows the same path: Entry builds and sets up the action data, SkillPlayer or
// TacklePlayer names the cells, Request starts it and hands back a counter, and Frames or a cancel
// brings it to its end. The fixture is rebuilt for each test but shared by the cases looped over
// inside one, so a case has to undo what it changes on a tackle or cell.
class SkeletonKindsTest : public kiv::testing::PresentationEventFixture {
 protected:
  // Builds the scene in dependency order: the effect player and its loadable effects come first,
  // then the deck, then the sixteen cells with their view models, skeletons and clips.
  SkeletonKindsTest() {
    // The frame dispatcher, which steps the cells' pulsing tints.
    framework.AddUpdater();
    framework.Start(engine);
    // The layer table is reached through static functions and can outlive one fixture, so the name
    // is added only when the lookup returns 0.
    if (plat::SortingLayer::NameToID("DeckOver") == 0) (void)plat::SortingLayer::Add("DeckOver");
    effectPlayer = root->AddComponent<kiv::EffectPlayer>();
    Start(effectPlayer);
    effects = std::make_unique<EffectUtil>(effectPlayer);
    // Charge_001 is the default effect of both effect kinds, so entries set up with an empty
    // object need it to be loadable.
    PutEffect(EffectId::Charge_001, {});
    nlohmann::json zavoChildren = nlohmann::json::array();
    // The children take their names from the system's own list, so the images it switches and the
    // ones the test looks up stay in step when that list changes.
    for (const char* name : TackleEffectActionStateSystem::ZavoSizeImageNames) zavoChildren.push_back({{"name", name}});
    PutEffect(EffectId::ef_Zavo, zavoChildren);

    service = FishingDeckSceneBuilder::Build(nullptr, {});
    deck = service->GetFishingDeck();
    // The scale is picked by the enabled cell count minus one, clamped to this list: a count of 2
    // gives entry 1, 0.75; a count of 16 is clamped to entry 2, 0.9; a count of 0 is clamped to
    // entry 0, 0.5.
    settings->deckScale = {{0.5f, {}}, {0.75f, {}}, {0.9f, {}}};
    // The deck and the cells hold this same settings object, so a test that edits it later changes
    // what the running scene reads.
    deck->deckSettings = settings;
    deck->SetEnableCellNum(2);
    const auto skeleton = plat::SkeletonData::FromJson(kKindsSkeleton);
    for (int position = 1; position <= 16; ++position) {
      const auto cell = Cell(position);
      cell->deckSettings = settings;
      auto vm = std::make_shared<FishingDeckCellViewModel>();
      vm->DeckPosition = DeckPosition(position);
      // Cell 7 holds no tackle: it is not enabled.
      vm->TackleId = TackleId(OptionalText(position != 7 ? "5" : FishingDeckCellViewModel::NoTackleId));
      cell->SetViewModel(vm, false);
      const auto tackle = cell->GetTackle();
      tackle->tackleAnimation.Get(*tackle)->set_skeletonData(skeleton);
      tackle->SetAnimationState();
      // Looping idle1 on track 0 is the baseline: tests of restoring expect to come back to it,
      // and tests of a rejected request expect to find it untouched.
      tackle->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.0f);
      // Win lasts longer than the 0.5 s life time used for the clip kinds, so a return to Default
      // in those tests comes from the request ending and not from the clip running out.
      tackle->TransAnimation()->AddState("Win", 1.0f);
      // The x coordinate equals the cell number, so an effect's position tells which tackle it was
      // placed on: cell 5 is at (5, 0, 0), and its tip bone at (5, 1, 0).
      tackle->transform().set_position({static_cast<float>(position), 0.0f, 0.0f});
    }
  }
  ~SkeletonKindsTest() override {
    // The systems go first, while the cells and effects that their open requests may still hold
    // exist. The effects and the deck follow, and a frame of zero length lets the engine process
    // the destroy without advancing time. One test disposes the effects itself, so Dispose must
    // accept a second call.
    world->TerminateWorld();
    effects->Dispose();
    plat::Object::Destroy(&service->gameObject());
    engine.RunFrame(0.0f);
  }

  // Registers a minimal effect under the address the game loads it from. Its particle system lasts
  // 0.5 s, or 4 frames, and the pool tests are timed around that.
  void PutEffect(EffectId id, const nlohmann::json& children) {
    // The enum value indexes the name table directly, which holds only while the values run from 0
    // without gaps in the order of the names.
    nlohmann::json effect{{"name", std::string(EnumTraits<EffectId>::names[static_cast<int>(id)])},
                          {"components", {{{"$type", "Effect"}}, {{"$type", "ParticleSystem"}, {"duration", 0.5}}}}};
    if (!children.empty()) effect["children"] = children;
    // The lookup uses at, so an effect id without an address throws here instead of registering
    // under a wrong one.
    Put(EffectUtil::EffectAddressMap().at(id), effect);
  }

  template <class TKind>
  TKind& Kind() {
    // Looks the system up by its action id and checks its real class. The local pointer is gone on
    // return, so the reference relies on the world keeping the system alive. EXPECT is used
    // because the ASSERT macros return without a value, which a function returning a reference
    // cannot do.
    auto system = std::dynamic_pointer_cast<TKind>(world->GetSystem(TKind::Const::ActionId));
    EXPECT_NE(system, nullptr);
    return *system;
  }
  /// An entry of the kind with setup text and life time, its setup run to its end.
  std::shared_ptr<kiv::ActionData> Entry(kiv::ActionStateSystemBase& system, std::string text, float lifeTime = 0.0f) {
    // The text and life time must be in place before the setup runs, since the setup parses them.
    // A life time of 0 means that no timer ends the request.
    auto entry = std::make_shared<kiv::ActionData>();
    entry->actionName = system.ActionName();
    entry->stringParam = std::move(text);
    entry->lifeTimeSec = lifeTime;
    auto setup = system.SetupSystemAsync(entry, {});
    // The setup is asynchronous, and a request reads its result, so it has to finish before the
    // entry is handed out.
    engine.RunUntilComplete(setup);
    return entry;
  }
  [[nodiscard]] std::shared_ptr<FishingDeckCell> Cell(int position) const { return deck->GetCell(DeckPosition(position)); }
  [[nodiscard]] std::shared_ptr<FishingDeckTackle> Tackle(int position) const { return Cell(position)->GetTackle(); }
  // Returns the entry now playing on track 0, or a shared blank one when the track is empty, so a
  // missing animation shows up as a failed comparison and not as a null dereference. Call it again
  // after a request, because a new animation replaces the entry.
  [[nodiscard]] const plat::SkeletonTrackEntry& Track0(int position) const {
    static const plat::SkeletonTrackEntry none;
    const auto* entry = Tackle(position)->TackleAnimation()->GetCurrent(0);
    return entry ? *entry : none;
  }
  // Gives the name of the current clip state, or an empty name when nothing plays, for the same
  // reason as Track0.
  [[nodiscard]] std::string Clip(int position) const {
    const auto* state = Tackle(position)->TransAnimation()->currentState();
    return state ? state->name() : std::string();
  }
  // The first list holds the cells to walk, in order, and the second the cells whose tackles own
  // the skill. The target type of the entry then decides which of them are acted on.
  std::shared_ptr<InGameSkillEffectActionPlayer> SkillPlayer(std::vector<int> effect, std::vector<int> own) {
    auto player = InGameSkillEffectActionPlayer::Create(deck, world, InGameActionWorld::GlobalVariables());
    for (const int p : effect) player->Parameter.EffectDeckCellPositionArray.emplace_back(p);
    for (const int p : own) player->Parameter.SkillTackleDeckPositionArray.emplace_back(p);
    return player;
  }
  std::shared_ptr<InGameTackleActionPlayer> TacklePlayer(int position) {
    return InGameTackleActionPlayer::Create(Cell(position), world, InGameActionWorld::GlobalVariables());
  }
  /// Requests `entry`; the counter holds how often the request ended.
  std::shared_ptr<int> Request(kiv::ActionStateSystemBase& system, const std::shared_ptr<kiv::ActionData>& entry,
                               const std::shared_ptr<kiv::IActionStatePlayer>& player) {
    // The counter is shared with the callback because the callback may run inside RequestSystem,
    // before this returns, or frames later. A count of 1 right after the call therefore means that
    // the request ended at once, and a count of 2 would mean that it was reported twice.
    auto ended = std::make_shared<int>(0);
    system.RequestSystem(entry, [ended] { ++*ended; }, player, {});
    return ended;
  }
  // The engine frame runs before the system's update, so the update sees the tackles, bones and
  // particles of the current frame. Only the given system is stepped, so time stands still for
  // requests on other systems. A cancel needs one such step before the tests read its result.
  void Frames(kiv::ActionStateSystemBase& system, int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(kFrame);
      system.UpdateSystem(kFrame, {});
    }
  }

  // Members are built in this order and destroyed in reverse, so the framework exists before the
  // others and goes after them. The settings and the world are ready before the constructor body
  // runs.
  test_support::FrameworkScope framework;
  std::shared_ptr<kiv::EffectPlayer> effectPlayer;
  std::unique_ptr<EffectUtil> effects;
  std::shared_ptr<FishingDeckService> service;
  std::shared_ptr<FishingDeck> deck;
  std::shared_ptr<FishingDeckSettings> settings = std::make_shared<FishingDeckSettings>();
  std::shared_ptr<InGameActionWorld> world = std::make_shared<InGameActionWorld>();
};

// --- setups ------------------------------------------------------------------------------------

TEST(SkeletonKindsSetupTest, EachKindReadsItsKeysOverItsDefaults) {
  const SkillEffectSetupData skillEffectDefaults("");
  EXPECT_EQ(skillEffectDefaults.effectId, EffectId::Charge_001);
  EXPECT_EQ(skillEffectDefaults.sortLayer, EProjectSortLayerConst::DeckOver);
  EXPECT_EQ(skillEffectDefaults.effectOffsetKeyHash, 0);
  EXPECT_EQ(skillEffectDefaults.targetType, SkillTackleTargetType::All);
  EXPECT_TRUE(skillEffectDefaults.attachBoneName.empty());
  const SkillEffectSetupData skillEffect(
      R"({"effectId": 17, "sortLayer": 8, "effectOffsetKey": "Head", "effectOffsetKeyHash": -6432849276533311211,
          "targetType": 1, "attachBoneName": "tip", "isAlwaysSync": true, "isForceStop": true})");
  EXPECT_EQ(skillEffect.effectId, EffectId::ef_DeckItem);
  EXPECT_EQ(skillEffect.sortLayer, EProjectSortLayerConst::DeckEffect);
  EXPECT_EQ(skillEffect.effectOffsetKey, "Head");
  // The hash is also far above 2^53 and odd, so reading it through a double would round it to
  // another value.
  EXPECT_EQ(skillEffect.effectOffsetKeyHash, -6432849276533311211LL);  // beyond 32 bits
  EXPECT_EQ(skillEffect.targetType, SkillTackleTargetType::OtherSkillTackle);
  EXPECT_EQ(skillEffect.attachBoneName, "tip");
  EXPECT_TRUE(skillEffect.isAlwaysSync);
  EXPECT_TRUE(skillEffect.isForceStop);

  const SkillMaterialSetupData materialDefaults("{}");
  EXPECT_EQ(materialDefaults.Color, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(materialDefaults.IsBlink);
  EXPECT_TRUE(materialDefaults.IsKeep);
  // Color gives only g, and the other channels keep their defaults: (1, 0, 0, 1) becomes (1, 0.5,
  // 0, 1).
  const SkillMaterialSetupData material(R"({"Color": {"g": 0.5}, "IsBlink": false, "IsKeep": false, "TargetType": 0})");
  EXPECT_EQ(material.Color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_FALSE(material.IsBlink);
  EXPECT_FALSE(material.IsKeep);
  EXPECT_EQ(material.TargetType, SkillTackleTargetType::SkillTackle);
  // The keys are capitalised: the lower-case spelling is another key.
  EXPECT_TRUE(SkillMaterialSetupData(R"({"isBlink": false})").IsBlink);

  EXPECT_EQ(SkillSpineAnimSetupData("").animKind, TackleAnimKind::bad);
  // Kinds are stored as their enum numbers. 7 is hit here and 9 is idle1 further down, and the
  // TackleSpineAnim cases use the same two numbers.
  const SkillSpineAnimSetupData spine(R"({"animKind": 7, "isLoop": true, "targetType": 0})");
  EXPECT_EQ(spine.animKind, TackleAnimKind::hit);
  EXPECT_TRUE(spine.isLoop);
  EXPECT_EQ(spine.targetType, SkillTackleTargetType::SkillTackle);

  EXPECT_EQ(SkillAnimSetupData("").animName, "Default");
  const SkillAnimSetupData anim(R"({"animName": "Win", "isReturnDefault": true, "targetType": 1})");
  EXPECT_EQ(anim.animName, "Win");
  EXPECT_TRUE(anim.isReturnDefault);
  EXPECT_EQ(anim.targetType, SkillTackleTargetType::OtherSkillTackle);

  EXPECT_EQ(TackleAnimSetupData("").animName, "Default");
  EXPECT_TRUE(TackleAnimSetupData(R"({"isReturnDefault": true})").isReturnDefault);

  const TackleSpineAnimSetupData tackleSpineDefaults("");
  EXPECT_EQ(tackleSpineDefaults.animKind, TackleAnimKind::bad);
  EXPECT_FALSE(tackleSpineDefaults.isKeepAnim || tackleSpineDefaults.isSkipSameAnim || tackleSpineDefaults.isLoop);
  const TackleSpineAnimSetupData tackleSpine(
      R"({"animKind": 9, "isLoop": true, "isKeepAnim": true, "isSkipSameAnim": true})");
  EXPECT_EQ(tackleSpine.animKind, TackleAnimKind::idle1);
  EXPECT_TRUE(tackleSpine.isLoop && tackleSpine.isKeepAnim && tackleSpine.isSkipSameAnim);

  const TackleEffectSetupData tackleEffectDefaults("");
  EXPECT_EQ(tackleEffectDefaults.effectId, EffectId::Charge_001);
  EXPECT_FALSE(tackleEffectDefaults.isAutoRelease || tackleEffectDefaults.isCompleteEnd);
  const TackleEffectSetupData tackleEffect(
      R"({"effectId": 16, "effectOffsetKeyHash": 42, "attachBoneName": "tip", "isAutoRelease": true,
          "isCompleteEnd": true, "isForceStop": true, "isAlwaysSync": true})");
  EXPECT_EQ(tackleEffect.effectId, EffectId::ef_Zavo);
  EXPECT_EQ(tackleEffect.effectOffsetKeyHash, 42);
  EXPECT_TRUE(tackleEffect.isAutoRelease && tackleEffect.isCompleteEnd && tackleEffect.isForceStop &&
              tackleEffect.isAlwaysSync);

  // In turn: text that is cut short, a root that is not an object, a hash given as text, a hash
  // with a fraction, which must not be truncated to 1, and a number where a bone name belongs.
  for (const char* bad : {"{", "[1]", R"({"effectOffsetKeyHash": "x"})", R"({"effectOffsetKeyHash": 1.5})",
                          R"({"attachBoneName": 3})"}) {
    // The braces matter: with parentheses the statement would declare a new variable called bad
    // and never parse the text.
    EXPECT_ANY_THROW(SkillEffectSetupData{bad}) << bad;
    EXPECT_ANY_THROW(TackleEffectSetupData{bad}) << bad;
  }
}

TEST(SkeletonKindsSetupTest, AnimationNamesAndTheirKinds) {
  EXPECT_EQ(TackleAnimKindName(TackleAnimKind::SaoRevival), "SaoRevival");
  // 16 is one past the last kind, as the kinds run from 0 to 15.
  EXPECT_EQ(TackleAnimKindName(static_cast<TackleAnimKind>(16)), "");
  // Going from kind to name and back must give the same kind, which fails if two kinds share a
  // name or a name is missing from the lookup.
  for (int kind = 0; kind < 16; ++kind) {
    EXPECT_EQ(TackleAnimKindFromName(TackleAnimKindName(static_cast<TackleAnimKind>(kind))),
              static_cast<TackleAnimKind>(kind));
  }
  // A name that matches no kind falls back to a fixed kind and does not throw.
  const SpineAnimBackInfo unknown{"not-a-kind", true};
  EXPECT_EQ(unknown.AnimKind(), TackleAnimKind::a);
}

// --- SkillEffect -------------------------------------------------------------------------------

TEST_F(SkeletonKindsTest, SkillEffectsPlayOverTheTargetsScaledByTheClampedDeckScale) {
  // A target type of 0 picks the skill's own tackles, 1 the other cells and 2 all of them. The
  // played list is compared in order, so it also fixes the order in which the effects start.
  struct Case {
    const char* label;
    int targetType;
    std::vector<int> effect;
    std::vector<int> own;
    int enableCellNum;
    bool emptyScaleList;
    std::vector<int> played;
    float scale;
  };
  // With type 0 the order comes from the own list, so {3, 2} plays 3 first. With type 1 the own
  // cells are taken out of the effect list: {1, 2, 3} without {2} leaves {1, 3}. Cell 7 has no
  // tackle and stops the walk, so cell 5 behind it gets no effect although it is enabled.
  const std::vector<Case> cases{
      {"all", 2, {1, 2, 3}, {2}, 2, false, {1, 2, 3}, 0.75f},
      {"own tackles", 0, {1, 2, 3}, {3, 2}, 1, false, {3, 2}, 0.5f},
      {"others", 1, {1, 2, 3}, {2}, 3, false, {1, 3}, 0.9f},
      {"others, all own", 1, {2, 3}, {2, 3}, 3, false, {}, 0.9f},
      {"a disabled cell ends the walk", 2, {7, 5}, {}, 3, false, {}, 0.9f},
      {"a count past the list takes its last", 2, {4}, {}, 16, false, {4}, 0.9f},
      {"no cells enabled takes the first", 2, {4}, {}, 0, false, {4}, 0.5f},
      {"an empty list scales by 1", 2, {4}, {}, 5, true, {4}, 1.0f},
  };
  auto& kind = Kind<SkillEffectActionStateSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto entry = Entry(kind, R"({"targetType": )" + std::to_string(c.targetType) + "}");
    deck->SetEnableCellNum(c.enableCellNum);
    // Nothing refills the list within this test, so the case that clears it has to stay last.
    if (c.emptyScaleList) settings->deckScale.clear();
    const auto player = SkillPlayer(c.effect, c.own);
    const auto ended = Request(kind, entry, player);
    // Each case ends its request before the next one starts, so the slot is free again and the new
    // request is found in slot 0.
    const auto& slot = kind.Slots()[0];
    ASSERT_TRUE(slot.IsUsed);
    EXPECT_TRUE(slot.IsUpdateEnd);  // no bone: done at the request
    ASSERT_EQ(slot.PlayedEffectMap.size(), c.played.size());
    for (std::size_t i = 0; i < c.played.size(); ++i) {
      const auto& [position, effect] = slot.PlayedEffectMap[i];
      EXPECT_EQ(position.Value, c.played[i]);
      ASSERT_TRUE(effect);
      EXPECT_EQ(effect->transform().position(), Tackle(c.played[i])->transform().position());
      EXPECT_EQ(effect->transform().localScale(), glm::vec3(c.scale));
    }
    // These entries have no life time, so a cancel has to end them. The count must then be exactly
    // 1.
    kind.CancelSystem(player.get());
    Frames(kind, 1);
    EXPECT_EQ(*ended, 1);
  }
}

TEST_F(SkeletonKindsTest, SkillEffectsFollowTheBoneOnceOrEveryFrame) {
  auto& kind = Kind<SkillEffectActionStateSystem>();
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "always" : "once");
    const auto entry =
        Entry(kind, std::string(R"({"attachBoneName": "tip", "isAlwaysSync": )") + (always ? "true}" : "false}"));
    const auto player = SkillPlayer({1, 2}, {});
    const auto ended = Request(kind, entry, player);
    const auto& slot = kind.Slots()[0];
    ASSERT_EQ(slot.PlayedEffectMap.size(), 2u);
    // The map keeps the order of the cells, so index 1 is cell 2. The copied pointer keeps the
    // effect reachable whatever happens to the slot.
    const auto effect = slot.PlayedEffectMap[1].second;
    EXPECT_EQ(effect->transform().position(), glm::vec3(2, 0, 0));  // at the tackle until the next update
    Frames(kind, 1);
    EXPECT_EQ(effect->transform().position(), glm::vec3(2, 1, 0));  // the tip bone
    // Following once completes the slot's update after the first sync, while following always
    // leaves it open.
    EXPECT_EQ(slot.IsUpdateEnd, !always);
    Tackle(2)->transform().set_position({2, 5, 0});
    Frames(kind, 1);
    // The tackle moved up to y 5, which puts its tip at y 6. An effect that synced once stays
    // where the bone was before the move.
    EXPECT_EQ(effect->transform().position(), always ? glm::vec3(2, 6, 0) : glm::vec3(2, 1, 0));
    // The next pass uses the same tackle and expects it at y 0 again.
    Tackle(2)->transform().set_position({2, 0, 0});
    kind.CancelSystem(player.get());
    Frames(kind, 1);
    EXPECT_EQ(*ended, 1);
  }
  // A bone the skeleton lacks puts the effect at the origin.
  const auto missing = Entry(kind, R"({"attachBoneName": "nope"})");
  const auto player = SkillPlayer({3}, {});
  (void)Request(kind, missing, player);
  Frames(kind, 1);
  // Tackle 3 stands at x 3, so the zero position shows that the effect was really moved and not
  // just left where it started.
  EXPECT_EQ(kind.Slots()[0].PlayedEffectMap[0].second->transform().position(), glm::vec3(0));
  kind.CancelSystem(player.get());
  Frames(kind, 1);
}

TEST_F(SkeletonKindsTest, SkillEffectsReleaseAtOnceWhenForcedOrCancelledElseOnceTheirParticlesAreGone) {
  struct Case {
    const char* label;
    const char* setup;
    bool cancel;
    bool inPoolAtEnd;
  };
  // A plain end lets the particles run out before the effect returns to its pool. Both a forced
  // stop and a cancel return it at once, and for the cancel the flag is not needed.
  const Case cases[] = {
      {"life time", "{}", false, false},
      {"life time, forced", R"({"isForceStop": true})", false, true},
      {"cancelled", "{}", true, true},
  };
  auto& kind = Kind<SkillEffectActionStateSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto entry = Entry(kind, c.setup, 0.25f);
    const auto player = SkillPlayer({1, 2}, {});
    const auto ended = Request(kind, entry, player);
    // Taken while the request is open, because the slot is given to later requests and the effect
    // is still checked after the end.
    const auto effect = kind.Slots()[0].PlayedEffectMap[0].second;
    if (c.cancel) kind.CancelSystem(player.get());
    // The life time of 0.25 s passes in 2 frames, while the particles need 4, so an effect that is
    // not forced is still out of its pool at this point.
    Frames(kind, c.cancel ? 1 : 2);
    ASSERT_EQ(*ended, 1);
    EXPECT_EQ(effect->IsInPool(), c.inPoolAtEnd);
    Frames(kind, 6);  // the particles (0.5 s) are gone by now
    EXPECT_TRUE(effect->IsInPool());
    EXPECT_EQ(*ended, 1);
  }
}

TEST_F(SkeletonKindsTest, DeckItemImagesComeFromTheLastRequestWithItemData) {
  auto& kind = Kind<SkillEffectActionStateSystem>();
  PutEffect(EffectId::ef_DeckItem, {});
  const auto entry = Entry(kind, R"({"effectId": 17})");
  auto player = SkillPlayer({1, 2}, {});
  // Cell 1 appears twice, so three entries make a map of two.
  player->Parameter.InGameItemUseEffectDataArray = {{DeckPosition(1), "https://a/1.png"},
                                                    {DeckPosition(2), "https://a/2.png"},
                                                    {DeckPosition(1), "https://a/1b.png"}};
  (void)Request(kind, entry, player);
  kind.CancelSystem(player.get());
  Frames(kind, 1);
  ASSERT_EQ(kind.ItemImageUrlMap().size(), 2u);
  EXPECT_EQ(kind.ItemImageUrlMap().at(1), "https://a/1b.png");  // a later entry wins
  // A request without item data keeps the map.
  const auto plain = SkillPlayer({1}, {});
  (void)Request(kind, entry, plain);
  kind.CancelSystem(plain.get());
  Frames(kind, 1);
  EXPECT_EQ(kind.ItemImageUrlMap().size(), 2u);
}

// --- SkillMaterial -----------------------------------------------------------------------------

TEST_F(SkeletonKindsTest, SkillMaterialTintsWhileItRunsAndKeepsOrDropsTheTintAtTheEnd) {
  struct Case {
    const char* setup;
    bool cancel;
    bool pulsesWhileRunning;
    glm::vec4 colorAfter;
  };
  // Read before any tint is set. It is compared with cell 3 as well, because untinted cells share
  // the same colour.
  const glm::vec4 own = Cell(2)->TackleColor();
  // Blinking and keeping are both on unless the setup turns them off. The second case shows that a
  // kept tint also survives a cancel, and the third that without keeping the cell gets its own
  // colour back.
  const Case cases[] = {
      {R"({"Color": {"r": 0, "g": 1, "b": 0, "a": 1}})", false, true, {0, 1, 0, 1}},
      {R"({"Color": {"r": 0, "g": 1, "b": 0, "a": 1}, "IsBlink": false})", true, false, {0, 1, 0, 1}},
      {R"({"Color": {"r": 0, "g": 1, "b": 0, "a": 1}, "IsKeep": false})", false, true, own},
  };
  auto& kind = Kind<SkillMaterialActionStateSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    const auto entry = Entry(kind, c.setup, 0.5f);
    const auto player = SkillPlayer({2, 7, 3}, {});
    const auto ended = Request(kind, entry, player);
    EXPECT_EQ(Cell(2)->TackleColor(), glm::vec4(0, 1, 0, 1));
    // A registered material update is what makes the tint pulse. It must be gone after the end
    // even when the colour is kept.
    EXPECT_EQ(Cell(2)->HasMaterialUpdate(), c.pulsesWhileRunning);
    EXPECT_EQ(Cell(3)->TackleColor(), own) << "past the disabled cell 7";
    if (c.cancel) kind.CancelSystem(player.get());
    Frames(kind, c.cancel ? 1 : 4);
    ASSERT_EQ(*ended, 1);
    EXPECT_EQ(Cell(2)->TackleColor(), c.colorAfter);
    EXPECT_FALSE(Cell(2)->HasMaterialUpdate()) << "steady after the end";
    // Removes a kept tint, so the next case starts from the cell's own colour.
    Cell(2)->UnSetTackleColor();
  }
}

// --- SkillSpineAnim ----------------------------------------------------------------------------

TEST_F(SkeletonKindsTest, SkillSpineAnimPlaysOnTheTargetsAndRestoresThemOnlyWithALifeTime) {
  struct Case {
    const char* label;
    float lifeTime;
    bool cancel;
    int endedAtRequest;
    const char* afterEnd;
    bool loopAfterEnd;
  };
  // Without a life time the request ends inside the call and bad stays on the track, since there
  // is no later end at which to restore anything. With one, both the timer and a cancel bring back
  // idle1 together with its loop flag.
  const Case cases[] = {
      {"no life time", 0.0f, false, 1, "bad", false},
      {"life time", 2.0f, false, 0, "idle1", true},
      {"cancelled", 2.0f, true, 0, "idle1", true},
  };
  auto& kind = Kind<SkillSpineAnimActionStateSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The first case leaves bad playing on the tackles, so the baseline is started again before
    // each case.
    for (const int p : {1, 2, 3}) Tackle(p)->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.0f);
    const auto entry = Entry(kind, "{}", c.lifeTime);
    const auto player = SkillPlayer({1, 2, 7, 3}, {});
    const auto ended = Request(kind, entry, player);
    EXPECT_EQ(*ended, c.endedAtRequest);
    EXPECT_EQ(Track0(2).animationName, "bad");
    EXPECT_FALSE(Track0(2).loop);
    EXPECT_FLOAT_EQ(Track0(2).mixDuration, 0.25f);
    EXPECT_FLOAT_EQ(Track0(2).trackTime, 0.0f);
    EXPECT_EQ(Track0(3).animationName, "idle1") << "past the disabled cell 7";
    if (c.cancel) kind.CancelSystem(player.get());
    // 16 frames cover the life time of 2 s. For the case without one they show that nothing is
    // restored later and that the callback does not come a second time.
    Frames(kind, c.cancel ? 1 : 16);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(Track0(1).animationName, c.afterEnd);
    EXPECT_EQ(Track0(1).loop, c.loopAfterEnd);
  }
}

// --- SkillAnim and TackleAnim --------------------------------------------------------------------

TEST_F(SkeletonKindsTest, ClipKindsCrossFadeAndReturnToDefaultOnlyWhenAsked) {
  struct Case {
    const char* label;
    bool skill;
    const char* setup;
    bool cancel;
    const char* afterEnd;
  };
  // The return to Default depends on the flag and not on how the request ended: a timer and a
  // cancel give the same result when it is set.
  const Case cases[] = {
      {"skill, stays", true, R"({"animName": "Win"})", false, "Win"},
      {"skill, returns", true, R"({"animName": "Win", "isReturnDefault": true})", false, "Default"},
      {"skill, returns on cancel", true, R"({"animName": "Win", "isReturnDefault": true})", true, "Default"},
      {"tackle, stays", false, R"({"animName": "Win"})", false, "Win"},
      {"tackle, returns on cancel", false, R"({"animName": "Win", "isReturnDefault": true})", true, "Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const int p : {1, 2, 3}) (void)Tackle(p)->TransAnimation()->Play("Default");
    // The two systems are siblings and neither converts to the other, so one branch is cast to the
    // common base to give the conditional a type. The player below is cast for the same reason.
    kiv::ActionStateSystemBase& kind = c.skill ? static_cast<kiv::ActionStateSystemBase&>(Kind<SkillAnimActionStateSystem>())
                                               : Kind<TackleAnimActionStateSystem>();
    const auto entry = Entry(kind, c.setup, 0.5f);
    const std::shared_ptr<kiv::IActionStatePlayer> player =
        c.skill ? std::static_pointer_cast<kiv::IActionStatePlayer>(SkillPlayer({2, 7, 3}, {}))
                : std::static_pointer_cast<kiv::IActionStatePlayer>(TacklePlayer(2));
    const auto ended = Request(kind, entry, player);
    EXPECT_EQ(Clip(2), "Win");
    EXPECT_EQ(Clip(3), "Default") << "past the disabled cell, or not the requesting cell";
    if (c.cancel) kind.CancelSystem(player.get());
    Frames(kind, c.cancel ? 1 : 4);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(Clip(2), c.afterEnd);
  }
}

TEST_F(SkeletonKindsTest, SkillAnimFiltersItsTargetsWhileItWalks) {
  auto& kind = Kind<SkillAnimActionStateSystem>();
  struct Case {
    int targetType;
    std::vector<int> changed;
    std::vector<int> unchanged;
  };
  // Cell 2 is the skill's own tackle in all three rows: type 0 changes only cell 2, type 1 only
  // cells 1 and 3, and type 2 all three.
  const Case cases[] = {{0, {2}, {1, 3}}, {1, {1, 3}, {2}}, {2, {1, 2, 3}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetType);
    for (const int p : {1, 2, 3}) (void)Tackle(p)->TransAnimation()->Play("Default");
    const auto entry = Entry(kind, R"({"animName": "Win", "targetType": )" + std::to_string(c.targetType) + "}");
    const auto player = SkillPlayer({1, 2, 3}, {2});
    (void)Request(kind, entry, player);
    for (const int p : c.changed) EXPECT_EQ(Clip(p), "Win") << p;
    for (const int p : c.unchanged) EXPECT_EQ(Clip(p), "Default") << p;
    kind.CancelSystem(player.get());
    Frames(kind, 1);
  }
}

// --- TackleSpineAnim ---------------------------------------------------------------------------

TEST_F(SkeletonKindsTest, TackleSpineAnimPlaysSkipsAndRestoresAsSetUp) {
  struct Case {
    const char* label;
    const char* setup;
    float lifeTime;
    bool cancel;
    int endedAtRequest;
    const char* during;
    const char* afterEnd;
    bool loopAfterEnd;
  };
  // A restore brings back the previous animation and its loop flag. In the last row the same idle1
  // is started again without looping, so the loop flag seen after the end comes from the restore.
  // A skipped request ends at once even though it has a life time.
  const Case cases[] = {
      {"no life time", R"({"animKind": 7})", 0.0f, false, 1, "hit", "hit", false},
      {"life time restores", R"({"animKind": 7})", 1.0f, false, 0, "hit", "idle1", true},
      {"cancel restores", R"({"animKind": 7})", 1.0f, true, 0, "hit", "idle1", true},
      {"kept", R"({"animKind": 7, "isKeepAnim": true})", 1.0f, false, 0, "hit", "hit", false},
      {"same, skipped", R"({"animKind": 9, "isSkipSameAnim": true})", 1.0f, false, 1, "idle1", "idle1", true},
      {"same, not skipped", R"({"animKind": 9})", 1.0f, false, 0, "idle1", "idle1", true},
  };
  auto& kind = Kind<TackleSpineAnimActionStateSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Tackle(4)->PlayTackleAnimation(TackleAnimKind::idle1, true, 0.0f, 0.0f);
    // Moving the track to 0.75 s tells a restart from a skip: a restarted animation reads 0, an
    // untouched one still reads 0.75.
    Tackle(4)->TackleAnimation()->GetCurrent(0)->trackTime = 0.75f;  // part way in
    const auto entry = Entry(kind, c.setup, c.lifeTime);
    const auto player = TacklePlayer(4);
    const auto ended = Request(kind, entry, player);
    EXPECT_EQ(*ended, c.endedAtRequest);
    EXPECT_EQ(Track0(4).animationName, c.during);
    // The case is recognised by its label, so renaming it in the table means changing this text
    // too.
    const bool skipped = std::string(c.label) == "same, skipped";
    EXPECT_FLOAT_EQ(Track0(4).trackTime, skipped ? 0.75f : 0.0f) << "a skipped request touches nothing";
    if (!skipped) {
      EXPECT_FLOAT_EQ(Track0(4).mixDuration, 0.25f);
    }
    if (c.cancel) kind.CancelSystem(player.get());
    // 8 frames make up the life time of 1.0 s. A cancelled request needs just one.
    Frames(kind, c.cancel ? 1 : 8);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(Track0(4).animationName, c.afterEnd);
    EXPECT_EQ(Track0(4).loop, c.loopAfterEnd);
  }
}

// --- TackleEffect ------------------------------------------------------------------------------

TEST_F(SkeletonKindsTest, TackleEffectShowsTheCaughtZavoSizeAndScalesByTheClampedDeckScale) {
  auto& kind = Kind<TackleEffectActionStateSystem>();
  // The system reads the enabled cell count through this service, so it has to be set before a
  // request whose scale depends on the count.
  kind._fishingDeckService = service;
  struct Case {
    int zavoType;
    int enableCellNum;
    float scale;
  };
  // The images are numbered 0 to 4. Type 7 matches none of them, so all five must be hidden. The
  // counts test the clamping again: 16 takes the last scale, and 0 and 1 both take the first.
  const Case cases[] = {{2, 2, 0.75f}, {0, 16, 0.9f}, {4, 0, 0.5f}, {7, 1, 0.5f}};
  const auto entry = Entry(kind, R"({"effectId": 16})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zavoType);
    deck->SetEnableCellNum(c.enableCellNum);
    const auto player = TacklePlayer(5);
    // The parameter is a pointer, so the object has to be created before its type can be set.
    player->Parameter.CatchZavoUIParameter = std::make_shared<InGameCatchZavoUIParameter>();
    player->Parameter.CatchZavoUIParameter->ZavoType = static_cast<EZavoType>(c.zavoType);
    const auto ended = Request(kind, entry, player);
    const auto effect = kind.Slots()[0].PlayedEffect;
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(effect->transform().localScale(), glm::vec3(c.scale));
    for (int i = 0; i < 5; ++i) {
      const plat::Transform* image = effect->transform().Find(TackleEffectActionStateSystem::ZavoSizeImageNames[i]);
      ASSERT_NE(image, nullptr);
      // At most one image is visible. Since consecutive cases use different types, this also shows
      // that a previous choice does not linger on an effect.
      EXPECT_EQ(image->gameObject().activeSelf(), i == c.zavoType) << i;
    }
    kind.CancelSystem(player.get());
    Frames(kind, 1);
    EXPECT_EQ(*ended, 1);
  }
  // Without the deck service the count is unknown: the first entry.
  kind._fishingDeckService = nullptr;
  const auto player = TacklePlayer(5);
  (void)Request(kind, Entry(kind, "{}"), player);
  EXPECT_EQ(kind.Slots()[0].PlayedEffect->transform().localScale(), glm::vec3(0.5f));
  kind.CancelSystem(player.get());
  Frames(kind, 1);
}

// Covers completion at the request, the life time, the forced stop and the cancel. Unlike in
// SkillEffect, a cancel without the force flag does not return the effect to its pool at once; it
// waits for the particles like a normal end.
TEST_F(SkeletonKindsTest, TackleEffectEndsInItsFourModes) {
  struct Case {
    const char* label;
    const char* setup;
    float lifeTime;
    bool cancel;
    int endedAtRequest;
    bool inPoolAtEnd;
  };
  const Case cases[] = {
      {"complete at once, forced", R"({"isCompleteEnd": true, "isForceStop": true})", 0.0f, false, 1, true},
      {"complete at once, auto release", R"({"isCompleteEnd": true, "isAutoRelease": true})", 0.0f, false, 1, false},
      {"life time", "{}", 0.25f, false, 0, false},
      {"life time, forced", R"({"isForceStop": true})", 0.25f, false, 0, true},
      // A cancel takes the same path as any other end.
      {"cancelled", "{}", 0.0f, true, 0, false},
  };
  auto& kind = Kind<TackleEffectActionStateSystem>();
  kind._fishingDeckService = service;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto player = TacklePlayer(6);
    const auto ended = Request(kind, Entry(kind, c.setup, c.lifeTime), player);
    EXPECT_EQ(*ended, c.endedAtRequest);
    // Stays null when no slot is in use, as can happen when the request has already ended inside
    // the call. The pool is therefore checked only for requests that are still open.
    std::shared_ptr<kiv::Effect> effect;
    for (const auto& slot : kind.Slots()) {
      if (slot.IsUsed) effect = slot.PlayedEffect;
    }
    if (c.endedAtRequest == 0) {
      ASSERT_TRUE(effect);
      if (c.cancel) kind.CancelSystem(player.get());
      Frames(kind, c.cancel ? 1 : 2);
      EXPECT_EQ(*ended, 1);
      EXPECT_EQ(effect->IsInPool(), c.inPoolAtEnd);
      Frames(kind, 6);
      EXPECT_TRUE(effect->IsInPool()) << "back once the particles are gone";
    } else {
      // The request is already over, so these frames only show that the callback does not come
      // again.
      Frames(kind, 6);
    }
    EXPECT_EQ(*ended, 1);
  }
}

TEST_F(SkeletonKindsTest, TackleEffectFollowsTheBoneOnceOrEveryFrame) {
  auto& kind = Kind<TackleEffectActionStateSystem>();
  kind._fishingDeckService = service;
  for (const bool always : {false, true}) {
    SCOPED_TRACE(always ? "always" : "once");
    const auto player = TacklePlayer(8);
    // The setup asks to complete at once, yet the effect still has to be moved to the bone by a
    // later update, so the request stays open past the call.
    const auto ended = Request(
        kind, Entry(kind, std::string(R"({"attachBoneName": "tip", "isCompleteEnd": true, "isAlwaysSync": )") +
                              (always ? "true}" : "false}")),
        player);
    EXPECT_EQ(*ended, 0) << "a bone to follow keeps the request";
    const auto effect = kind.Slots()[0].PlayedEffect;
    Frames(kind, 1);
    EXPECT_EQ(effect->transform().position(), glm::vec3(8, 1, 0));
    Tackle(8)->transform().set_position({8, 3, 0});
    Frames(kind, 1);
    // With the tackle at y 3 the tip is at y 4. An effect that synced once keeps the earlier y 1.
    EXPECT_EQ(effect->transform().position(), always ? glm::vec3(8, 4, 0) : glm::vec3(8, 1, 0));
    Tackle(8)->transform().set_position({8, 0, 0});
    kind.CancelSystem(player.get());
    Frames(kind, 1);
    EXPECT_EQ(*ended, 1);
  }
}

// --- every kind ----------------------------------------------------------------------------------

TEST_F(SkeletonKindsTest, APlayerOfAnotherClassIsLoggedAndEndsOnce) {
  // Every system gets a player of the other family: the skill kinds get a tackle player, the
  // tackle kinds a skill player.
  kiv::ActionStateSystemBase* skillKinds[] = {&Kind<SkillEffectActionStateSystem>(),
                                              &Kind<SkillMaterialActionStateSystem>(),
                                              &Kind<SkillSpineAnimActionStateSystem>(),
                                              &Kind<SkillAnimActionStateSystem>()};
  kiv::ActionStateSystemBase* tackleKinds[] = {&Kind<TackleAnimActionStateSystem>(),
                                               &Kind<TackleSpineAnimActionStateSystem>(),
                                               &Kind<TackleEffectActionStateSystem>()};
  const auto tacklePlayer = TacklePlayer(1);
  const auto skillPlayer = SkillPlayer({1}, {});
  for (kiv::ActionStateSystemBase* kind : skillKinds) {
    // The life time of 1.0 s would take 8 frames, so an end within a single frame comes from the
    // rejected player and not from the timer.
    const auto ended = Request(*kind, Entry(*kind, "{}", 1.0f), tacklePlayer);
    Frames(*kind, 1);
    EXPECT_EQ(*ended, 1) << kind->ActionName();
  }
  for (kiv::ActionStateSystemBase* kind : tackleKinds) {
    const auto ended = Request(*kind, Entry(*kind, "{}", 1.0f), skillPlayer);
    Frames(*kind, 1);
    EXPECT_EQ(*ended, 1) << kind->ActionName();
  }
  // Both players point at cell 1, and the spine kinds play bad by default, so idle1 still being
  // there shows that no system acted on the tackle.
  EXPECT_EQ(Track0(1).animationName, "idle1");
}

TEST_F(SkeletonKindsTest, WithoutAnEffectPlayerTheEffectKindsPlayNothingAndStillEnd) {
  // Done before any request, so neither kind can get an effect to play. The fixture's destructor
  // calls Dispose once more.
  effects->Dispose();
  auto& skill = Kind<SkillEffectActionStateSystem>();
  auto& tackle = Kind<TackleEffectActionStateSystem>();
  tackle._fishingDeckService = service;
  const auto skillPlayer = SkillPlayer({1, 2}, {});
  const auto skillEnded = Request(skill, Entry(skill, "{}", 0.25f), skillPlayer);
  EXPECT_TRUE(skill.Slots()[0].PlayedEffectMap.empty());
  const auto tacklePlayer = TacklePlayer(3);
  const auto tackleEnded = Request(tackle, Entry(tackle, R"({"isCompleteEnd": true})"), tacklePlayer);
  // Completing at once does not depend on an effect having started.
  EXPECT_EQ(*tackleEnded, 1);
  // 3 frames are 0.375 s, past the life time of 0.25 s, so the skill request ends by its timer
  // although its effect map is empty.
  Frames(skill, 3);
  EXPECT_EQ(*skillEnded, 1);
}

}  // namespace
}  // namespace nerolu
