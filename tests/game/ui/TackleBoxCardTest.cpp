// The tackle-box cards on the stepped clock: view models filled from decoded tackle-box
// records (rarity fallback, asset id, sale label), the card's three modes with what each
// writes and binds, the new mark redrawn alone, a card drawn full and then sparse, and
// the small tackle-box view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/app/style/StyleSettings.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

using BoxMode = UITackleBoxDetailInfo::DisplayMode;

// Sends the record through JSON text and the real decoder, so the tests cover the reading as well
// as the filling of the model. If decoding fails, the caller still gets a model, only an unfilled
// one.
std::shared_ptr<UITackleBoxDetailInfoViewModel> BoxModelOf(const nlohmann::json& extra) {
  nlohmann::json record = {{"id", "812"},         {"imageUrl", "http://pictures/box-812.png"}, {"rarity", "EPIC"},
                           {"createdAt", "2024-11-02T09:30:00Z"}, {"status", "USABLE"}, {"listPrice", "40.25"},
                           {"listedAt", "2024-12-30T08:00:00Z"}};
  // An empty brace pair arrives as JSON null, not as an object, and update() throws on that. A key
  // in extra replaces the default of the same name; a null value, as in the missing-rarity case,
  // replaces it too.
  if (extra.is_object()) record.update(extra);
  const auto decoded = TackleBox::ReadJsonText(record.dump());
  // EXPECT is used because ASSERT can't return from a function with a result; the check below
  // therefore guards the dereference.
  EXPECT_TRUE(decoded);
  auto model = std::make_shared<UITackleBoxDetailInfoViewModel>();
  if (decoded) model->SetTackleBox(*decoded);
  return model;
}

TEST(TackleBoxModelTest, TheRecordFillsRarityIdsPictureDateAndSaleLabel) {
  struct Case {
    const char* name;
    nlohmann::json extra;
    const char* rarity;
    bool onSale;
  };
  // The sale label belongs to FOR_SALE alone: ON_CHAIN is there to show that a status other than
  // USABLE isn't enough. A rarity that is unknown or null falls back to COMMON without failing the
  // decode.
  const Case cases[] = {
      {"usable epic", {}, "EPIC", false},
      {"for sale", {{"status", "FOR_SALE"}}, "EPIC", true},
      {"on chain", {{"status", "ON_CHAIN"}}, "EPIC", false},
      {"unknown rarity", {{"rarity", "MYTHIC"}}, "COMMON", false},
      {"no rarity", {{"rarity", nullptr}}, "COMMON", false},
  };
  for (const Case& c : cases) {
    const auto model = BoxModelOf(c.extra);
    EXPECT_TRUE(model->IsEnableSelect) << c.name;
    EXPECT_EQ(model->RaritySymbolViewModel->RarityType, c.rarity) << c.name;
    EXPECT_EQ(model->IsDisplaySellLabel, c.onSale) << c.name;
  }
  const auto model = BoxModelOf({{"status", "FOR_SALE"}});
  // The asset id differs from the record's id 812, so the two must not be swapped; the card writes
  // its id texts from TackleBoxId.
  EXPECT_EQ(model->AssetId, "00005");
  EXPECT_EQ(model->TackleBoxId.Value, "812");
  EXPECT_EQ(model->UrlImageViewModel->ImageUrl, "http://pictures/box-812.png");
  EXPECT_EQ(model->AcquiredAt, plat::DateTime(2024, 11, 2, 9, 30, 0, 0, plat::DateTimeKind::Utc));
  EXPECT_EQ(model->SellLabelViewModel->TokenType, ETokenType::NT);
  EXPECT_EQ(model->SellLabelViewModel->PriceValue, "40.25");
  // Filling from a record leaves the buy parts unset; a screen that sells has to supply them, as
  // the mode test below does.
  EXPECT_FALSE(model->BuyButtonViewModel);
  EXPECT_FALSE(model->OnBuyButtonClicked);
}

/// A card with both backgrounds, the areas, the new mark, both id texts, both sale labels
/// (a price text each) and a buy button with its price text.
struct BoxCardRig {
  // Kept so that the tests can read each object's active flag; the card itself gets only links.
  std::shared_ptr<plat::GameObject> object, bg, tradeBg, assetIdArea, lineArea, buyArea, newIcon, sell, tradeSell;
  TextRig asset, trade, price, tradePrice, buyPrice;
  std::shared_ptr<UITackleBoxDetailInfo> card;
  std::shared_ptr<UIBuyButton> buy;

  BoxCardRig() {
    object = plat::GameObject::CreateUI("TackleBoxCard");
    card = object->AddComponent<UITackleBoxDetailInfo>();
    // Creates a child, links its transform to the card and hands back the object, so that one call
    // serves both the card and the checks.
    const auto area = [this](const char* name, kiv::ComponentLink<plat::Transform>& link) {
      auto child = plat::GameObject::CreateUI(name, object.get());
      link.Set(child->GetComponent<plat::Transform>());
      return child;
    };
    bg = area("Bg", card->bg);
    tradeBg = area("TradeBg", card->tradeBg);
    assetIdArea = area("AssetIdArea", card->assetIdArea);
    lineArea = area("LineArea", card->lineArea);
    buyArea = area("BuyArea", card->buyArea);
    newIcon = area("New", card->imgNewIcon);
    asset = MakeText("AssetId", 200.0f, object.get());
    // The id component sits on the text's own object and must be linked to that text, or the card
    // would have nowhere to write the id.
    auto assetPart = asset.object->AddComponent<UIAssetId>();
    assetPart->text.Set(asset.control);
    card->assetId.Set(assetPart);
    trade = MakeText("TradeId", 200.0f, object.get());
    card->tradeId.Set(trade.control);
    // Fills two outputs besides its result: the price text in priceText and the card's link. The
    // price text is a child of the label, so it is hidden along with it.
    const auto label = [this](const char* name, TextRig& priceText, kiv::ComponentLink<UISellLabel>& link) {
      auto child = plat::GameObject::CreateUI(name, object.get());
      auto part = child->AddComponent<UISellLabel>();
      priceText = MakeText(std::string(name) + "Price", 200.0f, child.get());
      part->priceValTxt.Set(priceText.control);
      link.Set(part);
      return child;
    };
    sell = label("Sell", price, card->sellLabel);
    tradeSell = label("TradeSell", tradePrice, card->tradeSellLabel);
    auto buyObject = plat::GameObject::CreateUI("Buy", object.get());
    buy = buyObject->AddComponent<UIBuyButton>();
    buyPrice = MakeText("BuyPrice", 200.0f, buyObject.get());
    buy->priceValTxt.Set(buyPrice.control);
    card->buyButton.Set(buy);
  }
  // Covers exactly the eight objects that Shown() reports. The id texts and the buy button's own
  // object stay as they are.
  void HideAll() const {
    for (const auto* o : {&bg, &tradeBg, &assetIdArea, &lineArea, &buyArea, &newIcon, &sell, &tradeSell}) (*o)->SetActive(false);
  }
  // Names come in the order of the table with a space after each, so buy mode reads "line buy sell
  // " and expected strings must keep both order and final space. It reads each object's own flag
  // and ignores its parents.
  [[nodiscard]] std::string Shown() const {
    std::string shown;
    const std::pair<const char*, const std::shared_ptr<plat::GameObject>*> all[] = {
        {"bg ", &bg}, {"tradeBg ", &tradeBg}, {"assetId ", &assetIdArea}, {"line ", &lineArea}, {"buy ", &buyArea},
        {"new ", &newIcon}, {"sell ", &sell}, {"tradeSell ", &tradeSell}};
    for (const auto& [name, o] : all)
      if ((*o)->activeSelf()) shown += name;
    return shown;
  }
};

using TackleBoxCardTest = CardViewFixture;

TEST_F(TackleBoxCardTest, EachModeSwitchesItsAreasWritesItsIdsAndBindsTheBuyButtonInBuyModeOnly) {
  struct Case {
    BoxMode mode;
    const char* shown;
    const char* assetText;
    const char* tradeText;
    bool buttonBound;
  };
  // All rows use box 812. Asset id mode writes both id texts, trade mode only the trade id, and
  // buy mode neither, although the model is the same.
  const Case cases[] = {
      {BoxMode::AssetIdMode, "sell ", "#812", "#812", false},
      {BoxMode::BuyMode, "line buy sell ", "", "", true},
      {BoxMode::TradeMode, "tradeBg tradeSell ", "", "#812", false},
  };
  for (const Case& c : cases) {
    BoxCardRig rig;
    engine.RunFrame(kStep);
    // Must come before SetDisplayMode. A mode leaves some objects alone, so without a common
    // starting state their old flags would show up in the string.
    rig.HideAll();
    rig.card->SetDisplayMode(c.mode);
    auto model = BoxModelOf({{"status", "FOR_SALE"}});
    // The model has no button view model of its own. With null here, an unbound button could
    // compare equal to it and the modes without a bound button would fail.
    model->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
    model->BuyButtonViewModel->PriceValue = "99";
    auto init = rig.card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    // The modes leave the other objects as they were: everything starts hidden.
    EXPECT_EQ(rig.Shown(), std::string(c.shown)) << static_cast<int>(c.mode);
    EXPECT_EQ(rig.asset.control->GetText(), c.assetText) << static_cast<int>(c.mode);
    EXPECT_EQ(rig.trade.control->GetText(), c.tradeText) << static_cast<int>(c.mode);
    EXPECT_EQ(rig.buy->ViewModel() == model->BuyButtonViewModel, c.buttonBound) << static_cast<int>(c.mode);
    // Trade mode writes the price into its own label; the other two modes share the ordinary one.
    const auto& shownPrice = c.mode == BoxMode::TradeMode ? rig.tradePrice : rig.price;
    EXPECT_EQ(shownPrice.control->GetText(), "40.25") << static_cast<int>(c.mode);
    EXPECT_EQ(rig.card->CurrentViewModel(), model);
  }
}

TEST_F(TackleBoxCardTest, TheNewMarkFollowsTheModelOnTheNextFrameAndASparseModelHidesWhatTheFullOneShowed) {
  BoxCardRig rig;
  engine.RunFrame(kStep);
  rig.card->SetDisplayMode(BoxMode::AssetIdMode);
  auto full = BoxModelOf({{"status", "FOR_SALE"}});
  full->IsDisplayNewIcon = true;
  full->IsEnableBackClick = true;
  auto init = rig.card->InitializeAsync(full, {});
  engine.RunUntilComplete(init);
  EXPECT_TRUE(rig.newIcon->activeSelf());
  EXPECT_TRUE(rig.sell->activeSelf());
  EXPECT_TRUE(rig.card->IsEnableBackClick());

  // The field is written before SetChanged(), so the redraw that follows reads the new value.
  full->IsDisplayNewIcon = false;
  full->SetChanged(1);
  // Serves as a marker: a redraw of the whole card would put "#812" back in its place.
  rig.asset.control->SetText("kept");
  FrameAndUpdate();
  EXPECT_FALSE(rig.newIcon->activeSelf()) << "the change redraws the new mark";
  EXPECT_EQ(rig.asset.control->GetText(), "kept") << "and nothing else";

  // Drawn on the same card on purpose. It has an id but no record, so whatever the full model
  // switched on must be switched off by the draw, not merely left unset.
  const auto sparse = std::make_shared<UITackleBoxDetailInfoViewModel>();
  sparse->TackleBoxId = TackleBoxId("9");
  auto again = rig.card->InitializeAsync(sparse, {});
  engine.RunUntilComplete(again);
  EXPECT_FALSE(rig.sell->activeSelf());
  EXPECT_FALSE(rig.newIcon->activeSelf());
  EXPECT_FALSE(rig.card->IsEnableSelect());
  EXPECT_FALSE(rig.card->IsEnableBackClick());
  EXPECT_EQ(rig.asset.control->GetText(), "#9");
}

}  // namespace
}  // namespace nerolu::test
