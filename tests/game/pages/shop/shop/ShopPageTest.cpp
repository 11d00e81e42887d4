// The shop page against the local game server, its request log proving the calls: the
// cards in the server's order with their buy button modes and the store items the store
// does not price left out; a token purchase (one preview, one purchase, the header, the
// rewards cut scene with the list reloaded behind it); cancel and a second press during a
// flow; the not-buyable alert; buy-and-open kept or recycled (the balance changed once);
// store purchases through the purchase manager, its failure reasons and the server's
// refusals; the promotion movie on the first visit only, across a restart and while it
// plays; the foreground reload's threshold; offline nothing is asked.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "game/pages/shop/shop/UIShop.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/pages/shop/shop/UIShopStateConst.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/wallet/chain/PayRequest.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/native/StoreService.h"
#include "platform/numeric/Decimal.h"
#include "tests/game/pages/shop/shop/ShopPageFixture.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::PeerShopItem;
using Mode = UIBuyButtonViewModel::BuyButtonMode;

// The whole trace entry a played promotion leaves, the "Movie:" prefix included, so the tests can
// count it as it stands.
constexpr const char* kPromotion = "Movie:Assets/Project/Runtime/Asset/Remote/Movies/Shop/ShopPromotion.bytes";

// Adds item builders, balance access and run-to-the-end helpers to the fixture. The helpers that
// read the list dereference the page's view model, so they need an open shop; the balance and
// request log can be read at any point after the set-up.
class ShopPageTest : public ShopPageFixture {
 protected:
  // A non-empty product turns the item into a store item: Item(5, "UT", "0", false, "gem_100")
  // gets iap true and that product id, while leaving the argument out gives a plain token item.
  // The cost type and price are filled in either way.
  static PeerShopItem Item(int id, std::string costType, std::string price, bool buyAndOpen = false, std::string product = {}) {
    PeerShopItem item;
    item.id = id;
    item.name = "Item " + std::to_string(id);
    item.costType = std::move(costType);
    item.price = std::move(price);
    item.buyAndOpen = buyAndOpen;
    // Must come before the next line, which moves the product string away and leaves it with no
    // dependable content.
    item.iap = !product.empty();
    item.iapProductId = std::move(product);
    return item;
  }
  // Replaces the player's whole balance and not just UT: the other two amounts go to "0" with each
  // call.
  void SetUt(const std::string& ut) { peer.server.SetBalance(peer.player.userId, {"0", "0", ut}); }
  [[nodiscard]] std::string Ut() const { return peer.server.Balance(peer.player.userId).ut; }
  /// Opens the shop once the promotion movie counts as seen (a test about something else).
  void OpenShopSeen() {
    OpenStart(true);
    OpenShop();
    // Cleared after the page has opened, so the first visit's own entries are gone and a test can
    // compare the whole trace with what its presses caused.
    script->trace.clear();
  }
  // Reads the view model's rows, not the drawn cards, so the order can be checked before the list
  // has drawn anything.
  [[nodiscard]] std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (const auto& row : Vm()->ShopListViewModel) ids.push_back(row->DetailInfo->Id.Value);
    return ids;
  }
  // Null when the list has no such item, so a test that expects the item to be there should assert
  // the result before using it.
  [[nodiscard]] std::shared_ptr<UIShopDetailInfoViewModel> Model(int id) const {
    for (const auto& row : Vm()->ShopListViewModel)
      if (row->DetailInfo->Id == ShopItemId(id)) return row->DetailInfo;
    return nullptr;
  }
  /// Presses the card's buy button and runs until the page is idle again.
  void Buy(int id) {
    // A fatal assertion inside a helper ends the helper, not the test that called it; the test's
    // following checks still run and may fail as well.
    ASSERT_TRUE(PressBuy(id)) << "no card " << id;
    // Idle alone is not enough, as a store purchase can hold an overlay after its dialog has
    // closed. A store purchase's reward may still come later than this point, so those tests wait
    // for its trace entry too.
    ASSERT_TRUE(RunUntil([&] { return Idle() && OpenOverlays() == 0; }, 6000)) << "the flow did not end";
  }
  // Counts the log across all kinds of request, so comparing it before and after a step also
  // reveals a call that the test did not think of by name.
  [[nodiscard]] std::size_t Requests() const { return peer.server.Log().size(); }
};

TEST_F(ShopPageTest, CardsKeepTheServerOrderWithTheirModesAndUnpricedStoreItemsLeftOut) {
  // Zero is given once as "0" and once as "0.00", to show that the free mode depends on the amount
  // and not on its spelling. Items 6 and 7 are the two ways to have no store price: a product
  // without one, and a product the store does not know.
  peer.server.SetShopItems({Item(1, "UT", "5"), Item(2, "UT", "0"), Item(3, "GT", "0.00"), Item(4, "UT", "3"),
                            Item(5, "UT", "0", false, "gem_100"), Item(6, "UT", "0", false, "unpriced"),
                            Item(7, "UT", "0", false, "not_in_store"), Item(8, "NT", "10")});
  kiv::test::PeerShopItemExtras ticket;
  // Item 4 still costs 3 UT; the ticket amount is what moves its button from Buy to Ticket.
  ticket.ticketAmount = 2;
  peer.server.SetShopItemExtras(4, ticket);
  OpenShopSeen();
  ASSERT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 5, 8}));
  struct Row {
    int id;
    Mode mode;
    std::string price;
    std::optional<ETokenType> token;
  };
  // An empty price means the text is not checked for that row (item 3), and no token means the
  // button must have no token image. Item 5 shows the store's "$0.99" although the server sent it
  // with a UT price of "0".
  const std::vector<Row> rows = {{1, Mode::Buy, "5", ETokenType::UT},   {2, Mode::Get, "0", ETokenType::UT},
                                 {3, Mode::Get, "", ETokenType::GT},    {4, Mode::Ticket, "3", ETokenType::UT},
                                 {5, Mode::Buy, "$0.99", std::nullopt}, {8, Mode::Buy, "10", ETokenType::NT}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const auto model = Model(row.id);
    ASSERT_TRUE(model && model->BuyButtonViewModel);
    EXPECT_EQ(model->BuyButtonViewModel->Mode, row.mode);
    if (!row.price.empty()) {
      EXPECT_EQ(model->BuyButtonViewModel->PriceValue, row.price);
    }
    // Fatal on purpose: the check below dereferences the token image, which would be null if this
    // comparison failed.
    ASSERT_EQ(model->BuyButtonViewModel->TokenImage != nullptr, row.token.has_value());
    if (row.token) {
      EXPECT_EQ(model->BuyButtonViewModel->TokenImage->TokenType(), *row.token);
    }
    EXPECT_FALSE(model->IsEnableSelect);
    EXPECT_TRUE(model->IsEnableBackClick);
  }
  const auto footerView = UIUtil::GetPageFooter();
  ASSERT_TRUE(footerView);
  const auto badge = footerView->shopButtonBadge.Get(*footerView);
  ASSERT_TRUE(badge);
  EXPECT_TRUE(footer->IsShopBadgeActive) << "free and ticket items light the footer's shop badge";
  // The view model's flag is already set here, but the badge object follows it over later frames,
  // so its visibility is waited for.
  EXPECT_TRUE(RunUntil([&] { return badge->gameObject().activeSelf(); }, 100));
  EXPECT_TRUE(Model(5)->IsIap);
  EXPECT_EQ(Model(5)->IapProductId, "gem_100");
  // Rows exist in the view model before their cards are drawn, and the lookup gives null until
  // then.
  ASSERT_TRUE(RunUntil([&] { return CardOf(1) != nullptr; }, 3000)) << "the cards are drawn";
  const auto explanation = CardOf(1)->itemExplanationText.Get(*CardOf(1));
  ASSERT_TRUE(explanation);
  EXPECT_EQ(explanation->GetText(), "Item 1 (Tackle)") << "the card shows the item's description";

  // Nothing to take for free: the badge goes out.
  peer.server.SetShopItems({Item(1, "UT", "5"), Item(8, "NT", "10")});
  // The reload is called straight on the page and makes progress while frames are stepped, so the
  // task is run to its end before its result is read.
  auto reload = Page()->ReloadShopAsync({});
  ASSERT_TRUE(RunUntil([&] { return reload.IsCompleted(); }, 6000));
  reload.Result();
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 8}));
  EXPECT_FALSE(footer->IsShopBadgeActive);
  peer.server.SetShopItems({Item(1, "UT", "5"), Item(2, "UT", "0"), Item(3, "GT", "0.00"), Item(4, "UT", "3"),
                            Item(8, "NT", "10")});

  // A store that does not answer within the manager's wait lists no store item.
  storeFront->set_connectDelayFrames(100000);
  Restart();
  OpenShop();
  // The view model is checked for null first, because the condition may be evaluated while no shop
  // page is shown.
  ASSERT_TRUE(RunUntil([&] { return Vm() && !Vm()->ShopListViewModel.empty(); }, 6000));
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 8}));
  EXPECT_FALSE(Vm()->IsIapStoreInitialized());
}

TEST_F(ShopPageTest, ATokenPurchasePreviewsAndBuysOnceThenRewardsWithTheListReloadedBehind) {
  peer.server.SetShopItems({Item(1, "UT", "5"), Item(2, "UT", "7")});
  SetUt("20");
  OpenShopSeen();
  // Opening the page has already loaded the list, so later checks compare against this count and
  // not against zero.
  const std::size_t listLoads = peer.Count("shopItems");

  // Cancel: only the preview reached the server, nothing is bought and no header refresh runs.
  script->Answer("Buy", {Cancel()});
  const std::size_t before = Requests();
  Buy(1);
  EXPECT_EQ(Requests(), before + 1);
  EXPECT_EQ(peer.Count("prepareBuyingShopItem"), 1u);
  EXPECT_EQ(Ut(), "20");
  EXPECT_EQ(script->trace, std::vector<std::string>{"Buy"});

  script->trace.clear();
  script->Answer("Buy", {Decision()});
  Buy(1);
  // Two previews for one purchase: the cancelled attempt above asked for its own, and the second
  // attempt does not reuse it.
  EXPECT_EQ(peer.Count("prepareBuyingShopItem"), 2u);
  EXPECT_EQ(peer.Count("buyShopItem"), 1u);
  // 20 - 5 = 15; a purchase sent twice would leave 10.
  EXPECT_EQ(Ut(), "15") << "paid once";
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Buy", "Rewards"}));
  EXPECT_EQ(peer.Count("shopItems"), listLoads + 1) << "reloaded behind the cut scene";
  EXPECT_EQ(rewards->DisplayMode, UIRewardsCutSceneDisplayMode::Tackle);
  ASSERT_TRUE(rewards->UrlImageData);
  EXPECT_FALSE(rewards->UrlImageData->ImageUrl.empty()) << "the bought tackle's picture";
  EXPECT_TRUE(Vm()->BuyTackleId.IsValid());
  EXPECT_EQ(header->CoinUtValue, plat::Decimal::Parse("15")) << "the header shows the new balance";
  EXPECT_FALSE(rewards->OnPlayAction) << "cleared after the play";
  // The reload replaced the rows, so the card has to be drawn again before it can be found.
  EXPECT_TRUE(RunUntil([&] { return CardOf(2) != nullptr; }, 3000)) << "the reloaded list is shown";
}

TEST_F(ShopPageTest, AListLoadWithoutForceReusesTheServersListButRebuildsEveryCard) {
  peer.server.SetShopItems({Item(1, "UT", "5"), Item(5, "UT", "0", false, "gem_100")});
  OpenShopSeen();
  const std::size_t loads = peer.Count("shopItems");
  // A copy, not a reference: it keeps the old rows alive, so a new row cannot reuse an old address
  // and the pointer comparison below really shows a new object.
  const auto before = Vm()->ShopListViewModel;
  auto cached = Vm()->OnShopItemsApiAsync(false, {});
  ASSERT_TRUE(RunUntil([&] { return cached.IsCompleted(); }, 6000));
  cached.Result();
  EXPECT_EQ(peer.Count("shopItems"), loads) << "the service's cached list";
  EXPECT_EQ(ShownIds(), (std::vector<int>{1, 5})) << "the store answered again: its item stays";
  // Fatal, so that the first row is not indexed in a list that came back empty.
  ASSERT_EQ(Vm()->ShopListViewModel.size(), before.size());
  EXPECT_NE(Vm()->ShopListViewModel[0], before[0]) << "every card is made anew";
  auto forced = Vm()->OnShopItemsApiAsync(true, {});
  ASSERT_TRUE(RunUntil([&] { return forced.IsCompleted(); }, 6000));
  forced.Result();
  EXPECT_EQ(peer.Count("shopItems"), loads + 1);
}

TEST_F(ShopPageTest, APressWhileAFlowRunsDoesNothingAndTheNotBuyableAlertReturnsToTheList) {
  peer.server.SetShopItems({Item(1, "UT", "5"), Item(2, "UT", "50")});
  SetUt("20");
  OpenShopSeen();
  // Set before the first press, so the dialog cannot end and let a second flow start lawfully
  // while the other presses arrive.
  script->holdDialogs = true;
  ASSERT_TRUE(PressBuy(1));
  // The second press comes before the dialog has been seen to open, the next two while it is open,
  // one of them on another card. A true result says that the card was found, not that the press
  // was accepted.
  ASSERT_TRUE(PressBuy(1));
  ASSERT_TRUE(RunUntil([&] { return script->Count("Buy") == 1; }, 3000));
  ASSERT_TRUE(PressBuy(2));
  ASSERT_TRUE(PressBuy(1));
  // That nothing happens cannot be waited for, so an unwanted second flow gets 30 frames to show
  // itself before the counts are read.
  Frames(30);
  EXPECT_EQ(peer.Count("prepareBuyingShopItem"), 1u) << "one preview for four presses";
  EXPECT_EQ(script->Count("Buy"), 1u);
  // Queued before the hold is released, so the dialog finds its answer as soon as it may close.
  script->Answer("Buy", {Cancel()});
  script->holdDialogs = false;
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  EXPECT_EQ(peer.Count("prepareBuyingShopItem"), 1u);
  EXPECT_EQ(script->Count("Buy"), 1u) << "no second dialog";

  // Not buyable: the alert titled "Caution" with the server's reasons, then back to the list.
  script->trace.clear();
  // Item 2 costs 50 UT against a balance of 20. The flow ends at the alert, so no buy dialog
  // answer is queued.
  Buy(2);
  EXPECT_EQ(script->trace, std::vector<std::string>{"Zavo:Caution|The UT balance is not enough."});
  EXPECT_TRUE(zavoAlert->IsShowBuyZavoButton) << "a UT cost that cannot be paid";
  EXPECT_EQ(peer.Count("buyShopItem"), 0u);
  EXPECT_EQ(Ut(), "20");
}

TEST_F(ShopPageTest, ABuyAndOpenResultIsKeptOrRecycledWithTheBalanceChangedOnce) {
  peer.server.SetShopItems({Item(1, "UT", "8", true)});
  SetUt("20");
  OpenShopSeen();

  script->Answer("Buy", {Decision()});
  // Two queues serve one flow: the buy dialog takes the decision first, then the cut scene takes
  // this choice.
  script->openChoices.push_back(BuyAndOpenUserAction::Keep);
  Buy(1);
  EXPECT_EQ(peer.Count("buyAndOpenShopItem"), 1u);
  EXPECT_EQ(script->trace, (std::vector<std::string>{"Buy", "Open"}));
  EXPECT_EQ(peer.Count("recycle"), 0u) << "kept: nothing is sent";
  // 20 - 8 = 12; the recycle value of 4 is offered below but not credited, since the item was
  // kept.
  EXPECT_EQ(Ut(), "12");
  EXPECT_TRUE(opened->IsRecyclable);
  EXPECT_EQ(opened->RecycleValue, plat::Decimal(4));
  EXPECT_EQ(opened->BuyAndOpenCode, "OPEN-1");
  EXPECT_EQ(opened->ResultType, BuyAndOpenResultType::Tackle);
  EXPECT_FALSE(opened->OnChangeTimelineAction);

  script->trace.clear();
  script->Answer("Buy", {Decision()});
  script->openChoices.push_back(BuyAndOpenUserAction::Recycle);
  Buy(1);
  EXPECT_EQ(peer.Count("buyAndOpenShopItem"), 2u);
  // Fatal, because without a recycle request the variables below would stay empty and parsing them
  // would throw.
  ASSERT_EQ(peer.Count("recycle"), 1u);
  std::string variables;
  for (const auto& r : peer.server.Log())
    for (const auto& f : r.rootFields)
      if (f == "recycle") variables = r.variablesJson;
  const auto sent = nlohmann::json::parse(variables);
  EXPECT_EQ(sent["what"], "TACKLE");
  // The request carries the id as a number while the view model holds it as optional text. The
  // number is turned into text for the comparison, and a missing id becomes an empty string that
  // fails the check instead of throwing.
  EXPECT_EQ(std::to_string(sent["whatId"].get<std::uint64_t>()), Vm()->BuyTackleId.Value.value_or(""));
  EXPECT_TRUE(!sent.contains("amount") || sent["amount"].is_null()) << "a tackle's recycle sends no amount";
  EXPECT_EQ(Ut(), "8") << "12 - 8 + 4: paid once, recycled once";
  EXPECT_EQ(header->CoinUtValue, plat::Decimal::Parse("8"));
  EXPECT_FALSE(Vm()->IsNextHeaderInfoLoadingSuppressed()) << "the quiet refresh was used up";
}

TEST_F(ShopPageTest, StorePurchasesEndInTheRewardStatesWithTheOverlayClosed) {
  // Both items are paid through the store; the buy-and-open flag alone decides which of the two
  // store requests and which cut scene follow.
  peer.server.SetShopItems({Item(5, "UT", "0", false, "gem_100"), Item(6, "UT", "0", true, "chest_1")});
  OpenShopSeen();
  script->Answer("Buy", {Decision()});
  Buy(5);
  // The reward state is reached by the purchase's completion and not by the dialog's answer, so it
  // needs its own wait after the flow.
  ASSERT_TRUE(RunUntil([&] { return script->Count("Rewards") == 1 && Idle(); }, 6000)) << "no reward state";
  EXPECT_EQ(peer.Count("buyShopItemIap"), 1u);
  EXPECT_EQ(peer.server.GrantedIapTransactions(peer.player.userId).size(), 1u);
  EXPECT_EQ(rewards->DisplayMode, UIRewardsCutSceneDisplayMode::Tackle);
  EXPECT_EQ(OpenOverlays(), 0);

  script->Answer("Buy", {Decision()});
  script->openChoices.push_back(BuyAndOpenUserAction::Keep);
  Buy(6);
  ASSERT_TRUE(RunUntil([&] { return script->Count("Open") == 1 && Idle(); }, 6000)) << "no buy-and-open reward";
  EXPECT_EQ(peer.Count("buyAndOpenShopItemIap"), 1u);
  EXPECT_EQ(peer.Count("buyAndOpenShopItem"), 0u) << "paid by the store, not by tokens";
  EXPECT_EQ(opened->BuyAndOpenCode, "OPEN-6");
  EXPECT_EQ(OpenOverlays(), 0);
}

TEST_F(ShopPageTest, AReceiptLeftFromAnEarlierRunIsSettledByTheLoadAndRewardedOnce) {
  peer.server.SetShopItems({Item(5, "UT", "0", false, "gem_100")});
  // Stops at the first page: the receipt store already exists there, so the old receipt can be
  // written before the shop's first load looks for it.
  OpenStart(true);
  // The receipt text carries the transaction id "GPA.old-1", the same id the server must list as
  // granted below.
  auto save = receipts->SaveReceiptDataAsync(
      {5, "gem_100", plat::native::StoreController::ReceiptText("GPA.old-1", "proof")});
  ASSERT_TRUE(RunUntil([&] { return save.IsCompleted(); }, 3000));
  save.Result();
  OpenShop();
  ASSERT_TRUE(RunUntil([&] { return script->Count("Rewards") == 1 && Idle() && OpenOverlays() == 0; }, 6000))
      << "the resent receipt's completion reaches the reward state, also during the page's first load";
  EXPECT_EQ(peer.Count("buyShopItemIap"), 1u);
  EXPECT_EQ(peer.server.GrantedIapTransactions(peer.player.userId), std::vector<std::string>{"GPA.old-1"});
  auto stored = receipts->LoadReceiptDataListAsync();
  ASSERT_TRUE(RunUntil([&] { return stored.IsCompleted(); }, 3000));
  EXPECT_TRUE(stored.Result().empty()) << "removed once the server took it";
  // A second visit repeats the load that settled the receipt, which would send it again if it were
  // still stored.
  LeaveShop();
  OpenShop();
  Frames(30);
  EXPECT_EQ(peer.Count("buyShopItemIap"), 1u) << "settled once";
  EXPECT_EQ(script->Count("Rewards"), 1u);
}

TEST_F(ShopPageTest, AStorePurchaseThatEndsAfterThePageLeftStillClosesItsOverlay) {
  peer.server.SetShopItems({Item(5, "UT", "0", false, "gem_100")});
  OpenShopSeen();
  // Holds the store's answer back for 90 frames, long enough for the page to be left while the
  // purchase is under way.
  storeFront->set_payloadDelayFrames(90);
  script->Answer("Buy", {Decision()});
  ASSERT_TRUE(PressBuy(5));
  // The open overlay shows that the purchase has started; leaving earlier would not test a
  // purchase that outlives its page.
  ASSERT_TRUE(RunUntil([&] { return script->Count("Buy") == 1 && OpenOverlays() >= 1; }, 3000));
  LeaveShop();
  ASSERT_TRUE(RunUntil([&] { return peer.Count("buyShopItemIap") == 1 && OpenOverlays() == 0; }, 9000))
      << "the purchase's overlay count stays open";
  EXPECT_EQ(peer.server.GrantedIapTransactions(peer.player.userId).size(), 1u);
  EXPECT_EQ(script->Count("Rewards"), 0u) << "no page to show it on";
}

TEST_F(ShopPageTest, StoreFailuresReportTheirCodesAndACancelOnlyNotifies) {
  using Reason = plat::native::PurchaseFailureReason;
  peer.server.SetShopItems({Item(5, "UT", "0", false, "gem_100")});
  OpenShopSeen();
  struct Case {
    Reason reason;
    std::string heard;
  };
  // Two different reasons share E0013, and a cancel by the player gives a plain notice without a
  // code. The ending "stay" means that the error does not lead back to the title.
  const std::vector<Case> cases = {
      {Reason::PurchasingUnavailable, "Error:E0010:stay"},  {Reason::ExistingPurchasePending, "Error:E0011:stay"},
      {Reason::ProductUnavailable, "Error:E0012:stay"},     {Reason::SignatureInvalid, "Error:E0013:stay"},
      {Reason::ValidationFailure, "Error:E0013:stay"},      {Reason::PaymentDeclined, "Error:E0014:stay"},
      {Reason::DuplicateTransaction, "Error:E0015:stay"},   {Reason::StoreNotConnected, "Error:E0016:stay"},
      {Reason::UserCancelled, "Notice:The purchase was cancelled."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heard);
    script->trace.clear();
    // The reason is set anew before each press, so each case meets its own failure and not the one
    // left by the case before.
    storeFront->set_purchaseFailure(c.reason);
    script->Answer("Buy", {Decision()});
    ASSERT_TRUE(PressBuy(5));
    // Two entries are expected, the dialog and one report. Waiting for the exact number also
    // catches a failure that is reported twice.
    ASSERT_TRUE(RunUntil([&] { return script->trace.size() == 2 && Idle() && OpenOverlays() == 0; }, 3000))
        << "the failure did not close its overlay or leave the page idle";
    EXPECT_EQ(script->trace, (std::vector<std::string>{"Buy", c.heard}));
  }
  EXPECT_EQ(peer.Count("buyShopItemIap"), 0u);
}

TEST_F(ShopPageTest, ServerRefusalsOfAReceiptAlertOrReturnToTheTitle) {
  peer.server.SetShopItems({Item(5, "UT", "0", false, "gem_100")});
  OpenShopSeen();
  struct Case {
    std::string code;
    std::string heard;
  };
  const std::vector<Case> cases = {
      {"ALREADY_PROCESSED", "Alert:Purchase|This purchase has already been processed."},
      {"RECEIPT_NOT_READY", "Alert:Purchase|The store has not finished this purchase yet. Please try again later."},
      {"SERVER_BUSY", "Error:E0016:title"},
  };
  int purchase = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    script->trace.clear();
    // The refusal is tied to the transaction id that the next purchase will get, so it is set
    // before the press and the number rises by one per case: GPA.0000-1, then -2, then -3. An
    // extra purchase in this test would shift the ids and miss the refusals.
    peer.server.RefuseIapReceipt("GPA.0000-" + std::to_string(++purchase), c.code, 1);
    script->Answer("Buy", {Decision()});
    ASSERT_TRUE(PressBuy(5));
    ASSERT_TRUE(RunUntil([&] { return script->trace.size() == 2 && Idle() && OpenOverlays() == 0; }, 6000));
    EXPECT_EQ(script->trace, (std::vector<std::string>{"Buy", c.heard}));
  }
  EXPECT_TRUE(peer.server.GrantedIapTransactions(peer.player.userId).empty());
}

TEST_F(ShopPageTest, ThePromotionPlaysOnTheFirstVisitOnlyStoredBeforeItPlays) {
  peer.server.SetShopItems({Item(1, "UT", "5")});
  OpenStart(true);
  script->holdMovie = true;
  // The page change is requested directly, because the fixture's own opener waits for the
  // initialisation to end, which cannot happen while the movie is held.
  kiv::KivPage::ChangePage("shop_open", nullptr);
  ASSERT_TRUE(RunUntil([&] { return script->Count(kPromotion) == 1; }, 6000));
  // Stored while the movie still plays: a visit ended now does not show it again.
  const auto stored = DecryptSaveFileWithOpenssl(SavaDataConst::ShopPromotionSaveFileName,
                                                 "ShopPageTestKey0123456789abcdefZ", saveFolder);
  EXPECT_NE(stored.dump().find("\"IsPromotionPlayed\":true"), std::string::npos) << stored.dump();
  script->holdMovie = false;
  ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && Page() && Idle(); }, 6000));

  LeaveShop();
  OpenShop();
  Restart();
  OpenShop();
  // The trace was not cleared since the first visit, so the count covers all the visits so far:
  // one here, and two after the next.
  EXPECT_EQ(script->Count(kPromotion), 1u) << "not again, also after a restart";

  // Deleted before the restart, which also drops the in-memory record; with either of them left,
  // the visit could still count as seen.
  std::filesystem::remove(kiv::SaveFileSaveLoader::MakePath(SavaDataConst::ShopPromotionSaveFileName));
  Restart();
  OpenShop();
  EXPECT_EQ(script->Count(kPromotion), 2u) << "without its save file the movie shows again";
}

TEST_F(ShopPageTest, TheForegroundReloadsOnlyAfterMoreThanTheSetTimeInTheBackground) {
  peer.server.SetShopItems({Item(1, "UT", "5")});
  settings->reloadBackGroundTimeSec = 60.0f;
  OpenShopSeen();
  const std::size_t loads = peer.Count("shopItems");
  // Exactly at the threshold. Both 60 and 60.25 are exact as floats, so rounding cannot blur the
  // comparison.
  Page()->OnEnterForeGround(60.0f);
  Frames(20);
  Page()->OnEnterForeGround(60.25f);
  ASSERT_TRUE(RunUntil([&] { return peer.Count("shopItems") >= loads + 1 && CardOf(1) != nullptr; }, 3000))
      << "one more fraction of a second reloads, and the rows are shown again";
  // One count judges both calls: a reload at exactly 60 seconds as well would make it two more
  // than before.
  EXPECT_EQ(peer.Count("shopItems"), loads + 1) << "exactly the set time does not reload";
}

TEST_F(ShopPageTest, AnOnChainItemWithoutAWalletAlertsAndAsksTheServerNothing) {
  peer.server.SetShopItems({Item(1, "NT", "2")});
  OpenShopSeen();
  // The state takes the drawn card as its argument, so the card has to exist before the state is
  // pushed.
  ASSERT_TRUE(RunUntil([&] { return CardOf(1) != nullptr; }, 3000));
  // Pushes the state directly instead of pressing the button. The argument must be the shared
  // pointer to the card itself, since std::any gives its content back only as the exact type that
  // was stored.
  Page()->PushState(UIShopStateConst::ShowOnChainPayDialog, std::any(CardOf(1)));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  EXPECT_EQ(script->trace, std::vector<std::string>{"Alert:No wallet|Create or import a wallet first to pay on chain."});
  EXPECT_EQ(peer.Count("buyShopItemOnChain"), 0u);
  EXPECT_FALSE(Vm()->PayRequest);
}

TEST_F(ShopPageTest, TheOnChainConfirmationKeepsAFailedPaymentsTextAndACancelDropsThePayment) {
  peer.server.SetShopItems({Item(1, "NT", "2")});
  OpenShopSeen();
  ASSERT_TRUE(RunUntil([&] { return CardOf(1) != nullptr; }, 3000));
  OnChainPayArguments arguments;
  arguments.amount = "0x1bc16d674ec80000";  // 2 NT of 18 decimals
  arguments.deadline = "0xf4865700";
  arguments.eventId = "0x1";
  arguments.paymentId = "0x2a";
  arguments.r = "0x" + std::string(64, '1');
  arguments.s = "0x" + std::string(64, '2');
  arguments.seller = "0x000000000000000000000000000000000000dEaD";
  arguments.share = "0x0";
  arguments.shareTo = "0x0000000000000000000000000000000000000000";
  arguments.v = "0x1b";
  // Placed by hand, standing in for a server answer, so the confirmation state can be entered
  // without the earlier payment steps.
  Vm()->PayRequest = PayRequest(arguments, EContractKind::SHOP_SERVICE);
  // No wallet service runs here: the estimate and the payment both fail with the wallet's text.
  script->Answer("Confirm", {Decision(), Cancel()});
  Page()->PushState(UIShopStateConst::ShowOnChainPayConfirmDialog, std::any(CardOf(1)));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  EXPECT_EQ(confirmation->Content, "Item 1");
  EXPECT_EQ(confirmation->Price, plat::Decimal::Parse("2"));
  EXPECT_TRUE(confirmation->IsCountDown);
  ASSERT_EQ(script->confirmErrors.size(), 1u) << "the failed payment's text stays in the open dialog";
  EXPECT_FALSE(script->confirmErrors[0].empty());
  EXPECT_FALSE(Vm()->PayRequest) << "cleared once the wallet answered";
  EXPECT_EQ(script->Count("Complete:Item 1"), 0u) << "no completion after a failed payment";
  EXPECT_FALSE(confirmation->OnDecisionFuncAsync);

  // A cancel right away drops the held payment.
  Vm()->PayRequest = PayRequest(arguments, EContractKind::SHOP_SERVICE);
  script->Answer("Confirm", {Cancel()});
  Page()->PushState(UIShopStateConst::ShowOnChainPayConfirmDialog, std::any(CardOf(1)));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  EXPECT_FALSE(Vm()->PayRequest);
  EXPECT_FALSE(confirmation->ErrorMessage.empty()) << "the fee could not be estimated: only cancel is offered";
}

TEST_F(ShopPageTest, OfflineTheShopAsksNothingAndShowsNoCards) {
  peer.server.SetShopItems({Item(1, "UT", "5")});
  // Starts offline from the beginning, which is why the usual opening helper, which starts online,
  // is not used here.
  OpenStart(false);
  OpenShop();
  EXPECT_TRUE(Vm()->ShopListViewModel.empty());
  // Zero in total and not merely unchanged: the page's opening must not have asked for the list
  // either.
  EXPECT_EQ(peer.Count("shopItems"), 0u);
  EXPECT_EQ(peer.Count("prepareBuyingShopItem"), 0u);
}

}  // namespace
}  // namespace nerolu::test
