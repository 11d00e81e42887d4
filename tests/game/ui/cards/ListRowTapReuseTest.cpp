// The tap actions a row's rebinding clears are kept and handed to the next row that sets up
// a card, here another row of another list: each tap still reaches the row that bound the
// card last and that row's list, a row that is gone takes none, and back clicks stay with
// the row that set them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/cards/ListKindsRig.h"

namespace nerolu::test {
namespace {

TEST_F(ListKindsTest, KeptTapActionsReachTheRowThatBoundTheCardLast) {
  struct Case {
    const char* name;
    CommonListType type;
    int cards;
    bool backClick;
    std::function<KindRig(CommonListType)> make;
  };
  const Case cases[] = {
      {"member", CommonListType::Member, 1, true, MakeKindRig<UICommonMemberListItem>},
      {"token choice, no back click", CommonListType::SwapTokenSelect, 1, false, MakeKindRig<UICommonSwapTokenSelectListItem>},
      {"zavo, two cards", CommonListType::Zavo, 2, true, MakeKindRig<UICommonZavoListItem>},
  };
  for (const Case& c : cases) {
    KindRig first = c.make(c.type);
    KindRig second = c.make(c.type);
    std::vector<std::string> reports;
    const auto reportAs = [&reports](std::string list) {
      return [&reports, list](UICommonListBase::CardPtr, bool isLong, UICommonListBase::CardPtr) {
        reports.push_back(list + (isLong ? " long" : ""));
        return plat::Task<>::CompletedTask();
      };
    };
    first.list->SetListData({}, reportAs("first"));
    second.list->SetListData({}, reportAs("second"));
    engine.RunFrame(kKindFrame);
    const auto bind = [this, &c](KindRig& rig) {
      auto task = rig.row->UpdateItemData(rig.rowModel(c.cards), rig.list, {});
      engine.RunUntilComplete(task);
    };

    bind(first);
    // Data of another row class clears the first row's taps; the second row, binding for the
    // first time, takes what the first one left.
    auto refused = first.row->UpdateItemData(std::any(std::make_shared<kiv::ViewModelBase>()), first.list, {});
    engine.RunUntilComplete(refused);
    bind(second);
    for (const auto& card : second.cards) {
      card->OnClick();
      RunKindFrames(engine, 8);
      card->OnLongDown();
      RunKindFrames(engine, 8);
    }
    EXPECT_FALSE(first.cards[0]->OnSelectAction) << c.name;
    EXPECT_FALSE(first.cards[0]->OnLongSelectAction) << c.name;
    first.cards[0]->OnBackClick();
    RunKindFrames(engine, 8);

    // A row that is gone takes no taps; the first row binds again and takes its own.
    plat::Object::DestroyImmediate(second.row.get());
    second.cards[0]->OnClick();
    RunKindFrames(engine, 8);
    bind(first);
    first.cards[0]->OnClick();
    RunKindFrames(engine, 8);

    std::vector<std::string> expected;
    for (int i = 0; i < c.cards; ++i) expected.insert(expected.end(), {"second", "second long"});
    if (c.backClick) expected.push_back("first");
    expected.push_back("first");
    EXPECT_EQ(reports, expected) << c.name;
  }
}

}  // namespace
}  // namespace nerolu::test
