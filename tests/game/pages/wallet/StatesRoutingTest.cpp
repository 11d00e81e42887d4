// The wallet page's event routing and its ids, against the name hashes the Python oracle
// computed apart from the C++ code.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/wallet/OpenTxhWebViewEventParameter.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "tests/game/pages/wallet/StatesFixture.h"

namespace nerolu::test {
namespace {

using wallet_oracle::Id;

// Compares each constant with Id(name), the value the oracle holds for the same text, so a
// mistyped hash or a renamed event fails with its name in the message.
TEST(WalletStateIds, EveryStateEventAndBusIdIsTheHashOfItsName) {
  using C = UIWalletV2TopStateConst;
  // The left side is the hashed text, which is not always the constant's own spelling: EventNext
  // is the hash of "next", EventCopyAddress of "copyAddress" and EventAtt of "WalletV2". Constants
  // are listed by hand, so a new one is covered only once it gets a row here.
  const std::vector<std::pair<std::string_view, std::int64_t>> code = {
      {"PageInit", C::PageInit}, {"LoadSpendingTop", C::LoadSpendingTop}, {"SpendingTop", C::SpendingTop},
      {"SpendingTop_TokenTransferDialog", C::SpendingTop_TokenTransferDialog},
      {"SpendingTop_TokenTransferConfirmationDialog", C::SpendingTop_TokenTransferConfirmationDialog},
      {"SpendingTop_NftTransferDialog", C::SpendingTop_NftTransferDialog},
      {"SpendingTop_NftTransferConfirmationDialog", C::SpendingTop_NftTransferConfirmationDialog},
      {"SpendingTop_TransferConfirmingAndTransferSubmitted", C::SpendingTop_TransferConfirmingAndTransferSubmitted},
      {"SpendingTop_CreateWalletDialog", C::SpendingTop_CreateWalletDialog},
      {"LoadCreateWalletTop", C::LoadCreateWalletTop}, {"CreateWalletTop_CreatePc", C::CreateWalletTop_CreatePc},
      {"CreateWalletTop_SkipSpCheck", C::CreateWalletTop_SkipSpCheck},
      {"CreateWalletTop_DisplaySp", C::CreateWalletTop_DisplaySp},
      {"CreateWalletTop_InputTestSp", C::CreateWalletTop_InputTestSp},
      {"CreateWalletTop_CreateWallet", C::CreateWalletTop_CreateWallet},
      {"LoadImportWalletTop", C::LoadImportWalletTop}, {"ImportWalletTop_InputSp", C::ImportWalletTop_InputSp},
      {"ImportWalletTop_CreatePc", C::ImportWalletTop_CreatePc}, {"LoadWalletTop", C::LoadWalletTop},
      {"WalletTop", C::WalletTop}, {"ImportWalletTop_ImportWallet", C::ImportWalletTop_ImportWallet},
      {"Load_TransferWalletNftTop", C::Load_TransferWalletNftTop},
      {"WalletTop_ReceiveWalletDialog", C::WalletTop_ReceiveWalletDialog},
      {"WalletTop_TokenDepositDialog", C::WalletTop_TokenDepositDialog},
      {"WalletTop_TokenDepositConfirmationDialog", C::WalletTop_TokenDepositConfirmationDialog},
      {"WalletTop_NftDepositDialog", C::WalletTop_NftDepositDialog},
      {"WalletTop_NftDepositConfirmationDialog", C::WalletTop_NftDepositConfirmationDialog},
      {"WalletTop_DepositConfirmingAndTransactionSubmitted", C::WalletTop_DepositConfirmingAndTransactionSubmitted},
      {"WalletTop_TransactionWebView", C::WalletTop_TransactionWebView},
      {"LoadGoogleDriveImportWalletTop", C::LoadGoogleDriveImportWalletTop},
      {"GoogleDriveImportWalletTop_CreatePc", C::GoogleDriveImportWalletTop_CreatePc},
      {"GoogleDriveImportWalletTop_CreateWallet", C::GoogleDriveImportWalletTop_CreateWallet},
      {"WalletTop_TokenBridgeDialog", C::WalletTop_TokenBridgeDialog},
      {"WalletTop_TokenBridgeConfirmationDialog", C::WalletTop_TokenBridgeConfirmationDialog},
      {"next", C::EventNext}, {"cancel", C::EventCancel}, {"create_wallet", C::EventCreateWallet},
      {"import_wallet", C::EventImportWallet}, {"google_drive_import_wallet", C::EventGoogleDriveImportWallet},
      {"create_success", C::EventCreateSuccess}, {"import_success", C::EventImportSuccess},
      {"copyAddress", C::EventCopyAddress},
      {"WalletV2", WalletV2Event::EventAtt}, {"ChangeTopDisplayState", WalletV2Event::ChangeTopDisplayState},
      {"PostLoadSpendingTop", WalletV2Event::PostLoadSpendingTop}, {"PostLoadWalletTop", WalletV2Event::PostLoadWalletTop},
      {"PostLoadCreateWalletTop", WalletV2Event::PostLoadCreateWalletTop},
      {"PostLoadImportWalletTop", WalletV2Event::PostLoadImportWalletTop},
      {"TransferSpendingToken", WalletV2Event::TransferSpendingToken},
      {"TransferSpendingNft", WalletV2Event::TransferSpendingNft},
      {"Post_CreateWalletTop_CreatePc", WalletV2Event::Post_CreateWalletTop_CreatePc},
      {"Post_CreateWalletTop_DisplaySp", WalletV2Event::Post_CreateWalletTop_DisplaySp},
      {"Post_CreateWalletTop_InputTestSp", WalletV2Event::Post_CreateWalletTop_InputTestSp},
      {"BackSpendingTop", WalletV2Event::BackSpendingTop}, {"BackDisplaySpTop", WalletV2Event::BackDisplaySpTop},
      {"Post_ImportWalletTop_InputSp", WalletV2Event::Post_ImportWalletTop_InputSp},
      {"Post_ImportWalletTop_CreatePc", WalletV2Event::Post_ImportWalletTop_CreatePc},
      {"Back_ImportWallet_inputSp", WalletV2Event::Back_ImportWallet_inputSp},
      {"BackWalletTop", WalletV2Event::BackWalletTop}, {"WalletReceive", WalletV2Event::WalletReceive},
      {"DepositWalletToken", WalletV2Event::DepositWalletToken}, {"DepositWalletNft", WalletV2Event::DepositWalletNft},
      {"OpenTxhWebView", WalletV2Event::OpenTxhWebView},
      {"UpdateWalletTransactionHistory", WalletV2Event::UpdateWalletTransactionHistory},
      {"PostLoadGoogleDriveImportWalletTop", WalletV2Event::PostLoadGoogleDriveImportWalletTop},
      {"Post_GoogleDriveImportWalletTop_DisplaySp", WalletV2Event::Post_GoogleDriveImportWalletTop_DisplaySp},
      {"BridgeWalletToken", WalletV2Event::BridgeWalletToken},
  };
  for (const auto& [name, id] : code) {
    // Id gives 0 for a name its table lacks. This check keeps a missing name apart from a wrong
    // constant, and stops a constant that is itself 0 from matching a missing name.
    EXPECT_NE(Id(name), 0) << name << " is not in the oracle's table";
    EXPECT_EQ(id, Id(name)) << name;
  }
}

// Starts every test with the page open and parked in Load_TransferWalletNftTop, so that a state
// change seen afterwards comes from the event the test publishes. Trail and FirstEnteredSince turn
// the state machine's history into the one answer the tests need: which state was entered first.
class WalletRoutingTest : public WalletStatesFixture {
 protected:
  void SetUp() override {
    WalletStatesFixture::SetUp();
    // The answer setting and the dialog holds come before OpenPage, so they already apply while
    // the page starts up.
    tabsAnswer = false;
    for (const auto& name : kDialogNames) Hold(name);
    OpenPage();
    // A state with no transitions and no work of its own, so the routed state shows.
    page->ChangeState(Id("Load_TransferWalletNftTop"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs from a wrong
    // starting state.
    ASSERT_TRUE(In(Id("Load_TransferWalletNftTop")));
  }
  // The previous states followed by the current one, oldest first. It therefore has at least one
  // entry, and its last entry is the state the page is in now.
  [[nodiscard]] std::vector<std::int64_t> Trail() const {
    // A copy, so appending the current state leaves the state machine's own list as it was.
    auto trail = page->StateMachine()->PrevStateList();
    trail.push_back(Current());
    return trail;
  }
  /// The first state entered since `before` (none when the page did not change state).
  [[nodiscard]] std::optional<std::int64_t> FirstEnteredSince(const std::vector<std::int64_t>& before) const {
    // Searches backwards for the state that was current in before and returns its successor. With
    // before = [A, P] and after = [A, P, W, X], the loop starts at W (index 2), finds P at index 1
    // and returns W, although the page has already moved on to X. Starting one short of the end
    // keeps after[i + 1] in range.
    const auto after = Trail();
    // The whole trails are compared, not just the last states, so leaving a state and coming back
    // to it still counts as a change.
    if (after == before) return std::nullopt;
    // The history is capped (old entries leave it): the state that followed the last visit of
    // the one current before.
    for (std::size_t i = after.size() - 1; i-- > 0;) {
      if (after[i] == before.back()) return after[i + 1];
    }
    // Reached when the earlier state has no successor left in the capped history; the current
    // state is then the best answer available.
    return after.back();
  }
};

// Publishes each routed event from the same parked state and checks three things as the row asks:
// the state first entered, the work done on the wallet layer, and that the dialog received the
// very object carried by the event.
TEST_F(WalletRoutingTest, EachRoutedEventEntersItsStateWithThePublishedObject) {
  // One token, one NFT and one bridge model serve all the rows. The token and bridge checks
  // compare pointers, so a copy would fail; the NFT checks compare the values set here.
  auto token = std::make_shared<UIDisplayTokenViewModel>();
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->AssetId = "A-7";
  // The id goes in as the text "7" and is later compared as the number 7 on the transfer dialog.
  ASSERT_TRUE(nft->TrySetTokenId("7"));
  auto bridge = std::make_shared<UIBridgeTokenViewModel>();
  // One routed event. The state field is compared only when work is null; in the rows with work it
  // just documents the target.
  struct Row {
    const char* event;
    const char* state;
    std::function<std::shared_ptr<kiv::EventParameter>(std::int64_t)> make;  // null: a bare id
    std::function<bool()> tookThePayload;                                      // null: no payload
    // A state that moves on at once by itself shows by its work, not by the state history
    // (nested changes record it out of order): what it asks of the wallet layer or tab.
    const char* work = nullptr;
  };
  // Both builders capture the models by reference, which is sound because the models outlive the
  // table and the loop that calls them.
  const auto tokenParameter = [&](std::int64_t id) {
    return std::make_shared<SendSpendingTokenEventParameter>(id, Id("WalletV2"), token);
  };
  const auto nftParameter = [&](std::int64_t id) {
    return std::make_shared<SendSpendingNftEventParameter>(id, Id("WalletV2"), nft);
  };
  // Several events may share a target: PostLoadImportWalletTop and Back_ImportWallet_inputSp both
  // lead to ImportWalletTop_InputSp. Going back to a top view enters its Load state rather than
  // the view itself, and since such a state can move on, the check looks at the first state
  // entered and not at the current one.
  const std::vector<Row> rows = {
      {"PostLoadSpendingTop", "SpendingTop", nullptr, nullptr},
      {"BackSpendingTop", "LoadSpendingTop", nullptr, nullptr},
      {"TransferSpendingToken", "SpendingTop_TokenTransferDialog", tokenParameter,
       [&] { return transferToken->DisplayTokenViewModel == token; }},
      {"TransferSpendingNft", "SpendingTop_NftTransferDialog", nftParameter,
       [&] { return transferNft->AssetId == "A-7" && transferNft->TokenId == 7u; }},
      {"PostLoadCreateWalletTop", "CreateWalletTop_CreatePc", nullptr, nullptr},
      {"Post_CreateWalletTop_CreatePc", "CreateWalletTop_DisplaySp", nullptr, nullptr},
      {"Post_CreateWalletTop_DisplaySp", "CreateWalletTop_InputTestSp", nullptr, nullptr, "phrase made, then stored"},
      {"Post_CreateWalletTop_InputTestSp", "CreateWalletTop_CreateWallet", nullptr, nullptr, "stored without a new phrase"},
      {"BackDisplaySpTop", "CreateWalletTop_DisplaySp", nullptr, nullptr},
      {"PostLoadImportWalletTop", "ImportWalletTop_InputSp", nullptr, nullptr},
      {"Back_ImportWallet_inputSp", "ImportWalletTop_InputSp", nullptr, nullptr},
      {"Post_ImportWalletTop_InputSp", "ImportWalletTop_CreatePc", nullptr, nullptr},
      {"Post_ImportWalletTop_CreatePc", "ImportWalletTop_ImportWallet", nullptr, nullptr, "imported"},
      {"PostLoadGoogleDriveImportWalletTop", "GoogleDriveImportWalletTop_CreatePc", nullptr, nullptr},
      {"Post_GoogleDriveImportWalletTop_DisplaySp", "GoogleDriveImportWalletTop_CreateWallet", nullptr, nullptr},
      {"PostLoadWalletTop", "WalletTop", nullptr, nullptr},
      {"BackWalletTop", "LoadWalletTop", nullptr, nullptr},
      {"WalletReceive", "WalletTop_ReceiveWalletDialog", nullptr, nullptr},
      {"DepositWalletToken", "WalletTop_TokenDepositDialog", tokenParameter,
       [&] {
         // Sending and depositing a token share one dialog object, so the mode has to be checked
         // along with the token to tell this target from the spending dialog.
         return transferToken->DisplayTokenViewModel == token &&
                transferToken->DisplayMode == UITransferTokenDialogDisplayMode::DepositMode;
       }},
      {"DepositWalletNft", "WalletTop_NftDepositDialog", nftParameter,
       [&] { return transferNft->AssetId == "A-7" && transferNft->DisplayMode == UITransferNFTDialogDisplayMode::DepositMode; }},
      {"BridgeWalletToken", "WalletTop_TokenBridgeDialog",
       [&](std::int64_t id) { return std::make_shared<SendSpendingBridgeEventParameter>(id, Id("WalletV2"), bridge); },
       [&] { return bridgeToken->BridgeTokenViewModel == bridge; }},
      {"OpenTxhWebView", "WalletTop_TransactionWebView",
       [&](std::int64_t id) { return std::make_shared<OpenTxhWebViewEventParameter>(id, Id("WalletV2"), "0xabc", ""); },
       [&] { return mainViewModel->TransactionHistoryDialogViewModel->WebViewUrl == "scan:current/0xabc"; }},
  };
  // Each row first wipes what the row before it left behind, then parks the page, takes its
  // baselines, publishes and checks.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // TransferSpendingToken and DepositWalletToken carry the same token, so without this reset the
    // deposit row could pass on the value left by the transfer row. The NFT rows share their asset
    // id in the same way.
    transferToken->DisplayTokenViewModel = nullptr;
    transferNft->AssetId.clear();
    bridgeToken->BridgeTokenViewModel = nullptr;
    // The previous row left the page in its target state. Parking it again gives each event the
    // same starting point.
    page->ChangeState(Id("Load_TransferWalletNftTop"));
    ASSERT_TRUE(In(Id("Load_TransferWalletNftTop")));
    // The baselines are taken after parking, so that whatever leaving the last row's state did is
    // not counted for this event.
    const auto before = Trail();
    const int phrasesBefore = phrasesMade;
    walletViewModel->calls.clear();
    if (row.make) {
      // The parameter carries its own id and attribute. The temporary shared pointer lives until
      // the end of this full expression, so the object stays valid throughout Publish.
      kiv::KivEvent::Publish(*row.make(Id(row.event)));
    } else {
      kiv::KivEvent::Publish(Id(row.event), Id("WalletV2"));
    }
    // The work texts act as keys and must match the table's spelling exactly, since each
    // comparison below runs only for its own text.
    if (row.work) {
      const std::string work = row.work;
      const auto& calls = walletViewModel->calls;
      const bool created = std::find(calls.begin(), calls.end(), "FinishCreateWallet") != calls.end();
      const bool imported = std::find(calls.begin(), calls.end(), "FinishImportWallet") != calls.end();
      // With 3 phrases made before the event, this row needs 4 afterwards as well as a
      // FinishCreateWallet call; the next one needs the count still at 3 with the wallet stored.
      if (work == "phrase made, then stored") EXPECT_TRUE(phrasesMade == phrasesBefore + 1 && created);
      if (work == "stored without a new phrase") EXPECT_TRUE(phrasesMade == phrasesBefore && created);
      // Importing must finish through FinishImportWallet alone, so a wallet created on the way
      // would fail the row.
      if (work == "imported") EXPECT_TRUE(imported && !created);
    } else {
      // When the page did not move, the left side is an empty optional, which differs from every
      // expected state and fails the row.
      EXPECT_EQ(FirstEnteredSince(before), std::optional<std::int64_t>(Id(row.state)));
    }
    if (row.tookThePayload) EXPECT_TRUE(row.tookThePayload());
  }
}

// Only whether the page moved is checked here, not where it went; the targets are covered by the
// test above.
TEST_F(WalletRoutingTest, OtherIdsAndAttributesChangeNothing) {
  struct Row {
    const char* label;
    std::function<void()> publish;
    bool reaches;  // the page changes state
  };
  // Together with the test above, the rows fix the attribute rule: an event is taken with WalletV2
  // alone or with no attribute at all, and ignored when another attribute stands alone or beside
  // WalletV2. The unlisted names go through Kiv::H, because Id gives 0 for a name outside the
  // oracle's table.
  const std::vector<Row> rows = {
      {"the display change, which the enablers handle",
       [] { kiv::KivEvent::Publish(Id("ChangeTopDisplayState"), Id("WalletV2")); }, false},
      {"an id no table lists", [] { kiv::KivEvent::Publish(kiv::Kiv::H("PostLoadSpendingTab"), Id("WalletV2")); }, false},
      {"a routed id under another attribute", [] { kiv::KivEvent::Publish(Id("PostLoadWalletTop"), kiv::Kiv::H("Wallet")); },
       false},
      {"a routed id under its attribute and another",
       [] { kiv::KivEvent::Publish(Id("PostLoadWalletTop"), Id("WalletV2"), kiv::Kiv::H("Home")); }, false},
      {"a routed id without attributes", [] { kiv::KivEvent::Publish(Id("PostLoadWalletTop")); }, true},
      {"a history update outside the wallet tab",
       [] { kiv::KivEvent::Publish(Id("UpdateWalletTransactionHistory"), Id("WalletV2")); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Parking again matters most after the row without attributes, which moves the page: the
    // history update in the last row has to arrive outside WalletTop.
    page->ChangeState(Id("Load_TransferWalletNftTop"));
    const auto before = Trail();
    row.publish();
    EXPECT_EQ(FirstEnteredSince(before).has_value(), row.reaches);
  }
  // The call list is not cleared between rows, so this covers every publish in the loop.
  EXPECT_TRUE(walletTop->calls.empty()) << "the history reached the tab outside WalletTop";
}

// The history update depends on the exact current state: the receive dialog's state belongs to the
// wallet view by name, yet an update arriving there is dropped.
TEST_F(WalletRoutingTest, HistoryUpdatesReachTheWalletTabOnlyInWalletTop) {
  // Enters WalletTop through its own event, from the parked state that SetUp leaves.
  kiv::KivEvent::Publish(Id("PostLoadWalletTop"), Id("WalletV2"));
  ASSERT_TRUE(In(Id("WalletTop")));
  kiv::KivEvent::Publish(Id("UpdateWalletTransactionHistory"), Id("WalletV2"));
  EXPECT_EQ(walletTop->calls, std::vector<std::string>{"UpdateHistory"});
  kiv::KivEvent::Publish(Id("WalletReceive"), Id("WalletV2"));
  ASSERT_TRUE(In(Id("WalletTop_ReceiveWalletDialog")));
  kiv::KivEvent::Publish(Id("UpdateWalletTransactionHistory"), Id("WalletV2"));
  // Still a single entry, the one from WalletTop, so the second update added nothing.
  EXPECT_EQ(walletTop->calls, std::vector<std::string>{"UpdateHistory"});
}

// Uses an event that does move a live page, as the routing table shows, so the lack of a change
// here comes from the termination.
TEST_F(WalletRoutingTest, TheTerminatedPageHearsNothing) {
  auto terminate = page->TerminateMainUIAsync("Home", "WalletV2Top", {});
  RunToEnd(terminate);
  // Taken once termination has finished, so that state changes made while the page shuts down are
  // not counted against the event.
  const auto before = Trail();
  kiv::KivEvent::Publish(Id("PostLoadWalletTop"), Id("WalletV2"));
  EXPECT_FALSE(FirstEnteredSince(before).has_value());
}

}  // namespace
}  // namespace nerolu::test
