// The listing flows of the three detail pages (tackle, tackle box, other item) against the
// local game server, their dialogs scripted: for each page, a table of the price dialog's
// and the confirmation's answers ("Decision", "Cancel", 0), a price the server refuses and
// a failing preview, each checked against the requests the server saw (one preview and
// one listing at most), the page's state trace and its buttons afterwards; a double press
// while the first flow's dialog is open starts nothing more. The price change and the
// withdrawal follow on a listed holding (the local server refuses new terms for a listed
// holding, so a price change there ends in the refusal alert).

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/shop/otherdetail/UIOtherDetail.h"
#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"
#include "game/pages/shop/otherdetail/UIOtherDetailStateConst.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/pages/tackle/detail/UITackleDetailStateConst.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetail.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailStateConst.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/controls/button/UIButton.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"

namespace nerolu::test {
namespace {

/// One page as the listing table drives it.
struct ListingPage {
  // The functions hold the page's shared pointer, so the page object lives at least as long as
  // this struct, even after the app has gone back to another page.
  std::function<void()> pressSell;
  std::function<void()> pressEditPrice;
  std::function<void()> pressRevoke;
  std::function<std::int64_t()> state;
  // The number of states stacked over the page's own: 1 while a listing dialog is open, 0 once the
  // flow has taken its state off again.
  std::function<std::size_t()> stacked;
  std::function<bool()> flowRunning;
  std::function<bool()> labelShown;
  // The state ids the page must report while the holding is not listed (shelf) and while it is
  // (sell).
  std::int64_t shelfState = 0;
  std::int64_t sellState = 0;
  // The server operations of this page's kind, used to count requests and, for the preview, to
  // make the next one fail.
  std::string preview;
  std::string listing;
  std::string withdrawal;
};

// Gives the three page classes one face: Open turns any of them into a ListingPage, so a test can
// loop over the kinds. The script is shared with the page's actions; it supplies the dialogs'
// answers and records what was shown. Open replaces it, so prices and answers have to be set after
// Open and before the press.
class DetailListingFlowTest : public DetailPageFixture {
 protected:
  void SetUp() override {
    DetailPageFixture::SetUp();
    // Exceptions that no caller awaits end up here, which is how a test sees that a flow failed.
    // The handler holds this fixture's address, so it must not stay installed after the fixture is
    // gone.
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) {
      // An exception_ptr can be looked into only by throwing it again. The second catch still
      // records something for exceptions that are not std::exception, so a test for an empty list
      // notices them too.
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& error) {
        failures.push_back(error.what());
      } catch (...) {
        failures.push_back("?");
      }
    });
  }
  void TearDown() override {
    // Put back first, so that an exception reported while the base class tears down no longer
    // reaches this object.
    plat::SetUnobservedExceptionHandler(previousHandler_);
    DetailPageFixture::TearDown();
  }

  /// Opens the page of `kind` (0 tackle, 1 tackle box, 2 other item) for a new holding.
  ListingPage Open(int kind) {
    const auto user = peer.player.userId;
    // A new script for each page, so no answers or trace entries are left over from the page
    // before.
    script = std::make_shared<DetailScript>();
    ListingPage p;
    if (kind == 0) {
      const auto id = std::to_string(peer.server.AddTackle(user, "RARE"));
      // The holding exists on the server by now, so this load brings it in before the page is
      // opened on it.
      LoadHoldings();
      auto parameter = std::make_shared<UITackleDetailPageParameter>();
      parameter->TackleId = TackleId(id);
      parameter->TackleIdList = {TackleId(id)};
      ChangeTo("tackle_detail_open", parameter, "TackleDetail");
      auto page = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
      EXPECT_NE(page, nullptr);
      // Set as soon as the page is open and before any press, so that the flows' dialogs are
      // answered by the script.
      page->actions = ScriptedActions(script);
      p.pressSell = [page] { page->OnClickSellButton(); };
      p.pressEditPrice = [page] { page->OnClickEditPriceButton(); };
      p.pressRevoke = [page] { page->OnClickRevokeButton(); };
      p.state = [page] { return page->StateMachine()->CurrentStateId(); };
      p.stacked = [page] { return page->StateMachine()->StackCount(); };
      p.flowRunning = [page] { return page->IsFlowRunning(); };
      p.labelShown = [page] {
        const auto label = page->sellLabel.Get(*page);
        // A label that is not there counts as not shown, the same as one that is switched off.
        return label && label->gameObject().activeSelf();
      };
      p.shelfState = UITackleDetailStateConst::TackleEdit;
      p.sellState = UITackleDetailStateConst::SellTackleEdit;
      p.preview = "prepareListingTackle";
      p.listing = "listTackle";
      p.withdrawal = "cancelListingTackle";
    } else if (kind == 1) {
      const auto id = std::to_string(peer.server.AddTackleBox(user, "RARE"));
      LoadHoldings();
      auto parameter = std::make_shared<UITackleBoxDetailPageParameter>();
      parameter->TackleBoxId = TackleBoxId(id);
      // The list holds just this box, so the page has no neighbour to step to during a flow.
      parameter->TackleBoxIdList = {TackleBoxId(id)};
      ChangeTo("tackle_box_detail_open", parameter, "TackleBoxDetail");
      auto page = std::dynamic_pointer_cast<UITackleBoxDetail>(kiv::KivPage::CurrentPageMainUI());
      EXPECT_NE(page, nullptr);
      page->actions = ScriptedActions(script);
      p.pressSell = [page] { page->OnClickSellButton(); };
      p.pressEditPrice = [page] { page->OnClickEditPriceButton(); };
      p.pressRevoke = [page] { page->OnClickRevokeButton(); };
      p.state = [page] { return page->StateMachine()->CurrentStateId(); };
      p.stacked = [page] { return page->StateMachine()->StackCount(); };
      p.flowRunning = [page] { return page->IsFlowRunning(); };
      p.labelShown = [page] {
        const auto label = page->sellLabel.Get(*page);
        return label && label->gameObject().activeSelf();
      };
      p.shelfState = UITackleBoxDetailStateConst::TackleBoxEdit;
      p.sellState = UITackleBoxDetailStateConst::SellTackleBoxEdit;
      p.preview = "prepareListingTackleBox";
      p.listing = "listTackleBox";
      p.withdrawal = "cancelListingTackleBox";
    } else {
      // Any kind other than 0 and 1 ends up here. The wiring is the same as for the other two; the
      // state ids and the operation names differ.
      const auto id = std::to_string(peer.server.AddItem(user, "2001", "SKILL_ITEM"));
      LoadHoldings();
      auto parameter = std::make_shared<UIOtherDetailPageParameter>();
      parameter->OtherItemId = ItemId(id);
      parameter->OtherItemIdList = {ItemId(id)};
      ChangeTo("other_detail_open", parameter, "OtherDetail");
      auto page = std::dynamic_pointer_cast<UIOtherDetail>(kiv::KivPage::CurrentPageMainUI());
      EXPECT_NE(page, nullptr);
      page->actions = ScriptedActions(script);
      p.pressSell = [page] { page->OnClickSellButton(); };
      p.pressEditPrice = [page] { page->OnClickEditPriceButton(); };
      p.pressRevoke = [page] { page->OnClickRevokeButton(); };
      p.state = [page] { return page->StateMachine()->CurrentStateId(); };
      p.stacked = [page] { return page->StateMachine()->StackCount(); };
      p.flowRunning = [page] { return page->IsFlowRunning(); };
      p.labelShown = [page] {
        const auto label = page->sellLabel.Get(*page);
        return label && label->gameObject().activeSelf();
      };
      p.shelfState = UIOtherDetailStateConst::OtherEdit;
      p.sellState = UIOtherDetailStateConst::SellOtherEdit;
      p.preview = "prepareListingItem";
      p.listing = "listItem";
      p.withdrawal = "cancelListingItem";
    }
    return p;
  }

  // The tests open each detail page from the start page, so this waits for the way back to settle
  // before the next Open.
  void Back() {
    kiv::KivPage::ChangePage("back");
    ASSERT_EQ(SettledPage(), "Start");
  }

  std::shared_ptr<DetailScript> script;
  std::vector<std::string> failures;

 private:
  plat::UnobservedExceptionHandler previousHandler_;
};

// Indexed by the same kind number that Open takes, so the order must match its branches.
constexpr const char* kPageNames[] = {"TackleDetail", "TackleBoxDetail", "OtherDetail"};

// One row of the listing table: first the answers and the server's behaviour, then the expected
// result.
struct ListingCase {
  const char* name;
  // The hash of an answer's name, or 0 for a dialog that gave neither answer.
  std::int64_t priceAnswer;
  const char* price;
  std::int64_t confirmAnswer;
  bool failPreview;
  // What follows.
  std::size_t previews;
  std::size_t listings;
  bool listed;
  // States still stacked when the flow has ended; 1 in the rows where it stops without taking its
  // own state off.
  std::size_t stackedAfter;
  // What the script records in order, with alerts shortened to one word by the test.
  std::vector<std::string> trace;
};

// The flow runs price dialog, preview, confirmation, listing, and the expected counts show where
// it stopped. Without a decided price nothing is sent; a cancelled confirmation leaves one preview
// and no listing. A refused price and a failing preview both stop after the preview, but the
// refusal is shown in an alert and leaves nothing stacked, while the failure shows no alert and
// leaves one state.
std::vector<ListingCase> ListingCases() {
  const std::int64_t decision = kiv::Kiv::H("Decision");
  const std::int64_t cancel = kiv::Kiv::H("Cancel");
  return {
      {"listed", decision, "12", decision, false, 1, 1, true, 0,
       {"TackleSell", "ConfirmTackleSell", "Notify:Listed on the market."}},
      {"price cancelled", cancel, "12", decision, false, 0, 0, false, 0, {"TackleSell"}},
      {"price dialog not shown", 0, "12", decision, false, 0, 0, false, 0, {"TackleSell"}},
      {"confirmation cancelled", decision, "12", cancel, false, 1, 0, false, 0, {"TackleSell", "ConfirmTackleSell"}},
      // Neither answer: the state stays stacked, as the flow leaves it, but the page is free.
      {"confirmation not shown", decision, "12", 0, false, 1, 0, false, 1, {"TackleSell", "ConfirmTackleSell"}},
      {"refused price", decision, "0", decision, false, 1, 0, false, 0, {"TackleSell", "Alert"}},
      {"failing preview", decision, "12", decision, true, 1, 0, false, 1, {"TackleSell"}},
  };
}

// Seven cases on three pages make 21 runs in one session of the app and the server, each on a new
// holding, so a listing from one case cannot affect the next.
TEST_F(DetailListingFlowTest, EachPagesListingFollowsItsAnswersWithOnePreviewAndOneListingAtMost) {
  OpenStart(true);
  for (int kind = 0; kind < 3; ++kind) {
    for (const ListingCase& c : ListingCases()) {
      SCOPED_TRACE(std::string("page ") + std::to_string(kind) + ": " + c.name);
      // The first run already stands on the start page; the later ones still show the detail page
      // of the case before.
      if (SettledPage() != "Start") Back();
      ListingPage page = Open(kind);
      ASSERT_EQ(page.state(), page.shelfState);
      script->price = c.price;
      script->Answer("TackleSell", {c.priceAnswer});
      script->Answer("ConfirmTackleSell", {c.confirmAnswer});
      script->Answer("Alert", {kiv::Kiv::H("Decision")});
      // Set up after Open has finished, so that the failure meets the preview of the press below.
      if (c.failPreview) peer.server.FailNextWithError(page.preview, "E_TEST", "preview failed");
      // The server's counts go on rising from case to case, so the checks compare differences from
      // here.
      const std::size_t previews = peer.Count(page.preview);
      const std::size_t listings = peer.Count(page.listing);
      // Cleared after the page was opened, so that what is found later comes from the flow and not
      // from the loading.
      failures.clear();
      page.pressSell();
      ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
      // A few more frames let work that outlasts the flow show itself before the counts and
      // failures are read.
      engine.StepFrames(3);
      EXPECT_EQ(SettledPage(), kPageNames[kind]);
      EXPECT_EQ(peer.Count(page.preview) - previews, c.previews);
      EXPECT_EQ(peer.Count(page.listing) - listings, c.listings) << ::testing::PrintToString(failures);
      // This holds for the rows with a state left stacked as well: the page still reports its
      // shelf state there, and the leftover shows only in the stack count below.
      EXPECT_EQ(page.state(), c.listed ? page.sellState : page.shelfState);
      EXPECT_EQ(page.labelShown(), c.listed);
      EXPECT_EQ(page.stacked(), c.stackedAfter);
      std::vector<std::string> trace;
      // An alert's entry carries the server's text, which the table does not spell out. Looking
      // for the prefix at position 0 only is a test for "starts with".
      for (const auto& entry : script->trace) trace.push_back(entry.rfind("Alert:", 0) == 0 ? "Alert" : entry);
      EXPECT_EQ(trace, c.trace);
      // Checked in both directions: the failing preview must be reported, and no other case may
      // report anything, the refused price included.
      EXPECT_EQ(failures.empty(), !c.failPreview) << "a failing call reaches the exception handling";
      if (std::string(c.name) == "refused price") {
        ASSERT_FALSE(script->trace.empty());
        EXPECT_NE(script->trace.back().find('|'), std::string::npos);
        // At least one character must follow the bar: "Alert:a|b" has 9 characters with the bar at
        // 7, and 9 > 8 passes; "Alert:a|" has 8 and does not.
        EXPECT_GT(script->trace.back().size(), script->trace.back().find('|') + 1) << "the server's reasons";
      }
      // The page takes the next press whatever the flow's end.
      script->trace.clear();
      // Cancelling at the first dialog is enough to show that the press was taken, and it ends the
      // flow before a preview. The trace was cleared so that the dialog of the first press is not
      // counted with it.
      script->Answer("TackleSell", {kiv::Kiv::H("Cancel")});
      page.pressSell();
      ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
      EXPECT_EQ(script->Count("TackleSell"), 1u) << "the flow gave the page back however it ended";
    }
  }
}

TEST_F(DetailListingFlowTest, ADoublePressWhileTheFirstDialogIsOpenListsOnce) {
  OpenStart(true);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    if (SettledPage() != "Start") Back();
    ListingPage page = Open(kind);
    const std::size_t previews = peer.Count(page.preview);
    const std::size_t listings = peer.Count(page.listing);
    // With the dialogs held, the first flow stays waiting in its price dialog while the other
    // presses arrive.
    script->holdDialogs = true;
    // Two answers for each dialog, so that a second flow, if one started, could run to its end and
    // show up in the counts instead of stopping for lack of an answer.
    script->Answer("TackleSell", {kiv::Kiv::H("Decision"), kiv::Kiv::H("Decision")});
    script->Answer("ConfirmTackleSell", {kiv::Kiv::H("Decision"), kiv::Kiv::H("Decision")});
    page.pressSell();
    engine.StepFrames(2);
    page.pressSell();
    // The price change and the withdrawal are pressed as well, since a running flow has to keep
    // out all three buttons and not just its own.
    page.pressEditPrice();
    page.pressRevoke();
    engine.StepFrames(2);
    // One state for the one open dialog; a second flow would have stacked another.
    EXPECT_EQ(page.stacked(), 1u);
    // Letting go of the dialogs allows the first flow to take its answers and finish, which the
    // wait below depends on.
    script->holdDialogs = false;
    ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
    engine.StepFrames(3);
    EXPECT_EQ(script->Count("TackleSell"), 1u);
    EXPECT_EQ(script->Count("ConfirmTackleSell"), 1u);
    EXPECT_EQ(peer.Count(page.preview) - previews, 1u);
    EXPECT_EQ(peer.Count(page.listing) - listings, 1u);
    EXPECT_EQ(page.state(), page.sellState);
  }
}

TEST_F(DetailListingFlowTest, AListedHoldingKeepsItsListingWhenARepriceIsRefusedAndIsWithdrawn) {
  OpenStart(true);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    if (SettledPage() != "Start") Back();
    ListingPage page = Open(kind);
    // No price is set for this first listing, so it runs with the script's initial one, which the
    // server has to accept.
    script->Answer("TackleSell", {kiv::Kiv::H("Decision")});
    script->Answer("ConfirmTackleSell", {kiv::Kiv::H("Decision")});
    page.pressSell();
    ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
    ASSERT_EQ(page.state(), page.sellState);

    // A new price the server refuses (it takes no new terms for a listed holding): one more
    // preview, its reasons in the alert, no listing, the listing as it was, nothing stacked.
    const std::size_t previews = peer.Count(page.preview);
    const std::size_t listings = peer.Count(page.listing);
    script->trace.clear();
    script->price = "30";
    script->Answer("EditTacklePrice", {kiv::Kiv::H("Decision")});
    // Answered although the dialog must not appear: if the flow did go on to it, it would continue
    // and be caught by the counts.
    script->Answer("ConfirmTackleSell", {kiv::Kiv::H("Decision")});
    script->Answer("Alert", {kiv::Kiv::H("Decision")});
    page.pressEditPrice();
    ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
    EXPECT_EQ(peer.Count(page.preview) - previews, 1u);
    EXPECT_EQ(peer.Count(page.listing), listings);
    EXPECT_EQ(script->Count("ConfirmTackleSell"), 0u);
    // The price dialog and the alert, and nothing between or after them. The size is asserted
    // first because the next line reads the last entry.
    ASSERT_EQ(script->trace.size(), 2u);
    EXPECT_NE(script->trace.back().find("listed already"), std::string::npos) << script->trace.back();
    EXPECT_EQ(page.stacked(), 0u);
    EXPECT_EQ(page.state(), page.sellState);
    EXPECT_TRUE(page.labelShown());

    // A price dialog closed without a decision sends nothing.
    script->Answer("EditTacklePrice", {kiv::Kiv::H("Cancel")});
    page.pressEditPrice();
    ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
    // Still measured from before the refused price, so the 1 is that earlier preview and the
    // cancelled dialog has added none.
    EXPECT_EQ(peer.Count(page.preview) - previews, 1u);
    EXPECT_EQ(page.stacked(), 0u);

    // Withdrawn: cancelled first (nothing sent), then decided (one withdrawal).
    const std::size_t withdrawals = peer.Count(page.withdrawal);
    // The answers are used up in order: the first press below is cancelled and the second is
    // decided.
    script->Answer("RevokeTackleSell", {kiv::Kiv::H("Cancel"), kiv::Kiv::H("Decision")});
    page.pressRevoke();
    ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
    EXPECT_EQ(peer.Count(page.withdrawal), withdrawals);
    // A cancelled withdrawal leaves the holding listed, which the second press needs as its
    // starting point.
    EXPECT_EQ(page.state(), page.sellState);
    page.pressRevoke();
    ASSERT_TRUE(RunFramesUntil([&] { return !page.flowRunning(); }));
    engine.StepFrames(3);
    EXPECT_EQ(peer.Count(page.withdrawal) - withdrawals, 1u);
    // Back in the state the page had when it was opened, with the label gone, so the listing has
    // left no trace on the page.
    EXPECT_EQ(page.state(), page.shelfState);
    EXPECT_FALSE(page.labelShown());
  }
}

}  // namespace
}  // namespace nerolu::test
