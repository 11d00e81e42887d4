// The other-item card and the trade display holder on the stepped clock: the picture
// frame and weight text by item kind in asset-id mode, the buy and trade modes, a card
// drawn full and then sparse, and the holder showing exactly one card in trade mode.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/protocol/TackleRecords.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

using OtherMode = UIOtherDetailInfo::DisplayMode;

/// The weight text computed here: the weight rounded to five decimals, trailing zeros and
/// a trailing point dropped, then "kg".
std::string ExpectedWeight(double weight) {
  // The callers pass float weights. Even the largest float has only 39 digits before the point, so
  // with five decimals it fits into this buffer without being cut.
  char buffer[64];
  // Rounding comes before printing, so the printed digits are already final: 0.123456 times 100000
  // is about 12345.6, rounds to 12346 and prints as 0.12346.
  std::snprintf(buffer, sizeof buffer, "%.5f", std::round(weight * 100000.0) / 100000.0);
  // The loop stops at the point, so zeros of the whole part survive: 10.00000 becomes "10." and
  // not "1", and 0.00000 becomes "0.".
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + "kg";
}

/// A card with both backgrounds, the three picture frames, the weight, name, trade id,
/// the areas, both sale labels and a buy button.
struct OtherCardRig {
  // The rig keeps a shared pointer to every part whose active state the tests read or set.
  std::shared_ptr<plat::GameObject> object, bg, tradeBg, newIcon, weightArea, lineArea, buyArea, sell, tradeSell, squid, whale, item;
  std::shared_ptr<UIOtherDetailInfo> card;
  std::shared_ptr<UIUrlImage> loader, tradeLoader;
  std::shared_ptr<UIBuyButton> buy;
  TextRig name, weight, trade, price, tradePrice;

  // The links are set by hand, where the game would read them from layout data. The tests then run
  // one engine frame before they choose a display mode.
  OtherCardRig() {
    object = plat::GameObject::CreateUI("OtherCard");
    card = object->AddComponent<UIOtherDetailInfo>();
    bg = LinkedChild(*object, "Bg", card->bg);
    tradeBg = LinkedChild(*object, "TradeBg", card->tradeBg);
    newIcon = LinkedChild(*object, "New", card->imgNewIcon);
    weightArea = LinkedChild(*object, "WeightArea", card->weightArea);
    lineArea = LinkedChild(*object, "LineArea", card->lineArea);
    buyArea = LinkedChild(*object, "BuyArea", card->buyArea);
    // Puts a picture on a child named by the label and links it to the card. The first test reads
    // that name back through the loader to learn which frame the card chose.
    const auto frame = [this](const char* label, kiv::ComponentLink<plat::RawImage>& link) {
      auto child = plat::GameObject::CreateUI(label, object.get());
      link.Set(child->AddComponent<plat::RawImage>());
      return child;
    };
    squid = frame("Squid", card->squidImage);
    whale = frame("Whale", card->whaleImage);
    item = frame("Item", card->itemImage);
    // Each loader gets a loading mark of its own. No target picture is set here, so a frame that a
    // loader reports later was handed to it by the card.
    const auto pictureLoader = [this](const char* label) {
      auto child = plat::GameObject::CreateUI(label, object.get());
      auto part = child->AddComponent<UIUrlImage>();
      part->loadingImage.Set(plat::GameObject::CreateUI("Loading", child.get())->GetComponent<plat::Transform>());
      return part;
    };
    // The ordinary and the trade loader are separate parts, so the mode test can tell which of the
    // two received the picture's view model.
    loader = pictureLoader("Loader");
    card->urlImage.Set(loader);
    tradeLoader = pictureLoader("TradeLoader");
    card->tradeUrlImage.Set(tradeLoader);
    name = MakeText("Name", 300.0f, object.get());
    card->otherNameTxt.Set(name.control);
    weight = MakeText("Weight", 300.0f, object.get());
    card->weightTxt.Set(weight.control);
    trade = MakeText("TradeId", 300.0f, object.get());
    card->tradeId.Set(trade.control);
    // Builds a sale label with its own price text. The text goes out through the reference and the
    // link is set on the card, so both labels share the code but keep separate prices.
    const auto label = [this](const char* labelName, TextRig& priceText, kiv::ComponentLink<UISellLabel>& link) {
      auto child = plat::GameObject::CreateUI(labelName, object.get());
      auto part = child->AddComponent<UISellLabel>();
      priceText = MakeText(std::string(labelName) + "Price", 200.0f, child.get());
      part->priceValTxt.Set(priceText.control);
      link.Set(part);
      return child;
    };
    sell = label("Sell", price, card->sellLabel);
    tradeSell = label("TradeSell", tradePrice, card->tradeSellLabel);
    buy = plat::GameObject::CreateUI("Buy", object.get())->AddComponent<UIBuyButton>();
    card->buyButton.Set(buy);
  }
  // Names the active parts in this fixed order, each followed by a space. The expected strings in
  // the tests depend on that order and on the trailing space.
  [[nodiscard]] std::string Shown() const {
    return ShownNames({{"bg", bg}, {"tradeBg", tradeBg}, {"new", newIcon}, {"weight", weightArea}, {"line", lineArea},
                       {"buy", buyArea}, {"sell", sell}, {"tradeSell", tradeSell}, {"squid", squid}, {"whale", whale}, {"item", item}});
  }
};

// A model with name, id, picture and rarity but no sale label or buy button; tests that need those
// add them. The id 777 is the source of the "#777" expected in trade mode.
std::shared_ptr<UIOtherDetailInfoViewModel> OtherModel(EItemMasterKind kind, float weight) {
  auto model = std::make_shared<UIOtherDetailInfoViewModel>();
  model->Kind = kind;
  model->Weight = weight;
  model->OtherItemId = ItemId("777");
  model->OtherItemName = "Deep Squid";
  model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Sprites/other.png");
  model->RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(3, EUIRaritySymbolDisplayType::Default);
  return model;
}

/// The card's picture as an asset sprite.
class OtherCardTest : public CardViewFixture {
 protected:
  void SetUp() override {
    // Four by two pixels with four bytes each make 32 bytes, which has to agree with the size
    // given to the encoder below.
    const std::vector<std::uint8_t> rgba(4 * 2 * 4, 0x7F);
    const auto png = plat::EncodePng(4, 2, rgba);
    // The path must stay equal to the one OtherModel puts into its picture view model, or the card
    // would ask for a picture that is not there.
    Put("Sprites/other.png", std::string(png.begin(), png.end()));
  }
};

TEST_F(OtherCardTest, AssetIdModePicksTheFrameAndTheWeightByKind) {
  // A null frame marks a kind that has no picture frame; the loader check is skipped for it, and
  // the shown string is empty.
  struct Case {
    EItemMasterKind kind;
    float weight;
    const char* shown;
    const char* frame;
  };
  // The two XT1 rows differ only in weight, one exact and one that needs rounding. The last two
  // kinds carry a weight of 2 and must still show nothing, so the kind and not the weight decides
  // what appears.
  const Case cases[] = {
      {EItemMasterKind::XT1, 1.25f, "weight squid ", "Squid"},
      {EItemMasterKind::XT1, 0.123456f, "weight squid ", "Squid"},
      {EItemMasterKind::WHALE, 3.0f, "weight whale ", "Whale"},
      {EItemMasterKind::SKILL_ITEM, 0.0f, "item ", "Item"},
      {EItemMasterKind::ZAVO, 2.0f, "", nullptr},
      {EItemMasterKind::AVATAR, 2.0f, "", nullptr},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps a frame or text left by one kind from passing as the result of
    // the next.
    OtherCardRig rig;
    engine.RunFrame(kStep);
    rig.card->SetDisplayMode(OtherMode::AssetIdMode);
    // This mode leaves the backgrounds and the trade label as they are, so they are switched off
    // by hand. What remains in the string is only what the kind chose.
    for (const auto& o : {rig.bg, rig.tradeBg, rig.sell, rig.tradeSell}) o->SetActive(false);
    auto init = rig.card->InitializeAsync(OtherModel(c.kind, c.weight), {});
    engine.RunUntilComplete(init);
    Step(0.5);
    EXPECT_EQ(rig.Shown(), c.shown) << static_cast<int>(c.kind);
    EXPECT_EQ(rig.name.control->GetText(), "Deep Squid");
    if (c.frame) {
      // The active frame and the loader's target are set separately, so both are checked: a
      // visible squid frame would stay blank if the picture were loaded into another one.
      EXPECT_EQ(rig.loader->ItemImage()->gameObject().name(), c.frame) << static_cast<int>(c.kind);
    }
    // The text is compared only where the weight area is expected to be visible.
    if (std::string(c.shown).find("weight") != std::string::npos) {
      EXPECT_EQ(rig.weight.control->GetText(), ExpectedWeight(c.weight)) << c.weight;
    }
  }
  // The texts computed independently above, as the Part gives them.
  EXPECT_EQ(ExpectedWeight(1.25), "1.25kg");
  // These literals tie the card's own formatter to fixed texts, so an error shared with the helper
  // above would still show.
  EXPECT_EQ(UIOtherDetailInfo::WeightText(0.123456f), "0.12346kg");
  EXPECT_EQ(UIOtherDetailInfo::WeightText(3.0f), "3kg");
  EXPECT_EQ(UIOtherDetailInfo::WeightText(0.0f), "0kg") << "an absent weight";
}

TEST_F(OtherCardTest, BuyAndTradeModesHideEveryFrameAndTheTradeModeWritesItsIdAndSaleLabel) {
  for (const OtherMode mode : {OtherMode::BuyMode, OtherMode::TradeMode}) {
    OtherCardRig rig;
    engine.RunFrame(kStep);
    rig.card->SetDisplayMode(mode);
    // An XT1 item with a weight would show the squid frame and the weight area in asset-id mode,
    // so their absence below comes from the mode.
    auto model = OtherModel(EItemMasterKind::XT1, 1.5f);
    model->IsShowSellLabel = true;
    model->SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
    model->SellLabelViewModel->PriceValue = "8";
    model->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
    auto init = rig.card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    // The remaining checks compare against this flag, so one line covers both directions: a part
    // receives its data in one mode and must not receive it in the other.
    const bool trade = mode == OtherMode::TradeMode;
    EXPECT_FALSE(rig.squid->activeSelf() || rig.whale->activeSelf() || rig.item->activeSelf() || rig.weightArea->activeSelf());
    EXPECT_EQ(rig.trade.control->GetText(), trade ? "#777" : "");
    // Each mode writes the price into its own label, so the text is read from the label that
    // belongs to the mode.
    EXPECT_EQ((trade ? rig.tradePrice : rig.price).control->GetText(), "8");
    // The model supplies a buy button in both modes, but in trade mode the card must not pass it
    // on.
    EXPECT_EQ(rig.buy->ViewModel() == model->BuyButtonViewModel, !trade);
    EXPECT_EQ(rig.tradeLoader->CurrentViewModel() == model->UrlImageViewModel, trade);
    EXPECT_EQ(rig.loader->CurrentViewModel() == model->UrlImageViewModel, !trade);
    EXPECT_EQ(rig.bg->activeSelf(), !trade);
    // The buy area stays active in trade mode too, although its button gets no view model there.
    EXPECT_EQ(rig.lineArea->activeSelf() && rig.buyArea->activeSelf(), true);
  }
}

TEST_F(OtherCardTest, ASparseModelAfterAFullOneLeavesNoSaleLabelNewMarkFrameOrWeight) {
  OtherCardRig rig;
  engine.RunFrame(kStep);
  rig.card->SetDisplayMode(OtherMode::AssetIdMode);
  // Everything optional is switched on first, so the second draw has something to clear.
  auto full = OtherModel(EItemMasterKind::WHALE, 4.5f);
  full->IsShowSellLabel = true;
  full->IsDisplayNewIcon = true;
  full->IsEnableSelect = true;
  full->SellLabelViewModel = std::make_shared<UISellLabelViewModel>();
  auto init = rig.card->InitializeAsync(full, {});
  engine.RunUntilComplete(init);
  Step(0.5);
  // Both backgrounds and the trade label appear because asset-id mode does not touch them; the
  // line and buy areas are missing because it hides them.
  EXPECT_EQ(rig.Shown(), "bg tradeBg new weight sell tradeSell whale ");
  // The same card is drawn again without a reset in between. The model has no name, weight,
  // picture or sale label, so whatever is still visible was left over from the full draw.
  auto sparse = std::make_shared<UIOtherDetailInfoViewModel>();
  sparse->Kind = EItemMasterKind::VIRTUAL;
  auto again = rig.card->InitializeAsync(sparse, {});
  engine.RunUntilComplete(again);
  // Compared with the full draw, the new mark, weight, sale label and whale frame are gone. The
  // trade label stays, since this mode leaves it alone.
  EXPECT_EQ(rig.Shown(), "bg tradeBg tradeSell ");
  EXPECT_EQ(rig.name.control->GetText(), "");
  EXPECT_FALSE(rig.card->IsEnableSelect());

  sparse->IsDisplayNewIcon = true;
  // The flag is written straight into the model, so the card is notified explicitly and checked
  // after the next frame.
  sparse->SetChanged();
  FrameAndUpdate();
  EXPECT_TRUE(rig.newIcon->activeSelf()) << "a change redraws the new mark";
}

// --- the trade display holder -----------------------------------------------------------------

/// A holder with the three cards; the tackle card has its trade id and the box card its
/// trade id, the other card its trade id.
struct HolderRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIDetailInfoDisplayParts> holder;
  std::shared_ptr<UITackleDetailInfo> tackle;
  std::shared_ptr<UITackleBoxDetailInfo> box;
  std::shared_ptr<UIOtherDetailInfo> other;
  TextRig tackleId, boxId, otherId;

  HolderRig() {
    object = plat::GameObject::CreateUI("Holder");
    holder = object->AddComponent<UIDetailInfoDisplayParts>();
    tackle = plat::GameObject::CreateUI("Tackle", object.get())->AddComponent<UITackleDetailInfo>();
    box = plat::GameObject::CreateUI("Box", object.get())->AddComponent<UITackleBoxDetailInfo>();
    other = plat::GameObject::CreateUI("Other", object.get())->AddComponent<UIOtherDetailInfo>();
    // Only the trade id text of each card is linked; the other links stay empty, so the cards also
    // have to draw without them.
    tackleId = MakeText("TackleTradeId", 200.0f, &tackle->gameObject());
    tackle->tradeId.Set(tackleId.control);
    boxId = MakeText("BoxTradeId", 200.0f, &box->gameObject());
    box->tradeId.Set(boxId.control);
    otherId = MakeText("OtherTradeId", 200.0f, &other->gameObject());
    other->tradeId.Set(otherId.control);
    holder->tackleDetailInfo.Set(tackle);
    holder->tackleBoxDetailInfo.Set(box);
    holder->otherDetailInfo.Set(other);
  }
  [[nodiscard]] std::string Shown() const {
    std::string shown;
    if (tackle->gameObject().activeSelf()) shown += "tackle ";
    if (box->gameObject().activeSelf()) shown += "box ";
    if (other->gameObject().activeSelf()) shown += "other ";
    return shown;
  }
};

TEST_F(OtherCardTest, TheHolderShowsOnlyTheCardOfItsModeInTradeModeAndAnotherModeChangesNothing) {
  HolderRig rig;
  engine.RunFrame(kStep);
  // The model carries data for all three cards at once, so only the mode can decide which one is
  // visible.
  auto model = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  auto tackleModel = std::make_shared<UITackleDetailInfoViewModel>();
  tackleModel->TackleId = TackleId("4711");
  model->TackleDetailInfoData = tackleModel;
  model->TackleBoxDetailInfoData = std::make_shared<UITackleBoxDetailInfoViewModel>();
  model->TackleBoxDetailInfoData->TackleBoxId = TackleBoxId("812");
  model->OtherDetailInfoData = OtherModel(EItemMasterKind::XT1, 1.0f);

  struct Case {
    UIDetailInfoDisplayParts::Mode mode;
    const char* shown;
  };
  // The box comes last on purpose for the check after the loop: the unknown mode must leave
  // exactly that card showing.
  const Case cases[] = {{UIDetailInfoDisplayParts::Mode::TackleMode, "tackle "},
                        {UIDetailInfoDisplayParts::Mode::OtherMode, "other "},
                        {UIDetailInfoDisplayParts::Mode::TackleBoxMode, "box "}};
  bool first = true;
  for (const Case& c : cases) {
    model->DisplayMode = c.mode;
    // The first mode arrives through initialization and the later ones through a change notice, so
    // both ways of drawing are covered with one holder.
    if (first) {
      auto init = rig.holder->InitializeAsync(model, {});
      engine.RunUntilComplete(init);
      first = false;
    } else {
      model->SetChanged();
      FrameAndUpdate();
      engine.RunFrame(kStep);
    }
    EXPECT_EQ(rig.Shown(), c.shown) << static_cast<int>(c.mode);
  }
  // By now each card has been shown once. The hidden ones keep the mode and id they were drawn
  // with, so all three can be checked together.
  EXPECT_EQ(rig.tackle->CurrentDisplayMode(), UITackleDetailInfo::DisplayMode::TradeMode);
  EXPECT_EQ(rig.tackleId.control->GetText(), "#4711");
  EXPECT_EQ(rig.box->CurrentDisplayMode(), UITackleBoxDetailInfo::DisplayMode::TradeMode);
  EXPECT_EQ(rig.boxId.control->GetText(), "#812");
  EXPECT_EQ(rig.other->CurrentDisplayMode(), UIOtherDetailInfo::DisplayMode::TradeMode);
  EXPECT_EQ(rig.otherId.control->GetText(), "#777");

  // The value 9 matches none of the modes used above.
  model->DisplayMode = static_cast<UIDetailInfoDisplayParts::Mode>(9);
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(rig.Shown(), "box ") << "an unknown mode changes nothing";

  // A holder shown first in tackle mode never draws the other two cards.
  HolderRig fresh;
  engine.RunFrame(kStep);
  // The mode is left at its default, which the check below expects to select the tackle card. The
  // data for the other two cards stays null.
  auto onlyTackle = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
  onlyTackle->TackleDetailInfoData = tackleModel;
  auto init = fresh.holder->InitializeAsync(onlyTackle, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(fresh.Shown(), "tackle ");
  // An empty view model shows that the hidden card was never drawn, which its inactive object
  // alone would not prove.
  EXPECT_FALSE(fresh.box->CurrentViewModel());
  EXPECT_FALSE(fresh.other->CurrentViewModel());
  EXPECT_EQ(fresh.tackle->CurrentViewModel(), tackleModel);
}

}  // namespace
}  // namespace nerolu::test
