// The item and land cards on the stepped clock: item view models from decoded item records
// (skill fallbacks, power, the deck rule), the two-line skill names, the newest item draw
// winning, land view models from decoded land records (rates cut to whole numbers, the
// congestion mark), the land card's gauge colour, congestion mark and commission text in
// English and in another locale, the copies, and both cards drawn full and then sparse.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/util/ProjectUtil.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "platform/image/ImageCodec.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Builds an item model the way live data would: a complete record, changed by the two arguments,
// is written as JSON text, decoded and handed to SetItem. `extra` changes the record itself and
// `masterExtra` the nested itemMaster.
std::shared_ptr<UIItemDetailInfoViewModel> ItemModelOf(const nlohmann::json& extra, const nlohmann::json& masterExtra = {}) {
  nlohmann::json master = {{"id", "m-7"},          {"name", "Lure Booster"}, {"imageUrl", "http://pictures/item-7.png"},
                           {"availableForDeck", true}, {"hasSkill", true},
                           {"skill", {{"effectType", "LURE_BOOST"}, {"rangeType", "CROSS"}, {"value", "12.5"}}}};
  // A default argument is JSON null, and update() throws on null, hence the check. The merge
  // replaces whole top-level values: a "skill" given here drops the default skill entirely, so
  // leaving out its "value" gives a record without one.
  if (masterExtra.is_object()) master.update(masterExtra);
  nlohmann::json record = {{"id", "3001"}, {"itemMaster", master}};
  if (extra.is_object()) record.update(extra);
  const auto decoded = Item::ReadJsonText(record.dump());
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. A
  // record that does not decode leaves the model unfilled.
  EXPECT_TRUE(decoded);
  auto model = std::make_shared<UIItemDetailInfoViewModel>();
  if (decoded) model->SetItem(*decoded);
  return model;
}

// One entry of a record's methodAvailabilities list, with no conditions attached.
nlohmann::json Availability(const char* method, bool available) {
  return {{"itemMethod", method}, {"available", available}, {"conditions", nlohmann::json::array()}};
}

TEST(ItemModelTest, TheRecordFillsSkillsPowerPictureNameAndTheDeckRule) {
  const auto plain = ItemModelOf({});
  EXPECT_EQ(plain->SkillEffectData->Type, UISkillValueViewModel::SkillValueType::ItemEffect);
  EXPECT_EQ(plain->SkillEffectData->ItemSkillEffectType, EItemSkillEffectType::LURE_BOOST);
  EXPECT_EQ(plain->SkillRangeData->Type, UISkillValueViewModel::SkillValueType::ItemRange);
  EXPECT_EQ(plain->SkillRangeData->ItemSkillRangeType, EItemSkillRangeType::CROSS);
  EXPECT_EQ(plain->SkillPowerData->Type, UISkillValueViewModel::SkillValueType::Power);
  EXPECT_FLOAT_EQ(plain->SkillPowerData->SkillPowerValue, 12.5f);
  EXPECT_FALSE(plain->SkillPowerData->IsShowPlus);
  EXPECT_EQ(plain->UrlImageViewModel->ImageUrl, "http://pictures/item-7.png");
  EXPECT_EQ(plain->ItemName, "Lure Booster");
  EXPECT_EQ(plain->ItemId.Value, "3001");
  EXPECT_EQ(plain->ZoneNum, 0);
  EXPECT_FALSE(plain->IsEnableSelect) << "tapping is the caller's";
  EXPECT_FALSE(plain->SkillEffectRaritySymbolViewModel);

  // Names outside the enums do not fail the record: the effect falls back to BONUS and the range
  // to SELF. The merged skill has no value, so its power is 0.
  const auto unknown = ItemModelOf({}, {{"skill", {{"effectType", "TELEPORT"}, {"rangeType", "EVERYWHERE"}}}});
  EXPECT_EQ(unknown->SkillEffectData->ItemSkillEffectType, EItemSkillEffectType::BONUS);
  EXPECT_EQ(unknown->SkillRangeData->ItemSkillRangeType, EItemSkillRangeType::SELF);
  EXPECT_FLOAT_EQ(unknown->SkillPowerData->SkillPowerValue, 0.0f) << "an absent value text is power 0";

  struct Case {
    const char* name;
    nlohmann::json availabilities;
    bool masterAllows;
    bool available;
  };
  // The master's flag counts only when the list is null. Once there is a list, the SET_ON_DECK
  // entry alone decides: available gives true even against the master, while unavailable or absent
  // gives false. An empty list is a list too, so the fifth and sixth rows are false although the
  // master allows the deck.
  const Case cases[] = {
      {"no list: the master's flag", nullptr, true, true},
      {"no list, master forbids", nullptr, false, false},
      {"an available SET_ON_DECK entry overrides the master", nlohmann::json::array({Availability("SET_ON_DECK", true)}), false, true},
      {"no SET_ON_DECK entry", nlohmann::json::array({Availability("LIST_FOR_SALE", true)}), true, false},
      {"SET_ON_DECK not available", nlohmann::json::array({Availability("TRANSFER", true), Availability("SET_ON_DECK", false)}), true, false},
      {"an empty list", nlohmann::json::array(), true, false},
  };
  for (const Case& c : cases) {
    const auto model = ItemModelOf({{"methodAvailabilities", c.availabilities}}, {{"availableForDeck", c.masterAllows}});
    EXPECT_EQ(model->IsAvailableForDeck, c.available) << c.name;
  }
}

TEST(ItemModelTest, DisplayNamesBreakAtTheFirstUnderscoreAndCopiesShareChildren) {
  // Only the first underscore becomes a line break: SAME_LURE_TYPE turns into "SAME", then
  // "LURE_TYPE". A name without an underscore stays on one line.
  const std::pair<const char*, const char*> names[] = {
      {"LURE_BOOST", "LURE\nBOOST"}, {"SAME_LURE_TYPE", "SAME\nLURE_TYPE"}, {"BONUS", "BONUS"}};
  for (const auto& [name, expected] : names) EXPECT_EQ(UIItemDetailInfo::GetDisplayNameFromEnum(name), expected);
  // The title form breaks at the same place, but writes each word with one capital and turns later
  // underscores into spaces, so the second line of SAME_LURE_TYPE reads "Lure Type".
  const std::pair<const char*, const char*> titles[] = {
      {"AUTO_REPAIR", "Auto\nRepair"}, {"SAME_LURE_TYPE", "Same\nLure Type"}, {"BONUS", "Bonus"}};
  for (const auto& [name, expected] : titles) EXPECT_EQ(UIItemDetailInfo::TwoLineTypeName(name), expected);

  const auto source = ItemModelOf({});
  source->IsDisplaySelected = true;
  source->ZoneNum = 4;
  source->SkillEffectRaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(3, EUIRaritySymbolDisplayType::StarOnly);
  auto target = std::make_shared<UIItemDetailInfoViewModel>();
  // The copy takes over the child view models as pointers, so source and target share them and a
  // change made through one is seen through the other. Plain values such as the name and zone are
  // copied.
  target->DeepCopy(source);
  EXPECT_EQ(target->SkillEffectData, source->SkillEffectData);
  EXPECT_EQ(target->SkillEffectRaritySymbolViewModel, source->SkillEffectRaritySymbolViewModel);
  EXPECT_EQ(target->ItemName, "Lure Booster");
  EXPECT_TRUE(target->IsDisplaySelected);
  EXPECT_EQ(target->ZoneNum, 4);
  // Copying from null leaves the target as it was; it does not empty it.
  target->DeepCopy(nullptr);
  EXPECT_EQ(target->ItemName, "Lure Booster");
}

/// Icons of the item skills, style colours of the land gauge, a congestion limit of 80 %.
class ItemLandCardTest : public CardViewFixture {
 protected:
  // The two gauge colours differ clearly from each other, so a check can tell which style entry
  // was used.
  static constexpr plat::Color kGaugeGreen{0, 1, 0, 1};
  static constexpr plat::Color kErrorRed{1, 0, 0, 1};
  void SetUp() override {
    const std::vector<std::uint8_t> rgba(2 * 2 * 4, 0x7F);
    const auto png = plat::EncodePng(2, 2, rgba);
    // The icons that the skill effects and ranges in these tests need. A test that draws another
    // effect or range may need its file added here. The pictures are alike, because the tests read
    // the texts beside them.
    for (const char* file : {"common_icon_se_repair.png", "common_icon_se_lure_buff.png", "common_icon_se_lessen.png",
                             "common_icon_sr_line_cross.png", "common_icon_sr_self.png", "common_icon_sr_all.png"})
      Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/" + file, std::string(png.begin(), png.end()));
    host = plat::GameObject::Create("Loader");
    assetLoader = host->AddComponent<AssetLoader>();
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    // The loader has to finish starting before AssetUtil is built on it and before a card asks for
    // an icon.
    engine.RunUntilComplete(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
    repository = root->AddComponent<StyleSettingsRepository>();
    // The colours are stored by name, and the gauge checks below expect these two:
    // Gauge_CurrentValue up to the congestion limit and TextErrorColor above it. The repository is
    // filled before it is started and before Style takes it.
    repository->imgColorStyleSettings.colorStyleSettingList = {{"Gauge_CurrentValue", kGaugeGreen}, {"TextErrorColor", kErrorRed}};
    repository->textColorStyleSettings.colorStyleSettingList = {{"TextErrorColor", kErrorRed}, {"TextMainColor", {0, 0, 0, 1}}};
    Start(repository);
    style = std::make_unique<Style>(repository);
    auto settings = std::make_shared<ProjectSettings>();
    // The limit in percent that separates an ordinary land from a congested one. The cases around
    // 79, 80 and 81 depend on this number.
    settings->landCongestionUsageRate = 80.0f;
    project = std::make_unique<ProjectUtil>(nullptr, settings, nullptr);
    StartLocalization();
  }
  // Takes things down in the reverse of the order SetUp built them: project, style and assets go
  // before the loader that the assets use, and the base fixture comes last.
  void TearDown() override {
    project->Dispose();
    style.reset();
    assets.reset();
    assetLoader->Dispose();
    CardViewFixture::TearDown();
  }

  std::shared_ptr<plat::GameObject> host;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<StyleSettingsRepository> repository;
  std::unique_ptr<Style> style;
  std::unique_ptr<ProjectUtil> project;
};

/// An item card with its name, three skill values (icon and text each), new mark, swap
/// mark, select frame, selected mark and info strip.
struct ItemCardRig {
  std::shared_ptr<plat::GameObject> object, newIcon, swap, selectFrame, selected, info;
  std::shared_ptr<UIItemDetailInfo> card;
  TextRig name, effect, range, power;

  ItemCardRig() {
    object = plat::GameObject::CreateUI("ItemCard");
    card = object->AddComponent<UIItemDetailInfo>();
    newIcon = LinkedChild(*object, "New", card->imgNewIcon);
    swap = LinkedChild(*object, "Swap", card->zoneSwapImage);
    info = LinkedChild(*object, "Info", card->setInfoArea);
    selectFrame = plat::GameObject::CreateUI("SelectFrame", object.get());
    card->selectButtonRect.Set(selectFrame->GetComponent<plat::RectTransform>());
    selected = plat::GameObject::CreateUI("Selected", object.get());
    card->selectedRect.Set(selected->GetComponent<plat::RectTransform>());
    name = MakeText("Name", 300.0f, object.get());
    card->itemNameTxt.Set(name.control);
    // Makes one skill value with an icon and a text of its own, links both into the part, and then
    // links the part into the card. The text rig is filled through the reference, so the test can
    // read later what was drawn.
    const auto value = [this](const char* label, TextRig& text, kiv::ComponentLink<UISkillValue>& link) {
      auto child = plat::GameObject::CreateUI(label, object.get());
      auto part = child->AddComponent<UISkillValue>();
      part->imgSkillValueIcon.Set(plat::GameObject::CreateUI("Icon", child.get())->AddComponent<plat::Image>());
      text = MakeText("Text", 300.0f, child.get());
      part->txtSkillValue.Set(text.control);
      link.Set(part);
    };
    value("Effect", effect, card->skillEffectValue);
    value("Range", range, card->skillRangeValue);
    value("Power", power, card->skillPowerValue);
  }
};

TEST_F(ItemLandCardTest, TheItemCardWritesTwoLineSkillNamesAndTheNewestDrawKeepsItsSelectionAndSwapMark) {
  ItemCardRig rig;
  // The new components get one frame before the first draw.
  engine.RunFrame(kStep);
  auto first = ItemModelOf({}, {{"skill", {{"effectType", "AUTO_REPAIR"}, {"rangeType", "ALL"}, {"value", "3"}}}});
  first->IsEnableSelect = true;
  first->IsDisplaySelected = true;
  first->IsDisplayNewIcon = true;
  first->ShowZoneSwapIcon = true;
  // Zone 0 stands for no zone. It keeps the swap mark off even though ShowZoneSwapIcon asks for
  // it.
  first->ZoneNum = 0;
  auto init = rig.card->InitializeAsync(first, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(rig.name.control->GetText(), "Lure Booster");
  EXPECT_EQ(rig.effect.control->GetText(), "Auto\nRepair");
  EXPECT_EQ(rig.range.control->GetText(), "All");
  EXPECT_TRUE(rig.newIcon->activeSelf());
  EXPECT_TRUE(rig.selected->activeSelf());
  EXPECT_TRUE(rig.info->activeSelf());
  EXPECT_FALSE(rig.swap->activeSelf()) << "no zone, no swap mark";

  // Two draws in a row: the icons of the first are not cached yet, so it resumes after
  // the second began, and leaves the selection and the swap mark to the second.
  auto selectedOnZone = ItemModelOf({}, {{"name", "Shield"}, {"skill", {{"effectType", "SHIELD"}, {"rangeType", "SELF"}}}});
  selectedOnZone->IsEnableSelect = true;
  selectedOnZone->IsDisplaySelected = true;
  selectedOnZone->ShowZoneSwapIcon = true;
  selectedOnZone->ZoneNum = 0;
  auto second = ItemModelOf({}, {{"name", "Booster"}});
  second->IsEnableSelect = true;
  second->IsDisplaySelected = false;
  // Both draws are begun before a frame runs. The older model is selected and the newer one is
  // not, so a late write by the older draw would leave the selected mark or the info strip on.
  rig.card->SetViewModel(selectedOnZone, false);
  auto olderDraw = rig.card->UpdateViewAsync(0, {});
  rig.card->SetViewModel(second, false);
  auto newerDraw = rig.card->UpdateViewAsync(0, {});
  engine.RunUntilComplete(olderDraw);
  engine.RunUntilComplete(newerDraw);
  // The draw made by InitializeAsync and the two started by hand add up to 3. A draw can compare
  // its number with the latest to learn whether a newer one has begun.
  EXPECT_EQ(rig.card->UpdateViewAsyncToken(), 3);
  EXPECT_EQ(rig.name.control->GetText(), "Booster");
  EXPECT_EQ(rig.effect.control->GetText(), "Lure\nBoost");
  EXPECT_EQ(rig.range.control->GetText(), "Cross");
  EXPECT_FALSE(rig.selected->activeSelf());
  EXPECT_FALSE(rig.info->activeSelf());
  EXPECT_FALSE(rig.newIcon->activeSelf()) << "the full model's new mark does not stay";
}

/// A land record as the server sends it, with `extra` merged in.
std::shared_ptr<UILandDetailInfoViewModel> LandModelOf(const nlohmann::json& extra) {
  // The default land: its rates have fractions, so that cutting can be told from rounding, and its
  // usage of 50 lies below the congestion limit. It has both an ordinary picture address and a 512
  // one.
  nlohmann::json record = {{"id", "55"},         {"name", "North Bay"},   {"capacity", 40},     {"usageRate", 50},
                           {"commissionRate", 5.5}, {"xRate", 12.9},       {"lRate", 0.4},       {"mRate", 30.99},
                           {"sRate", 55.5},      {"wRate", 1.0},          {"imageUrl512", "http://pictures/land-55-512.png"},
                           {"imageUrl", "http://pictures/land-55.png"}, {"maskImageUrl", "http://pictures/land-55-mask.png"},
                           {"imagePoolCenterX", 0.25},                   {"imagePoolCenterY", 0.75}};
  // Given keys replace the defaults above and the rest stay, so a test names only what it is
  // about. The check skips the null that an empty argument becomes, which update() would reject.
  if (extra.is_object()) record.update(extra);
  const auto decoded = Land::ReadJsonText(record.dump());
  EXPECT_TRUE(decoded);
  auto model = std::make_shared<UILandDetailInfoViewModel>();
  if (decoded) model->SetLand(*decoded);
  return model;
}

TEST_F(ItemLandCardTest, TheLandRecordFillsPictureRatioRatesAndCommissionAndTheCopyKeepsItsSelection) {
  const auto model = LandModelOf({});
  EXPECT_EQ(model->LandId.Value, "55");
  EXPECT_EQ(model->Title, "North Bay");
  // With both addresses in the record, the 512 picture is preferred to the plain imageUrl.
  EXPECT_EQ(model->LandImageUrl, "http://pictures/land-55-512.png");
  EXPECT_EQ(model->LandMaskImageUrl, "http://pictures/land-55-mask.png");
  EXPECT_FLOAT_EQ(model->LandImagePoolCenterX, 0.25f);
  EXPECT_TRUE(model->IsEnableSelect);
  ASSERT_TRUE(model->LandImageViewModel);
  EXPECT_EQ(model->LandImageViewModel->LandImageUrl, model->LandImageUrl);
  EXPECT_FLOAT_EQ(model->LandImageViewModel->LandImagePoolCenterY, 0.75f);
  EXPECT_EQ(model->PlayerRatioViewModel->UsageRate, 50);
  EXPECT_EQ(model->PlayerRatioViewModel->Capacity, 40);
  // Whole parts toward zero, computed here from the record's rates.
  EXPECT_FLOAT_EQ(model->ZavoRateViewModel->LegendaryValue, 12.0f);
  EXPECT_FLOAT_EQ(model->ZavoRateViewModel->EpicValue, 0.0f);
  EXPECT_FLOAT_EQ(model->ZavoRateViewModel->RareValue, 30.0f);
  EXPECT_FLOAT_EQ(model->ZavoRateViewModel->UncommonValue, 55.0f);
  EXPECT_FLOAT_EQ(model->ZavoRateViewModel->WhaleValue, 1.0f);
  EXPECT_FLOAT_EQ(model->CommissionRate, 5.5f);

  // The mark needs a usage strictly above the limit of 80: exactly 80 is still without it, and 81
  // is the first whole number that has it.
  const std::pair<int, bool> limits[] = {{79, false}, {80, false}, {81, true}};
  for (const auto& [rate, over] : limits)
    EXPECT_EQ(LandModelOf({{"usageRate", rate}})->LandImageViewModel->IsExclamationEnabled, over) << rate;

  auto target = std::make_shared<UILandDetailInfoViewModel>();
  // Target and source disagree on the selection, so the check can tell whose value remains. This
  // differs from the item model, whose copy takes the source's selection along.
  target->IsDisplaySelected = true;
  auto source = LandModelOf({});
  source->IsDisplaySelected = false;
  source->ZoneNum = 2;
  target->DeepCopy(source);
  EXPECT_TRUE(target->IsDisplaySelected) << "the copy keeps the target's selection";
  EXPECT_EQ(target->ZavoRateViewModel, source->ZavoRateViewModel);
  EXPECT_EQ(target->ZoneNum, 2);
  EXPECT_EQ(target->Title, "North Bay");
}

/// A land card with its title, picture and congestion mark, ratio texts, gauge, ring and
/// commission text.
struct LandCardRig {
  std::shared_ptr<plat::GameObject> object, swap;
  std::shared_ptr<UILandDetailInfo> card;
  std::shared_ptr<UILandImage> picture;
  std::shared_ptr<plat::Image> exclamation, gaugeCurrent, gaugeAdd;
  std::shared_ptr<UIGauge> gauge;
  std::shared_ptr<UICircleGauge> rings;
  TextRig title, ratio, capacity, commission;

  LandCardRig() {
    object = plat::GameObject::CreateUI("LandCard");
    card = object->AddComponent<UILandDetailInfo>();
    title = MakeText("Title", 300.0f, object.get());
    card->txtTitle.Set(title.control);
    auto pictureObject = plat::GameObject::CreateUI("LandImage", object.get());
    picture = pictureObject->AddComponent<UILandImage>();
    exclamation = plat::GameObject::CreateUI("Exclamation", pictureObject.get())->AddComponent<plat::Image>();
    picture->imgIconExclamation.Set(exclamation);
    card->landImage.Set(picture);
    auto ratioObject = plat::GameObject::CreateUI("Ratio", object.get());
    auto ratioView = ratioObject->AddComponent<UIPlayerRatioNum>();
    ratio = MakeText("Rate", 200.0f, ratioObject.get());
    capacity = MakeText("Capacity", 200.0f, ratioObject.get());
    ratioView->txtRatio.Set(ratio.control);
    ratioView->txtMaxValue.Set(capacity.control);
    card->playerRatioTxt.Set(ratioView);
    auto gaugeObject = plat::GameObject::CreateUI("Gauge", object.get());
    gauge = gaugeObject->AddComponent<UIGauge>();
    gaugeAdd = plat::GameObject::CreateUI("Add", gaugeObject.get())->AddComponent<plat::Image>();
    gaugeCurrent = plat::GameObject::CreateUI("Current", gaugeObject.get())->AddComponent<plat::Image>();
    gauge->addValue.Set(gaugeAdd);
    gauge->currentValue.Set(gaugeCurrent);
    card->playerRatioGauge.Set(gauge);
    rings = plat::GameObject::CreateUI("Rings", object.get())->AddComponent<UICircleGauge>();
    card->zavoRateGauge.Set(rings);
    commission = MakeText("Commission", 60.0f, object.get());
    // Narrow on purpose: a very long commission does not fit into 60, which lets a test see
    // whether the text is scaled down.
    commission.control->maxWidth = 60;
    card->commissionPercentText.Set(commission.control);
    swap = LinkedChild(*object, "Swap", card->imgZoneSwap);
  }
  // Reads the filled share from the right anchor of the current-value bar, where 0.5 means half
  // full. A bar that is switched off counts as 0, because its anchor may still hold the value of
  // an earlier draw.
  [[nodiscard]] float GaugeRate() const {
    return gaugeCurrent->gameObject().activeSelf() ? gaugeCurrent->rectTransform()->anchorMax.x : 0.0f;
  }
};

TEST_F(ItemLandCardTest, TheLandCardColoursItsGaugeMarksCongestionAboveTheLimitOnlyAndWritesTheCommission) {
  struct Case {
    int usage;
    int capacity;
    bool mark;
    plat::Color colour;
    float rate;
  };
  // Neither the normal nor the error colour, so finding it again after a draw proves that the card
  // did not colour the bar.
  const plat::Color untouched{0.1f, 0.2f, 0.3f, 1};
  // The second row sits exactly on the limit and is treated as normal; the third is above it, with
  // mark and error colour. The last row has a capacity of 0: the congestion mark still follows the
  // usage of 95, but the gauge stays empty and uncoloured.
  const Case cases[] = {
      {50, 40, false, kGaugeGreen, 0.5f},
      {80, 40, false, kGaugeGreen, 0.8f},
      {95, 40, true, kErrorRed, 0.95f},
      {95, 0, true, untouched, 0.0f},
  };
  for (const Case& c : cases) {
    // Each case gets a new card, so no mark or colour can carry over from the row before.
    LandCardRig rig;
    engine.RunFrame(kStep);
    rig.gaugeCurrent->set_color(untouched);
    auto init = rig.card->InitializeAsync(LandModelOf({{"usageRate", c.usage}, {"capacity", c.capacity}}), {});
    engine.RunUntilComplete(init);
    // Gives the gauge time to reach its final value before its rate is read.
    Step(1.0);
    EXPECT_EQ(rig.exclamation->enabled(), c.mark) << c.usage << "/" << c.capacity;
    EXPECT_EQ(rig.gaugeCurrent->color(), c.colour) << c.usage << "/" << c.capacity;
    EXPECT_NEAR(rig.GaugeRate(), c.rate, 1e-5) << c.usage << "/" << c.capacity;
    EXPECT_EQ(rig.title.control->GetText(), "North Bay");
    // The number keeps its decimal, and the percent sign follows at 70 % of the text size.
    EXPECT_EQ(rig.commission.control->GetText(), "5.5<size=70%>%");
    EXPECT_EQ(rig.rings->CurrentViewModel()->LegendaryValue, 12.0f);
  }
}

TEST_F(ItemLandCardTest, OutsideEnglishTheCommissionKeepsItsWidthAndANullModelKeepsTheCardBound) {
  LandCardRig rig;
  engine.RunFrame(kStep);
  const std::string wide = "{0}<size=70%>%";
  // Far too long for the commission's width of 60, so fitting it needs a horizontal scale below 1.
  auto english = LandModelOf({{"commissionRate", 12345678.5}});
  auto init = rig.card->InitializeAsync(english, {});
  engine.RunUntilComplete(init);
  EXPECT_FALSE(rig.commission.control->isSkipAdjustWidth);
  EXPECT_LT(rig.commission.ScaleX(), 1.0f) << "in English a wide commission shrinks into its width: "
                                           << rig.commission.control->GetText();

  SelectLocale("ja");
  // The same number as before, so the locale is what differs between the two draws.
  auto other = LandModelOf({{"commissionRate", 12345678.5}});
  auto again = rig.card->InitializeAsync(other, {});
  engine.RunUntilComplete(again);
  EXPECT_TRUE(rig.commission.control->isSkipAdjustWidth);
  // The card sets the skip flag when it draws outside English, but does not clear it on a later
  // English draw. A card that has once been drawn in another locale therefore keeps its text
  // unscaled.
  SelectLocale("en-US");
  auto back = rig.card->InitializeAsync(LandModelOf({}), {});
  engine.RunUntilComplete(back);
  EXPECT_TRUE(rig.commission.control->isSkipAdjustWidth) << "it is not switched on again";

  const auto bound = rig.card->CurrentViewModel();
  // A null model is ignored and the draw still completes. The card stays bound to its last model.
  auto none = rig.card->InitializeAsync(nullptr, {});
  engine.RunUntilComplete(none);
  EXPECT_EQ(rig.card->CurrentViewModel(), bound);
}

TEST_F(ItemLandCardTest, ALandCardDrawnFullThenSparseKeepsNoMarkGaugeSwapOrSelection) {
  LandCardRig rig;
  auto selected = plat::GameObject::CreateUI("Selected", rig.object.get());
  rig.card->selectedRect.Set(std::dynamic_pointer_cast<plat::RectTransform>(selected->GetComponent<plat::Transform>()));
  auto info = LinkedChild(*rig.object, "Info", rig.card->setInfoArea);
  engine.RunFrame(kStep);
  // Switches on what a card can show: usage of 95 for the mark and error colour, plus selection
  // and back click. The swap mark is asked for as well, but zone 0 keeps it off.
  auto full = LandModelOf({{"usageRate", 95}});
  full->ZoneNum = 0;
  full->ShowZoneSwapIcon = true;
  full->IsDisplaySelected = true;
  full->IsEnableBackClick = true;
  auto init = rig.card->InitializeAsync(full, {});
  engine.RunUntilComplete(init);
  Step(1.0);
  EXPECT_TRUE(rig.exclamation->enabled());
  EXPECT_TRUE(selected->activeSelf());
  EXPECT_TRUE(info->activeSelf());
  EXPECT_EQ(rig.gaugeCurrent->color(), kErrorRed);

  // Only an empty picture model is set; the rest stays at its defaults. The same card is drawn
  // again, so whatever the draw does not reset would remain visible from the full model.
  auto sparse = std::make_shared<UILandDetailInfoViewModel>();
  sparse->LandImageViewModel = std::make_shared<UILandImageViewModel>();
  auto again = rig.card->InitializeAsync(sparse, {});
  engine.RunUntilComplete(again);
  // The gauge was at 0.95, so it needs the same time again to be settled before it is read as
  // empty.
  Step(1.0);
  EXPECT_FALSE(rig.exclamation->enabled());
  EXPECT_FLOAT_EQ(rig.GaugeRate(), 0.0f);
  EXPECT_FALSE(selected->activeSelf());
  EXPECT_FALSE(info->activeSelf());
  EXPECT_FALSE(rig.swap->activeSelf());
  EXPECT_FALSE(rig.card->IsEnableBackClick());
  EXPECT_EQ(rig.title.control->GetText(), "");
  // A default commission is written as 0 with its percent sign, whereas the default title leaves
  // an empty text.
  EXPECT_EQ(rig.commission.control->GetText(), "0<size=70%>%");
}

}  // namespace
}  // namespace nerolu::test
