// The deck editor through the home page against the local game server: the centred deck
// and the edited cell (entry and exit, a fresh deck on the first edit only, another cell
// restarting the edit, the swap button by cell count), the confirm button's save with the
// decks received compared with decks written by hand, failing sends and reloads that keep
// the page editing, and the added cell behind its dialog, whose overlay never stays open.

#include "tests/game/home/deckedit/HomeDeckEditPageTestSupport.h"

#include <functional>
#include <optional>

#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/ui/control/Button.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;

// Adds the steps shared by the state, save and failure tests: resetting the deck between cases,
// one full walk through the centre states, and a confirm that waits for either outcome.
class HomeDeckEditStatesTest : public HomeDeckEditPageTest {
 public:
  /// Puts the server's deck back as BuildDeck left it and reloads it into the page.
  void RestoreDeck() {
    // The cells must match those in BuildDeck, because Deck() describes the same layout when the
    // sent decks are compared. Only the cells are reset; the maximum cell count stays as it is.
    const auto user = peer.player.userId;
    peer.server.EditState([&](gs::ModelState& state) {
      auto& p = state.players.at(user);
      p.deck.clear();
      p.deck[1] = gs::DeckCell{lands[0], std::nullopt, std::nullopt};
      p.deck[2] = gs::DeckCell{lands[1], c, std::nullopt};
      p.deck[3] = gs::DeckCell{lands[2], a, std::nullopt};
      p.deck[4] = gs::DeckCell{lands[3], std::nullopt, std::nullopt};
      p.deck[5] = gs::DeckCell{lands[4], b, std::nullopt};
    });
    // Without the reload the view model would still hold the previous case's deck. The task is
    // kept in a local so that it lives until it completes.
    auto reload = viewModel->ReloadDeckFromServerAndRefreshAsync({});
    engine.RunUntilComplete(reload, 4000);
  }
  /// Idle, CenterDeckIdle, CenterDeckModify on `first`, again on `second`, back, Idle.
  void CheckCentreStates(int first, int second, bool swapButton) {
    ASSERT_TRUE(home->CheckState(UIHomeStateConst::Idle));
    // Marks the log once for the whole walk, so the counts below add up over all steps from here.
    const auto from = LogSize();

    Centre();
    EXPECT_FALSE(Shown(home->infoBtnObj));
    EXPECT_FALSE(Shown(home->historyBtnObj));
    EXPECT_EQ(Shown(home->swapZoneBtnObj), swapButton);
    EXPECT_EQ(CountSince(from, "prepareIncreasingMaximumDeckItemsCount"), 1u);
    EXPECT_EQ(CountSince(from, "deck"), 0u) << "the centred deck reads nothing else";

    Select(first);
    // The count was 0 after centring and is 1 now, so it is the selection that read the deck.
    EXPECT_EQ(CountSince(from, "deck"), 1u) << "the first edit works on a fresh deck";
    EXPECT_EQ(Shown(home->swapZoneBtnObj), swapButton);
    ASSERT_NE(viewModel->DeckCellSetInfoViewModel, nullptr);
    EXPECT_EQ(viewModel->DeckCellSetInfoViewModel->DeckPosition, DeckPosition(first));
    EXPECT_NE(viewModel->DeckCellSetInfoViewModel->TackleDetailInfoViewModel, nullptr);
    EXPECT_TRUE(viewModel->GetPendingTackleIdForDeckPosition(DeckPosition(first)).IsValid()) << "the edit cache is filled";
    EXPECT_FALSE(kiv::KivUI::IsOpenLoading());

    // Another cell (or the same one again) starts the edit again; an unsaved pick is dropped.
    viewModel->ApplyTackleToCurrentCellWithSwap(TackleId(std::uint64_t{999999}));
    Select(second);
    EXPECT_EQ(viewModel->StagedTackleId(), InvalidIdOf<TackleId>());
    EXPECT_EQ(viewModel->DeckCellSetInfoViewModel->DeckPosition, DeckPosition(second));
    EXPECT_EQ(CountSince(from, "deck"), 1u) << "later edits reuse the deck";
    // Asks for the centred deck from within the edit; the state must not change, and the few
    // frames would show a late transition.
    home->OnMoveDeck(FishingDeckMoveState::Center);
    engine.StepFrames(3);
    EXPECT_TRUE(home->CheckState(UIHomeStateConst::CenterDeckModify)) << "centring outside Idle does nothing";

    home->OnClickModifyDeckBackButton();
    SettleIn(UIHomeStateConst::CenterDeckIdle);
    EXPECT_EQ(viewModel->GetPendingTackleIdForDeckPosition(DeckPosition(second)), InvalidIdOf<TackleId>())
        << "the back button clears the edit cache";
    EXPECT_EQ(Shown(home->swapZoneBtnObj), swapButton);
    // From the centred deck, moving it down is what leads back to Idle, the state in which the
    // walk started.
    home->OnMoveDeck(FishingDeckMoveState::Default);
    SettleIn(UIHomeStateConst::Idle);
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Neither selecting, staging nor backing out may save anything.
    EXPECT_EQ(CountSince(from, "setDeckItems"), 0u);
  }
  // Waits until the page has left the edit or a failure was recorded, so a failing send does not
  // use up the whole step limit. It asserts nothing itself, because its callers expect different
  // outcomes.
  void Confirm() {
    home->OnClickModifyDeckConfirmButton();
    engine.RunUntil([&] { return !home->CheckState(UIHomeStateConst::CenterDeckModify) || !failures.empty(); }, 400);
    engine.StepFrames(5);
  }
};

TEST_F(HomeDeckEditStatesTest, WithOneCellTheCentreStatesKeepTheSwapButtonHidden) {
  PlaceOneCell();
  peer.server.SetMaximumDeckItemsCount(peer.player.userId, 1, 16);
  OpenEditor();
  // The same cell is passed twice, so the second selection covers starting the edit again on the
  // cell already being edited.
  CheckCentreStates(1, 1, false);
}

TEST_F(HomeDeckEditStatesTest, WithSixCellsTheCentreStatesShowTheSwapButtonAndAnotherCellRestartsTheEdit) {
  BuildDeck();
  OpenEditor();
  // Cells 3 and 5 hold tackles A and B, which the walk needs: it expects tackle details and a
  // valid cached tackle id on the first cell.
  CheckCentreStates(3, 5, true);
}

TEST_F(HomeDeckEditStatesTest, ConfirmSendsTheWholeEditedDeckOnceAndLeavesForIdle) {
  BuildDeck();
  OpenEditor();
  struct Case {
    const char* name;
    int position;
    // Edits take the fixture as a parameter and act on the page after the cell was selected and
    // before the confirm.
    std::function<void(HomeDeckEditStatesTest&)> edit;
    std::optional<std::function<void(json&)>> changes;  // none: nothing is sent
    std::function<std::multiset<std::string>(const HomeDeckEditStatesTest&)> reloaded;
  };
  // A case with an empty `changes` function still expects one send, of the unchanged deck; only
  // std::nullopt means no send at all. That separates cell 4, which has a land but gets no edit,
  // from cell 6, which has no land.
  const std::vector<Case> cases = {
      {"tackle A of cell 3 placed on cell 5 swaps with B", 5,
       [](HomeDeckEditStatesTest& t) { t.viewModel->ApplyTackleToCurrentCellWithSwap(TackleId(t.a)); },
       [this](json& d) {
         // The array index is the position minus one, so d[2] is cell 3 and d[4] is cell 5. Cell 3
         // held A and cell 5 held B; after the swap cell 3 must be sent with B and cell 5 with A,
         // and both tackles are reloaded.
         d[2]["tackleId"] = b;
         d[4]["tackleId"] = a;
       },
       [](const HomeDeckEditStatesTest& t) { return std::multiset<std::string>{Text(t.a), Text(t.b)}; }},
      {"the tackle taken off cell 3", 3,
       [](HomeDeckEditStatesTest& t) { t.viewModel->RemoveTackleFromCurrentCellWithRestoreIfNeeded(); },
       [](json& d) { d[2].erase("tackleId"); },
       [](const HomeDeckEditStatesTest& t) { return std::multiset<std::string>{Text(t.a)}; }},
      {"a commit that changes nothing", 4, [](HomeDeckEditStatesTest&) {}, [](json&) {},
       [](const HomeDeckEditStatesTest&) { return std::multiset<std::string>{}; }},
      {"a cell without land", 6, [](HomeDeckEditStatesTest&) {}, std::nullopt,
       [](const HomeDeckEditStatesTest&) { return std::multiset<std::string>{}; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case saves to the same server, so the deck is put back first; otherwise the swap would
    // still be there when the next case removes a tackle.
    RestoreDeck();
    Centre();
    Select(k.position);
    k.edit(*this);
    // Marked after the selection, so the deck read that belongs to starting the edit does not
    // count towards the one expected after the send.
    const auto from = LogSize();
    Confirm();
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(home->CheckState(UIHomeStateConst::Idle));
    const auto sent = SentDecksSince(from);
    if (k.changes) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], Deck(*k.changes)) << sent[0].dump();
      // Compared as a multiset, so a tackle asked for twice would fail the check even though the
      // ids are right.
      EXPECT_EQ(ReloadedTacklesSince(from), k.reloaded(*this)) << "each moved tackle once";
      EXPECT_EQ(CountSince(from, "deck"), 1u) << "the deck is read once, after the send";
    } else {
      EXPECT_TRUE(sent.empty());
    }
    // The start button is checked only when the page has one; it must follow whether the saved
    // deck has a tackle set.
    if (const auto button = home->gameStartBtn.Get(*home)) {
      EXPECT_EQ(button->interactable(), viewModel->IsSetDeckTackle);
    }
    EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
  }
}

TEST_F(HomeDeckEditStatesTest, AFailingSendOrReloadKeepsThePageEditingWithTheCachesAsBefore) {
  BuildDeck();
  OpenEditor();
  // serverChanged says whether the save got through. A failing setDeckItems leaves B on cell 5 on
  // the server; when only a later reload of tackles or deck fails, the server already has A there.
  struct Case {
    const char* failing;
    bool serverChanged;
  };
  for (const auto& k : std::vector<Case>{{"setDeckItems", false}, {"tackles", true}, {"deck", true}}) {
    SCOPED_TRACE(k.failing);
    // The iteration before ended with a recorded failure, which would end the wait in Confirm too
    // early.
    failures.clear();
    RestoreDeck();
    Centre();
    Select(5);
    viewModel->ApplyTackleToCurrentCellWithSwap(TackleId(a));
    // Armed only after the selection, since starting the edit can itself read the deck and would
    // use up the failure meant for the reload.
    peer.server.FailNextWithError(k.failing, "APP_MAINTENANCE", "Down for a while.");
    const auto from = LogSize();
    Confirm();
    EXPECT_FALSE(failures.empty()) << "the failure reaches the page's failure hook";
    EXPECT_TRUE(home->CheckState(UIHomeStateConst::CenterDeckModify));
    EXPECT_EQ(SentDecksSince(from).size(), 1u) << "sent once, never again";
    // Cell 5 still shows B and cell 3 still A, the layout before the swap, even in the cases where
    // the server has already stored it.
    EXPECT_EQ(CachedTackleOn(5), Text(b)) << "the deck cache is not replaced";
    EXPECT_EQ(CachedTackleOn(3), Text(a));
    EXPECT_EQ(viewModel->GetPendingTackleIdForDeckPosition(DeckPosition(5)), TackleId(a)) << "the committed edit stays";
    // The second tackle's refresh may still be on its way; its own overlay closes with it.
    EXPECT_TRUE(engine.RunUntil([&] { return !kiv::KivUI::IsOpenLoading(); }, 200));
    // The value is copied out of the callback, so the comparison runs outside the server's state
    // access.
    std::optional<std::uint64_t> onServer;
    peer.server.ReadState([&](const gs::ModelState& s) { onServer = s.players.at(peer.player.userId).deck.at(5).tackleId; });
    EXPECT_EQ(onServer, k.serverChanged ? std::optional<std::uint64_t>(a) : std::optional<std::uint64_t>(b));
    // The page is still editing, and the next round can centre the deck only from Idle, so the
    // test backs out step by step.
    home->OnClickModifyDeckBackButton();
    SettleIn(UIHomeStateConst::CenterDeckIdle);
    home->OnMoveDeck(FishingDeckMoveState::Default);
    SettleIn(UIHomeStateConst::Idle);
  }
}

TEST_F(HomeDeckEditStatesTest, AnAddedCellAsksThroughItsDialogAndNoOverlayStaysOpen) {
  BuildDeck();
  OpenEditor();
  struct Case {
    const char* name;
    std::int64_t answer;
    const char* failing;  // the server call that fails, or null
    std::int64_t endState;
    // The maximum is not reset between cases, so the expected counts carry on: 6 after the cancel,
    // 6 after the failed purchase, 7 after the successful one, and still 7 for the dialog closed
    // without an answer.
    int cellsAfter;
  };
  const std::vector<Case> cases = {
      {"cancelled", kiv::Kiv::H("Cancel"), nullptr, UIHomeStateConst::CenterDeckModify, 6},
      {"decided, the purchase fails", kiv::Kiv::H("Decision"), "increaseMaximumDeckItemsCount",
       UIHomeStateConst::CenterDeckModify, 6},
      {"decided", kiv::Kiv::H("Decision"), nullptr, UIHomeStateConst::CenterDeckIdle, 7},
      {"closed without an answer", 0, nullptr, UIHomeStateConst::CenterDeckModify, 7},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    failures.clear();
    // Needed in the first round only; the later rounds start from the centred deck in which the
    // round before ended.
    if (!home->CheckState(UIHomeStateConst::CenterDeckIdle)) Centre();
    Select(1);
    EXPECT_TRUE(viewModel->IsAddDeckCellEnable) << "a tackle owned, one on the deck and a new count given";
    const std::int64_t answer = k.answer;
    int asked = 0;
    // The hook counts its calls and answers at once, so the page goes on as if the player had
    // chosen.
    home->OpenAddNewZoneDialog = [answer, &asked](plat::CancellationToken) -> plat::Task<std::int64_t> {
      ++asked;
      co_return answer;
    };
    if (k.failing) peer.server.FailNextWithError(k.failing, "APP_MAINTENANCE", "Down for a while.");
    const auto from = LogSize();
    // Tapped twice in a row on purpose: the second tap meets the dialog state already stacked and
    // must not open another dialog.
    home->OnClickAddDeckCell(DeckPosition(7));
    home->OnClickAddDeckCell(DeckPosition(7));
    // The cases end differently: a failed purchase records a failure, cancel and success empty the
    // state stack, and answer 0 leaves the state stacked, so there the closed overlay is enough.
    engine.RunUntil(
        [&] {
          return asked == 1 && !kiv::KivUI::IsOpenLoading() &&
                 (!failures.empty() || home->StateMachine()->StateStack().empty() || k.answer == 0);
        },
        600);
    engine.StepFrames(5);
    EXPECT_EQ(asked, 1) << "one dialog while it is stacked";
    EXPECT_TRUE(home->CheckState(k.endState));
    EXPECT_FALSE(kiv::KivUI::IsOpenLoading()) << "no overlay left open";
    EXPECT_EQ(peer.server.MaximumDeckItemsCount(peer.player.userId), k.cellsAfter);
    // The purchase is sent once for Decision, also when it fails, and not at all for the other
    // answers.
    EXPECT_EQ(CountSince(from, "increaseMaximumDeckItemsCount"), k.answer == kiv::Kiv::H("Decision") ? 1u : 0u);
    EXPECT_EQ(failures.empty(), k.failing == nullptr);
    if (k.endState == UIHomeStateConst::CenterDeckIdle) {
      EXPECT_EQ(viewModel->CurrentMaxDeckCellNum, 7);
      EXPECT_EQ(deck->LandImageSize, ELandImageSize::W512) << "seven cells show small land images";
    }
    // After a cancel or a failed purchase the page is still in the edit and has to be brought back
    // to the centred deck. The last case needs no such step, as no round follows.
    if (k.endState == UIHomeStateConst::CenterDeckModify && std::string(k.name) != "closed without an answer") {
      // Cancel pops the dialog's state; a failed purchase stays where it failed, over the edit.
      EXPECT_EQ(home->StateMachine()->StateStack().empty(), k.failing == nullptr);
      home->OnClickModifyDeckBackButton();
      SettleIn(UIHomeStateConst::CenterDeckIdle);
    }
  }
}

}  // namespace
}  // namespace nerolu::test

namespace nerolu::test {
namespace {

TEST_F(HomeDeckEditStatesTest, OfflineTheCentreStatesAskTheServerNothing) {
  PlaceOneCell();
  // Opens the page offline, so the view model is fetched here by hand instead of through
  // OpenEditor, which always opens it online.
  OpenHome(false);
  viewModel = home->services().viewModel;
  ASSERT_NE(viewModel, nullptr);
  const auto from = LogSize();
  Centre();
  home->OnSelectDeckCell(DeckPosition(1), false);
  SettleIn(UIHomeStateConst::CenterDeckModify);
  home->OnClickModifyDeckBackButton();
  SettleIn(UIHomeStateConst::CenterDeckIdle);
  // Comparing the log's length catches a request of any kind, not just deck reads or saves.
  EXPECT_EQ(LogSize(), from) << "the offline twin answers without a server";
  EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace nerolu::test
