// The tackle card on the stepped clock: view models filled from decoded tackle records
// (mint counts and limits, the mint cool-down against a fixed UTC clock, broken pictures,
// the sale label, skill parts), the copy between view models and the swap mark, and the
// card's eight display modes with what each one draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/style/StyleSettings.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/UtcClock.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UITackleDetailInfo::DisplayMode;

/// A tackle record as the game server sends it, with `extra` members merged in.
std::shared_ptr<Tackle> Record(const nlohmann::json& extra) {
  // The defaults describe a usable rare tackle, minted twice, at level 7. Many expected values
  // below depend on them: changing mintingCount, for example, breaks each "2/7", and changing
  // durabilityHearts alters the count of red hearts.
  nlohmann::json record = {{"id", "4711"},
                           {"imageUrl", "http://pictures/4711.png"},
                           {"brokenImageUrl", "http://pictures/4711-broken.png"},
                           {"broken", false},
                           {"rarity", "RARE"},
                           {"createdAt", "2024-12-01T10:00:00Z"},
                           {"status", "USABLE"},
                           {"listPrice", "12.5"},
                           {"listedAt", "2024-12-30T08:00:00Z"},
                           {"notifications", nlohmann::json::array()},
                           {"level", 7},
                           {"durabilityHearts", 3.25},
                           {"lureType", "SHRIMP"},
                           {"reelType", "HYBRID"},
                           {"lurePoint", "14.5"},
                           {"initialLurePoint", "10"},
                           {"reelPoint", "8"},
                           {"initialReelPoint", "8"},
                           {"linePoint", "3.25"},
                           {"initialLinePoint", "1"},
                           {"rodPoint", "0"},
                           {"initialRodPoint", "0"},
                           {"attributePointLimit", "40"},
                           {"remainingPoint", "6.75"},
                           {"mintingCount", 2}};
  // A call with empty braces passes JSON null, and update() throws on anything but an object, so
  // the defaults are then used unchanged. Merging works on top-level keys: a "skill" object given
  // by a test goes in whole.
  if (extra.is_object()) record.update(extra);
  // The pointer is empty if the text can't be decoded, so callers check it before use.
  return Tackle::ReadJsonText(record.dump());
}

// Decodes the merged record and fills a new model from it. A record that can't be decoded marks
// the test as failed but still returns an unfilled model, because ASSERT isn't allowed in a
// function with a result.
std::shared_ptr<UITackleDetailInfoViewModel> ModelOf(const nlohmann::json& extra) {
  auto model = std::make_shared<UITackleDetailInfoViewModel>();
  const auto record = Record(extra);
  EXPECT_TRUE(record);
  if (record) model->SetTackle(*record);
  return model;
}

/// The UTC clock stands at 2025-01-01 00:00 for the view-model tests.
class TackleModelTest : public ::testing::Test {
 protected:
  // Install() returns the clock that was in use. It has to be put back in TearDown, because clock_
  // dies with the fixture and the installed pointer would then dangle.
  void SetUp() override { previous_ = plat::UtcClock::Install(&clock_); }
  void TearDown() override { plat::UtcClock::Install(previous_); }

  plat::ManualUtcClock clock_;
  const plat::UtcClock* previous_ = nullptr;
};

TEST_F(TackleModelTest, MintCountsLimitsAndTheCoolDownFollowRarityTimeAndMints) {
  struct Case {
    const char* name;
    nlohmann::json extra;
    int mint;
    int max;
    bool coolDown;
  };
  // The cool-down shows only if its end lies after the clock's 00:00 and a mint is left. With
  // 05:00 the same day and 2 of 7 mints it runs; with an end at 23:00 the day before it is over;
  // with 7 of 7 it is hidden although the time still lies ahead. Empty or unreadable text counts
  // as no cool-down and must not fail the decode.
  const Case cases[] = {
      {"common, never minted", {{"rarity", "COMMON"}, {"mintingCount", 0}}, 0, 1, false},
      {"rare, minted twice", {}, 2, 7, false},
      {"unknown rarity counts as common", {{"rarity", "MYTHIC"}, {"mintingCount", 0}}, 0, 1, false},
      {"cool-down running", {{"mintableAt", "2025-01-01T05:00:00Z"}}, 2, 7, true},
      {"cool-down over", {{"mintableAt", "2024-12-31T23:00:00Z"}}, 2, 7, false},
      {"cool-down time but no mint left", {{"mintableAt", "2025-01-01T05:00:00Z"}, {"mintingCount", 7}}, 7, 7, false},
      {"common with its one mint done", {{"rarity", "COMMON"}, {"mintingCount", 1}, {"mintableAt", "2025-01-02T00:00:00Z"}}, 1, 1, false},
      {"empty cool-down text", {{"mintableAt", ""}}, 2, 7, false},
      {"unreadable cool-down text", {{"mintableAt", "soon"}}, 2, 7, false},
  };
  for (const Case& c : cases) {
    const auto model = ModelOf(c.extra);
    EXPECT_EQ(model->MintValue, c.mint) << c.name;
    EXPECT_EQ(model->MintMaxValue, c.max) << c.name;
    EXPECT_EQ(model->IsShowMintCoolTime, c.coolDown) << c.name;
    // The timer text exists and can be read in each of these cases, even where no cool-down is
    // shown.
    EXPECT_FALSE(model->MintableTimerTextViewModel->IsDisplaySeconds) << c.name;
  }
}

TEST_F(TackleModelTest, TheRecordFillsPicturesSaleLabelPartsStatusAndPoints) {
  const auto plain = ModelOf({});
  EXPECT_TRUE(plain->IsEnableSelect);
  EXPECT_FALSE(plain->IsEnableBackClick);
  // Not the record's id: 4711 goes to TackleId, which is what the card's id texts show.
  EXPECT_EQ(plain->AssetId, "00002");
  EXPECT_EQ(plain->TackleId.Value, "4711");
  EXPECT_EQ(plain->RaritySymbolViewModel->RarityType, "RARE");
  EXPECT_EQ(plain->UrlImageViewModel->ImageUrl, "http://pictures/4711.png");
  EXPECT_TRUE(plain->UrlImageViewModel->LifeTimeHandle);
  EXPECT_TRUE(plain->IsAvailable);
  EXPECT_FALSE(plain->IsShowSellLabel);
  EXPECT_FALSE(plain->IsDisplayBatch);
  EXPECT_FALSE(plain->IsUpgradingLevel);
  // The record's trailing Z marks UTC, and the kind must survive the reading along with the time.
  EXPECT_EQ(plain->AcquiredAt, plat::DateTime(2024, 12, 1, 10, 0, 0, 0, plat::DateTimeKind::Utc));
  EXPECT_EQ(plain->TackleStatusViewModel->Level, 7);
  EXPECT_FLOAT_EQ(plain->TackleStatusViewModel->Hp, 3.25f);
  EXPECT_FALSE(plain->TackleStatusViewModel->IsBroken);
  // The record holds the total and the initial value; the model splits them. For the lure, 14.5 in
  // total less 10 initial leaves 4.5 added, and for the line, 3.25 less 1 leaves 2.25.
  EXPECT_FLOAT_EQ(plain->LureViewModel->InitialValue, 10.0f);
  EXPECT_FLOAT_EQ(plain->LureViewModel->AddValue, 4.5f);
  EXPECT_FLOAT_EQ(plain->LineViewModel->AddValue, 2.25f);
  // The maximum comes from attributePointLimit, not from the part's own points, which are zero for
  // the rod.
  EXPECT_FLOAT_EQ(plain->RodViewModel->MaxValue, 40.0f);
  EXPECT_FLOAT_EQ(plain->PointValue, 6.75f);
  EXPECT_FLOAT_EQ(plain->SkillPowerRate, 2.5f);
  EXPECT_EQ(plain->DisplayLevelStandardArray, (std::vector<std::int32_t>{5, 10, 15, 20, 40}));
  // ASSERT stops the test here, since reading the entries of a shorter list below would be out of
  // bounds.
  ASSERT_EQ(plain->TacklePartsViewModelList.size(), 2u);
  EXPECT_EQ(plain->TacklePartsViewModelList[0]->PartsType, ETacklePartsType::LURE);
  EXPECT_EQ(plain->TacklePartsViewModelList[1]->PartsType, ETacklePartsType::REEL);
  // Without a skill in the record the list holds only the lure and the reel, in that order; the
  // card matches parts to places by index.
  EXPECT_FALSE(plain->IsUnlockedSkill);

  // Combines four independent changes in one record: broken, for sale, a level-up notice and a
  // running upgrade. The inner braces around LEVEL_UP make a JSON array with one entry.
  const auto broken = ModelOf({{"broken", true}, {"status", "FOR_SALE"}, {"notifications", {"LEVEL_UP"}},
                               {"levelUpgradeWillEndAt", "2025-01-01T02:00:00Z"}});
  // A broken tackle shows its broken picture, while the ordinary one moves to the default image
  // and isn't lost.
  EXPECT_EQ(broken->UrlImageViewModel->ImageUrl, "http://pictures/4711-broken.png");
  EXPECT_EQ(broken->DefaultUrlImageViewModel->ImageUrl, "http://pictures/4711.png");
  EXPECT_FALSE(broken->IsAvailable);
  EXPECT_TRUE(broken->TackleStatusViewModel->IsBroken);
  EXPECT_TRUE(broken->IsShowSellLabel);
  EXPECT_EQ(broken->SellLabelViewModel->TokenType, ETokenType::NT);
  EXPECT_EQ(broken->SellLabelViewModel->PriceValue, "12.5");
  // Taken from listedAt, the time the tackle was put up for sale, despite the name of the field.
  EXPECT_EQ(broken->SellLabelViewModel->SoldDay, plat::DateTime(2024, 12, 30, 8, 0, 0, 0, plat::DateTimeKind::Utc));
  EXPECT_TRUE(broken->IsDisplayBatch);
  EXPECT_TRUE(broken->IsUpgradingLevel);
  EXPECT_FALSE(broken->LevelUpTimerTextViewModel->IsDisplaySeconds);

  // A skill at level 0 counts as locked: it adds no parts, so the list stays at two, but its
  // effect is still read into the model.
  const auto locked = ModelOf({{"skill", {{"effectType", "SHIELD"}, {"level", 0}, {"rangeType", "ALL"}}}});
  EXPECT_FALSE(locked->IsUnlockedSkill);
  EXPECT_EQ(locked->TacklePartsViewModelList.size(), 2u);
  EXPECT_EQ(locked->SkillEffect, ETackleSkillEffectType::SHIELD);

  // Uses an effect name the client doesn't know at an unlocked level, so both the fallback and the
  // longer part list are covered.
  const auto skilled = ModelOf({{"skill", {{"effectType", "NEW_EFFECT"}, {"level", 3}, {"rangeType", "SAME_LURE_TYPE"}}}});
  EXPECT_TRUE(skilled->IsUnlockedSkill);
  EXPECT_EQ(skilled->CurrentSkillLevel, 3);
  EXPECT_EQ(skilled->SkillEffect, ETackleSkillEffectType::BONUS) << "an unknown effect reads as the first";
  ASSERT_EQ(skilled->TacklePartsViewModelList.size(), 4u);
  EXPECT_EQ(skilled->TacklePartsViewModelList[2]->PartsType, ETacklePartsType::SKILL_EFFECT);
  EXPECT_EQ(skilled->TacklePartsViewModelList[3]->PartsType, ETacklePartsType::SKILL_RANGE);
  // A range limited to the same lure type needs to name that type, which is the tackle's own
  // SHRIMP from the default record.
  EXPECT_EQ(skilled->TacklePartsViewModelList[3]->LureTypeName, "SHRIMP");
}

TEST_F(TackleModelTest, DeepCopySharesChildrenAndKeepsItsOwnPictureBadgeAndBuyHandlerAndTheSwapMarkNeedsAZone) {
  // The source has a badge because of its notification and the target has none. That difference
  // lets the check after the copy tell a kept badge from a copied one.
  const auto source = ModelOf({{"notifications", {"LEVEL_UP"}}});
  source->ZoneNum = 3;
  source->ShowZoneSwapIcon = true;
  source->IsDisplaySelected = true;
  auto target = ModelOf({{"id", "9"}, {"imageUrl", "http://pictures/9.png"}});
  // Held so that the comparison after the copy is by identity; an equal but replaced image model
  // would fail.
  const auto ownDefault = target->DefaultUrlImageViewModel;
  bool ownHandlerCalled = false;
  target->OnBuyButtonClicked = [&ownHandlerCalled](std::shared_ptr<UITackleDetailInfo>) {
    ownHandlerCalled = true;
    return plat::Task<>::CompletedTask();
  };
  target->DeepCopy(source);
  EXPECT_EQ(target->TackleId.Value, "4711");
  // Compares pointers, not contents. After the copy both models refer to the same children, so a
  // later change to the picture or status of one is seen through the other.
  EXPECT_EQ(target->UrlImageViewModel, source->UrlImageViewModel);
  EXPECT_EQ(target->TackleStatusViewModel, source->TackleStatusViewModel);
  EXPECT_EQ(target->TacklePartsViewModelList, source->TacklePartsViewModelList);
  EXPECT_EQ(target->DefaultUrlImageViewModel, ownDefault);
  EXPECT_FALSE(target->IsDisplayBatch);
  // The test gives the source no handler of its own, so copying that field as well would put the
  // target's handler at risk.
  ASSERT_TRUE(target->OnBuyButtonClicked);
  EXPECT_TRUE(target->IsDisplaySelected);
  // The copied zone 3 and the copied permission are together enough, as the tackle isn't marked as
  // the original of the deck cell.
  EXPECT_TRUE(target->IsShowSwapIcon());
  // Copying from null must leave the target untouched, so it still holds the id from the copy
  // before.
  target->DeepCopy(nullptr);
  EXPECT_EQ(target->TackleId.Value, "4711");

  struct Case {
    bool allowed;
    int zone;
    bool original;
    bool shown;
  };
  // The mark needs all three conditions. The first row meets them with zone 2; each later row
  // breaks one, by zone 0, by being the original, or by lacking permission.
  for (const Case c : {Case{true, 2, false, true}, Case{true, 0, false, false}, Case{true, 2, true, false}, Case{false, 2, false, false}}) {
    UITackleDetailInfoViewModel model;
    model.ShowZoneSwapIcon = c.allowed;
    model.ZoneNum = c.zone;
    model.IsOriginalOnCurrentEditDeckCell = c.original;
    EXPECT_EQ(model.IsShowSwapIcon(), c.shown) << c.allowed << c.zone << c.original;
  }
}

// --- the card -------------------------------------------------------------------------------

/// Style settings that the parts and hearts read.
class TackleCardTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    repository = root->AddComponent<StyleSettingsRepository>();
    // The colours are entered before the repository is started. HpColor is pure red, and
    // RedHearts() compares against exactly that value, so the two must be changed together.
    repository->imgColorStyleSettings.colorStyleSettingList = {{"HpColor", {1, 0, 0, 1}}, {"BrokenHpColor", {0.3f, 0.3f, 0.3f, 1}},
                                                               {"HpBlankColor", {0.9f, 0.9f, 0.9f, 1}}};
    Start(repository);
    style = std::make_unique<Style>(repository);
    // Fixes the time that the cool-down and upgrade dates are compared with; without it the
    // balloons would depend on the day the test runs.
    previous_ = plat::UtcClock::Install(&clock_);
  }
  // The earlier clock goes back before clock_ is destroyed, and the style is released while its
  // repository is still held.
  void TearDown() override {
    plat::UtcClock::Install(previous_);
    style.reset();
  }

  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
  plat::ManualUtcClock clock_;
  const plat::UtcClock* previous_ = nullptr;
};

/// A card with every area, two level texts, two mint texts, four part places, the
/// balloons, the ids and the trade hearts; no pictures, rarity or timers.
struct TackleCardRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITackleDetailInfo> card;
  // These nine are the areas a mode switches, and the ones Shown() reports.
  std::shared_ptr<plat::GameObject> bg, tradeBg, noneBg, idArea, levelArea, marketStatusArea, pointArea, mintArea, buyArea;
  // These follow the model and not the mode, so they are checked one by one and kept out of
  // Shown().
  std::shared_ptr<plat::GameObject> levelUpBalloon, mintBalloon, badge, newIcon, swap;
  // Two texts of each kind, because the card takes a list of links and must write the same value
  // to each entry.
  std::vector<TextRig> levels, mints;
  // Runs parallel to parts: index i is the object carrying part i. The object tells whether the
  // place is shown, the part which model it is bound to.
  std::vector<std::shared_ptr<plat::GameObject>> partObjects;
  std::vector<std::shared_ptr<UITackleParts>> parts;
  TextRig asset, trade;
  std::shared_ptr<UITackleHp> hearts;
  std::vector<std::shared_ptr<plat::Image>> heartImages;

  // Four places fit the longest part list in these tests: lure, reel, skill effect and skill
  // range. A smaller number gives a card with fewer places than the model has parts.
  explicit TackleCardRig(std::size_t partPlaces = 4) {
    object = plat::GameObject::CreateUI("TackleCard");
    card = object->AddComponent<UITackleDetailInfo>();
    // Links the new child's transform to the card and returns the child, whose active flag the
    // tests read.
    const auto area = [this](const char* name, kiv::ComponentLink<plat::Transform>& link) {
      auto child = plat::GameObject::CreateUI(name, object.get());
      link.Set(child->GetComponent<plat::Transform>());
      return child;
    };
    bg = area("Bg", card->bg);
    tradeBg = area("TradeBg", card->tradeBg);
    noneBg = area("NoneBg", card->noneBg);
    idArea = area("IdArea", card->idArea);
    levelArea = area("LevelArea", card->levelArea);
    marketStatusArea = area("MarketStatusArea", card->marketStatusArea);
    pointArea = area("PointArea", card->pointArea);
    mintArea = area("MintArea", card->mintArea);
    buyArea = area("BuyArea", card->buyArea);
    levelUpBalloon = area("LevelUpBalloon", card->levelUpBalloon);
    mintBalloon = area("MintBalloon", card->mintBalloon);
    badge = area("Badge", card->imgBatch);
    newIcon = area("New", card->imgNewIcon);
    swap = area("Swap", card->imgZoneSwap);
    for (int i = 0; i < 2; ++i) {
      levels.push_back(MakeText("Level" + std::to_string(i), 200.0f, object.get()));
      card->levelValueList.emplace_back().Set(levels.back().control);
      mints.push_back(MakeText("Mint" + std::to_string(i), 200.0f, object.get()));
      card->mintValueList.emplace_back().Set(mints.back().control);
    }
    for (std::size_t i = 0; i < partPlaces; ++i) {
      auto partObject = plat::GameObject::CreateUI("Part" + std::to_string(i), object.get());
      auto part = partObject->AddComponent<UITackleParts>();
      part->lureIconSpriteArray = {"lure_bug", "lure_shrimp", "lure_zavo"};
      part->reelIconSpriteArray = {"reel_manual", "reel_automatic", "reel_hybrid"};
      card->tacklePartsArray.emplace_back().Set(part);
      partObjects.push_back(partObject);
      parts.push_back(part);
    }
    asset = MakeText("AssetId", 200.0f, object.get());
    // The id component shares the object of its text and is linked to it; the card reaches the
    // text only through that component.
    auto assetPart = asset.object->AddComponent<UIAssetId>();
    assetPart->text.Set(asset.control);
    card->assetId.Set(assetPart);
    trade = MakeText("TradeId", 200.0f, object.get());
    card->tradeId.Set(trade.control);
    auto heartsObject = plat::GameObject::CreateUI("Hearts", object.get());
    hearts = heartsObject->AddComponent<UITackleHp>();
    // Five hearts are linked in order, more than the 3.25 of the default record fills, so some
    // must stay unfilled.
    for (int i = 0; i < 5; ++i) {
      heartImages.push_back(plat::GameObject::CreateUI("Heart" + std::to_string(i), heartsObject.get())->AddComponent<plat::Image>());
      hearts->hpImageArray.emplace_back().Set(heartImages.back());
    }
    card->tackleHp.Set(hearts);
  }

  // Builds one string in table order with a space after each name. An exact comparison thus
  // catches both an area wrongly left on and one missing.
  [[nodiscard]] std::string Shown() const {
    std::string shown;
    const std::pair<const char*, const std::shared_ptr<plat::GameObject>*> all[] = {
        {"bg ", &bg},        {"tradeBg ", &tradeBg},       {"noneBg ", &noneBg},   {"id ", &idArea},   {"level ", &levelArea},
        {"market ", &marketStatusArea}, {"point ", &pointArea}, {"mint ", &mintArea}, {"buy ", &buyArea}};
    for (const auto& [name, o] : all)
      if ((*o)->activeSelf()) shown += name;
    return shown;
  }
  // Counts only an exact match with HpColor. With 3.25 hearts the trade card is expected to give
  // 3, so the fourth, partly filled one must not be plain red.
  [[nodiscard]] int RedHearts() const {
    int n = 0;
    for (const auto& image : heartImages) n += image->color() == plat::Color{1, 0, 0, 1} ? 1 : 0;
    return n;
  }
};

TEST_F(TackleCardTest, EachModeShowsItsAreasAndDrawsOnlyItsOwnPart) {
  struct Case {
    Mode mode;
    const char* shown;
    const char* assetText;
    const char* tradeText;
    int redHearts;
  };
  // The table shows which parts belong to a single mode: the asset id is written in asset id mode
  // alone, while the trade id and the hearts are drawn in trade mode alone. In the other modes the
  // texts must stay empty and the hearts uncoloured.
  const Case cases[] = {
      {Mode::AssetIdMode, "bg level point ", "#4711", "", 0},
      {Mode::LevelMode, "bg level ", "", "", 0},
      {Mode::PointValueMode, "bg level point ", "", "", 0},
      {Mode::MintMode, "bg mint ", "", "", 0},
      {Mode::MarketMode, "bg market buy ", "", "", 0},
      {Mode::IconOnlyMode, "bg ", "", "", 0},
      {Mode::TradeMode, "tradeBg ", "", "#4711", 3},
  };
  for (const Case& c : cases) {
    // A new card for each mode, so texts and hearts drawn for one row can't satisfy the next.
    TackleCardRig rig;
    engine.RunFrame(kStep);
    rig.card->SetDisplayMode(c.mode);
    // Checked before a model is bound, so the areas come from the mode alone; the same check after
    // the draw shows that the model changes none of them.
    EXPECT_EQ(rig.Shown(), c.shown) << static_cast<int>(c.mode);
    auto init = rig.card->InitializeAsync(ModelOf({}), {});
    engine.RunUntilComplete(init);
    Step(0.625);  // the hearts fill over half a second
    EXPECT_EQ(rig.asset.control->GetText(), c.assetText) << static_cast<int>(c.mode);
    EXPECT_EQ(rig.trade.control->GetText(), c.tradeText) << static_cast<int>(c.mode);
    EXPECT_EQ(rig.RedHearts(), c.redHearts) << static_cast<int>(c.mode);
    // Level and mint texts are written in each of these modes, even where their area is hidden.
    // Trade mode shows only "tradeBg " and still has "7" and "2/7" in its texts.
    EXPECT_EQ(rig.levels[1].control->GetText(), "7") << static_cast<int>(c.mode);
    EXPECT_EQ(rig.mints[0].control->GetText(), "2/7") << static_cast<int>(c.mode);
    EXPECT_EQ(rig.Shown(), c.shown) << "drawing switches no area";
  }

  TackleCardRig none;
  engine.RunFrame(kStep);
  none.card->SetDisplayMode(Mode::None);
  // The text and the badge are set to values a draw would change: the default record would write
  // "7", and its empty notification list would hide the badge. Their survival shows that binding
  // in this mode skips the drawing.
  none.levels[0].control->SetText("before");
  none.badge->SetActive(true);
  auto init = none.card->InitializeAsync(ModelOf({{"notifications", nlohmann::json::array()}}), {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(none.Shown(), "noneBg ");
  EXPECT_EQ(none.levels[0].control->GetText(), "before") << "the none mode draws nothing";
  EXPECT_TRUE(none.badge->activeSelf());
}

// Binds a tackle without a skill and then one with a skill to the same card, so that places and
// marks have to switch in both directions.
TEST_F(TackleCardTest, PartsSkillPlacesBalloonsAndMarksFollowTheModel) {
  TackleCardRig rig;
  engine.RunFrame(kStep);
  // Only the background area is shown in this mode, yet parts, balloons and marks are still drawn,
  // so they don't depend on the areas.
  rig.card->SetDisplayMode(Mode::IconOnlyMode);
  // Both times lie ahead of the clock's 00:00, the upgrade by one hour and the cool-down by three,
  // so both balloons have to appear. The mint one also needs mints left, and 2 of 7 are used.
  auto plain = ModelOf({{"mintableAt", "2025-01-01T03:00:00Z"}, {"levelUpgradeWillEndAt", "2025-01-01T01:00:00Z"},
                        {"notifications", {"LEVEL_UP"}}});
  plain->IsDisplayNewIcon = true;
  // Permission is given but the zone is 0, so it must be the zone that keeps the swap mark away.
  plain->ZoneNum = 0;
  plain->ShowZoneSwapIcon = true;
  auto init = rig.card->InitializeAsync(plain, {});
  engine.RunUntilComplete(init);
  // Places are filled by index: entry 0 of the model's list goes to place 0, and so on. Places
  // without an entry are hidden.
  EXPECT_EQ(rig.parts[0]->CurrentViewModel(), plain->TacklePartsViewModelList[0]);
  EXPECT_EQ(rig.parts[1]->CurrentViewModel(), plain->TacklePartsViewModelList[1]);
  EXPECT_FALSE(rig.partObjects[2]->activeSelf()) << "a locked skill hides the skill places";
  EXPECT_FALSE(rig.partObjects[3]->activeSelf());
  EXPECT_TRUE(rig.levelUpBalloon->activeSelf());
  EXPECT_TRUE(rig.mintBalloon->activeSelf());
  EXPECT_TRUE(rig.badge->activeSelf());
  EXPECT_TRUE(rig.newIcon->activeSelf());
  EXPECT_FALSE(rig.swap->activeSelf()) << "no zone, no swap mark";

  // The timers' end actions were set by the draw.
  ASSERT_TRUE(plain->LevelUpTimerTextViewModel->TimerEndAction);
  // Called by hand in place of waiting out the hour. The action raises the shown level from 7 to 8
  // in both texts and takes the balloon away, with no new binding or frame.
  plain->LevelUpTimerTextViewModel->TimerEndAction();
  EXPECT_EQ(rig.levels[0].control->GetText(), "8");
  EXPECT_EQ(rig.levels[1].control->GetText(), "8");
  EXPECT_FALSE(rig.levelUpBalloon->activeSelf());
  ASSERT_TRUE(plain->MintableTimerTextViewModel->TimerEndAction);
  // Works the same way for minting: the count goes from 2 to 3 while the limit stays 7.
  plain->MintableTimerTextViewModel->TimerEndAction();
  EXPECT_EQ(rig.mints[1].control->GetText(), "3/7");
  EXPECT_FALSE(rig.mintBalloon->activeSelf());

  // This record has no notification, cool-down or upgrade, so the checks below also show that a
  // new binding clears the marks of the previous model.
  auto skilled = ModelOf({{"skill", {{"effectType", "SHIELD"}, {"level", 2}, {"rangeType", "ALL"}}}});
  auto again = rig.card->InitializeAsync(skilled, {});
  engine.RunUntilComplete(again);
  // The first model hid these two places, so the draw has to switch them on again and not just
  // bind them.
  EXPECT_TRUE(rig.partObjects[2]->activeSelf());
  EXPECT_TRUE(rig.partObjects[3]->activeSelf());
  EXPECT_EQ(rig.parts[3]->CurrentViewModel(), skilled->TacklePartsViewModelList[3]);
  EXPECT_FALSE(rig.levelUpBalloon->activeSelf());
  EXPECT_FALSE(rig.mintBalloon->activeSelf());
  EXPECT_FALSE(rig.badge->activeSelf());
  EXPECT_FALSE(rig.newIcon->activeSelf());

  // A part list longer than the card's places binds only as many as there are.
  TackleCardRig small(3);
  engine.RunFrame(kStep);
  small.card->SetDisplayMode(Mode::IconOnlyMode);
  // The model has four parts for three places. The last one, the skill range, is dropped without
  // an error, and the place at index 2 still gets the skill effect.
  auto three = small.card->InitializeAsync(skilled, {});
  engine.RunUntilComplete(three);
  EXPECT_EQ(small.parts[2]->CurrentViewModel(), skilled->TacklePartsViewModelList[2]);
}

}  // namespace
}  // namespace nerolu::test
