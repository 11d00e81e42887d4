// The NFT start dialog and the NFT transfer confirmation as the client shows them: the
// picture on the surface of the NFT's kind with that kind's image-area height, the tackle's
// status, "#" ids, the road's action called once; the confirmation's refused, failed and
// successful sends on every road with the hash written back, the confirm button's enable
// state and the analytics event; token ids beyond 32 bits refused, never cut.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/protocol/WalletRecords.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialog.h"
#include "game/ui/dialog/transfer/UITransferNFTDialog.h"
#include "tests/game/ui/dialog/transfer/TransferDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Drives the two NFT dialogs through the UI fixture: a test fills a view model, opens the dialog,
// presses its buttons by path and compares the labels, the shown objects and the value the
// dialog's task ends with. The sends are lambdas set on the view model, so a test picks each reply
// and counts the calls. Each dialog has to be shown before its controls are read, and its task run
// to the end before the loop opens the same key again. The token id test needs no dialog and calls
// the view models directly.
constexpr const char* kStartKey = "TransferNFT";
constexpr const char* kNftConfirmKey = "ConfirmTransferNFT";
// A dialog's task ends with the H value of the pressed button's name, so the results of RunToEnd
// are compared with these two.
const std::int64_t kNftCancel = kiv::Kiv::H("Cancel");
const std::int64_t kNftDecision = kiv::Kiv::H("Decision");

class NftTransferDialogTest : public TransferDialogFixture {
 protected:
  /// The name of the surface the dialog's picture control draws on.
  std::string PictureSurface(const std::string& key) const {
    auto* object = Find(key, "ImageArea/Picture");
    const auto picture = object ? object->GetComponent<UIUrlImage>() : nullptr;
    const auto surface = picture ? picture->ItemImage() : nullptr;
    return surface ? surface->gameObject().name() : std::string("<none>");
  }
  // Call this only while the start dialog exists: the result of Find is dereferenced at once.
  float ImageAreaHeight() const {
    return static_cast<plat::RectTransform&>(Find(kStartKey, "ImageArea")->transform()).sizeDelta.y;
  }
};

TEST_F(NftTransferDialogTest, TheStartDialogShowsTheKindsSurfaceHeightAndStatus) {
  struct Case {
    ENonFungibleTokenType kind;
    const char* surface;  // the one surface shown; none for XT1
    float height;         // the image area's height afterwards
    bool status;
  };
  // XT1 has no surface, and its 123 is the height the test itself sets below. That row passes only
  // if the dialog leaves the height alone, while the other rows must replace 123 with 600 or 750.
  const std::vector<Case> cases = {{ENonFungibleTokenType::TACKLE, "Tackle", 600, true},
                                   {ENonFungibleTokenType::TACKLE_BOX, "TackleBox", 600, false},
                                   {ENonFungibleTokenType::ITEM, "Other", 750, false},
                                   {ENonFungibleTokenType::XT1, nullptr, 123, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto model = Model<UITransferNFTDialogViewModel>();
    model->DisplayMode = UITransferNFTDialogDisplayMode::TransferMode;
    model->UITransferNftDialogNftType = c.kind;
    model->AssetId = "A-77";
    model->Level = 12;
    model->TackleHp = 2.5f;
    model->IsBroken = false;
    model->TransferNftAction = [](std::shared_ptr<UITransferNFTDialogViewModel>, plat::CancellationToken) {
      return plat::Task<bool>::FromResult(true);
    };
    auto opening = UIUtil::OpenTransferNFTDialogAsync({});
    // The dialog object must exist before its image area can be changed, so this waits for
    // creation only, not for the dialog to be fully shown.
    RunUntil([&] { return Dialog(kStartKey) != nullptr; });
    // 123 matches none of the heights a kind sets, so a height that was never written can't pass
    // for a correct one.
    static_cast<plat::RectTransform&>(Find(kStartKey, "ImageArea")->transform()).sizeDelta.y = 123;
    RunUntilShown(kStartKey);
    // The last refresh drew the kind again over the height the test set.
    model->SetChanged();
    Frames(2);
    EXPECT_EQ(LabelText(kStartKey, "AssetId/Label"), "#A-77");
    EXPECT_EQ(LabelText(kStartKey, "Status/Level/Label"), "12");
    EXPECT_EQ(IsObjectShown(kStartKey, "Status"), c.status);
    // The kind's surface receives the picture (the picture control shows it as it loads);
    // the others stay hidden.
    for (const char* surface : {"Tackle", "TackleBox", "Other"})
      if (!c.surface || std::string(c.surface) != surface)
        EXPECT_FALSE(IsObjectShown(kStartKey, std::string("ImageArea/Picture/") + surface)) << surface;
    if (c.surface) EXPECT_EQ(PictureSurface(kStartKey), c.surface);
    EXPECT_FLOAT_EQ(ImageAreaHeight(), c.height);
    EXPECT_TRUE(Press(kStartKey, "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening), kNftCancel);
  }
}

TEST_F(NftTransferDialogTest, TheStartDialogRunsTheRoadsActionOnceAndCloses) {
  // The deposit row expects the Base background, so the chain has to be chosen before the dialog
  // opens.
  SetChain(ChangeColorChainEnum::Base);
  struct Case {
    UITransferNFTDialogDisplayMode mode;
    // Both actions are set in both rows, so calling the wrong road's action shows up as a 1 where
    // 0 is expected.
    int transfers, deposits;
    const char* header;
    const char* background;
  };
  const std::vector<Case> cases = {{UITransferNFTDialogDisplayMode::TransferMode, 1, 0, "Transfer", "DialogBgSpending"},
                                   {UITransferNFTDialogDisplayMode::DepositMode, 0, 1, "Deposit", "DialogBgBase"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    int transfers = 0, deposits = 0;
    // Keeps the action's task unfinished until the test completes it, which holds the dialog in
    // the middle of its send.
    HeldTransferReply<bool> held;
    auto model = Model<UITransferNFTDialogViewModel>();
    model->DisplayMode = c.mode;
    model->UITransferNftDialogNftType = ENonFungibleTokenType::ITEM;
    model->TransferNftAction = [&](std::shared_ptr<UITransferNFTDialogViewModel>, plat::CancellationToken) {
      ++transfers;
      return held.Next();
    };
    model->DepositNftAction = [&](std::shared_ptr<UITransferNFTDialogViewModel>, plat::CancellationToken) {
      ++deposits;
      return held.Next();
    };
    auto opening = OpenShown(&UIUtil::OpenTransferNFTDialogAsync, kStartKey);
    EXPECT_EQ(LabelText(kStartKey, "Header/Label"), c.header);
    EXPECT_EQ(Find(kStartKey, "Background")->GetComponent<plat::Image>()->spriteName(), c.background);
    EXPECT_TRUE(Press(kStartKey, "Buttons/Decision"));
    Frames(3);
    // The first press is still waiting for its reply, so a second tap must not get through. The
    // counts at the end confirm that the action ran once.
    EXPECT_FALSE(Tap(kStartKey, "Buttons/Decision"));
    held.source.TrySetResult(false);  // a refusal still closes: the confirmation shows it
    EXPECT_EQ(RunToEnd(opening), kNftDecision);
    EXPECT_EQ(transfers, c.transfers);
    EXPECT_EQ(deposits, c.deposits);
  }
}

// Covers both ways in, a number and a text. Each starts from 4294967295, the largest 32-bit value,
// which must be accepted and must then survive every refused id.
TEST(NftTokenIdEntryTest, AnIdBeyondThirtyTwoBitsIsRefusedAndTheOldIdKept) {
  UITransferNFTDialogViewModel start;
  UIConfirmTransferNFTDialogViewModel confirm;
  start.SetTokenId(std::uint64_t{4294967295u});
  confirm.SetTokenId("4294967295");
  EXPECT_EQ(start.TokenId, 4294967295u);
  EXPECT_EQ(confirm.TokenId, 4294967295u);
  // Cut to 32 bits, these ids would become 0, 1 and 4294967295. The last equals the id already
  // held, so there the unchanged value proves nothing and only the exception shows the refusal.
  for (const std::uint64_t id : {std::uint64_t{4294967296u}, std::uint64_t{8589934593u}, ~std::uint64_t{0}}) {
    SCOPED_TRACE(id);
    // Written out instead of EXPECT_THROW because the message is checked too: it must name the
    // full refused id.
    try {
      start.SetTokenId(id);
      ADD_FAILURE() << "accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos) << e.what();
    }
    EXPECT_THROW(confirm.SetTokenId(std::to_string(id)), std::out_of_range);
    EXPECT_EQ(start.TokenId, 4294967295u);
    EXPECT_EQ(confirm.TokenId, 4294967295u);
  }
  // Text that isn't purely digits is a different error from a number that is too large. A lenient
  // parse such as std::stoull would wrap "-1" and stop at the space in "12 ".
  EXPECT_THROW(confirm.SetTokenId("-1"), std::invalid_argument);
  EXPECT_THROW(confirm.SetTokenId("12 "), std::invalid_argument);
}

// Refused means the view model disallows the transfer and nothing is sent. Failed means the send
// ran and its reply reported an error.
enum class NftSendOutcome { Refused, Failed, Succeeded };

TEST_F(NftTransferDialogTest, EachConfirmationRoadSendsOnceWritesTheHashAndReportsTheOutcome) {
  SetChain(ChangeColorChainEnum::Base);
  watchedKey = kNftConfirmKey;
  using Mode = UIConfirmTransferNFTDialogDisplayMode;
  // What one mode must show and report. The hash is the one expected after a success; it is empty
  // for TransferMode, whose reply is given no hash here.
  struct Road {
    Mode mode;
    const char* event;
    const char* hash;
    const char* failure;
    const char* feeTitle;
    const char* fee;
    bool destination;
  };
  const std::vector<Road> roads = {
      {Mode::TransferMode, "SendNftToWallet", "", "not tradable", "Fee", "0.35 $NUT", false},
      {Mode::DepositMode, "SendNftToSpending", "0xnftdeposit", "execution reverted", "Gas fee", "0.0001 ETH", false},
      {Mode::ExternalTransferMode, "SendNftToExternalWallet", "0xnftexternal", "insufficient funds", "Fee", "0.0001 ETH", true},
  };
  // Lives outside the loops because the lambdas hold it by reference, and is set back to 0 for
  // each outcome.
  int sends = 0;
  for (const Road& road : roads) {
    for (const NftSendOutcome outcome : {NftSendOutcome::Refused, NftSendOutcome::Failed, NftSendOutcome::Succeeded}) {
      SCOPED_TRACE(std::string(road.event) + " outcome " + std::to_string(static_cast<int>(outcome)));
      sends = 0;
      analytics->events.clear();
      const bool ok = outcome == NftSendOutcome::Succeeded;
      auto model = Model<UIConfirmTransferNFTDialogViewModel>();
      model->DisplayMode = road.mode;
      model->UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::TackleBox;
      model->AssetId = "B-9";
      model->AccountId = "angler@example.com";
      model->SendAddress = "0x00000000000000000000000000000000000000bb";
      // The expected labels fix the rounding: 0.347 shows as "0.35 $NUT" with two decimals, and
      // 0.00012 as "0.0001 ETH" with four. The token type below is UT on every road, yet only
      // TransferMode shows its fee in $NUT.
      model->GasFee = road.mode == Mode::TransferMode ? plat::Decimal::Parse("0.347") : plat::Decimal::Parse("0.00012");
      model->GasFeeTokenType = ETokenType::UT;
      model->IsEnableTransfer = outcome != NftSendOutcome::Refused;
      model->AlertDialogMessage = outcome == NftSendOutcome::Refused ? "locked" : "";
      // A leftover from an earlier send: opening the dialog must clear it, which is checked before
      // any button is pressed.
      model->ResultTransactionHash = "0xstale";
      model->SendNftFromSpendingToWalletAsync = [&sends, ok](plat::CancellationToken) {
        ++sends;
        SendNftToWalletReply reply;
        reply.Record = std::make_shared<RequestTransferringNonFungibleTokenResult>();
        reply.Record->success = ok;
        if (!ok) reply.Record->reasons = std::vector<std::optional<std::string>>{"not tradable"};
        reply.Result = ok ? SendSpendingToWalletResult::Success : SendSpendingToWalletResult::Fail;
        return plat::Task<SendNftToWalletReply>::FromResult(reply);
      };
      model->SendNftFromWalletToSpendingAsync = [&sends, ok](plat::CancellationToken) {
        ++sends;
        return plat::Task<SendSpendingTokenReply>::FromResult(
            ok ? SendSpendingTokenReply{"0xnftdeposit", SendSpendingTokenResult::Success, std::nullopt}
               : SendSpendingTokenReply{"0xbad", SendSpendingTokenResult::Failed, std::string("execution reverted")});
      };
      model->SendNftToOtherWalletAsync = [&sends, ok](plat::CancellationToken) {
        ++sends;
        return plat::Task<kiv::SendTokenReply>::FromResult(
            ok ? kiv::SendTokenReply{"0xnftexternal", kiv::SendTokenResult::Success, std::nullopt}
               : kiv::SendTokenReply{"", kiv::SendTokenResult::Failed, std::string("insufficient funds")});
      };
      auto opening = OpenShown(&UIUtil::OpenConfirmTransferNFTDialogAsync, kNftConfirmKey);
      EXPECT_EQ(model->ResultTransactionHash, "");
      EXPECT_EQ(LabelText(kNftConfirmKey, "AssetId/Label"), "#B-9");
      EXPECT_EQ(LabelText(kNftConfirmKey, "FeeTitle/Label"), road.feeTitle);
      EXPECT_EQ(LabelText(kNftConfirmKey, "Fee/Label"), road.fee);
      EXPECT_EQ(IsObjectShown(kNftConfirmKey, "Destination"), road.destination);
      EXPECT_EQ(PictureSurface(kNftConfirmKey), "TackleBox");
      EXPECT_FALSE(IsObjectShown(kNftConfirmKey, "ImageArea/Picture/Tackle"));
      EXPECT_FALSE(IsObjectShown(kNftConfirmKey, "ImageArea/Picture/Other"));
      if (outcome == NftSendOutcome::Refused) {
        EXPECT_EQ(LabelText(kNftConfirmKey, "FeeError/Message/Label"), "locked");
        EXPECT_FALSE(Tap(kNftConfirmKey, "Buttons/Decision"));
        Frames(2);
        EXPECT_EQ(sends, 0);
        EXPECT_TRUE(analytics->events.empty());
        EXPECT_TRUE(Press(kNftConfirmKey, "Buttons/Cancel"));
        EXPECT_EQ(RunToEnd(opening), kNftCancel);
        // Nothing was sent or reported, so the checks below for one send and one event don't
        // apply.
        continue;
      }
      EXPECT_TRUE(Press(kNftConfirmKey, "Buttons/Decision"));
      if (ok) {
        EXPECT_EQ(RunToEnd(opening), kNftDecision);
        EXPECT_EQ(model->ResultTransactionHash, road.hash);
      } else {
        // A failure leaves the dialog open, so its task can't be awaited yet. The analytics event
        // marks the end of the send, and two more frames let the error appear.
        RunUntil([&] { return !analytics->events.empty(); });
        Frames(2);
        EXPECT_TRUE(IsObjectShown(kNftConfirmKey, "FeeError"));
        EXPECT_EQ(LabelText(kNftConfirmKey, "FeeError/Message/Label"), road.failure);
        // After a failure the confirm button stays off, so the same dialog can't send again and
        // Cancel is the way out used here.
        EXPECT_FALSE(Tap(kNftConfirmKey, "Buttons/Decision"));
        EXPECT_EQ(model->ResultTransactionHash, "");
        EXPECT_TRUE(Press(kNftConfirmKey, "Buttons/Cancel"));
        EXPECT_EQ(RunToEnd(opening), kNftCancel);
      }
      EXPECT_EQ(sends, 1);
      ASSERT_EQ(analytics->events.size(), 1u);
      const auto& event = analytics->events.front();
      EXPECT_EQ(event.name, road.event);
      // A success is reported once the dialog is gone, a failure while it is still on screen.
      EXPECT_EQ(event.dialogShown, !ok);
      ASSERT_EQ(event.parameters.size(), 2u);
      // any_cast throws unless the stored type matches exactly, so this also checks that the kind
      // is passed as the enum and not as a number or text.
      EXPECT_EQ(std::any_cast<UIConfirmTransferNFTDialogNftType>(event.parameters.at("cp_nft_type")),
                UIConfirmTransferNFTDialogNftType::TackleBox);
      EXPECT_EQ(std::any_cast<bool>(event.parameters.at("af_success")), ok);
    }
  }
}

}  // namespace
}  // namespace nerolu::test
