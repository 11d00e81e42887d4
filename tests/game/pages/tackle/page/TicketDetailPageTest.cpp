// The ticket detail page against the local game server: the carousel opens at the index
// the tackle list passed (out of range: the first), its arrows wrap and are usable only
// with more than one ticket, the usage-limit message carries the lock tag and shows only
// for a ticket with a purpose-limited amount, a later visit without tickets shows the
// empty card and no message, the back button opens the tackle list's ticket tab, and the
// offline twin asks nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/pages/tackle/params/UITicketDetailPageParameter.h"
#include "game/pages/tackle/ticketdetail/UITicketDetail.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/pages/tackle/page/TacklePageFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Drives the ticket detail page through its arrows and reads the result back from its view model
// and controls. A test first writes the player's tickets into the local server's state, then opens
// "Start", then enters the page from there with or without an index. The server state and the
// client's ticket service are separate: once a visit has loaded the list, later edits on the
// server stay unseen until the service's cache is cleared. Each re-entry goes back to "Start"
// first, because the page is opened by an event of that page.
class TicketDetailPageTest : public TacklePageFixture {
 protected:
  /// Tickets named A, B, C, … with the purpose-limited amounts given.
  void GiveTickets(const std::vector<int>& limited) {
    // Taken before the edit so that the lambda looks up this player's record; at() throws if the
    // server has no such player.
    const auto user = peer.player.userId;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      // The list is replaced, not extended, so an empty argument leaves the player without
      // tickets.
      player.tickets.clear();
      for (std::size_t i = 0; i < limited.size(); ++i) {
        kiv::test::gameserver::TicketState ticket;
        ticket.id = 500 + i;
        ticket.name = std::string(1, static_cast<char>('A' + i));
        // Id, name and amount all follow the position, so a mixed-up ticket shows: the second one
        // is id 501, "B", with 11 all-purpose.
        ticket.allPurposeAmount = 10 + static_cast<int>(i);
        ticket.purposeLimitedAmount = limited[i];
        player.tickets.push_back(ticket);
      }
    });
  }

  // No index sends a null parameter, which is a different case from index 0: null lets the page
  // keep the index it had.
  std::shared_ptr<UITicketDetail> OpenTickets(std::optional<std::int32_t> index) {
    std::shared_ptr<kiv::IPageParameter> parameter;
    if (index) {
      auto given = std::make_shared<UITicketDetailPageParameter>();
      given->TicketIndex = *index;
      parameter = given;
    }
    ChangeTo("ticket_detail_open", parameter, "TicketDetail");
    auto page = std::dynamic_pointer_cast<UITicketDetail>(kiv::KivPage::CurrentPageMainUI());
    // Not fatal, since a gtest ASSERT cannot be used in a function that returns a value; callers
    // assert on the returned page before using it.
    EXPECT_NE(page, nullptr);
    engine.StepFrames(30);
    return page;
  }

  // Requires a usable arrow: a press that is refused fails the assertion. The assertions end only
  // this helper, so the test itself runs on after a failure.
  void Press(const std::shared_ptr<UITicketDetail>& page, bool right) {
    const auto arrow = (right ? page->rightArrowButton : page->leftArrowButton).Get(*page);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->Button()->Press());
    engine.StepFrames(3);
  }

  // "-" means there is no card view model at all, while "" means a card without a ticket; tests
  // for the empty card therefore also prove that a card exists.
  static std::string ShownName(const std::shared_ptr<UITicketDetail>& page) {
    const auto& card = page->ViewModelOfPage()->TicketDetailInfoViewModel;
    return card ? card->TicketName : std::string("-");
  }
  // Reads the area's own active flag, not its parents'; a missing area counts as hidden.
  static bool MessageShown(const std::shared_ptr<UITicketDetail>& page) {
    const auto area = page->usageLimitArea.Get(*page);
    return area && area->gameObject().activeSelf();
  }
  // Returns the left arrow's state and reports a failure if the right one differs, so one result
  // speaks for both.
  static bool ArrowsUsable(const std::shared_ptr<UITicketDetail>& page) {
    const bool left = page->leftArrowButton.Get(*page)->Button()->interactable();
    EXPECT_EQ(left, page->rightArrowButton.Get(*page)->Button()->interactable()) << "both arrows alike";
    return left;
  }
};

TEST_F(TicketDetailPageTest, OpensAtTheGivenIndexOrTheFirstAndTheArrowsWrap) {
  GiveTickets({0, 3, 0});
  OpenStart(true);
  const auto page = OpenTickets(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ShownName(page), "A");
  EXPECT_TRUE(ArrowsUsable(page));
  // With three tickets the index goes from 0 to 2 here, and the next press to the right brings it
  // back from 2 to 0.
  Press(page, false);
  EXPECT_EQ(page->ViewModelOfPage()->TicketIndex, 2) << "left from the first: the last";
  EXPECT_EQ(ShownName(page), "C");
  EXPECT_EQ(page->ticketDetailInfo.Get(*page)->CurrentViewModel(), page->ViewModelOfPage()->TicketDetailInfoViewModel)
      << "the card is bound to the new ticket";
  Press(page, true);
  EXPECT_EQ(page->ViewModelOfPage()->TicketIndex, 0) << "right from the last: the first";
  Press(page, true);
  EXPECT_EQ(ShownName(page), "B");
  // "B" sits at position 1, so it has the limited amount 3 from the given list and 10 + 1 = 11
  // all-purpose.
  EXPECT_EQ(page->ViewModelOfPage()->TicketDetailInfoViewModel->PurposeLimitedAmount, 3);
  EXPECT_EQ(page->ViewModelOfPage()->TicketDetailInfoViewModel->AllPurposeAmount, 11);
  EXPECT_EQ(peer.Count("tickets"), 1u) << "the arrows step through the loaded list";

  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");
  // Three tickets make 0 to 2 the valid indexes, so 5 is out of range.
  const auto fallback = OpenTickets(5);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->ViewModelOfPage()->TicketIndex, 0) << "an index past the list falls back to the first";
  EXPECT_EQ(ShownName(fallback), "A");
  EXPECT_EQ(peer.Count("tickets"), 1u) << "the second visit reads the ticket service's cache";
}

TEST_F(TicketDetailPageTest, TheUsageLimitMessageShowsOnlyForAPurposeLimitedAmountWithTheLockTag) {
  GiveTickets({0, 3});
  OpenStart(true);
  const auto page = OpenTickets(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(MessageShown(page));
  EXPECT_TRUE(page->ViewModelOfPage()->UsageLimitMessage.empty());
  Press(page, true);
  ASSERT_TRUE(MessageShown(page));
  const std::string message = page->ViewModelOfPage()->UsageLimitMessage;
  EXPECT_NE(message.find(UITicketDetailMainViewModel::LockIconSpriteTag), std::string::npos) << message;
  // A leftover "{0}" would mean the text was shown without its placeholder filled in.
  EXPECT_EQ(message.find("{0}"), std::string::npos) << message;
  EXPECT_EQ(page->usageLimitTxt.Get(*page)->GetText(), message);
  // Right from index 1 of two wraps to index 0, whose limited amount is 0, so the message has to
  // be hidden again and not just shown once.
  Press(page, true);
  EXPECT_FALSE(MessageShown(page)) << "back to the ticket without a limited amount";
}

TEST_F(TicketDetailPageTest, OneTicketHasNoArrowsAndALaterVisitWithoutTicketsShowsTheEmptyCard) {
  GiveTickets({4});
  OpenStart(true);
  auto page = OpenTickets(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(ArrowsUsable(page));
  EXPECT_TRUE(MessageShown(page));
  // Pressed directly because the Press helper asserts success, and here the refusal is the
  // expected result.
  EXPECT_FALSE(page->rightArrowButton.Get(*page)->Button()->Press()) << "an arrow that cannot be pressed";
  engine.StepFrames(3);
  EXPECT_EQ(ShownName(page), "A");

  // The ticket is used up meanwhile; the next visit loads the list again.
  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");
  GiveTickets({});
  // Without this the page would read the cached list and still show "A"; the request count of 2
  // below confirms the reload.
  tickets->ClearTicketEntityListCache();
  page = OpenTickets(std::nullopt);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(peer.Count("tickets"), 2u);
  EXPECT_EQ(ShownName(page), "") << "no ticket the player no longer holds";
  EXPECT_FALSE(MessageShown(page));
  EXPECT_FALSE(ArrowsUsable(page));
}

// The kept index is tested twice: 2 still fits three tickets, but with two tickets only 0 and 1
// are valid, so the page starts at 0.
TEST_F(TicketDetailPageTest, ALaterVisitWithoutAParameterKeepsTheIndexUnlessTheListIsTooShort) {
  GiveTickets({0, 0, 0});
  OpenStart(true);
  auto page = OpenTickets(2);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(ShownName(page), "C");
  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");
  page = OpenTickets(std::nullopt);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ShownName(page), "C") << "the index of the previous visit";
  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");
  GiveTickets({0, 0});
  tickets->ClearTicketEntityListCache();
  page = OpenTickets(std::nullopt);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ShownName(page), "A") << "too short for the kept index: the first";
}

TEST_F(TicketDetailPageTest, BackOpensTheTackleListOnItsTicketTab) {
  GiveTickets({0});
  OpenStart(true);
  const auto page = OpenTickets(0);
  ASSERT_NE(page, nullptr);
  // Fatal, so that an unset action is not called on the next line.
  ASSERT_TRUE(footer->OnBackButtonAction) << "the footer's back button runs the page's back";
  footer->OnBackButtonAction();
  ASSERT_EQ(SettledPage(), "TackleList");
  // The cast relies on realTackleList staying false: the fixture then uses a plain recording page
  // as "TackleList", which keeps the parameter it received.
  const auto list = std::dynamic_pointer_cast<kiv::test::RecordingMainUI>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(list, nullptr);
  const auto parameter = std::dynamic_pointer_cast<UITackleListPageParameter>(list->receivedParameter);
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->DisplayMode, UITackleListDisplayMode::TicketMode);
}

// The server does hold tickets here, and index 1 would be "B" online, so the empty card shows that
// the data was not fetched rather than that there was none.
TEST_F(TicketDetailPageTest, OfflineTheTwinAsksNothingAndShowsTheEmptyCard) {
  GiveTickets({0, 3});
  OpenStart(false);
  // Counted after "Start" is open, so requests made while starting up do not affect the
  // comparison.
  const std::size_t before = peer.server.Log().size();
  const auto page = OpenTickets(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(peer.server.Log().size(), before);
  EXPECT_EQ(ShownName(page), "");
  EXPECT_FALSE(ArrowsUsable(page));
  EXPECT_FALSE(MessageShown(page));
  EXPECT_TRUE(footer->OnBackButtonAction) << "the back action is set offline too";
}

}  // namespace
}  // namespace nerolu::test
