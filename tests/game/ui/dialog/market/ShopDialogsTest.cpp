// The shop dialogs: the purchase confirmation's pop-up texts compared whole, its button and
// cost row per button mode, the pack's range, the bonus balloon and its stock line, pictures
// only from https addresses, the purchase keyed by the item; the refusal alert; the buy-UT
// guide's messages, actions run once after the close, and its outside link.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/CommonRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"
#include "game/ui/dialog/shop/UIBuyZavoDialog.h"
#include "game/ui/dialog/shop/UITShopBuyDialog.h"
#include "platform/engine/Application.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/game/ui/dialog/market/MarketDialogTestSupport.h"

namespace nerolu::test {
namespace {

// The dialog's key; the fixture's helpers take it to find the open dialog and the parts inside it.
constexpr const char* kShopKey = "TShopBuy";
// A dialog's task ends with the hash of the name of the button that closed it, so results are
// compared as hashed names. The refusal alert and the buy-UT guide are checked against the same
// two values.
const std::int64_t kShopDecision = kiv::Kiv::H("Decision");
const std::int64_t kShopCancel = kiv::Kiv::H("Cancel");

// The four optional strings go by position: low end, its dollars, high end, its dollars. nullopt
// stands for a value the server did not give, which the dialog treats differently from text.
std::shared_ptr<ShopItemPackRate> Rate(const char* rank, const char* rate, std::optional<std::string> min,
                                       std::optional<std::string> minUsd, std::optional<std::string> max,
                                       std::optional<std::string> maxUsd) {
  auto r = std::make_shared<ShopItemPackRate>();
  r->rank = rank;
  r->rate = rate;
  r->min = std::move(min);
  r->minUsd = std::move(minUsd);
  r->max = std::move(max);
  r->maxUsd = std::move(maxUsd);
  return r;
}

// Opens the purchase confirmation for a card and closes it again. The view model from Model<>() is
// the same object in every opening of a test, so what one opening writes is still there for the
// next unless OpenShop clears it.
class ShopDialogTest : public MarketDialogFixture {
 protected:
  /// A card priced 10 UT, in `mode`.
  std::shared_ptr<UIShopDetailInfoViewModel> Card(UIBuyButtonViewModel::BuyButtonMode mode = UIBuyButtonViewModel::BuyButtonMode::Buy) {
    auto card = std::make_shared<UIShopDetailInfoViewModel>();
    // The id that ThePurchaseIsKeyedByTheCardsShopItemId expects back from the purchase.
    card->Id = ShopItemId(7);
    card->Title = "Starter pack";
    card->ItemExplanation = "A rod and a reel.";
    card->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
    card->BuyButtonViewModel->Mode = mode;
    // The price carries no unit. The cost row's "$UT" is a separate label, shown here for the UT
    // token image.
    card->BuyButtonViewModel->PriceValue = "10";
    card->BuyButtonViewModel->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
    return card;
  }
  // Puts the card in the shared view model, clears what an earlier opening may have left, and
  // returns the still pending task. The caller must end that task, by Cancel or by the decision,
  // before opening the dialog again.
  plat::Task<std::int64_t> OpenShop(std::shared_ptr<UIShopDetailInfoViewModel> card) {
    auto model = Model<UITShopBuyDialogViewModel>();
    model->ShopDetailInfoViewModel = std::move(card);
    // The dialog fills these three itself. Clearing them first means that a value found after the
    // opening was written by this opening, and that a null shows the dialog wrote nothing.
    model->ProbabilityPopupViewModel = nullptr;
    model->DropListPopupViewModel = nullptr;
    model->MinMaxValueViewModel = nullptr;
    auto opening = OpenShown(&UIUtil::OpenTShopBuyDialogAsync, kShopKey);
    Frames(2);
    return opening;
  }
  // Closes through the dialog's own handler instead of a tap, so it does not depend on the cancel
  // button's place in the layout. The task is taken by reference because the caller's variable is
  // reused for the next opening.
  void Cancel(plat::Task<std::int64_t>& opening, const char* key = kShopKey) {
    Dialog(key)->OnClickCancel();
    EXPECT_EQ(RunToEnd(opening), kShopCancel);
  }
};

// One pack object is used for three openings in turn: full, with its lists emptied, and detached
// from the card. Each step shows which part of the dialog depends on which part of the pack.
TEST_F(ShopDialogTest, ThePopUpTextsOfAPackReadWhole) {
  auto pack = std::make_shared<ShopItemPack>();
  // The four rates cover the four shapes of a range: both ends with dollars, a high end alone, no
  // end at all, and a low end alone.
  pack->rates = std::vector<std::shared_ptr<ShopItemPackRate>>{
      Rate("RARE", "5", "10", "1.2", "100", "12"),
      Rate("EPIC", "1.5", std::nullopt, std::nullopt, "500", std::nullopt),
      Rate("GRAIL", "0.01", std::nullopt, std::nullopt, std::nullopt, std::nullopt),
      Rate("COMMON", "90", "1", std::nullopt, std::nullopt, std::nullopt),
  };
  // The empty and the null entry must both be skipped, without leaving a bullet or a blank line in
  // the drop list.
  pack->contents = std::vector<std::optional<std::string>>{"Golden rod", "", std::nullopt, "Reel of the deep"};
  auto card = Card();
  card->Pack = pack;
  auto opening = OpenShop(card);
  const auto model = Model<UITShopBuyDialogViewModel>();
  ASSERT_TRUE(model->ProbabilityPopupViewModel);
  // GRAIL has neither end and is missing altogether, separator included. The others keep the
  // pack's order, with "\n ---" between two entries and none after the last. A lone high end reads
  // "〜 500 $UT", a lone low end "1 $UT 〜", and with both ends the high end moves to a line of its
  // own. The dollar part appears just for an end that has one.
  EXPECT_EQ(model->ProbabilityPopupViewModel->PopupStringContent.value_or("<none>"),
            "<RARE: 5%>\n10 $UT <size=24px>( ≈ 1.2 USD )</size>\n  〜 100 $UT <size=24px>( ≈ 12 USD )</size>"
            "\n ---<EPIC: 1.5%>\n〜 500 $UT"
            "\n ---<COMMON: 90%>\n1 $UT 〜");
  EXPECT_EQ(model->ProbabilityPopupViewModel->MaxHeight, 508);
  EXPECT_EQ(model->ProbabilityPopupViewModel->HeightOffset, 230);
  const auto dialog = DialogAs<UITShopBuyDialog>(kShopKey);
  // The pop-up is tied to the rectangle of the range row's information button, and must hold the
  // very same object, not an equal one. It is read through lock(), so it is null once that
  // rectangle is gone.
  EXPECT_EQ(model->ProbabilityPopupViewModel->IButtonRect.lock(), dialog->minMaxValue.Get(*dialog)->IButtonRect());
  ASSERT_TRUE(model->DropListPopupViewModel);
  EXPECT_EQ(model->DropListPopupViewModel->PopupStringContent.value_or("<none>"),
            "<Drop list>\n・Golden rod\n・Reel of the deep");
  EXPECT_TRUE(IsObjectShown(kShopKey, "Panel/Scroll/Content/DropList"));

  // The information buttons toggle their pop-ups.
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/ProbabilityPopup"));
  // The same button opens and closes, so the second tap must undo the first.
  ASSERT_TRUE(Tap(kShopKey, "Panel/Scroll/Content/MinMax/Info"));
  EXPECT_TRUE(IsObjectShown(kShopKey, "Panel/ProbabilityPopup"));
  ASSERT_TRUE(Tap(kShopKey, "Panel/Scroll/Content/MinMax/Info"));
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/ProbabilityPopup"));
  ASSERT_TRUE(Tap(kShopKey, "Panel/Scroll/Content/DropList"));
  EXPECT_TRUE(IsObjectShown(kShopKey, "Panel/DropListPopup"));
  Cancel(opening);

  // Without rates the drop-rate pop-up is left as it was; without contents the drop list goes.
  pack->rates = std::vector<std::shared_ptr<ShopItemPackRate>>{};
  // The card shares this pack, so emptying the lists here is enough for the next opening to see
  // them.
  pack->contents = std::vector<std::optional<std::string>>{};
  opening = OpenShop(card);
  // Null is the value OpenShop put in; an opening that had built a text would have replaced it.
  EXPECT_FALSE(model->ProbabilityPopupViewModel);
  EXPECT_FALSE(model->DropListPopupViewModel);
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/Scroll/Content/DropList"));
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/DropListPopup"));
  // The range row depends on the pack being there, not on its rates or on the ends of its range,
  // which this pack does not set.
  EXPECT_TRUE(IsObjectShown(kShopKey, "Panel/Scroll/Content/MinMax"));
  Cancel(opening);

  // Without a pack the range goes too.
  card->Pack = nullptr;
  opening = OpenShop(card);
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/Scroll/Content/MinMax"));
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/Scroll/Content/DropList"));
  Cancel(opening);
}

// Checks the pack's own range, which is separate from the ranges of its single rates, both as
// drawn and as kept in the view model.
TEST_F(ShopDialogTest, ThePacksRangeShowsEachEndWithItsDollarLabel) {
  struct Case {
    const char* what;
    std::optional<std::string> min, minUsd, max, maxUsd;
    bool minShown;
    const char *minText, *minUsdText, *maxText, *maxUsdText;
  };
  // In the last case the low end has dollars but no value. The value decides: the whole low end is
  // hidden, and its 1.2 USD with it. A missing dollar value, in contrast, just leaves its label
  // empty.
  const Case cases[] = {
      {"both ends with dollars", "10", "1.2", "100", "12", true, "10 $UT", "≈ 1.2 USD", "100 $UT", "≈ 12 USD"},
      {"no dollars for the low end", "10", std::nullopt, "100", "12", true, "10 $UT", "", "100 $UT", "≈ 12 USD"},
      {"no low end", std::nullopt, "1.2", "100", std::nullopt, false, "", "", "100 $UT", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pack = std::make_shared<ShopItemPack>();
    pack->min = c.min;
    pack->minUsd = c.minUsd;
    pack->max = c.max;
    pack->maxUsd = c.maxUsd;
    auto card = Card();
    card->Pack = pack;
    auto opening = OpenShop(card);
    const std::string part = "Panel/Scroll/Content/MinMax/";
    EXPECT_EQ(IsObjectShown(kShopKey, part + "Min"), c.minShown);
    // The labels of a hidden low end are not compared, since their text does not matter while it
    // is hidden.
    if (c.minShown) {
      EXPECT_EQ(LabelText(kShopKey, part + "Min/Value"), c.minText);
      EXPECT_EQ(LabelText(kShopKey, part + "Min/Usd"), c.minUsdText);
    }
    // Each case has a high end, so this part is expected every time.
    EXPECT_TRUE(IsObjectShown(kShopKey, part + "Max"));
    EXPECT_EQ(LabelText(kShopKey, part + "Max/Value"), c.maxText);
    EXPECT_EQ(LabelText(kShopKey, part + "Max/Usd"), c.maxUsdText);
    const auto range = Model<UITShopBuyDialogViewModel>()->MinMaxValueViewModel;
    ASSERT_TRUE(range);
    // The view model keeps the server's strings as they came, nullopt included; "$UT" and "≈ …
    // USD" are added when the labels are written.
    EXPECT_EQ(range->Min, c.min);
    EXPECT_EQ(range->MaxUsd, c.maxUsd);
    Cancel(opening);
  }
}

// Each case changes the mode or one flag of the same card and compares the header, the button's
// text and colour, and the cost row together, because all of them follow from that choice.
TEST_F(ShopDialogTest, TheButtonAndTheCostRowFollowTheButtonMode) {
  using Mode = UIBuyButtonViewModel::BuyButtonMode;
  struct Case {
    const char* what;
    Mode mode;
    bool buyAndOpen, iap;
    const char *header, *button;
    bool orange;
    const char *value, *unit;
  };
  // For a ticket the cost is the amount and the ticket's name, "3 Golden ticket". A free item
  // reads "Free" although the card still holds the price 10. A store price drops the unit although
  // the card still holds the UT image, because its price text already has a currency.
  const Case cases[] = {
      {"a ticket", Mode::Ticket, false, false, "Buy", "Use a ticket", true, "3 Golden ticket", ""},
      {"a free item", Mode::Get, false, false, "Buy", "Collect", true, "Free", ""},
      {"a token price", Mode::Buy, false, false, "Buy", "Confirm", false, "10", "$UT"},
      {"a box to open", Mode::Buy, true, false, "Buy and open", "Buy and open", false, "10", "$UT"},
      {"a store price", Mode::Buy, false, true, "Buy", "Confirm", false, "$4.99", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto card = Card(c.mode);
    card->BuyAndOpen = c.buyAndOpen;
    card->IsIap = c.iap;
    if (c.iap) card->BuyButtonViewModel->PriceValue = "$4.99";
    // The ticket is set in every case, so the rows without ticket mode also show that a ticket at
    // hand does not change them.
    auto ticket = std::make_shared<Ticket>();
    ticket->name = "Golden ticket";
    // Set before the opening, since the labels are read straight after it. OpenShop leaves these
    // two fields alone.
    Model<UITShopBuyDialogViewModel>()->useTicket = ticket;
    Model<UITShopBuyDialogViewModel>()->useTicketAmount = 3;
    auto opening = OpenShop(card);
    EXPECT_EQ(LabelText(kShopKey, "Panel/Header"), c.header);
    EXPECT_EQ(LabelText(kShopKey, "Panel/Scroll/Content/Name"), "Starter pack");
    EXPECT_EQ(LabelText(kShopKey, "Panel/Scroll/Content/Description"), "A rod and a reel.");
    EXPECT_EQ(LabelText(kShopKey, "Buttons/Decision/Label"), c.button);
    EXPECT_EQ(IsObjectShown(kShopKey, "Buttons/Decision/Orange"), c.orange);
    // Exactly one of the two button backgrounds may be on; checking both catches a dialog that
    // shows the two together or neither.
    EXPECT_EQ(IsObjectShown(kShopKey, "Buttons/Decision/Blue"), !c.orange);
    EXPECT_EQ(LabelText(kShopKey, "Panel/Cost/Value"), c.value);
    EXPECT_EQ(LabelText(kShopKey, "Panel/Cost/Unit"), c.unit);
    Cancel(opening);
  }
}

// The stock line needs both the remaining and the initial number. With 3 and 10 the text gains
// "\n3/10 left"; with either one missing it ends after the description, without a line break.
TEST_F(ShopDialogTest, TheBonusBalloonShowsItsStockLineOnlyWithBothStocks) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> stock, initial;
    const char* imageUrl;
    const char* text;
  };
  const Case cases[] = {
      {"3 of 10 left", 3, 10, "", "Free lure\n3/10 left"},
      {"no initial stock", 3, std::nullopt, "Images/Lure.png", "Free lure"},
      {"no stock", std::nullopt, 10, "https://images.example/lure.png", "Free lure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bonus = std::make_shared<ShopItemBonus>();
    bonus->description = "Free lure";
    bonus->stockQuantity = c.stock;
    bonus->initialStockQuantity = c.initial;
    // The three addresses also cover the icon: none, one without a scheme, and one over https.
    bonus->imageUrl = c.imageUrl;
    auto card = Card();
    card->Bonus = bonus;
    auto opening = OpenShop(card);
    EXPECT_TRUE(IsObjectShown(kShopKey, "Panel/Bonus"));
    EXPECT_EQ(LabelText(kShopKey, "Panel/Bonus/Text"), c.text);
    // The conversion to std::string compares the characters; comparing the two literals directly
    // would compare pointers.
    EXPECT_EQ(IsObjectShown(kShopKey, "Panel/Bonus/Icon"), std::string(c.imageUrl) != "");
    Cancel(opening);
  }
  // Opened after the three cards with a bonus, so a balloon left over from them would be noticed.
  auto opening = OpenShop(Card());
  EXPECT_FALSE(IsObjectShown(kShopKey, "Panel/Bonus"));
  Cancel(opening);
}

// First the rule alone, then its effect on the two places that show a picture from the server's
// data: the card's image and the bonus icon.
TEST_F(ShopDialogTest, PicturesLoadOnlyFromHttpsAddresses) {
  EXPECT_TRUE(UITShopBuyDialog::IsLoadablePicture("https://images.example/pack.png"));
  EXPECT_TRUE(UITShopBuyDialog::IsLoadablePicture("Images/Pack.png"));
  EXPECT_FALSE(UITShopBuyDialog::IsLoadablePicture("http://images.example/pack.png"));
  EXPECT_FALSE(UITShopBuyDialog::IsLoadablePicture("httpx://images.example/pack.png"));

  auto card = Card();
  card->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("http://images.example/pack.png");
  auto bonus = std::make_shared<ShopItemBonus>();
  bonus->description = "Free lure";
  bonus->imageUrl = "http://images.example/lure.png";
  card->Bonus = bonus;
  auto opening = OpenShop(card);
  const auto dialog = DialogAs<UITShopBuyDialog>(kShopKey);
  const auto image = dialog->urlImage.Get(*dialog);
  ASSERT_TRUE(image && image->CurrentViewModel());
  // The card's image still gets a view model, but with an empty address in place of the refused
  // one.
  EXPECT_EQ(image->CurrentViewModel()->ImageUrl, "") << "the plain http address is not loaded";
  // The icon's object exists, and the missing texture is what shows that nothing was loaded.
  EXPECT_FALSE(Find(kShopKey, "Panel/Bonus/Icon")->GetComponent<plat::RawImage>()->texture());
  Cancel(opening);
}

TEST_F(ShopDialogTest, ThePurchaseIsKeyedByTheCardsShopItemId) {
  // Collects an id for each call, so a single comparison at the end proves both the right item and
  // a single purchase.
  std::vector<std::int32_t> bought;
  // Stands in for the server call and finishes at once. It captures the local list by reference,
  // which holds because the opening is run to its end within this test.
  Model<UITShopBuyDialogViewModel>()->BuyShopItemApiAction = [&](ShopItemId id, plat::CancellationToken) {
    bought.push_back(id.Value);
    return plat::Task<>::CompletedTask();
  };
  auto opening = OpenShop(Card());
  ASSERT_TRUE(Tap(kShopKey, "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kShopDecision);
  EXPECT_EQ(bought, std::vector<std::int32_t>{7});
}

// The reasons arrive as one text with a line break between them, and the alert must show it
// unchanged.
TEST_F(MarketDialogFixture, TheRefusalAlertShowsTheServersReasons) {
  auto model = Model<UIAlertZavoButtonDialogViewModel>();
  model->Title = "Caution";
  model->Content = "Not enough UT.\nSold out.";
  auto opening = OpenShown(&UIUtil::OpenAlertZavoButtonDialogAsync, "AlertZavoButton");
  EXPECT_EQ(LabelText("AlertZavoButton", "Panel/Title"), "Caution");
  EXPECT_EQ(LabelText("AlertZavoButton", "Panel/Content"), "Not enough UT.\nSold out.");
  ASSERT_TRUE(Tap("AlertZavoButton", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kShopDecision);
}

// Covers each way out of the guide in its two display modes. The result alone cannot tell the
// cross from a cancel button, as both give the hash of "Cancel", so the calls of the two actions
// are counted too.
TEST_F(MarketDialogFixture, TheBuyUtGuideRunsItsActionOnceAfterItHasClosed) {
  struct Case {
    const char* what;
    UIBuyZavoDialogDisplayMode mode;
    const char* button;
    std::int64_t result;
    int decisions, cancels;
  };
  // The single Ok button counts as a cancel and runs the cancel action. The cross gives the same
  // result but runs neither action.
  const Case cases[] = {
      {"the bridge", UIBuyZavoDialogDisplayMode::OnlyEthereum, "Buttons/TwoButton/Decision", kShopDecision, 1, 0},
      {"back from the bridge", UIBuyZavoDialogDisplayMode::OnlyEthereum, "Buttons/TwoButton/Cancel", kShopCancel, 0, 1},
      {"nothing to swap", UIBuyZavoDialogDisplayMode::NoEth, "Buttons/OneButton/Ok", kShopCancel, 0, 1},
      {"the cross", UIBuyZavoDialogDisplayMode::NoEth, "Panel/Cross", kShopCancel, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = Model<UIBuyZavoDialogViewModel>();
    model->DisplayMode = c.mode;
    int decisions = 0, cancels = 0;
    // Stays true while each action that runs finds the dialog closed. With the cross no action
    // runs and it stays true by itself; there the two counters do the checking.
    bool closedFirst = true;
    model->OnDecisionAction = [&] {
      ++decisions;
      closedFirst = closedFirst && Dialog("BuyZavo")->IsClosed();
    };
    model->OnCancelAction = [&] {
      ++cancels;
      closedFirst = closedFirst && Dialog("BuyZavo")->IsClosed();
    };
    auto opening = OpenShown(&UIUtil::OpenBuyZavoDialogAsync, "BuyZavo");
    const bool nothing = c.mode == UIBuyZavoDialogDisplayMode::NoEth;
    EXPECT_EQ(LabelText("BuyZavo", "Panel/Content"),
              nothing ? "You hold no coin on this chain, so there is nothing to swap for UT."
                      : "You hold ETH on Ethereum. Bridge it to this chain to swap it for UT.");
    EXPECT_EQ(IsObjectShown("BuyZavo", "Buttons/OneButton"), nothing);
    EXPECT_EQ(IsObjectShown("BuyZavo", "Buttons/TwoButton"), !nothing);
    EXPECT_TRUE(Tap("BuyZavo", c.button));
    // A second press straight after the first. Its return value is ignored, because what matters
    // is that the action still runs once.
    Tap("BuyZavo", c.button);
    EXPECT_EQ(RunToEnd(opening), c.result);
    // The action comes after the close, so a few frames pass before the counters are read.
    Frames(2);
    EXPECT_EQ(decisions, c.decisions);
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_TRUE(closedFirst) << "the action runs after the close";
    // The view model is used again by the next opening, and these lambdas refer to locals of this
    // round. An action left in it, even the one not chosen, could run later on variables that no
    // longer exist.
    EXPECT_FALSE(model->OnDecisionAction) << "both actions are cleared";
    EXPECT_FALSE(model->OnCancelAction);
  }
}

TEST_F(MarketDialogFixture, TheBuyUtGuidesLinkOpensTheGuidePageInTheBrowser) {
  auto opening = OpenShown(&UIUtil::OpenBuyZavoDialogAsync, "BuyZavo");
  // The list of opened addresses may already hold entries from before, so the test compares with
  // its size at this point instead of expecting one entry.
  const auto before = plat::Application::OpenedUrls().size();
  ASSERT_TRUE(Tap("BuyZavo", "Panel/Link"));
  const auto urls = plat::Application::OpenedUrls();
  // Must stop the test on failure: back() on an empty list is undefined.
  ASSERT_EQ(urls.size(), before + 1);
  EXPECT_EQ(urls.back(), "https://guide.nerolu.example/12754c6ae7b1820b81bd01602c30c782");
  EXPECT_TRUE(IsShown("BuyZavo")) << "the link leaves the guide open";
  // The link does not end the opening, so the test closes the guide itself.
  Dialog("BuyZavo")->OnClickCancel();
  RunToEnd(opening);
}

}  // namespace
}  // namespace nerolu::test
