// The market and shop dialogs on the page's road against the local game server: the views'
// models filled from the server's previews, the dialog opened through UIUtil, its decision
// tapped, and the server's state changed once: a listing at the preview's price with its
// fees, and a shop purchase keyed by the item; the market purchase previews and purchases
// with their refusal of a listing already sold.

#include <memory>
#include <string>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/ShopOperations.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "game/wallet/chain/PayRequest.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/native/SecureStorage.h"
#include "tests/support/TemporaryFolder.h"
#include "game/ui/dialog/shop/UITShopBuyDialog.h"
#include "tests/game/ui/dialog/market/MarketDialogTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Takes a dialog's decision through the client's own request stack to a game server run by the
// test, then checks the state the server ends up with. Each test prepares server data through
// `peers`, copies replies into a view model, and gives that model a callback which sends the real
// request. Tapping the decision starts the callback, and the dialog closes or shows an error
// depending on how it ends. Steps run frame by frame, so replies arrive only while the test is
// running frames. Double taps are checked by counting the requests that the server received.
const std::int64_t kServerDecision = kiv::Kiv::H("Decision");

class MarketServerTest : public MarketDialogFixture {
 protected:
  // The base fixture is set up first, and the peers are started on top of it; the tests use
  // `peers` from their first line.
  void SetUp() override {
    MarketDialogFixture::SetUp();
    StartPeers();
  }
  /// Runs the operation through the client's stack and gives its result (null on a reply error).
  template <class Api>
  auto Run(std::shared_ptr<Api> api) {
    // The stack takes the general interface, while `api` keeps the concrete type, whose GetResult
    // is read once the task has ended.
    std::shared_ptr<kiv::IDataApi> run = api;
    auto task = kiv::KivDataApi::ExecuteAsync(run, {});
    RunToEnd(task);
    return api->GetResult();
  }
  /// The rate text of the first fee of `kind`, "0" without one (as the pages take it).
  static std::string FeeRate(const std::vector<std::shared_ptr<MarketFee>>& fees, EMarketFeeKind kind) {
    // The first match decides, even when it carries no rate; a fee without a rate and a missing
    // fee both come out as "0".
    for (const auto& fee : fees)
      if (fee && fee->kindValue() == kind) return fee->rate.value_or("0");
    return "0";
  }
};

TEST_F(MarketServerTest, TheListingIsMadeOnceAtThePreviewsPriceWithItsFees) {
  const auto tackleId = peers->server.AddTackle(peers->player.userId, "RARE");
  auto preview = std::make_shared<PrepareListingTackleGraphQLApi>();
  preview->SetTackleId(tackleId);
  preview->SetListPrice("12.50");
  const auto previewed = Run(preview);
  // Both levels can be null: the whole result on a reply error, and the operation's own field
  // inside it.
  ASSERT_TRUE(previewed && previewed->prepareListingTackle);
  const auto& result = *previewed->prepareListingTackle;
  ASSERT_TRUE(result.sellable);
  const auto fees = result.fees.value_or(std::vector<std::shared_ptr<MarketFee>>{});

  auto model = Model<UIConfirmTackleSellDialogViewModel>();
  // The id travels as text and is turned back into a number by the callback below.
  model->AssetId = std::to_string(tackleId);
  model->UIConfirmTackleSellDialogNftType = UIConfirmTackleSellDialogNftType::Tackle;
  // The price comes from the server's reply, not from the text sent, so the listing is compared
  // later with the server's own form of it.
  model->ListPriceValue = result.listPrice.value_or("");
  model->ListPriceUnit = ETokenType::UT;
  model->TransactionFee = FeeRate(fees, EMarketFeeKind::TRANSACTION_FEE);
  model->ArtistRoyalties = FeeRate(fees, EMarketFeeKind::ARTIST_ROYALTIES);
  model->SystemSecurityValue = FeeRate(fees, EMarketFeeKind::SYSTEM_SECURITY);
  model->OceanConservationValue = FeeRate(fees, EMarketFeeKind::OCEAN_CONSERVATION);
  // The dialog passes in the id and price to list, so the request shows what the dialog handed
  // over rather than what the test knows. An id without a value would be sent as 0.
  model->ListingApiAction = [](ObjectId id, std::string price, plat::CancellationToken token) -> plat::Task<> {
    auto list = std::make_shared<ListTackleGraphQLApi>();
    list->SetTackleId(std::stoull(id.Value.value_or("0")));
    list->SetListPrice(price);
    std::shared_ptr<kiv::IDataApi> run = list;
    plat::Task<> send = kiv::KivDataApi::ExecuteAsync(run, std::move(token));
    co_await send;
  };
  auto opening = OpenShown(&UIUtil::OpenConfirmTackleSellDialogAsync, "ConfirmTackleSell");
  // A fee row is expected only when its rate differs from "0". The comparison is on text, so a
  // rate written as "0.0" would count as shown.
  for (const auto& [group, kind] : std::vector<std::pair<std::string, EMarketFeeKind>>{
           {"TransactionFee", EMarketFeeKind::TRANSACTION_FEE}, {"ArtistRoyalties", EMarketFeeKind::ARTIST_ROYALTIES},
           {"SystemSecurity", EMarketFeeKind::SYSTEM_SECURITY}, {"OceanConservation", EMarketFeeKind::OCEAN_CONSERVATION}})
    EXPECT_EQ(IsObjectShown("ConfirmTackleSell", "Panel/Fees/" + group), FeeRate(fees, kind) != "0") << group;
  ASSERT_TRUE(Tap("ConfirmTackleSell", "Buttons/Decision"));
  // The result of the second press is left open on purpose; what matters is that the server counts
  // one request below.
  Tap("ConfirmTackleSell", "Buttons/Decision");
  EXPECT_EQ(RunToEnd(opening), kServerDecision);
  EXPECT_EQ(peers->Count("listTackle"), 1U);
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    const auto& tackle = s.players.at(peers->player.userId).tackles.at(tackleId);
    // A fatal assertion leaves only this lambda, which is enough to keep the line below from
    // reading an absent price.
    ASSERT_TRUE(tackle.listPrice);
    EXPECT_EQ(*tackle.listPrice, result.listPrice.value_or(""));
  });
}

TEST_F(MarketServerTest, TheShopPurchaseIsMadeOnceForTheChosenItem) {
  // Two items with different prices make a mix-up visible: buying the wrong one would leave 20
  // instead of 15.
  kiv::test::PeerShopItem cheap;
  cheap.id = 1;
  cheap.name = "Cheap rod";
  cheap.price = "5";
  kiv::test::PeerShopItem pack;
  pack.id = 2;
  pack.name = "Starter pack";
  pack.price = "10";
  peers->server.SetShopItems({cheap, pack});
  kiv::test::PeerShopItemExtras extras;
  extras.packContents = {"Golden rod", "Reel"};
  extras.bonusDescription = "Free lure";
  extras.bonusInitialStock = 10;
  extras.bonusStock = 3;
  peers->server.SetShopItemExtras(2, extras);
  // The third amount is the balance that the purchase draws on: 25 - 10 = 15 at the end.
  peers->server.SetBalance(peers->player.userId, {"0", "0", "25"});
  // The player may own tackles already, so the check at the end is on the increase and not on a
  // fixed number.
  std::size_t tacklesBefore = 0;
  peers->server.ReadState(
      [&](const kiv::test::gameserver::ModelState& s) { tacklesBefore = s.players.at(peers->player.userId).tackles.size(); });

  const auto items = Run(std::make_shared<GetShopInfoGraphQLApi>());
  ASSERT_TRUE(items && items->shopItems);
  std::shared_ptr<ShopItem> chosen;
  // Entries of the list can be null, so they are tested before their id is read.
  for (const auto& item : *items->shopItems)
    if (item && item->id == 2) chosen = item;
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(chosen->pack && chosen->shopItemBonus) << "the server's pack and bonus";
  auto preview = std::make_shared<PrepareBuyingShopItemGraphQLApi>();
  preview->SetShopItemId(chosen->id);
  const auto previewed = Run(preview);
  // The preview has to allow the purchase first, otherwise a refusal further down would say
  // nothing about the dialog.
  ASSERT_TRUE(previewed && previewed->prepareBuyingShopItem && previewed->prepareBuyingShopItem->buyable);

  auto card = std::make_shared<UIShopDetailInfoViewModel>();
  card->Id = ShopItemId(chosen->id);
  card->Title = chosen->name.value_or("");
  card->ItemExplanation = chosen->description.value_or("");
  card->Pack = chosen->pack;
  card->Bonus = chosen->shopItemBonus;
  card->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
  card->BuyButtonViewModel->PriceValue = chosen->price.value_or("");
  card->BuyButtonViewModel->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::UT);
  auto model = Model<UITShopBuyDialogViewModel>();
  model->ShopDetailInfoViewModel = card;
  std::vector<std::int32_t> bought;
  // Records the id that the dialog passes, then buys exactly that item. `bought` is captured by
  // reference and has to live until the opening has ended.
  model->BuyShopItemApiAction = [&bought](ShopItemId id, plat::CancellationToken token) -> plat::Task<> {
    bought.push_back(id.Value);
    auto buy = std::make_shared<BuyShopItemGraphQLApi>();
    buy->SetShopItemId(id.Value);
    std::shared_ptr<kiv::IDataApi> run = buy;
    plat::Task<> send = kiv::KivDataApi::ExecuteAsync(run, std::move(token));
    co_await send;
  };
  auto opening = OpenShown(&UIUtil::OpenTShopBuyDialogAsync, "TShopBuy");
  Frames(2);
  EXPECT_EQ(LabelText("TShopBuy", "Panel/Scroll/Content/Name"), "Starter pack");
  EXPECT_EQ(LabelText("TShopBuy", "Panel/Cost/Value"), "10");
  // The bonus text is followed by the stock left and the stock at the start, here 3 of 10.
  EXPECT_EQ(LabelText("TShopBuy", "Panel/Bonus/Text"), "Free lure\n3/10 left");
  // The test did not set this popup model; the dialog builds it from the card's pack, a heading
  // first and then one line for each content.
  ASSERT_TRUE(model->DropListPopupViewModel);
  EXPECT_EQ(model->DropListPopupViewModel->PopupStringContent.value_or(""), "<Drop list>\n・Golden rod\n・Reel");
  ASSERT_TRUE(Tap("TShopBuy", "Buttons/Decision"));
  Tap("TShopBuy", "Buttons/Decision");
  EXPECT_EQ(RunToEnd(opening), kServerDecision);
  // A single entry proves two things: the callback ran once, and it received the id of the chosen
  // card.
  EXPECT_EQ(bought, std::vector<std::int32_t>{2});
  EXPECT_EQ(peers->Count("buyShopItem"), 1U);
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    const auto& player = s.players.at(peers->player.userId);
    // The pack lists two contents, but on this server the purchase adds one tackle.
    EXPECT_EQ(player.tackles.size(), tacklesBefore + 1);
    EXPECT_EQ(player.ut.Text(), "15");
  });
}

// The market page's road: the server's preview, its signed payment, the confirmation counting
// down to that payment's deadline, the payment reported and the purchase made once; then the
// listing sold refuses a second buyer, and a deadline inside the offset offers no payment.
TEST_F(MarketServerTest, TheMarketPurchaseIsMadeOnceAndASoldListingIsRefused) {
  // The server signs deadlines by its own clock and the client judges them by the stepped one, so
  // both have to start at the same moment for the exact seconds below to hold.
  peers->peerClock->Set(plat::ManualUtcClock::DefaultStart().ToUnixTimeMilliseconds());
  const std::string buyerAddress = "0x1111111111111111111111111111111111111111";
  const std::string sellerAddress = "0x2222222222222222222222222222222222222222";
  const auto seller = peers->server.CreatePlayer("seller@example.com");
  const auto tackleId = peers->server.AddTackle(seller.userId, "EPIC");
  // Sets up what the payment is made of: the market contract, a wallet address for buyer and
  // seller, and the listing price. The seller's address comes back in the signed request.
  peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
    s.contracts.push_back({"MARKET_SERVICE", "0x3333333333333333333333333333333333333333", ""});
    s.players.at(peers->player.userId).social.walletAddress = buyerAddress;
    s.players.at(seller.userId).social.walletAddress = sellerAddress;
    s.players.at(seller.userId).tackles.at(tackleId).listPrice = "3";
  });
  // Asked once before the sale and once after it, with the same id and price, so that only the
  // server's state can change the answer. A reply error gives null.
  const auto preview = [&] {
    auto api = std::make_shared<PrepareBuyingMarketTackleGraphQLApi>();
    api->SetTackleId(tackleId);
    api->SetListPrice("3");
    const auto result = Run(api);
    return result ? result->prepareBuyingMarketTackle : nullptr;
  };
  const auto before = preview();
  ASSERT_TRUE(before && before->buyable);

  const PayRequest request(peers->server.SignMarketPayment(peers->player.userId, "tackle", tackleId),
                           EContractKind::MARKET_SERVICE);
  // An NT has 18 decimals here, so 3 becomes 3 followed by 18 zeros.
  EXPECT_EQ(request.Amount.ToString(), "3000000000000000000") << "3 NT in wei";
  EXPECT_EQ(request.Seller, sellerAddress);
  EXPECT_EQ(request.EventId.ToString(), std::to_string(tackleId));
  // Validation is given the client's time, which is why the two clocks were aligned above.
  EXPECT_NO_THROW(request.Validate(plat::DateTime::UtcNow()));
  // The payment is good for 600 seconds from the common start; the dialog's offset of 30 is taken
  // off later.
  EXPECT_EQ(request.GetDeadlineDateTime(), plat::ManualUtcClock::DefaultStart().Add(plat::TimeSpan::FromMilliseconds(600000)));

  // Other listing prices: a fraction, one beyond 64 bits of wei, one below a wei (rounded up).
  struct Priced {
    std::string price;
    std::string wei;
  };
  // 0.015 gives 15 followed by 15 zeros. 20 gives 2 followed by 19 zeros, above the largest
  // unsigned 64-bit value of about 1.8 followed by 19 digits, so the amount needs a wider type.
  // The last price is less than one wei and still has to cost 1.
  for (const Priced& row : std::vector<Priced>{
           {"0.015", "15000000000000000"}, {"20", "20000000000000000000"}, {"0.0000000000000000001", "1"}}) {
    // Each price gets a listing of its own, so the one bought below keeps its price of 3.
    const auto listed = peers->server.AddTackle(seller.userId, "RARE");
    peers->server.EditState(
        [&](kiv::test::gameserver::ModelState& s) { s.players.at(seller.userId).tackles.at(listed).listPrice = row.price; });
    const PayRequest signedFor(peers->server.SignMarketPayment(peers->player.userId, "tackle", listed),
                               EContractKind::MARKET_SERVICE);
    EXPECT_EQ(signedFor.Amount.ToString(), row.wei) << row.price << " NT";
  }

  auto model = Model<UIMarketConfirmationDialogViewModel>();
  model->Content = "Epic rod";
  model->Price = plat::Decimal::Parse("3");
  model->SendAddressResult = "0x3333333333333333333333333333333333333333";
  model->ExpirationDate = request.GetDeadlineDateTime();
  model->CountDownOffsetTimeSec = 30;
  model->IsCountDown = true;
  model->ErrorMessage.clear();
  int payments = 0;
  // Reports the transaction hash first and asks for the purchase only after that request has
  // ended. The returned text decides what the dialog does: an empty one closes it with the
  // decision, anything else is shown as the error.
  model->OnDecisionFuncAsync = [&](plat::CancellationToken token) -> plat::Task<std::string> {
    ++payments;
    try {
      auto reported = std::make_shared<RegisterTransactionHashGraphQLApi>();
      reported->SetTransactionHash("0x" + std::string(64, 'b'));
      std::shared_ptr<kiv::IDataApi> report = reported;
      plat::Task<> sendReport = kiv::KivDataApi::ExecuteAsync(report, token);
      co_await sendReport;
      auto buy = std::make_shared<BuyMarketTackleGraphQLApi>();
      buy->SetTackleId(tackleId);
      buy->SetListPrice("3");
      std::shared_ptr<kiv::IDataApi> run = buy;
      plat::Task<> sendBuy = kiv::KivDataApi::ExecuteAsync(run, token);
      co_await sendBuy;
      // A refusal arrives as a result type and not as an exception, so it has to be asked for
      // explicitly.
      if (buy->ResultType() != kiv::DataApiResultType::Success) {
        // Refused: the page shows the preview's reasons.
        auto again = std::make_shared<PrepareBuyingMarketTackleGraphQLApi>();
        again->SetTackleId(tackleId);
        again->SetListPrice("3");
        std::shared_ptr<kiv::IDataApi> ask = again;
        plat::Task<> sendAsk = kiv::KivDataApi::ExecuteAsync(ask, token);
        co_await sendAsk;
        std::string reasons;
        // The reasons are joined with line breaks, and a null reason counts as empty text.
        if (const auto result = again->GetResult(); result && result->prepareBuyingMarketTackle)
          for (const auto& reason : result->prepareBuyingMarketTackle->reasons.value_or(std::vector<std::optional<std::string>>{}))
            reasons += (reasons.empty() ? "" : "\n") + reason.value_or("");
        // The fallback text matters: without a reason the answer would be empty, and the dialog
        // would take the refused purchase for a successful one.
        co_return reasons.empty() ? std::string("The purchase failed.") : reasons;
      }
    } catch (const std::exception& e) {
      // Goes the same way as a refusal, as text for the dialog's error line.
      co_return std::string(e.what());
    }
    co_return std::string();
  };
  auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, "MarketConfirmation");
  Frame();
  // 600 seconds of validity less the offset of 30 leaves 570.
  EXPECT_EQ(LabelText("MarketConfirmation", "Panel/CountDown/Label"), "Pay within 570 seconds");
  ASSERT_TRUE(Tap("MarketConfirmation", "Buttons/Decision"));
  Tap("MarketConfirmation", "Buttons/Decision");
  EXPECT_EQ(RunToEnd(opening), kServerDecision);
  EXPECT_EQ(payments, 1);
  EXPECT_EQ(peers->Count("buyMarketTackle"), 1U);
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    // The tackle has to move, not be copied: present at the buyer, gone from the seller, and no
    // longer listed.
    EXPECT_EQ(s.players.at(peers->player.userId).tackles.count(tackleId), 1U);
    EXPECT_EQ(s.players.at(seller.userId).tackles.count(tackleId), 0U);
    EXPECT_FALSE(s.players.at(peers->player.userId).tackles.at(tackleId).listPrice);
  });

  // Sold: the preview refuses with the reason, and the dialog shows the purchase's refusal.
  const auto after = preview();
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->buyable);
  EXPECT_EQ(after->reasons.value_or(std::vector<std::optional<std::string>>{}),
            (std::vector<std::optional<std::string>>{"The listing has already been sold."}));
  model->ErrorMessage.clear();
  // The model still carries the first payment's deadline, which has not been reached, so the
  // decision is on and the refusal has to come from the server.
  opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, "MarketConfirmation");
  Frame();
  ASSERT_TRUE(Tap("MarketConfirmation", "Buttons/Decision"));
  // The counter rises as soon as the callback starts, before its requests are answered, so the
  // test also waits for the decision to stop running.
  ASSERT_TRUE(RunUntil([&] { return payments == 2 && !DialogAs<UIMarketConfirmationDialog>("MarketConfirmation")->IsDecisionRunning(); }));
  Frames(2);
  // Searches within the text because several reasons would be shown together.
  EXPECT_NE(LabelText("MarketConfirmation", "Panel/Error/Message").find("The listing has already been sold."), std::string::npos)
      << LabelText("MarketConfirmation", "Panel/Error/Message");
  EXPECT_FALSE(IsInteractable("MarketConfirmation", "Buttons/Decision"));
  Dialog("MarketConfirmation")->OnClickCancel();
  RunToEnd(opening);

  // A deadline the test sets inside the offset: no payment is offered.
  const auto other = peers->server.AddTackle(seller.userId, "RARE");
  peers->server.EditState([&](kiv::test::gameserver::ModelState& s) { s.players.at(seller.userId).tackles.at(other).listPrice = "2"; });
  // The shorter validity has to be set before the payment is signed, since the deadline is part of
  // what is signed.
  peers->server.SetMarketPaymentSeconds(20);
  const PayRequest late(peers->server.SignMarketPayment(peers->player.userId, "tackle", other), EContractKind::MARKET_SERVICE);
  model->ExpirationDate = late.GetDeadlineDateTime();
  // The refusal is still in the model and would turn the decision off by itself; cleared, only the
  // deadline can do so.
  model->ErrorMessage.clear();
  opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, "MarketConfirmation");
  Frame();
  // 20 seconds less 30 would be -10, but the label stops at 0.
  EXPECT_EQ(LabelText("MarketConfirmation", "Panel/CountDown/Label"), "Pay within 0 seconds");
  EXPECT_FALSE(IsInteractable("MarketConfirmation", "Buttons/Decision"));
  Dialog("MarketConfirmation")->OnClickCancel();
  RunToEnd(opening);
  // Still the two runs from before: the late payment was not started.
  EXPECT_EQ(payments, 2);
}

// The refusal alert's buy-UT button: asked for by the page, enabled by the server's feature
// list, a local wallet created; shown only when all three hold. Its press closes the alert
// with "Cancel", then leaves for the wallet page.
TEST_F(MarketServerTest, TheAlertsBuyUtButtonShowsOnlyWhenAskedEnabledAndAWalletExists) {
  test_support::TemporaryFolder folder;
  auto storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
  // The repository is set for the whole process, so the test has to take it back at its end, while
  // the folder behind it still exists.
  LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
  auto versions = std::make_shared<VersionInfoService>();
  // Nothing below calls this object; it is held for its lifetime and let go after the last dialog
  // has closed.
  auto versionFacade = std::make_unique<VersionInfoUtil>(versions);
  std::vector<UIBuyZavo::WalletPageChange> changes;
  // The hook is static and refers to a local vector, so it has to be cleared before that vector
  // goes away.
  UIBuyZavo::ChangePageHook = [&](const UIBuyZavo::WalletPageChange& change) { changes.push_back(change); };
  struct Case {
    bool asked, feature, wallet, shown;
  };
  // The first three rows each lack exactly one condition and the last has all three, so a
  // condition that was ignored would show the button too early.
  const Case cases[] = {
      {false, true, true, false}, {true, false, true, false}, {true, true, false, false}, {true, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "asked " << c.asked << ", feature " << c.feature << ", wallet " << c.wallet);
    kiv::test::PeerVersions served;
    if (c.feature) served.features = {"buy_zavo_button"};
    peers->server.SetVersions(served);
    // The client learns of the changed feature list by loading it again, and the load has to
    // finish before the dialog opens.
    auto load = versions->GetVersionInfoAsync(true, true, {});
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    // The saved wallet outlasts a row, so both branches act: the third row has to delete what the
    // second one saved.
    if (c.wallet) {
      ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData(
          {"test test test test test test test test test test test junk"}));
    } else {
      LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
    }
    // Checks the wallet condition apart from the dialog, so that a storage failure is not taken
    // for a wrong button.
    EXPECT_EQ(LocalUserWalletUtil::IsWalletCreated(), c.wallet);
    auto model = Model<UIAlertZavoButtonDialogViewModel>();
    model->Title = "Caution";
    model->Content = "The UT balance is not enough.";
    model->IsShowBuyZavoButton = c.asked;
    auto opening = OpenShown(&UIUtil::OpenAlertZavoButtonDialogAsync, "AlertZavoButton");
    EXPECT_EQ(IsObjectShown("AlertZavoButton", "Panel/BuyZavo"), c.shown);
    // With no button to press, the alert is closed by its decision and the row ends here.
    if (!c.shown) {
      ASSERT_TRUE(Tap("AlertZavoButton", "Buttons/Decision"));
      EXPECT_EQ(RunToEnd(opening), kServerDecision);
      continue;
    }
    ASSERT_TRUE(Tap("AlertZavoButton", "Panel/BuyZavo"));
    EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
    // The page change can come after the dialog's result, so it is waited for rather than read at
    // once.
    ASSERT_TRUE(RunUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(changes.back().pageName, "WalletV2Top");
    EXPECT_TRUE(changes.back().fromBuyZavo);
  }
  // One change over the four rows: the three closings by decision led to no page.
  EXPECT_EQ(changes.size(), 1U);
  UIBuyZavo::ChangePageHook = nullptr;
  // Static state goes back to empty, so that a later test does not store its wallet in this test's
  // folder.
  LocalUserWalletSaveFileUtil::SetRepository(nullptr);
  versionFacade.reset();
}

}  // namespace
}  // namespace nerolu::test
