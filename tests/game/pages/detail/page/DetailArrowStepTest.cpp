// Stepping through the opening list in place: over 100 arrow steps on each detail page the
// shown holding follows the list with wrap-around, exactly one state machine still steps
// (each step stops the one before) and the tackle page keeps one scroll listener.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/shop/otherdetail/UIOtherDetail.h"
#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetail.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"
#include "game/ui/card/label/UISellLabel.h"
#include "game/ui/controls/button/UIButton.h"
#include "platform/ui/list/ScrollRect.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"

namespace nerolu::test {
namespace {

// Presses an arrow on an opened detail page again and again, and waits after each press for the
// page's flow to end before it reads the page. StepAndCheck holds the procedure that the tackle,
// box and other-item pages share; the press, a function that reads the shown id and the direction
// are passed in. The tests add holdings on the local server, load them, and then open the page on
// their ids. The ids given to StepAndCheck must be in the order of the page's own list, since the
// expected id is worked out from its index.
class DetailArrowStepTest : public DetailPageFixture {
 protected:
  static constexpr int kSteps = 100;

  /// Steps `kSteps` times by `press`, checking the machines after each step.
  template <class Page>
  void StepAndCheck(const std::shared_ptr<Page>& page, void (Page::*press)(), const std::vector<std::string>& ids,
                    const std::function<std::string()>& shown, int direction) {
    // Weak pointers, so that this list does not itself keep replaced machines alive. The first
    // entry is the machine from before any step, which makes 101 entries after 100 steps.
    std::vector<std::weak_ptr<typename Page::Machine>> machines{page->StateMachine()};
    const int n = static_cast<int>(ids.size());
    // The start is read from the page and not taken as 0, so a second run can go on from where the
    // first one stopped.
    const int start = static_cast<int>(std::find(ids.begin(), ids.end(), shown()) - ids.begin());
    for (int step = 1; step <= kSteps; ++step) {
      ((*page).*press)();
      // The reads below and the next press need the flow to be over. A failed ASSERT returns from
      // this helper only; the calling test goes on.
      ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); })) << "step " << step;
      machines.push_back(page->StateMachine());
      // The remainder in C++ takes the sign of the dividend, hence the added n. With three ids,
      // start 0 and one step left, -1 % 3 is -1, plus 3 is 2, the last id; one step right from 2
      // gives 3 % 3 = 0, and the added 3 drops out again.
      const int expected = ((start + step * direction) % n + n) % n;
      ASSERT_EQ(shown(), ids[static_cast<std::size_t>(expected)]) << "step " << step;
    }
    std::size_t running = 0;
    for (const auto& weak : machines) {
      const auto machine = weak.lock();
      if (!machine) continue;
      // A page that kept its machine over a step would have it in the list more than once, and the
      // count would go above one. The check therefore also demands a new machine for each step.
      if (machine->IsStart()) ++running;
      // An old machine that something else still owns is accepted here, as long as it is no longer
      // started and no longer updates by itself.
      if (machine != page->StateMachine()) EXPECT_FALSE(machine->IsAutoUpdate()) << "an old machine steps no more";
    }
    EXPECT_EQ(running, 1u) << "one live state machine";
    ASSERT_NE(page->StateMachine(), nullptr);
    EXPECT_TRUE(page->StateMachine()->IsStart());
  }
};

// The two runs join up: 100 steps right from index 0 end at 100 % 3 = 1, and 100 steps left from
// there end at index 0, since -99 is a multiple of 3. Both wrap round many times.
TEST_F(DetailArrowStepTest, TheTacklePageStepsAHundredTimesWithOneMachineAndOneScrollListener) {
  OpenStart(true);
  const auto user = peer.player.userId;
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(std::to_string(peer.server.AddTackle(user)));
  LoadHoldings();
  auto parameter = std::make_shared<UITackleDetailPageParameter>();
  parameter->TackleId = TackleId(ids[0]);
  for (const auto& id : ids) parameter->TackleIdList.emplace_back(id);
  ChangeTo("tackle_detail_open", parameter, "TackleDetail");
  const auto page = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->sellLabel.Get(*page), nullptr);
  ASSERT_NE(page->levelUpBtn.Get(*page), nullptr);
  const auto scroll = page->tackleDetailScrollView.Get(*page);
  ASSERT_NE(scroll, nullptr);
  // The count before any step is the baseline. A step that added its listener without removing the
  // old one would bring it to 101 by the end of the first run.
  EXPECT_EQ(scroll->onValueChanged().GetRuntimeListenerCount(), 1);
  StepAndCheck<UITackleDetail>(page, &UITackleDetail::OnClickRightArrowButton, ids,
                               [page] { return page->ViewModelOfPage()->TackleId.Value.value_or(""); }, +1);
  EXPECT_EQ(scroll->onValueChanged().GetRuntimeListenerCount(), 1) << "each step removes the listener it replaces";
  StepAndCheck<UITackleDetail>(page, &UITackleDetail::OnClickLeftArrowButton, ids,
                               [page] { return page->ViewModelOfPage()->TackleId.Value.value_or(""); }, -1);
  EXPECT_EQ(scroll->onValueChanged().GetRuntimeListenerCount(), 1);
  // "Back" takes the listener away with it.
  auto script = std::make_shared<DetailScript>();
  // The scripted actions go in before the press, because the last check reads the back event from
  // the script.
  page->actions = ScriptedActions(script);
  page->OnClickBackButton();
  EXPECT_EQ(scroll->onValueChanged().GetRuntimeListenerCount(), 0);
  ASSERT_EQ(script->pageEvents, std::vector<std::string>{"back"});
}

// Here the box page takes the left arrow, so its first press already wraps from index 0 to 2; its
// run ends at index 2 as well. The item page has two ids, and 100 steps right bring it back to the
// first.
TEST_F(DetailArrowStepTest, TheBoxAndItemPagesStepWithOneMachine) {
  OpenStart(true);
  const auto user = peer.player.userId;
  std::vector<std::string> boxes;
  for (int i = 0; i < 3; ++i) boxes.push_back(std::to_string(peer.server.AddTackleBox(user)));
  LoadHoldings();
  auto boxParameter = std::make_shared<UITackleBoxDetailPageParameter>();
  boxParameter->TackleBoxId = TackleBoxId(boxes[0]);
  for (const auto& id : boxes) boxParameter->TackleBoxIdList.emplace_back(id);
  ChangeTo("tackle_box_detail_open", boxParameter, "TackleBoxDetail");
  const auto boxPage = std::dynamic_pointer_cast<UITackleBoxDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(boxPage, nullptr);
  StepAndCheck<UITackleBoxDetail>(boxPage, &UITackleBoxDetail::OnClickLeftArrowButton, boxes,
                                  [boxPage] { return boxPage->ViewModelOfPage()->TackleBoxId.Value.value_or(""); }, -1);
  // The item page is opened from the start page as the box page was, so the way back must have
  // settled first.
  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");

  std::vector<std::string> items;
  for (int i = 0; i < 2; ++i) items.push_back(std::to_string(peer.server.AddItem(user, "2001", "SKILL_ITEM")));
  // The items were added after the first load, so the holdings are loaded again before the page is
  // opened on them.
  LoadHoldings();
  auto itemParameter = std::make_shared<UIOtherDetailPageParameter>();
  itemParameter->OtherItemId = ItemId(items[0]);
  for (const auto& id : items) itemParameter->OtherItemIdList.emplace_back(id);
  ChangeTo("other_detail_open", itemParameter, "OtherDetail");
  const auto itemPage = std::dynamic_pointer_cast<UIOtherDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(itemPage, nullptr);
  StepAndCheck<UIOtherDetail>(itemPage, &UIOtherDetail::OnClickRightArrowButton, items,
                              [itemPage] { return itemPage->ViewModelOfPage()->OtherItemId.Value.value_or(""); }, +1);
}

}  // namespace
}  // namespace nerolu::test
