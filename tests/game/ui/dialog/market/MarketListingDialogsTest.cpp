// The market listing dialogs: the price entry that enables the decision, the confirmation's
// fee groups, image slot and listing call, the withdrawal's confirmation opened without
// initialisation, the sale report's title and price, and the item's card at the top of the
// price dialogs (a tackle's sale label hidden while listing, shown while changing the price).

#include <memory>
#include <string>
#include <vector>

#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"
#include "game/ui/dialog/market/UIEditTacklePriceDialog.h"
#include "game/ui/dialog/market/UIRevokeTackleSellDialog.h"
#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"
#include "game/ui/dialog/market/UITMarketBuyDialogViewModel.h"
#include "game/ui/dialog/market/UITackleSellDialog.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/game/ui/dialog/market/MarketDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Checks what the listing dialogs take from their view models, what they show on screen and what
// they write back. Each test fills a view model, opens the dialog through its UIUtil opener, reads
// labels and objects by their template paths, and then decides or cancels so that the opening task
// ends. Where several dialogs share a behaviour, a local table of entries runs the same steps on
// each, reaching the different view model types through callbacks that return references. The view
// model has to be filled before the opening, and openings must end before the next one starts.
const std::int64_t kListingDecision = kiv::Kiv::H("Decision");

class MarketListingTest : public MarketDialogFixture {
 protected:
  // Gives null when the object or its input component is missing, so the caller can assert on one
  // pointer.
  std::shared_ptr<plat::InputField> PriceInput(const char* key) {
    auto* object = Find(key, "Panel/Price/Input");
    return object ? object->GetComponent<plat::InputField>() : nullptr;
  }
};

TEST_F(MarketListingTest, APriceInTheFieldEnablesTheDecisionAndBecomesThePrice) {
  // Both accessors return references into the view model, so one loop can set the fields before
  // the opening and read them back afterwards, although the two dialogs have different view model
  // types.
  struct Entry {
    const char* key;
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    std::function<std::string&()> price;
    std::function<ETokenType&()> token;
  };
  const Entry entries[] = {
      {"TackleSell", &UIUtil::OpenTackleSellDialogAsync, [this]() -> std::string& { return Model<UITackleSellDialogViewModel>()->Price; },
       [this]() -> ETokenType& { return Model<UITackleSellDialogViewModel>()->TokenType; }},
      {"EditTacklePrice", &UIUtil::OpenEditTacklePriceDialogAsync,
       [this]() -> std::string& { return Model<UIEditTacklePriceDialogViewModel>()->Price; },
       [this]() -> ETokenType& { return Model<UIEditTacklePriceDialogViewModel>()->TokenType; }},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.key);
    // A leftover price, set so the check below can show that the field starts empty instead of
    // taking up the model's old value.
    e.price() = "earlier";
    // Fixes the unit label: UT is shown as "$UT" with the fixture's token table.
    e.token() = ETokenType::UT;
    auto opening = OpenShown(e.open, e.key);
    const auto input = PriceInput(e.key);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(LabelText(e.key, "Panel/Unit"), "$UT");
    EXPECT_FALSE(IsInteractable(e.key, "Buttons/Decision")) << "nothing typed yet";
    input->set_text("12.5");
    EXPECT_TRUE(IsInteractable(e.key, "Buttons/Decision"));
    // The typed text reaches the view model at once, without waiting for the decision.
    EXPECT_EQ(e.price(), "12.5");
    // Emptying the field turns the decision off but is not written to the view model. The price
    // therefore goes from "12.5" straight to "9" with the next entry.
    input->set_text("");
    EXPECT_FALSE(IsInteractable(e.key, "Buttons/Decision"));
    EXPECT_EQ(e.price(), "12.5") << "an emptied field keeps the price typed last";
    input->set_text("9");
    EXPECT_EQ(e.price(), "9");
    ASSERT_TRUE(Tap(e.key, "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(opening), kListingDecision);
    // The field is read through the pointer taken before the decision. Clearing it must not pass
    // on to the price, which the page still needs after the dialog has closed.
    EXPECT_EQ(input->text(), "") << "the decision empties the field";
    EXPECT_EQ(e.price(), "9");

    // The next opening starts empty and off, whatever the last one left.
    opening = OpenShown(e.open, e.key);
    // Looked up again, so the check reads the field of the dialog as it is now shown.
    EXPECT_EQ(PriceInput(e.key)->text(), "");
    EXPECT_FALSE(IsInteractable(e.key, "Buttons/Decision"));
    Dialog(e.key)->OnClickCancel();
    RunToEnd(opening);
  }
}

// For a tackle, the dialog decides about the sale label and overrides the page's flag. For a
// tackle box, the page's flag stands in both dialogs. One opening follows another with different
// display data, so the test also shows that the previous item's card goes away.
TEST_F(MarketListingTest, ThePriceDialogsDrawTheItemsCardAndATacklesSaleLabelOnlyWhenEditing) {
  struct Entry {
    const char* key;
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    std::function<std::shared_ptr<UIDetailInfoDisplayPartsViewModel>&()> display;
    // Expected for a tackle under both values of the page's flag: false when listing, true when
    // changing the price.
    bool saleLabelShown;
  };
  const Entry entries[] = {
      {"TackleSell", &UIUtil::OpenTackleSellDialogAsync,
       [this]() -> std::shared_ptr<UIDetailInfoDisplayPartsViewModel>& {
         return Model<UITackleSellDialogViewModel>()->DetailInfoDisplayData;
       },
       false},
      {"EditTacklePrice", &UIUtil::OpenEditTacklePriceDialogAsync,
       [this]() -> std::shared_ptr<UIDetailInfoDisplayPartsViewModel>& {
         return Model<UIEditTacklePriceDialogViewModel>()->DetailInfoDisplayData;
       },
       true},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.key);
    // The page's flag says the opposite of what the dialog shows.
    for (const bool pageFlag : {true, false}) {
      SCOPED_TRACE(pageFlag);
      auto label = std::make_shared<UISellLabelViewModel>();
      label->TokenType = ETokenType::NT;
      label->PriceValue = "12.5";
      auto tackle = std::make_shared<UITackleDetailInfoViewModel>();
      tackle->TackleId = TackleId(std::string("4711"));
      // Running with both values proves the override in each direction. TackleSell must hide the
      // label even when this is true, and EditTacklePrice must show it even when this is false.
      tackle->IsShowSellLabel = pageFlag;
      tackle->SellLabelViewModel = label;
      auto display = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
      display->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleMode;
      display->TackleDetailInfoData = tackle;
      // Assigns through the returned reference, so the view model itself holds the new display
      // before the dialog opens.
      e.display() = display;
      auto opening = OpenShown(e.open, e.key);
      Frames(2);
      EXPECT_TRUE(IsObjectShown(e.key, "Panel/Card/Tackle"));
      EXPECT_FALSE(IsObjectShown(e.key, "Panel/Card/TackleBox"));
      EXPECT_FALSE(IsObjectShown(e.key, "Panel/Card/Other"));
      EXPECT_TRUE(IsObjectShown(e.key, "Panel/Card/Tackle/TradeBg")) << "the card is in its trade mode";
      EXPECT_FALSE(IsObjectShown(e.key, "Panel/Card/Tackle/Bg"));
      // The id label puts "#" before the id, so 4711 reads "#4711".
      EXPECT_EQ(LabelText(e.key, "Panel/Card/Tackle/TradeBg/Id"), "#4711");
      EXPECT_EQ(IsObjectShown(e.key, "Panel/Card/Tackle/TradeBg/SellLabel"), e.saleLabelShown);
      // Read only when the label is expected, as a hidden label's text says nothing about what the
      // player sees.
      if (e.saleLabelShown) EXPECT_EQ(LabelText(e.key, "Panel/Card/Tackle/TradeBg/SellLabel/Price"), "12.5");
      Dialog(e.key)->OnClickCancel();
      RunToEnd(opening);
    }

    // A tackle box or an other item keeps the sale label its page set, and only its own card shows.
    auto boxLabel = std::make_shared<UISellLabelViewModel>();
    boxLabel->PriceValue = "3";
    auto box = std::make_shared<UITackleBoxDetailInfoViewModel>();
    box->TackleBoxId = TackleBoxId(std::string("815"));
    // Left true for both dialogs. TackleSell must keep this label, although it hides a tackle's.
    box->IsDisplaySellLabel = true;
    box->SellLabelViewModel = boxLabel;
    auto display = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
    display->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleBoxMode;
    display->TackleBoxDetailInfoData = box;
    e.display() = display;
    auto opening = OpenShown(e.open, e.key);
    Frames(2);
    EXPECT_FALSE(IsObjectShown(e.key, "Panel/Card/Tackle"));
    EXPECT_TRUE(IsObjectShown(e.key, "Panel/Card/TackleBox"));
    EXPECT_EQ(LabelText(e.key, "Panel/Card/TackleBox/TradeBg/Id"), "#815");
    EXPECT_TRUE(IsObjectShown(e.key, "Panel/Card/TackleBox/TradeBg/SellLabel"));
    EXPECT_EQ(LabelText(e.key, "Panel/Card/TackleBox/TradeBg/SellLabel/Price"), "3");
    Dialog(e.key)->OnClickCancel();
    RunToEnd(opening);

    auto other = std::make_shared<UIOtherDetailInfoViewModel>();
    other->OtherItemId = ItemId(std::string("99"));
    other->OtherItemName = "Squid";
    // A fresh display in other mode replaces the tackle box one, so the box card drawn by the
    // opening before must be hidden again.
    auto otherDisplay = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
    otherDisplay->DisplayMode = UIDetailInfoDisplayParts::Mode::OtherMode;
    otherDisplay->OtherDetailInfoData = other;
    e.display() = otherDisplay;
    opening = OpenShown(e.open, e.key);
    Frames(2);
    EXPECT_TRUE(IsObjectShown(e.key, "Panel/Card/Other"));
    EXPECT_FALSE(IsObjectShown(e.key, "Panel/Card/TackleBox"));
    EXPECT_EQ(LabelText(e.key, "Panel/Card/Other/TradeBg/Id"), "#99");
    EXPECT_EQ(LabelText(e.key, "Panel/Card/Other/Name"), "Squid");
    // No sale label was given to this item, so none may appear in either dialog.
    EXPECT_FALSE(IsObjectShown(e.key, "Panel/Card/Other/TradeBg/SellLabel"));
    Dialog(e.key)->OnClickCancel();
    RunToEnd(opening);
  }
}

TEST_F(MarketListingTest, EveryCardHolderDrawsTheItemsPictureRarityAndTheSaleLabelsToken) {
  // The sell, price-edit, sale-report and market-buy templates hold the same card parts.
  struct Entry {
    const char* key;
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    // The lambdas below return `auto&`, so they yield the view model's own pointer and an
    // assignment changes the dialog's data, not a copy.
    std::function<std::shared_ptr<UIDetailInfoDisplayPartsViewModel>&()> display;
  };
  const Entry entries[] = {
      {"TackleSell", &UIUtil::OpenTackleSellDialogAsync,
       [this]() -> auto& { return Model<UITackleSellDialogViewModel>()->DetailInfoDisplayData; }},
      {"EditTacklePrice", &UIUtil::OpenEditTacklePriceDialogAsync,
       [this]() -> auto& { return Model<UIEditTacklePriceDialogViewModel>()->DetailInfoDisplayData; }},
      {"SaleOfExhibit", &UIUtil::OpenSaleOfExhibitDialogAsync,
       [this]() -> auto& { return Model<UISaleOfExhibitDialogViewModel>()->DetailInfoDisplayData; }},
      {"TMarketBuy", &UIUtil::OpenTMarketBuyDialogAsync,
       [this]() -> auto& { return Model<UITMarketBuyDialogViewModel>()->DetailInfoDisplayData; }},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.key);
    // The picture and rarity view models are kept here so that the checks below can compare
    // pointers: the card's parts must hold these very objects.
    const auto picture = std::make_shared<UIUrlImageViewModel>("Images/Box.png");
    const auto rarity = std::make_shared<UIRaritySymbolViewModel>(3, EUIRaritySymbolDisplayType::Default);
    auto label = std::make_shared<UISellLabelViewModel>();
    label->TokenType = ETokenType::UT;
    label->PriceValue = "3";
    auto box = std::make_shared<UITackleBoxDetailInfoViewModel>();
    box->TackleBoxId = TackleBoxId(std::string("815"));
    box->UrlImageViewModel = picture;
    box->RaritySymbolViewModel = rarity;
    box->IsDisplaySellLabel = true;
    box->SellLabelViewModel = label;
    auto display = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
    display->DisplayMode = UIDetailInfoDisplayParts::Mode::TackleBoxMode;
    display->TackleBoxDetailInfoData = box;
    e.display() = display;
    auto opening = OpenShown(e.open, e.key);
    Frames(2);
    // Common start of the paths below, for example "Panel/Card/TackleBox/TradeBg/SellLabel/Price".
    const std::string card = "Panel/Card/TackleBox/TradeBg/";
    auto* pictureObject = Find(e.key, card + "Picture");
    ASSERT_TRUE(pictureObject) << "no picture in the trade card";
    const auto shownPicture = pictureObject->GetComponent<UIUrlImage>();
    ASSERT_TRUE(shownPicture);
    EXPECT_EQ(shownPicture->CurrentViewModel(), picture);
    // The picture component must draw into the RawImage of its own child object "Image", not into
    // some other image in the card.
    EXPECT_EQ(shownPicture->ItemImage(), Find(e.key, card + "Picture/Image")->GetComponent<plat::RawImage>());
    auto* rarityObject = Find(e.key, card + "Rarity");
    ASSERT_TRUE(rarityObject) << "no rarity slot in the trade card";
    ASSERT_TRUE(rarityObject->GetComponent<UIRaritySymbol>());
    EXPECT_EQ(rarityObject->GetComponent<UIRaritySymbol>()->CurrentViewModel(), rarity);
    auto* tokenObject = Find(e.key, card + "SellLabel/Token");
    ASSERT_TRUE(tokenObject) << "no token icon in the sale label";
    const auto token = tokenObject->GetComponent<UITokenImg>();
    // The null check comes first in the condition, so a missing component fails the assertion
    // instead of being dereferenced.
    ASSERT_TRUE(token && token->CurrentViewModel());
    // The token icon gets its view model from the sale label's token type, so the type is compared
    // here and not a pointer.
    EXPECT_EQ(token->CurrentViewModel()->TokenType(), ETokenType::UT);
    EXPECT_EQ(LabelText(e.key, card + "SellLabel/Price"), "3");
    Dialog(e.key)->OnClickCancel();
    RunToEnd(opening);
  }
}

// A fee's rate is treated as text and not as a number. "0" hides its group, while "0.0" is a
// different text, so that group shows and reads "0.0%".
TEST_F(MarketListingTest, AFeeGroupShowsExactlyWhenItsRateIsNotTheTextZero) {
  struct Case {
    const char* what;
    const char* transaction;
    const char* royalties;
    const char* security;
    const char* ocean;
  };
  const Case cases[] = {
      {"no fees", "0", "0", "0", "0"},
      {"royalties only", "0", "2.5", "0", "0"},
      {"a rate written 0.0", "0.0", "0", "0", "0"},
      {"every fee", "5", "2.5", "1", "0.25"},
  };
  // The order must match the `rates` array in the loop, because the two are paired by index.
  const char* groups[] = {"TransactionFee", "ArtistRoyalties", "SystemSecurity", "OceanConservation"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = Model<UIConfirmTackleSellDialogViewModel>();
    model->AssetId = "42";
    model->ListPriceValue = "12.50";
    model->ListPriceUnit = ETokenType::UT;
    model->TransactionFee = c.transaction;
    model->ArtistRoyalties = c.royalties;
    model->SystemSecurityValue = c.security;
    model->OceanConservationValue = c.ocean;
    auto opening = OpenShown(&UIUtil::OpenConfirmTackleSellDialogAsync, "ConfirmTackleSell");
    // Same order as `groups`. In the "royalties only" case, index 1 holds "2.5", so
    // ArtistRoyalties alone is shown and reads "2.5%".
    const char* rates[] = {c.transaction, c.royalties, c.security, c.ocean};
    for (int i = 0; i < 4; ++i) {
      const std::string group = std::string("Panel/Fees/") + groups[i];
      // Converted to a string so that the characters are compared; comparing two `const char*`
      // values would compare addresses.
      const bool shown = std::string(rates[i]) != "0";
      EXPECT_EQ(IsObjectShown("ConfirmTackleSell", group), shown) << groups[i];
      if (shown) EXPECT_EQ(LabelText("ConfirmTackleSell", group + "/Value"), std::string(rates[i]) + "%") << groups[i];
    }
    EXPECT_EQ(LabelText("ConfirmTackleSell", "Panel/AssetId"), "#42");
    // The price is shown as the text it was given: "12.50" keeps its last zero and is followed by
    // the unit.
    EXPECT_EQ(LabelText("ConfirmTackleSell", "Panel/ListPrice"), "12.50 $UT");
    Dialog("ConfirmTackleSell")->OnClickCancel();
    RunToEnd(opening);
  }
}

// The template has three image slots, and the dialog must hide two of them and point its picture
// component at the third. The test checks the component's target instead of the slot's visibility,
// since that depends on the loading of the picture.
TEST_F(MarketListingTest, TheItemsKindPicksTheImageSlotThatTakesThePicture) {
  const struct {
    UIConfirmTackleSellDialogNftType kind;
    const char* slot;
  } kinds[] = {{UIConfirmTackleSellDialogNftType::Tackle, "Tackle"},
               {UIConfirmTackleSellDialogNftType::TackleBox, "TackleBox"},
               {UIConfirmTackleSellDialogNftType::Other, "Other"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.slot);
    auto model = Model<UIConfirmTackleSellDialogViewModel>();
    model->UIConfirmTackleSellDialogNftType = k.kind;
    model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Images/Box.png");
    auto opening = OpenShown(&UIUtil::OpenConfirmTackleSellDialogAsync, "ConfirmTackleSell");
    // The other slots are hidden; the kind's own is the picture's (which the loader shows
    // once its picture has arrived).
    for (const char* slot : {"Tackle", "TackleBox", "Other"})
      if (std::string(slot) != k.slot) EXPECT_FALSE(IsObjectShown("ConfirmTackleSell", std::string("Panel/Image/") + slot)) << slot;
    const auto dialog = DialogAs<UIConfirmTackleSellDialog>("ConfirmTackleSell");
    // The image reference is resolved against the open dialog, so this has to come after the
    // opening.
    const auto image = dialog->urlImage.Get(*dialog);
    ASSERT_TRUE(image);
    // Compares the component's target with the RawImage found by path, which proves that the right
    // slot was chosen and not just that some image was set.
    EXPECT_EQ(image->ItemImage(), Find("ConfirmTackleSell", std::string("Panel/Image/") + k.slot)->GetComponent<plat::RawImage>());
    EXPECT_EQ(image->CurrentViewModel(), model->UrlImageViewModel);
    Dialog("ConfirmTackleSell")->OnClickCancel();
    RunToEnd(opening);
  }
}

// Decides once and records what the dialog passes to the listing action: the asset id as an object
// id, and the price as text.
TEST_F(MarketListingTest, TheConfirmationListsTheItemAtThePreviewsPrice) {
  auto model = Model<UIConfirmTackleSellDialogViewModel>();
  model->AssetId = "9001";
  model->ListPriceValue = "12.50";
  std::vector<std::pair<std::string, std::string>> listed;
  model->ListingApiAction = [&](ObjectId id, std::string price, plat::CancellationToken) {
    // The id's value is optional; a missing one is recorded as empty text and would fail the
    // comparison below instead of throwing.
    listed.emplace_back(id.Value.value_or(""), std::move(price));
    // The listing is already finished when it returns, so the dialog can close without further
    // waiting on the page.
    return plat::Task<>::CompletedTask();
  };
  auto opening = OpenShown(&UIUtil::OpenConfirmTackleSellDialogAsync, "ConfirmTackleSell");
  ASSERT_TRUE(Tap("ConfirmTackleSell", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kListingDecision);
  // One comparison covers the number of calls, the id and the price. A second call would add an
  // entry, and a reformatted price such as "12.5" would differ from "12.50".
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"9001", "12.50"}}));
}

// No view model is filled here, as this dialog needs no data to ask its question. Its result is
// all that the caller receives.
TEST_F(MarketListingTest, TheWithdrawalIsConfirmedWithoutInitialisationAndOnlyReturnsDecision) {
  auto opening = OpenShown(&UIUtil::OpenRevokeTackleSellDialogAsync, "RevokeTackleSell");
  const auto dialog = DialogAs<UIRevokeTackleSellDialog>("RevokeTackleSell");
  ASSERT_TRUE(dialog);
  // The dialog logs its calls by name, so an initialisation during the opening would show up here.
  // The log is read before the tap and thus covers the opening alone.
  for (const auto& call : dialog->CallLog()) EXPECT_NE(call.name, "InitializeAsync");
  ASSERT_TRUE(Tap("RevokeTackleSell", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kListingDecision);
}

// The title is built from the name and the suffix " sold", so "Golden rod" reads "Golden rod
// sold". The price and its unit come from the tackle's buy button, not from a sale label.
TEST_F(MarketListingTest, TheSaleReportsTitleIsTheItemsNameAndSold) {
  for (const char* name : {"Golden rod", ""}) {
    SCOPED_TRACE(name);
    auto button = std::make_shared<UIBuyButtonViewModel>();
    button->PriceValue = "40";
    button->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
    auto tackle = std::make_shared<UITackleDetailInfoViewModel>();
    tackle->BuyBtnViewModel = button;
    // The display mode is left at its default, and the tackle card is still expected below, so the
    // default must select the tackle.
    auto display = std::make_shared<UIDetailInfoDisplayPartsViewModel>();
    display->TackleDetailInfoData = tackle;
    auto model = Model<UISaleOfExhibitDialogViewModel>();
    model->DetailInfoDisplayData = display;
    model->HeaderTitle = name;
    auto opening = OpenShown(&UIUtil::OpenSaleOfExhibitDialogAsync, "SaleOfExhibit");
    Frames(2);
    EXPECT_EQ(LabelText("SaleOfExhibit", "Panel/Title"), std::string(name) + " sold");
    EXPECT_EQ(LabelText("SaleOfExhibit", "Panel/Price/Value"), "40");
    EXPECT_EQ(LabelText("SaleOfExhibit", "Panel/Price/Unit"), "$UT");
    EXPECT_TRUE(IsObjectShown("SaleOfExhibit", "Panel/Card/Tackle")) << "the sold item's card is drawn";
    // No tackle id was set, so just the "#" prefix remains.
    EXPECT_EQ(LabelText("SaleOfExhibit", "Panel/Card/Tackle/TradeBg/Id"), "#");
    ASSERT_TRUE(Tap("SaleOfExhibit", "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(opening), kListingDecision);
  }
}

}  // namespace
}  // namespace nerolu::test
