// The wallet page's state flows with scripted dialog results: where each road ends, what it
// hands on, which caches it clears, what it announces, and that every overlay it opened
// is closed again.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/wallet/OpenTxhWebViewEventParameter.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/wallet/StatesFixture.h"

namespace nerolu::test {
namespace {

using wallet_oracle::Id;
// Typed as std::int64_t so that they fit the scripted result lists and share table columns with
// the other dialogs' own result values, such as UIConfirmCreateWalletDialogResult::Create.
constexpr std::int64_t kDecision = kiv::UIDialogResult::Decision;
constexpr std::int64_t kCancel = kiv::UIDialogResult::Cancel;

/// Publishes a sub-view's event as the sub-views do: an object the page can hand on itself.
template <class Parameter, class... Args>
void PublishShared(Args&&... args) {
  // The parameter has a shared owner while it is being published, because a receiver can take
  // shared ownership only of an object that already has one. This local owner ends with the
  // function, so whoever needs the parameter afterwards must hold a reference of its own.
  const auto parameter = std::make_shared<Parameter>(std::forward<Args>(args)...);
  kiv::KivEvent::Publish(*parameter);
}

// Only the token type is set, through the nested TokenTypeViewModel; everything else in the row
// keeps its default. Each call makes a new row, so table rows do not influence one another through
// it.
std::shared_ptr<UIDisplayTokenViewModel> TokenRow(ETokenType type) {
  auto row = std::make_shared<UIDisplayTokenViewModel>();
  row->TokenTypeViewModel->SetTokenType(type);
  return row;
}

// The token id is the same "42" for each NFT, so tests tell NFTs apart by type and asset id. The
// id goes through TrySetTokenId, which can refuse it; EXPECT rather than ASSERT is used because a
// gtest ASSERT cannot return from a function that has a result.
std::shared_ptr<UITransferNFTViewModel> NftRow(ENonFungibleTokenType type, const std::string& assetId) {
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->TransferNFTType = type;
  nft->AssetId = assetId;
  EXPECT_TRUE(nft->TrySetTokenId("42"));
  return nft;
}

// Base of the other test classes here. It adds a wait with an upper bound, so a page that never
// reaches its state fails a test instead of hanging it, and typed access to the last extra
// parameter the page handed to a tab.
class WalletFlowTest : public WalletStatesFixture {
 protected:
  /// Frames until the page is in `state` (false when it never got there).
  bool SettleIn(const char* state, int maxFrames = 200) {
    // A step comes before each check, so at least one frame runs even when the page is already in
    // the state. The first match returns at once and does not show that the page stays there;
    // tests that need this settle some more frames and check In() again.
    for (int i = 0; i < maxFrames; ++i) {
      Settle(1);
      if (In(Id(state))) return true;
    }
    return false;
  }
  // Reads the newest entry of `extras`, which must not be empty because back() on an empty vector
  // is undefined. False has two meanings: the flag is unset, or the last extra was not a spending
  // one and the cast gave null.
  [[nodiscard]] bool LastSpendingWasAfterNft() const {
    const auto* extra = dynamic_cast<const UIWalletV2TopSpendingTopExtraParameter*>(extras.back().get());
    return extra && extra->IsPreNftTransfer;
  }
  // Returns null when the newest extra belongs to the spending tab, so callers assert on it before
  // reading a flag. The pointer is borrowed from `extras` and should be fetched again after each
  // load. `extras` must not be empty.
  [[nodiscard]] const UIWalletV2TopWalletTopExtraParameter* LastWalletExtra() const {
    return dynamic_cast<const UIWalletV2TopWalletTopExtraParameter*>(extras.back().get());
  }
};

// --- the spending side -----------------------------------------------------------------------------

TEST_F(WalletFlowTest, WithdrawalsEndOnTheSpendingTabTellingWhetherAnNftMoved) {
  // One withdrawal and all it should leave behind. `nft` decides which of `token` and `nftType` is
  // read; the other is left value-initialised. `amountAndConfirm` has a second entry only if the
  // first dialog was accepted, so its length also tells how far the road goes.
  struct Row {
    const char* label;
    bool nft;
    ETokenType token;
    ENonFungibleTokenType nftType;
    std::vector<std::int64_t> amountAndConfirm;
    std::string hash;
    std::vector<std::string> dialogs;
    std::vector<std::string> clears;
    std::vector<std::string> lists;
    std::vector<std::string> queries;
    bool afterNft;
  };
  // Closed rows expect no cache clear, list event or status query. Confirmed rows clear one cache,
  // and the NFT rows also announce the list of their own type. The tackle row has an empty hash:
  // it still clears "nft0" and shows the submitted dialog, but there is no hash to query, so
  // `queries` stays empty.
  const std::vector<Row> rows = {
      {"token confirmed", false, ETokenType::GT, {}, {kDecision, kDecision}, "0xfeed",
       {"TransferToken", "ConfirmTransferToken", "TransactionSubmit"}, {"token1"}, {}, {"0xfeed"}, false},
      {"token closed at the amount", false, ETokenType::GT, {}, {kCancel}, "", {"TransferToken"}, {}, {}, {}, false},
      {"token closed at the confirmation", false, ETokenType::UT, {}, {kDecision, kCancel}, "",
       {"TransferToken", "ConfirmTransferToken"}, {}, {}, {}, false},
      {"tackle confirmed without a hash", true, {}, ENonFungibleTokenType::TACKLE, {kDecision, kDecision}, "",
       {"TransferNFT", "ConfirmTransferNFT", "TransactionSubmit"}, {"nft0"}, {"UpdateTackleListCache"}, {}, true},
      {"tackle box confirmed", true, {}, ENonFungibleTokenType::TACKLE_BOX, {kDecision, kDecision}, "0xb0",
       {"TransferNFT", "ConfirmTransferNFT", "TransactionSubmit"}, {"nft1"}, {"UpdateTackleBoxListCache"}, {"0xb0"},
       true},
      {"item confirmed", true, {}, ENonFungibleTokenType::ITEM, {kDecision, kDecision}, "0x17",
       {"TransferNFT", "ConfirmTransferNFT", "TransactionSubmit"}, {"nft3"}, {"UpdateItemListCache"}, {"0x17"}, true},
      {"NFT closed at the confirmation", true, {}, ENonFungibleTokenType::ITEM, {kDecision, kCancel}, "",
       {"TransferNFT", "ConfirmTransferNFT"}, {}, {}, {}, false},
  };
  // All rows run on this one page, so each must bring it back to SpendingTop before the next
  // begins. The recorders are emptied per row because the comparisons below are exact and would
  // otherwise see the calls of earlier rows.
  OpenPage();
  ASSERT_TRUE(SettleIn("SpendingTop"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    opened.clear();
    cacheClears.clear();
    listEvents.clear();
    statusQueries.clear();
    Script(row.nft ? "TransferNFT" : "TransferToken", {row.amountAndConfirm[0]});
    if (row.amountAndConfirm.size() > 1) {
      Script(row.nft ? "ConfirmTransferNFT" : "ConfirmTransferToken", {row.amountAndConfirm[1]});
    }
    // Both confirmation models are set in each row, including to an empty string. Otherwise
    // "0xfeed" from the first row would still be there when the "tackle confirmed without a hash"
    // row runs, and that row would no longer test the case without a hash.
    confirmToken->ResultTransactionHash = row.hash;
    confirmNft->ResultTransactionHash = row.hash;
    if (row.nft) {
      PublishShared<SendSpendingNftEventParameter>(Id("TransferSpendingNft"), Id("WalletV2"), NftRow(row.nftType, "N1"));
    } else {
      PublishShared<SendSpendingTokenEventParameter>(Id("TransferSpendingToken"), Id("WalletV2"), TokenRow(row.token));
    }
    ASSERT_TRUE(SettleIn("SpendingTop", 400));
    // SettleIn could succeed on its first frame if the event had moved nothing, since the page
    // began in the same state. The exact dialog list is what proves that the road was walked, in
    // order and no further than the row says.
    EXPECT_EQ(opened, row.dialogs);
    EXPECT_EQ(cacheClears, row.clears);
    EXPECT_EQ(listEvents, row.lists);
    EXPECT_EQ(statusQueries, row.queries);
    // Only a finished transfer is expected to hand on a new extra. After a cancelled row the
    // newest extra may still be that of an earlier row, so the flag is not compared there.
    if (row.dialogs.back() == "TransactionSubmit") {
      EXPECT_EQ(LastSpendingWasAfterNft(), row.afterNft);
      EXPECT_EQ(mainViewModel->TransactionSubmitDialogViewModel->DisplayMode, UITransactionSubmitDialogDisplayMode::Spending);
      // The submitted dialog opened with the "Confirming" overlay already gone.
      EXPECT_EQ(openCounterAtOpen.back(), 0);
    }
    EXPECT_EQ(Overlays(), 0);
    EXPECT_FALSE(ConfirmingShown());
  }
  EXPECT_EQ(spendingViewModel->calls,
            (std::vector<std::string>{}));  // the actions are bound, not run, by the states
  ASSERT_TRUE(transferToken->TransferTokenAction);
  ASSERT_TRUE(transferNft->TransferNftAction);
}

TEST_F(WalletFlowTest, AWithdrawalWithoutAHashWaitsASecondUnderTheConfirmingOverlay) {
  OpenPage();
  ASSERT_TRUE(SettleIn("SpendingTop"));
  Script("TransferToken", {kDecision});
  Script("ConfirmTransferToken", {kDecision});
  // Keeps the submitted dialog open until Release below, so the overlay can be examined at the
  // moment the dialog appears instead of after the whole flow has ended.
  Hold("TransactionSubmit");
  confirmToken->ResultTransactionHash.clear();
  PublishShared<SendSpendingTokenEventParameter>(Id("TransferSpendingToken"), Id("WalletV2"), TokenRow(ETokenType::GT));
  // No frame is stepped between the publish and this check. The two scripted dialogs must
  // therefore carry the page into the confirming state within the publish itself, which also makes
  // the frames counted below start at the beginning of the wait.
  ASSERT_TRUE(In(Id("SpendingTop_TransferConfirmingAndTransferSubmitted")));
  EXPECT_TRUE(ConfirmingShown());
  // With 15 frames to half a second, the full wait is about 30 frames. This check falls in the
  // middle of it, clear of rounding at either end: the overlay must still be up and the submitted
  // dialog not yet open.
  Frames(15);  // half a second of the fixed step
  EXPECT_TRUE(ConfirmingShown());
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "TransactionSubmit"), 0);
  // The bound of 120 is far above the 30 or so frames expected, so a slightly longer wait passes
  // and a wait that never ends fails. The overlay must already be gone when the dialog is seen
  // open.
  ASSERT_TRUE(RunUntil([&] { return !opened.empty() && opened.back() == "TransactionSubmit"; }, 120));
  EXPECT_FALSE(ConfirmingShown());
  Release("TransactionSubmit", kDecision);
  ASSERT_TRUE(SettleIn("SpendingTop"));
  EXPECT_EQ(Overlays(), 0);
}

TEST_F(WalletFlowTest, AnNftFromADetailPageOpensItsTransferAndLeavesTheHistoryOnceSent) {
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = NftRow(ENonFungibleTokenType::TACKLE, "T-9");
  // The results are scripted before OpenPage because the page starts this transfer by itself from
  // its parameter; no event is published to set it off.
  Script("TransferNFT", {kDecision});
  Script("ConfirmTransferNFT", {kDecision});
  confirmNft->ResultTransactionHash = "0x99";
  OpenPage("TackleDetail", parameter);
  ASSERT_TRUE(SettleIn("SpendingTop", 400));
  EXPECT_EQ(opened, (std::vector<std::string>{"TransferNFT", "ConfirmTransferNFT", "TransactionSubmit"}));
  EXPECT_EQ(transferNft->AssetId, "T-9");
  EXPECT_EQ(pageEvents, std::vector<std::string>{"<pop history>"});
  // The NFT and the page parameter must be used up by the first transfer. If either stayed, a
  // later return to the spending tab could take itself for the end of a detail visit again.
  EXPECT_EQ(mainViewModel->BeforeDetailPageNFTViewModel, nullptr);
  EXPECT_EQ(mainViewModel->PageParameter, nullptr);
  EXPECT_TRUE(LastSpendingWasAfterNft());

  // A later token withdrawal leaves the history alone.
  Script("TransferToken", {kDecision});
  Script("ConfirmTransferToken", {kDecision});
  PublishShared<SendSpendingTokenEventParameter>(Id("TransferSpendingToken"), Id("WalletV2"), TokenRow(ETokenType::GT));
  ASSERT_TRUE(SettleIn("SpendingTop", 400));
  // `pageEvents` is not cleared between the two withdrawals, so this is a total: still one pop,
  // made by the NFT transfer, and none added by the token withdrawal.
  EXPECT_EQ(pageEvents, std::vector<std::string>{"<pop history>"});
}

TEST_F(WalletFlowTest, ACancelledDetailTransferKeepsTheHistoryThroughLaterWithdrawals) {
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = NftRow(ENonFungibleTokenType::TACKLE, "T-9");
  // Cancelling at the first dialog ends the detail visit without a transfer. The token withdrawal
  // that follows does succeed, so a mark left over from the detail visit would show up as a
  // history pop in `pageEvents`.
  Script("TransferNFT", {kCancel});
  OpenPage("TackleDetail", parameter);
  ASSERT_TRUE(SettleIn("SpendingTop", 400));
  Script("TransferToken", {kDecision});
  Script("ConfirmTransferToken", {kDecision});
  PublishShared<SendSpendingTokenEventParameter>(Id("TransferSpendingToken"), Id("WalletV2"), TokenRow(ETokenType::GT));
  ASSERT_TRUE(SettleIn("SpendingTop", 400));
  EXPECT_TRUE(pageEvents.empty()) << "a token withdrawal removed the detail page's entry";
}

TEST_F(WalletFlowTest, TheCreateWalletOfferLeadsOnByItsChoice) {
  // `downloaded` is the phrase the cloud restore finds, with nullopt for none. A nullopt `display`
  // means that the display state is not compared. `pages` lists the exact page events, empty when
  // the road stays on this page.
  struct Row {
    const char* label;
    std::int64_t choice;
    std::optional<std::string> downloaded;
    const char* endsIn;
    std::optional<UIWalletV2TopDisplayState> display;
    std::vector<std::string> pages;
  };
  const std::vector<Row> rows = {
      {"create", UIConfirmCreateWalletDialogResult::Create, std::nullopt, "CreateWalletTop_CreatePc",
       UIWalletV2TopDisplayState::CreateWallet, {}},
      {"import", UIConfirmCreateWalletDialogResult::Import, std::nullopt, "ImportWalletTop_InputSp",
       UIWalletV2TopDisplayState::ImportWallet, {}},
      {"a restore that found a phrase", UIConfirmCreateWalletDialogResult::GoogleDrive, std::string("restored words"),
       "GoogleDriveImportWalletTop_CreatePc", UIWalletV2TopDisplayState::GoogleDriveImportWallet, {}},
      {"a restore that found nothing", UIConfirmCreateWalletDialogResult::GoogleDrive, std::nullopt,
       "SpendingTop_CreateWalletDialog", UIWalletV2TopDisplayState::Spending, {"back"}},
      {"closed", kCancel, std::nullopt, "SpendingTop_CreateWalletDialog", std::nullopt, {"back"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    FreshPage();
    hasWallet = false;
    // A stale phrase and a finished-download flag are planted before the page opens. The restore
    // rows then prove that both are reset: the flag must end false, and the phrase must be
    // "restored words" or empty, not the planted one.
    phrases->SecretPhrase = "a phrase left from before";
    walletViewModel->downloadedPhrase = row.downloaded;
    walletViewModel->confirmCreateWallet->IsFinishDownloadData = true;
    Script("ConfirmCreateWallet", {row.choice});
    OpenPage();
    ASSERT_TRUE(SettleIn(row.endsIn, 400));
    // Ten more frames and a second check make sure that the page rests in this state and did not
    // merely pass through it. The page events are compared after this, so a late one is caught as
    // well.
    Settle(10);
    EXPECT_TRUE(In(Id(row.endsIn)));
    if (row.display) EXPECT_EQ(displays.back(), *row.display);
    EXPECT_EQ(pageEvents, row.pages);
    EXPECT_EQ(Overlays(), 0);
    if (row.choice == UIConfirmCreateWalletDialogResult::GoogleDrive) {
      EXPECT_FALSE(walletViewModel->confirmCreateWallet->IsFinishDownloadData);
      // The restore never imports what an earlier flow left behind.
      EXPECT_EQ(phrases->SecretPhrase, row.downloaded.value_or(""));
    }
    if (row.choice == UIConfirmCreateWalletDialogResult::Import) {
      EXPECT_NE(std::find(walletViewModel->calls.begin(), walletViewModel->calls.end(), "BindImportWalletCheck"),
                walletViewModel->calls.end());
    }
  }
}

TEST_F(WalletFlowTest, BuyZavoVisitsGoToTheWalletTabOrOfferAWalletKeepingTheFlag) {
  for (const bool withWallet : {true, false}) {
    SCOPED_TRACE(withWallet ? "with a wallet" : "without a wallet");
    FreshPage();
    hasWallet = withWallet;
    auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
    parameter->FromBuyZavo = true;
    // The parameter asks for two things at once, a buy-zavo visit and an NFT transfer. The
    // buy-zavo flag must win, which the count of "TransferNFT" dialogs at the end of the loop
    // checks on both branches.
    parameter->NftViewModel = NftRow(ENonFungibleTokenType::TACKLE, "ignored");
    // Holding the offer open makes the page rest in the dialog's state. A closed offer would send
    // the page back, as the "closed" row of the offer test shows, and the flag could not be
    // checked while the offer stands.
    if (!withWallet) Hold("ConfirmCreateWallet");
    OpenPage("Home", parameter);
    if (withWallet) {
      ASSERT_TRUE(SettleIn("WalletTop"));
      ASSERT_NE(LastWalletExtra(), nullptr);
      EXPECT_TRUE(LastWalletExtra()->OpenSwapAndBuyZavoDialog);
      // With a wallet, the request moves from the main view model into the extra of the first
      // load, and the flag is cleared with it. Without a wallet no such load happens, so the other
      // branch expects the flag to be still set for later.
      EXPECT_FALSE(mainViewModel->OpenSwapAndBuyZavoAfterWalletLoaded);
      EXPECT_EQ(page->CurrentWalletKind(), UIWalletV2Top::EWalletKind::WALLET);
      // Only the first wallet-tab load opens the swap.
      kiv::KivEvent::Publish(Id("BackWalletTop"), Id("WalletV2"));
      ASSERT_TRUE(SettleIn("WalletTop"));
      EXPECT_FALSE(LastWalletExtra()->OpenSwapAndBuyZavoDialog);
    } else {
      ASSERT_TRUE(SettleIn("SpendingTop_CreateWalletDialog"));
      EXPECT_TRUE(mainViewModel->OpenSwapAndBuyZavoAfterWalletLoaded);
    }
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "TransferNFT"), 0) << "the NFT of a buy-zavo visit is ignored";
  }
}

TEST_F(WalletFlowTest, OfflineTheParameterIsIgnored) {
  // The test treats a main view model as offline when it has only these four sub view models set.
  // They are shared with the fixture's model, and the replacement has to be in place before
  // OpenPage. The NFT in the parameter would otherwise start a transfer, as in the detail page
  // test.
  auto offline = std::make_shared<UIWalletV2TopTestMainViewModel>();
  offline->PageFooterViewModel = mainViewModel->PageFooterViewModel;
  offline->PageHeaderViewModel = mainViewModel->PageHeaderViewModel;
  offline->TransactionHistoryDialogViewModel = mainViewModel->TransactionHistoryDialogViewModel;
  offline->TransactionSubmitDialogViewModel = mainViewModel->TransactionSubmitDialogViewModel;
  mainViewModel = offline;
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = NftRow(ENonFungibleTokenType::TACKLE, "T-1");
  OpenPage("TackleDetail", parameter);
  ASSERT_TRUE(SettleIn("SpendingTop"));
  // The extra frames give a transfer that starts late the chance to show itself before `opened` is
  // checked to be empty.
  Settle(10);
  EXPECT_TRUE(In(Id("SpendingTop")));
  EXPECT_TRUE(opened.empty());
}

TEST_F(WalletFlowTest, TheCachesStayOnlyWhenComingBackFromTheWalletSettings) {
  // The argument names the page the visitor comes from, and it alone differs between the two
  // openings. Coming from "Home" must clear the caches exactly once, recorded as "all".
  OpenPage("WalletSetting");
  EXPECT_TRUE(cacheClears.empty());
  FreshPage();
  OpenPage("Home");
  EXPECT_EQ(cacheClears, std::vector<std::string>{"all"});
}

TEST_F(WalletFlowTest, TheTabsChangeTheTabShownAndTheWalletTabWithoutAWalletOffersOne) {
  OpenPage();
  ASSERT_TRUE(SettleIn("SpendingTop"));
  // Counts the loads so far. A click on the tab already shown must add none, and this is compared
  // right after the click.
  const auto displaysBefore = displays.size();
  page->OnClickSpendingTab();
  EXPECT_EQ(displays.size(), displaysBefore) << "the tab already shown reloaded";
  page->OnClickWalletTab();
  ASSERT_TRUE(SettleIn("WalletTop"));
  EXPECT_EQ(page->CurrentWalletKind(), UIWalletV2Top::EWalletKind::WALLET);
  page->OnClickSpendingTab();
  ASSERT_TRUE(SettleIn("SpendingTop"));
  // The wallet is taken away after the page has opened and after the wallet tab has already been
  // shown once. The click must therefore look at the wallet anew and not rely on what held at
  // opening.
  hasWallet = false;
  Hold("ConfirmCreateWallet");
  page->OnClickWalletTab();
  EXPECT_TRUE(In(Id("SpendingTop_CreateWalletDialog")));
  // Although the wallet tab was clicked, the page must count as being on the spending tab while
  // the offer is up, because that is the tab the dialog stands over.
  EXPECT_EQ(page->CurrentWalletKind(), UIWalletV2Top::EWalletKind::SPENDING);
}

// The tab bar as a template holds it: a Button on each tab root, the shared highlight
// under the tab shown. Only the buttons' clicks reach the page.
class WalletTabBarTest : public WalletFlowTest {
 protected:
  void SetUp() override {
    WalletFlowTest::SetUp();
    barObject = plat::GameObject::CreateUI("TabBar");
    // The bar is assembled while inactive and switched on after its two tab roots and the
    // highlight are set, so whatever it does on activation finds all three references in place.
    barObject->SetActive(false);
    auto bar = barObject->AddComponent<UIPageListTab>();
    // Does two jobs: it files the tab's Button under the tab's name, which Press uses for its
    // lookup, and returns the tab's Transform for the bar to refer to.
    const auto tabRoot = [&](const char* name) {
      auto tab = plat::GameObject::CreateUI(name, barObject.get());
      buttons[name] = tab->AddComponent<plat::Button>();
      return tab->GetComponent<plat::Transform>();
    };
    bar->tabFirstButtonRoot.Set(tabRoot("SpendingTab"));
    bar->tabSecondButtonRoot.Set(tabRoot("WalletTab"));
    bar->tabButtonGuard.Set(plat::GameObject::CreateUI("Guard", barObject.get())->GetComponent<plat::Transform>());
    barObject->SetActive(true);
    // Hands the bar to the fixture. This has to happen before a test calls OpenPage, so that the
    // page can connect to the buttons as it opens.
    pageListTab = bar;
  }
  // The reference to the bar is dropped first, but the bar's object is destroyed after the base
  // teardown, so it still exists while the base fixture clears up. The null check covers a setup
  // that ended before the object was made.
  void TearDown() override {
    pageListTab.reset();
    WalletFlowTest::TearDown();
    if (barObject) plat::Object::DestroyImmediate(barObject.get());
  }
  // The ASSERT returns from this helper and not from the test, so a failed press is reported and
  // the test runs on. An unknown tab name makes at() throw.
  void Press(const char* tab) { ASSERT_TRUE(buttons.at(tab)->Press()) << tab; }
  // The highlight is a single object that moves under the tab shown, so the name of its parent
  // tells which tab is marked. An empty result means that it has no parent.
  [[nodiscard]] std::string Highlighted() const {
    const auto* parent = pageListTab->tabButtonGuard.Get(*pageListTab)->parent();
    return parent ? parent->gameObject().name() : std::string();
  }

  std::shared_ptr<plat::GameObject> barObject;
  std::map<std::string, std::shared_ptr<plat::Button>> buttons;
};

TEST_F(WalletTabBarTest, TheTabButtonsSwitchTheTabAndTheWalletTabWithoutAWalletOffersOne) {
  OpenPage();
  ASSERT_TRUE(SettleIn("SpendingTop"));
  Press("WalletTab");
  ASSERT_TRUE(SettleIn("WalletTop")) << "the wallet tab's button reaches no tab";
  EXPECT_EQ(page->CurrentWalletKind(), UIWalletV2Top::EWalletKind::WALLET);
  EXPECT_EQ(Highlighted(), "WalletTab");
  const auto displaysOnWallet = displays.size();
  Press("WalletTab");
  Frames(2);
  EXPECT_EQ(displays.size(), displaysOnWallet) << "the tab already shown reloaded";
  Press("SpendingTab");
  ASSERT_TRUE(SettleIn("SpendingTop"));
  EXPECT_EQ(Highlighted(), "SpendingTab");

  // A page opened afresh over the same bar, and the tab tapped without a wallet.
  FreshPage();
  OpenPage();
  ASSERT_TRUE(SettleIn("SpendingTop"));
  hasWallet = false;
  Hold("ConfirmCreateWallet");
  Press("WalletTab");
  EXPECT_TRUE(In(Id("SpendingTop_CreateWalletDialog")));
  // The exact list also catches a tap that is answered twice, for example by a click handler still
  // bound to the page opened earlier over the same bar.
  EXPECT_EQ(opened, std::vector<std::string>{"ConfirmCreateWallet"});
  EXPECT_EQ(page->CurrentWalletKind(), UIWalletV2Top::EWalletKind::SPENDING);
  EXPECT_EQ(Highlighted(), "SpendingTab") << "the Spending tab is not shown as selected again";
}

// --- the roads to a wallet ---------------------------------------------------------------------------

class WalletRoadTest : public WalletFlowTest {
 protected:
  /// From the offer into the road of `choice`, up to its passcode step.
  void StartRoad(std::int64_t choice) {
    // The wallet must be absent before OpenPage, or no offer appears. A choice other than Create
    // or Import counts as the cloud restore, and that road needs `downloadedPhrase` set
    // beforehand; without a phrase the page returns to the offer and the wait below fails.
    hasWallet = false;
    Script("ConfirmCreateWallet", {choice});
    OpenPage();
    const char* first = choice == UIConfirmCreateWalletDialogResult::Create   ? "CreateWalletTop_CreatePc"
                        : choice == UIConfirmCreateWalletDialogResult::Import ? "ImportWalletTop_InputSp"
                                                                              : "GoogleDriveImportWalletTop_CreatePc";
    ASSERT_TRUE(SettleIn(first, 400));
  }
};

TEST_F(WalletRoadTest, RoadsEndByTheirOutcome) {
  // `finishResult` and `finishThrows` script how storing the wallet ends: true, false or an
  // exception. `server` is compared with the address of the road's phrase, and nullopt means the
  // server holds none. `endsIn` is WalletTop on success and the road's last state otherwise.
  struct Row {
    const char* label;
    std::int64_t choice;
    const char* passcodeMade;  // the top's event once the passcode is made
    bool finishResult;
    bool finishThrows;
    std::optional<std::string> server;  // the address the game server holds
    const char* endsIn;
    std::vector<std::string> alerts;
    std::vector<std::string> links;
    bool offersSave;
  };
  const std::string restoredAddress = "0x8ba1f109551bd432803012645ac136ddd64dba72";
  // The three ways to fail differ in what they announce. A false result raises an alert, an
  // exception raises none, and a mismatch with the server's address raises one before anything is
  // stored. Only the import reports a false result as a link, "Import:false"; a creation that is
  // not stored reports nothing.
  const std::vector<Row> rows = {
      {"creation stored", UIConfirmCreateWalletDialogResult::Create, "Post_CreateWalletTop_DisplaySp", true, false,
       std::nullopt, "WalletTop", {}, {"Create:true"}, true},
      {"creation not stored", UIConfirmCreateWalletDialogResult::Create, "Post_CreateWalletTop_DisplaySp", false, false,
       std::nullopt, "CreateWalletTop_CreateWallet", {"Alert"}, {}, false},
      {"creation failing", UIConfirmCreateWalletDialogResult::Create, "Post_CreateWalletTop_DisplaySp", true, true,
       std::nullopt, "CreateWalletTop_CreateWallet", {}, {}, false},
      {"creation over a server-held address", UIConfirmCreateWalletDialogResult::Create, "Post_CreateWalletTop_DisplaySp",
       true, false, restoredAddress, "CreateWalletTop_CreateWallet", {"Alert"}, {}, false},
      {"import stored", UIConfirmCreateWalletDialogResult::Import, "Post_ImportWalletTop_CreatePc", true, false,
       std::nullopt, "WalletTop", {}, {"Import:true"}, false},
      {"import not stored", UIConfirmCreateWalletDialogResult::Import, "Post_ImportWalletTop_CreatePc", false, false,
       std::nullopt, "ImportWalletTop_ImportWallet", {"Alert"}, {"Import:false"}, false},
      {"import failing", UIConfirmCreateWalletDialogResult::Import, "Post_ImportWalletTop_CreatePc", true, true,
       std::nullopt, "ImportWalletTop_ImportWallet", {}, {}, false},
      {"restore of the server's account (other case)", UIConfirmCreateWalletDialogResult::GoogleDrive,
       "Post_GoogleDriveImportWalletTop_DisplaySp", true, false, "0x8BA1F109551BD432803012645AC136DDD64DBA72",
       "WalletTop", {}, {"Import:true"}, false},
      {"restore of another account", UIConfirmCreateWalletDialogResult::GoogleDrive,
       "Post_GoogleDriveImportWalletTop_DisplaySp", true, false, "0x0000000000000000000000000000000000000001",
       "GoogleDriveImportWalletTop_CreateWallet", {"Alert"}, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    FreshPage();
    walletViewModel->finishResult = row.finishResult;
    walletViewModel->finishThrows = row.finishThrows;
    walletViewModel->downloadedPhrase = "restored words";
    // Fixes the address that belongs to the restored phrase. One restore row has the server hold
    // the same address in upper case, so the comparison must ignore case: "0x8ba1..." and
    // "0x8BA1..." are one account.
    phraseAddresses["restored words"] = restoredAddress;
    serverAddress = row.server;
    StartRoad(row.choice);
    if (row.choice == UIConfirmCreateWalletDialogResult::Import) {
      kiv::KivEvent::Publish(Id("Post_ImportWalletTop_InputSp"), Id("WalletV2"));
      ASSERT_TRUE(In(Id("ImportWalletTop_CreatePc")));
    }
    // The scripted finish does not create a wallet, so the test sets its existence from the
    // expected outcome. This comes before the event, because a road that succeeds goes straight on
    // to the wallet tab, which needs a wallet.
    hasWallet = row.finishResult && !row.finishThrows;
    // The save offer is held open so that it can be counted without leading the page on. Clearing
    // `opened` drops the dialogs of the way in, so only those of the road's end are looked at.
    Hold("SaveRecoveryPhrase");
    opened.clear();
    kiv::KivEvent::Publish(Id(row.passcodeMade), Id("WalletV2"));
    ASSERT_TRUE(SettleIn(row.endsIn, 400));
    Settle(5);
    EXPECT_TRUE(In(Id(row.endsIn)));
    std::vector<std::string> alerts;
    for (const auto& name : opened) {
      if (name == "Alert") alerts.push_back(name);
    }
    EXPECT_EQ(alerts, row.alerts);
    EXPECT_EQ(analytics->links, row.links);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "SaveRecoveryPhrase") == 1, row.offersSave);
    EXPECT_EQ(Overlays(), 0);
    // The scripted result alone does not tell whether a wallet was stored. In "restore of another
    // account" finishResult is true, but the address check stops the road first, and the expected
    // alert marks that row as not stored.
    const bool stored = row.finishResult && !row.finishThrows && row.alerts.empty();
    const bool storeAsked = std::count(walletViewModel->calls.begin(), walletViewModel->calls.end(),
                                       row.choice == UIConfirmCreateWalletDialogResult::Import ? "FinishImportWallet"
                                                                                               : "FinishCreateWallet") == 1;
    // When the server's address refuses the phrase, an alert is not enough: the view model must
    // not have been asked to store at all. The import is left out because its road makes no such
    // check in this state.
    if (row.server && !stored && row.choice != UIConfirmCreateWalletDialogResult::Import) {
      EXPECT_FALSE(storeAsked) << "a wallet of another account was stored";
    }
    if (stored) {
      EXPECT_TRUE(phrases->SecretPhrase.empty()) << "the phrase outlived its road";
      EXPECT_GT(walletViewModel->secretClears, 0);
    }
  }
}

TEST_F(WalletRoadTest, TheStoredPhraseIsTheOneTheFlowShowed) {
  StartRoad(UIConfirmCreateWalletDialogResult::Create);
  // Stands in for the phrase the display step shows. It is set after the road has started, so
  // nothing on the way in can replace it.
  phrases->SecretPhrase = "the words shown";
  kiv::KivEvent::Publish(Id("BackDisplaySpTop"), Id("WalletV2"));
  ASSERT_TRUE(In(Id("CreateWalletTop_DisplaySp")));
  walletViewModel->finishResult = false;  // stays in the last state
  kiv::KivEvent::Publish(Id("Post_CreateWalletTop_DisplaySp"), Id("WalletV2"));
  ASSERT_TRUE(SettleIn("CreateWalletTop_CreateWallet"));
  EXPECT_EQ(walletViewModel->finishedPhrase, "the words shown");
  // A phrase that is already there must be used as it is. Making a new one at the end would store
  // a wallet whose words the player was never shown. The next test covers the opposite case, where
  // no phrase exists yet.
  EXPECT_EQ(phrasesMade, 0);
}

TEST_F(WalletRoadTest, ANewWalletGetsANewPhraseAndItsFailedEndClearsIt) {
  StartRoad(UIConfirmCreateWalletDialogResult::Create);
  walletViewModel->finishResult = false;
  kiv::KivEvent::Publish(Id("Post_CreateWalletTop_DisplaySp"), Id("WalletV2"));
  ASSERT_TRUE(SettleIn("CreateWalletTop_CreateWallet"));
  // SettleIn can return while the finish is still under way, because the state is entered before
  // its work is done. These frames let the failed store end and clear the phrase, which the checks
  // below depend on.
  Settle(3);
  EXPECT_EQ(phrasesMade, 1);
  EXPECT_EQ(walletViewModel->finishedPhrase, "made phrase 1");
  EXPECT_TRUE(phrases->SecretPhrase.empty()) << "the failed store's end keeps no phrase";
  // Another try from the passcode step gets a phrase of its own.
  kiv::KivEvent::Publish(Id("Post_CreateWalletTop_DisplaySp"), Id("WalletV2"));
  ASSERT_TRUE(SettleIn("CreateWalletTop_CreateWallet"));
  Settle(3);
  // The number counts the phrases made. "made phrase 2" proves that the second try did not reuse
  // the first phrase, which follows from the failed end having cleared it.
  EXPECT_EQ(walletViewModel->finishedPhrase, "made phrase 2");
  kiv::KivEvent::Publish(Id("BackSpendingTop"), Id("WalletV2"));
  EXPECT_TRUE(phrases->SecretPhrase.empty());
}

// Crosses three roads with seven ends and skips one pair, which gives 20 cases. Whatever the end,
// the flow's phrase, the typed phrase and the passcode must all be empty afterwards.
TEST_F(WalletRoadTest, EveryEndOfARoadLeavesNoPhraseOrPasscodeInTheFlowsModels) {
  enum class End { Stored, NotStored, RefusedByTheServersAddress, Cancelled, Throws, Back, PageEnd };
  struct Road {
    const char* name;
    std::int64_t choice;
    const char* passcodeMade;
    const char* lastState;
    const char* back;  // the passcode step's back
  };
  const Road roads[] = {
      {"create", UIConfirmCreateWalletDialogResult::Create, "Post_CreateWalletTop_DisplaySp", "CreateWalletTop_CreateWallet",
       "BackSpendingTop"},
      {"import", UIConfirmCreateWalletDialogResult::Import, "Post_ImportWalletTop_CreatePc", "ImportWalletTop_ImportWallet",
       "Back_ImportWallet_inputSp"},
      {"drive restore", UIConfirmCreateWalletDialogResult::GoogleDrive, "Post_GoogleDriveImportWalletTop_DisplaySp",
       "GoogleDriveImportWalletTop_CreateWallet", "BackSpendingTop"},
  };
  const std::pair<End, const char*> ends[] = {
      {End::Stored, "stored"},       {End::NotStored, "not stored"}, {End::RefusedByTheServersAddress, "refused"},
      {End::Cancelled, "cancelled"}, {End::Throws, "throws"},        {End::Back, "back"},
      {End::PageEnd, "page end"},
  };
  const std::string restoredAddress = "0x8ba1f109551bd432803012645ac136ddd64dba72";
  for (const Road& road : roads) {
    for (const auto& [end, endName] : ends) {
      // The import's state asks the server nothing: its check refused the phrase at the entry.
      if (end == End::RefusedByTheServersAddress && road.choice == UIConfirmCreateWalletDialogResult::Import) continue;
      SCOPED_TRACE(std::string(road.name) + ", " + endName);
      FreshPage();
      walletViewModel->finishResult = end != End::NotStored;
      walletViewModel->finishThrows = end == End::Throws;
      // Keeps the store pending, so the road can be interrupted in the middle of it: by leaving
      // the state for Cancelled, and by destroying the page for PageEnd.
      walletViewModel->holdFinish = end == End::Cancelled || end == End::PageEnd;
      walletViewModel->downloadedPhrase = "restored words";
      phraseAddresses["restored words"] = restoredAddress;
      const bool drive = road.choice == UIConfirmCreateWalletDialogResult::GoogleDrive;
      // A refused end gets an address that belongs to neither phrase. The other restore ends need
      // the address of "restored words", so that the check lets them through to the store. The
      // remaining cases run with no address on the server.
      serverAddress = end == End::RefusedByTheServersAddress ? std::optional<std::string>("0x0000000000000000000000000000000000000001")
                      : drive                                ? std::optional<std::string>(restoredAddress)
                                                             : std::nullopt;
      StartRoad(road.choice);
      if (road.choice == UIConfirmCreateWalletDialogResult::Import) {
        walletViewModel->typedPhrase = "typed words";
        kiv::KivEvent::Publish(Id("Post_ImportWalletTop_InputSp"), Id("WalletV2"));
      }
      // Planted when the road stands at its passcode step, as if just typed, so that a passcode
      // found empty at the end was cleared by the road's end and not on the way in.
      walletViewModel->passcode = "135790";
      if (end == End::Back) {
        kiv::KivEvent::Publish(Id(road.back), Id("WalletV2"));
        Settle(5);
      } else {
        kiv::KivEvent::Publish(Id(road.passcodeMade), Id("WalletV2"));
        if (end == End::Cancelled || end == End::PageEnd) {
          ASSERT_TRUE(SettleIn(road.lastState, 400));
          Settle(3);
          // Clearing too early would be wrong as well: while the store is pending, the passcode
          // has to stay available to it.
          EXPECT_EQ(walletViewModel->passcode, "135790") << "the finish still waits";
          if (end == End::Cancelled) {
            // The state is left while its finish waits (to one that clears nothing itself).
            hasWallet = true;
            page->ChangeState(Id("WalletTop"));
          } else {
            // The page's object is destroyed first and the test's references are dropped after it.
            // The checks below read the phrase store and the wallet view model, which the fixture
            // holds apart from the page, so they still work.
            plat::Object::DestroyImmediate(pageObject.get());
            pageObject.reset();
            page.reset();
          }
        }
        Settle(60);
      }
      // Cancelled and PageEnd count as finishing, because the store had already received the
      // phrase when it was interrupted. Back leaves before the store, and a refusal stops just
      // short of it.
      const bool finishes = end != End::Back && end != End::RefusedByTheServersAddress;
      EXPECT_EQ(!walletViewModel->finishedPhrase.empty(), finishes) << "the finish got the road's phrase";
      EXPECT_TRUE(phrases->SecretPhrase.empty()) << "phrase left";
      EXPECT_TRUE(walletViewModel->passcode.empty()) << "passcode left";
      EXPECT_TRUE(walletViewModel->typedPhrase.empty()) << "typed phrase left";
      if (end != End::PageEnd) EXPECT_EQ(Overlays(), 0);
    }
  }
}

// --- the wallet side ---------------------------------------------------------------------------------

class WalletSideTest : public WalletFlowTest {
 public:
  // Public because the gate functions in the deposit table reach the helpers through a
  // WalletSideTest&, and C++ does not let a derived test class use protected members through a
  // reference to its base. The recorders are cleared last, so tests see only what happens after
  // the tab has loaded.
  void OpenWalletTab() {
    OpenPage();
    ASSERT_TRUE(SettleIn("SpendingTop"));
    page->OnClickWalletTab();
    ASSERT_TRUE(SettleIn("WalletTop"));
    opened.clear();
    cacheClears.clear();
    walletTop->calls.clear();
  }
  /// The authentication dialog's callbacks, as the dialog runs them after it closed.
  void PasscodeCorrect() {
    // Runs the callback the page bound for the current deposit or bridge, so one of these must
    // have reached the authentication dialog first. The frames after it let the page come back and
    // go on to the confirmation.
    walletViewModel->authentication->OnCorrectPasscode();
    Frames(5);
  }
  void PasscodeBack() {
    walletViewModel->authentication->OnClickBackButton();
    Frames(5);
  }
};

TEST_F(WalletSideTest, DepositsPassTheGateToTheirConfirmationAndBackToTheTab) {
  // `gate` is what the player does at the authentication step, and is null when the road ends
  // before it. It takes the fixture as an argument, so the table's functions capture nothing.
  // `tab` lists the calls expected on the wallet tab itself.
  struct Row {
    const char* label;
    bool nft;
    ETokenType token;
    std::function<void(WalletSideTest&)> gate;
    std::vector<std::int64_t> results;  // the amount dialog, then the confirmation
    std::vector<std::string> dialogs;
    std::vector<std::string> clears;
    std::vector<std::string> tab;
    bool afterNft;
  };
  const auto correct = [](WalletSideTest& t) { t.PasscodeCorrect(); };
  const auto back = [](WalletSideTest& t) { t.PasscodeBack(); };
  // Every confirmed deposit clears "token2"; GT adds "token1" and the NFT adds "nft0". Closing the
  // amount or confirmation dialog asks the tab to reload its own kind, ReloadToken or ReloadNft,
  // while backing out of the gate asks for nothing.
  const std::vector<Row> rows = {
      {"GT confirmed", false, ETokenType::GT, correct, {kDecision, kDecision},
       {"TransferToken", "Authentication", "ConfirmTransferToken", "TransactionSubmit"}, {"token1", "token2"}, {}, false},
      {"NT confirmed", false, ETokenType::NT, correct, {kDecision, kDecision},
       {"TransferToken", "Authentication", "ConfirmTransferToken", "TransactionSubmit"}, {"token2"}, {}, false},
      {"token backed out of the gate", false, ETokenType::GT, back, {kDecision}, {"TransferToken", "Authentication"}, {},
       {}, false},
      {"token closed at the amount", false, ETokenType::GT, nullptr, {kCancel}, {"TransferToken"}, {}, {"ReloadToken"},
       false},
      {"token closed at the confirmation", false, ETokenType::GT, correct, {kDecision, kCancel},
       {"TransferToken", "Authentication", "ConfirmTransferToken"}, {}, {"ReloadToken"}, false},
      {"NFT confirmed", true, {}, correct, {kDecision, kDecision},
       {"TransferNFT", "Authentication", "ConfirmTransferNFT", "TransactionSubmit"}, {"nft0", "token2"}, {}, true},
      {"NFT closed at the amount", true, {}, nullptr, {kCancel}, {"TransferNFT"}, {}, {"ReloadNft"}, false},
      {"NFT closed at the confirmation", true, {}, correct, {kDecision, kCancel},
       {"TransferNFT", "Authentication", "ConfirmTransferNFT"}, {}, {"ReloadNft"}, false},
  };
  OpenWalletTab();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    opened.clear();
    cacheClears.clear();
    walletTop->calls.clear();
    Script(row.nft ? "TransferNFT" : "TransferToken", {row.results[0]});
    if (row.results.size() > 1) Script(row.nft ? "ConfirmTransferNFT" : "ConfirmTransferToken", {row.results[1]});
    confirmToken->ResultTransactionHash = "0xd1";
    confirmNft->ResultTransactionHash = "0xd2";
    if (row.nft) {
      PublishShared<SendSpendingNftEventParameter>(Id("DepositWalletNft"), Id("WalletV2"), NftRow(ENonFungibleTokenType::TACKLE, "D"));
    } else {
      PublishShared<SendSpendingTokenEventParameter>(Id("DepositWalletToken"), Id("WalletV2"), TokenRow(row.token));
    }
    if (row.gate) {
      // The page must be hidden once the authentication step is reached, and the callback has to
      // bring it back. Without this check, a page that was never hidden would pass the check that
      // follows the gate.
      ASSERT_FALSE(pageObject->activeSelf()) << "the page shows behind the gate";
      row.gate(*this);
      EXPECT_TRUE(pageObject->activeSelf());
    }
    ASSERT_TRUE(SettleIn("WalletTop", 400));
    EXPECT_EQ(opened, row.dialogs);
    EXPECT_EQ(cacheClears, row.clears);
    EXPECT_EQ(walletTop->calls, row.tab);
    if (row.dialogs.back() == "TransactionSubmit") {
      // A confirmed deposit comes back through a new load of the tab that carries an extra, which
      // is why the table expects no direct reload call in those rows.
      ASSERT_NE(LastWalletExtra(), nullptr);
      EXPECT_EQ(LastWalletExtra()->IsPreNftTransfer, row.afterNft);
      EXPECT_EQ(mainViewModel->TransactionSubmitDialogViewModel->DisplayMode, UITransactionSubmitDialogDisplayMode::Wallet);
    }
    EXPECT_EQ(Overlays(), 0);
  }
}

TEST_F(WalletSideTest, TheGateBindsItsCallbacksByDepositKind) {
  OpenWalletTab();
  Hold("Authentication");
  Script("TransferToken", {kDecision});
  PublishShared<SendSpendingTokenEventParameter>(Id("DepositWalletToken"), Id("WalletV2"), TokenRow(ETokenType::GT));
  // A reference and not a copy: the same object is looked at again after the NFT deposit has bound
  // its own callbacks.
  const auto& auth = *walletViewModel->authentication;
  EXPECT_EQ(auth.DisplayMode, UIAuthenticationDialogDisplayMode::TwoFactorAuthenticationAndPassCode);
  EXPECT_TRUE(auth.OnCorrectPasscode && auth.OnSuccessBiometric && auth.OnSuccessPassKey && auth.OnClickBackButton);
  Release("Authentication", kCancel);
  PasscodeBack();
  ASSERT_TRUE(SettleIn("WalletTop"));

  Hold("Authentication");
  Script("TransferNFT", {kDecision});
  PublishShared<SendSpendingNftEventParameter>(Id("DepositWalletNft"), Id("WalletV2"), NftRow(ENonFungibleTokenType::ITEM, "I"));
  EXPECT_TRUE(auth.OnCorrectPasscode && auth.OnSuccessBiometric && auth.OnClickBackButton);
  // The token deposit above did bind a passkey callback on this same object, so the NFT deposit
  // has to remove it and not merely leave it unset.
  EXPECT_FALSE(auth.OnSuccessPassKey) << "an NFT deposit takes no passkey";
  Release("Authentication", kCancel);
  PasscodeBack();
  ASSERT_TRUE(SettleIn("WalletTop"));
}

TEST_F(WalletSideTest, APasscodeCallbackInAnotherStateOnlyBringsThePageBack) {
  OpenWalletTab();
  // Hides the page by hand with no deposit under way. The callback must show it again, yet must
  // not move the state or open a confirmation, since there is nothing to confirm.
  pageObject->SetActive(false);
  page->OnCorrectPasscode();
  Frames(5);
  EXPECT_TRUE(pageObject->activeSelf());
  EXPECT_TRUE(In(Id("WalletTop")));
  page->OnClickBackButton();
  Frames(5);
  EXPECT_TRUE(In(Id("WalletTop")));
  EXPECT_TRUE(opened.empty());
}

TEST_F(WalletSideTest, TheBridgeReloadsTheTabOnceTheTabHasFinishedIt) {
  struct Row {
    const char* label;
    std::vector<std::int64_t> results;
    bool passcode;
    std::vector<std::string> tab;
    std::vector<std::string> dialogs;
  };
  const std::vector<Row> rows = {
      {"confirmed", {kDecision, kDecision}, true, {"CompleteBridge"}, {"BridgeToken", "Authentication", "ConfirmBridgeToken"}},
      {"closed at the amount", {kCancel}, false, {"ReloadToken"}, {"BridgeToken"}},
      {"closed at the confirmation", {kDecision, kCancel}, true, {"ReloadToken"},
       {"BridgeToken", "Authentication", "ConfirmBridgeToken"}},
  };
  OpenWalletTab();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    opened.clear();
    walletTop->calls.clear();
    // The number of loads before the bridge. Only the confirmed row compares it, and expects
    // exactly one more; the closed rows are told apart by the tab's ReloadToken call instead.
    const auto displaysBefore = displays.size();
    Script("BridgeToken", {row.results[0]});
    if (row.results.size() > 1) Script("ConfirmBridgeToken", {row.results[1]});
    PublishShared<SendSpendingBridgeEventParameter>(Id("BridgeWalletToken"), Id("WalletV2"),
                                                            std::make_shared<UIBridgeTokenViewModel>());
    if (row.passcode) PasscodeCorrect();
    ASSERT_TRUE(SettleIn("WalletTop", 400));
    EXPECT_EQ(walletTop->calls, row.tab);
    EXPECT_EQ(opened, row.dialogs);
    if (row.tab.front() == "CompleteBridge") {
      EXPECT_EQ(displays.size(), displaysBefore + 1) << "the tab did not reload after the bridge";
      EXPECT_EQ(displays.back(), UIWalletV2TopDisplayState::Wallet);
      EXPECT_TRUE(confirmBridge->IsEnableBridge);
    }
    EXPECT_EQ(Overlays(), 0);
  }
}

TEST_F(WalletSideTest, TheBridgeStateWithoutItsRowOpensNothing) {
  OpenWalletTab();
  // Publishes the bare event id without a parameter object, so the state is entered with no row to
  // bridge and must open no dialog.
  kiv::KivEvent::Publish(Id("BridgeWalletToken"), Id("WalletV2"));
  Frames(3);
  EXPECT_TRUE(opened.empty());
}

TEST_F(WalletSideTest, ReceiveCopiesCancelsOrNeither) {
  struct Row {
    const char* label;
    std::int64_t result;
    bool backOnTheTab;
  };
  // The third result is neither Decision nor Cancel. The page takes no road for it and stays in
  // the dialog's state, so that row expects the opposite of the first two.
  const std::vector<Row> rows = {
      {"copied", kDecision, true}, {"cancelled", kCancel, true}, {"neither", kiv::Kiv::H("Close"), false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row gets its own page, so that the count of one "WalletReceiveOpen" below holds per row
    // and does not add up over the table.
    FreshPage();
    OpenWalletTab();
    Script("ReceiveWallet", {row.result});
    kiv::KivEvent::Publish(Id("WalletReceive"), Id("WalletV2"));
    // A fixed number of frames is used in place of SettleIn, because one row must not arrive at
    // the wallet tab and its wait would run to the limit and fail.
    Settle(5);
    EXPECT_EQ(In(Id("WalletTop")), row.backOnTheTab);
    EXPECT_EQ(In(Id("WalletTop_ReceiveWalletDialog")), !row.backOnTheTab);
    EXPECT_EQ(std::count(analytics->names.begin(), analytics->names.end(), "WalletReceiveOpen"), 1);
    EXPECT_EQ(walletViewModel->calls.back(), "SetReceiveWalletDialog");
  }
}

TEST_F(WalletSideTest, TheExplorerOpensTheRowsChainOrTheCurrentOneWithTheFooterHidden) {
  OpenWalletTab();
  // An empty chain means the current one. With hash "0xabc" the address is "scan:current/0xabc"
  // for the empty chain and "scan:8453/0xabc" for "8453".
  for (const std::string& chain : {std::string(), std::string("8453")}) {
    SCOPED_TRACE(chain.empty() ? "current chain" : chain);
    Hold("TransactionHistory");
    PublishShared<OpenTxhWebViewEventParameter>(Id("OpenTxhWebView"), Id("WalletV2"), "0xabc", chain);
    EXPECT_EQ(mainViewModel->TransactionHistoryDialogViewModel->WebViewUrl,
              "scan:" + (chain.empty() ? std::string("current") : chain) + "/0xabc");
    EXPECT_TRUE(In(Id("WalletTop_TransactionWebView")));
    Release("TransactionHistory", kCancel);
    ASSERT_TRUE(SettleIn("WalletTop"));
  }
}

TEST_F(WalletSideTest, TheSaveOfferShowsOnceAfterACreationAndLeadsByItsChoice) {
  struct Row {
    const char* label;
    std::int64_t choice;
    std::vector<std::string> spending;
    std::vector<std::string> pages;
  };
  const std::vector<Row> rows = {
      {"cloud drive", UISaveRecoveryPhraseDialogResult::GoogleDrive, {"ImportGoogleDrive", "SavedEncryptionKey"}, {}},
      {"recovery phrase", UISaveRecoveryPhraseDialogResult::RecoveryPhrase, {}, {"view_recovery_phrase"}},
      {"neither", kCancel, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    FreshPage();
    hasWallet = false;
    Script("ConfirmCreateWallet", {UIConfirmCreateWalletDialogResult::Create});
    Script("SaveRecoveryPhrase", {row.choice});
    OpenPage();
    ASSERT_TRUE(SettleIn("CreateWalletTop_CreatePc", 400));
    // The creation below is taken to succeed, so the wallet has to exist before the event that
    // leads on to the wallet tab. The offer's answer was scripted before opening, because the
    // dialog appears as soon as that tab is reached.
    hasWallet = true;
    kiv::KivEvent::Publish(Id("Post_CreateWalletTop_DisplaySp"), Id("WalletV2"));
    ASSERT_TRUE(SettleIn("WalletTop", 400));
    Settle(5);
    // The cloud choice stays on this page and makes two calls on the spending view, the import
    // first and the key's saving second. The recovery phrase choice leads to another page instead,
    // and closing the offer does neither.
    EXPECT_EQ(spendingTop->calls, row.spending);
    EXPECT_EQ(pageEvents, row.pages);
    // The next visit of the tab offers nothing.
    kiv::KivEvent::Publish(Id("BackWalletTop"), Id("WalletV2"));
    ASSERT_TRUE(SettleIn("WalletTop", 400));
    // `opened` is not cleared within a row, so the total covers both visits: one offer after the
    // creation and none from the second load of the tab.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "SaveRecoveryPhrase"), 1);
  }
}

}  // namespace
}  // namespace nerolu::test
