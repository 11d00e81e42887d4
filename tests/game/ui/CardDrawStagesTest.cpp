// The item and tackle-box cards' draws on the stepped clock: a tackle-box draw whose sale
// label's currency icon still loads finishes the picture, the ids and the binding only
// after it, in that order, and a card destroyed meanwhile writes nothing; a draw whose
// parts all end at once has ended when InitializeAsync returns. The child view models that
// SetItem and SetTackleBox make are distinct objects, each usable on its own after its
// parent model is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Builds small card trees in memory, starts InitializeAsync on them and checks how far each draw
// has come before and after the engine is stepped. ForSaleBox turns a JSON record into the view
// model, StagedBoxCard wires the card that receives it, and the fixture puts a PNG and a started
// AssetLoader in place so that the currency icon has something to load. Whether that icon is wired
// decides if a draw is still pending when the call returns. The last test uses no fixture and
// looks only at which child objects the models hand out.
std::shared_ptr<UITackleBoxDetailInfoViewModel> ForSaleBox(const char* id) {
  const auto decoded = TackleBox::ReadJsonText(std::string(R"({"id":")") + id +
                                               R"(","rarity":"RARE","status":"FOR_SALE","listPrice":"7.5",)"
                                               R"("createdAt":"2024-11-02T09:30:00Z","listedAt":"2024-12-30T08:00:00Z"})");
  // A fatal ASSERT cannot be used in a function that returns a value, so a failed parse is only
  // recorded here and the guard below keeps the empty result from being dereferenced.
  EXPECT_TRUE(decoded);
  auto model = std::make_shared<UITackleBoxDetailInfoViewModel>();
  if (decoded) model->SetTackleBox(*decoded);
  return model;
}

/// A tackle-box card with an asset id and a sale label; `withIcon` gives the label a
/// currency icon, which loads through the asset loader.
struct StagedBoxCard {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITackleBoxDetailInfo> card;
  TextRig asset, price;
  std::shared_ptr<UITokenImg> icon;

  explicit StagedBoxCard(bool withIcon) {
    object = plat::GameObject::CreateUI("TackleBoxCard");
    card = object->AddComponent<UITackleBoxDetailInfo>();
    asset = MakeText("AssetId", 200.0f, object.get());
    auto assetPart = asset.object->AddComponent<UIAssetId>();
    assetPart->text.Set(asset.control);
    card->assetId.Set(assetPart);
    auto sellObject = plat::GameObject::CreateUI("Sell", object.get());
    auto sell = sellObject->AddComponent<UISellLabel>();
    price = MakeText("Price", 200.0f, sellObject.get());
    sell->priceValTxt.Set(price.control);
    card->sellLabel.Set(sell);
    // Without the icon the label holds nothing but its price text, so a draw of this card has no
    // load to wait for.
    if (withIcon) {
      auto iconObject = plat::GameObject::CreateUI("Token", sellObject.get());
      icon = iconObject->AddComponent<UITokenImg>();
      icon->drawingImage.Set(iconObject->AddComponent<plat::Image>());
      sell->tokenImg.Set(icon);
    }
  }
};

class CardDrawStagesTest : public CardViewFixture {
 protected:
  void SetUp() override {
    CardViewFixture::SetUp();
    // Four by four pixels at four bytes each, 64 bytes in all.
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x7F);
    const auto png = plat::EncodePng(4, 4, rgba);
    Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/common_icon_coin_native.png",
        std::string(png.begin(), png.end()));
    auto host = plat::GameObject::Create("Loader");
    assetLoader = host->AddComponent<AssetLoader>();
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    // The loader has to finish starting before AssetUtil is built on it and before a test draws a
    // card.
    engine.RunUntilComplete(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
  }
  // Undoes SetUp backwards: AssetUtil goes before the loader it was built from, and the base
  // fixture is torn down last.
  void TearDown() override {
    assets.reset();
    assetLoader->Dispose();
    CardViewFixture::TearDown();
  }
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
};

TEST_F(CardDrawStagesTest, ABoxDrawWaitsForItsSaleLabelThenWritesTheIdsAndBindsInOrder) {
  StagedBoxCard rig(true);
  engine.RunFrame(kStep);
  rig.card->SetDisplayMode(UITackleBoxDetailInfo::DisplayMode::AssetIdMode);
  const auto model = ForSaleBox("31");
  auto draw = rig.card->InitializeAsync(model, {});
  // This is fatal because the two checks below mean something only while the draw is pending; they
  // show that neither the id nor the binding was written early.
  ASSERT_FALSE(draw.IsCompleted()) << "the currency icon is still loading";
  EXPECT_EQ(rig.asset.control->GetText(), "") << "the ids wait for the label";
  EXPECT_EQ(rig.card->CurrentViewModel(), nullptr) << "and so does the binding";
  engine.RunUntilComplete(draw);
  EXPECT_TRUE(draw.IsCompletedSuccessfully());
  EXPECT_EQ(rig.price.control->GetText(), "7.5");
  EXPECT_EQ(rig.asset.control->GetText(), "#31");
  // Compares pointers, so the card must hold this very model and not an equal one.
  EXPECT_EQ(rig.card->CurrentViewModel(), model);
  EXPECT_TRUE(rig.card->IsEnableSelect());
}

TEST_F(CardDrawStagesTest, ABoxCardDestroyedWhileItsLabelLoadsWritesNothingMore) {
  StagedBoxCard rig(true);
  engine.RunFrame(kStep);
  auto draw = rig.card->InitializeAsync(ForSaleBox("32"), {});
  ASSERT_FALSE(draw.IsCompleted());
  // The object ends inside this call, while the label's load is still under way.
  plat::Object::DestroyImmediate(rig.object.get());
  // The loop is limited to 20 frames, so a draw that does not end fails the next check instead of
  // being waited for without limit.
  for (int i = 0; i < 20 && !draw.IsCompleted(); ++i) engine.RunFrame(kStep);
  EXPECT_TRUE(draw.IsCompleted()) << "the draw ends (its label's load is cancelled with it)";
  // The rig still holds shared pointers to the text and the card, so both can be read after their
  // object was destroyed.
  EXPECT_EQ(rig.asset.control->GetText(), "");
  EXPECT_EQ(rig.card->CurrentViewModel(), nullptr);
}

TEST_F(CardDrawStagesTest, DrawsWhosePartsEndAtOnceHaveEndedWhenInitializeReturns) {
  StagedBoxCard box(false);
  auto itemObject = plat::GameObject::CreateUI("ItemCard");
  auto item = itemObject->AddComponent<UIItemDetailInfo>();
  TextRig name = MakeText("Name", 300.0f, itemObject.get());
  item->itemNameTxt.Set(name.control);
  engine.RunFrame(kStep);
  const auto boxModel = ForSaleBox("33");
  auto boxDraw = box.card->InitializeAsync(boxModel, {});
  // No frame runs between the call and this check, so success here means that the draw did not
  // suspend at all.
  EXPECT_TRUE(boxDraw.IsCompletedSuccessfully());
  EXPECT_EQ(box.asset.control->GetText(), "#33");
  EXPECT_EQ(box.card->CurrentViewModel(), boxModel);

  // The record has no image and no skill, and the card has only its name text wired.
  const auto record = Item::ReadJsonText(R"({"id":"5","itemMaster":{"id":"m","name":"Lure Booster Deluxe Edition"}})");
  ASSERT_TRUE(record);
  auto itemModel = std::make_shared<UIItemDetailInfoViewModel>();
  itemModel->SetItem(*record);
  auto itemDraw = item->InitializeAsync(itemModel, {});
  EXPECT_TRUE(itemDraw.IsCompletedSuccessfully());
  EXPECT_EQ(name.control->GetText(), "Lure Booster Deluxe Edition");
}

TEST(CardChildModelsTest, EachChildIsItsOwnObjectAndOutlivesItsParentModel) {
  const auto record = Item::ReadJsonText(
      R"({"id":"7","itemMaster":{"id":"m","name":"n","imageUrl":"Sprites/a.png","hasSkill":true,)"
      R"("skill":{"effectType":"LURE_BOOST","rangeType":"CROSS","value":"2.5"}}})");
  ASSERT_TRUE(record);
  // Declared outside the block below so that these three pointers alone keep the children once the
  // parent models are released.
  std::shared_ptr<UISkillValueViewModel> power;
  std::shared_ptr<UIUrlImageViewModel> image;
  std::shared_ptr<UISellLabelViewModel> label;
  {
    auto item = std::make_shared<UIItemDetailInfoViewModel>();
    item->SetItem(*record);
    // The children have different types, so their addresses are compared as untyped pointers; four
    // children give six pairs.
    const void* children[] = {item->SkillEffectData.get(), item->SkillRangeData.get(), item->SkillPowerData.get(),
                              item->UrlImageViewModel.get()};
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) EXPECT_NE(children[i], children[j]) << i << " " << j;
    auto copy = std::make_shared<UIItemDetailInfoViewModel>();
    copy->DeepCopy(item);
    EXPECT_EQ(copy->SkillPowerData, item->SkillPowerData) << "a copy shares the children";
    power = item->SkillPowerData;
    image = item->UrlImageViewModel;
    // The old power child is still held by the test, so its address cannot be reused and a
    // different pointer proves that a new object was made.
    item->SetItem(*record);  // a refill makes new children
    EXPECT_NE(item->SkillPowerData, power);
    const auto box = ForSaleBox("8");
    label = box->SellLabelViewModel;
    EXPECT_NE(static_cast<const void*>(box->RaritySymbolViewModel.get()), static_cast<const void*>(label.get()));
  }
  // The parents are gone; the children held alone still read (and free) cleanly.
  EXPECT_FLOAT_EQ(power->SkillPowerValue, 2.5f);
  EXPECT_EQ(image->ImageUrl, "Sprites/a.png");
  EXPECT_EQ(label->PriceValue, "7.5");
  // The box record names no token type, so NT is what SetTackleBox gives a label in that case.
  EXPECT_EQ(label->TokenType, ETokenType::NT);
  power.reset();
  image.reset();
  label.reset();
}

}  // namespace
}  // namespace nerolu::test
