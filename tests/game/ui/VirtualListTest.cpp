// The virtualised list with list rows on the stepped clock: a bounded pool over 1,000
// items, the same item again only shown, a new item rebinding with the previous binding
// cancelled, and a scripted scroll with random jumps in which no shown row ever holds
// another row's data and every shown row ends its binding.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "game/ui/list/base/UICommonListBase.h"
#include "game/ui/list/base/UICommonListItemBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"

namespace nerolu::test {
namespace {

// Rows count their loading in frames, not seconds, so the length of this step does not change how
// many frames a binding takes.
constexpr float kListFrame = 0.05f;

/// A row whose binding loads for 0 to 3 frames (by the item's value) before it shows it.
class LoadingRow : public plat::Cloneable<LoadingRow, UICommonListItemBase> {
 public:
  // `data` is taken by value, so it lives as long as the coroutine and `value` stays valid across
  // the wait. It may be moved on to the base class only after the last read of `*value`.
  plat::Task<> UpdateItemData(std::any data, std::shared_ptr<plat::Component> owner, plat::CancellationToken token) override {
    const int* value = std::any_cast<int>(&data);
    if (!value) co_return;
    ++bindings;
    // Cleared before the wait: while the new item loads the row holds nothing, so a value left
    // from the previous item can't be mistaken for the new one.
    shown.reset();
    StartLoading();
    // The item's value picks the wait: 5000 loads in 0 frames and finishes without waiting, 5001
    // in 1, 5003 in 3. Neighbouring rows therefore finish at different times.
    const int frames = *value % 4;
    if (frames > 0) co_await plat::DelayFrame(frames, token);
    shown = *value;
    EndLoading();
    plat::Task<> base = UICommonListItemBase::UpdateItemData(std::move(data), std::move(owner), token);
    co_await base;
  }
  std::optional<int> shown;
  // Counted before the wait, so a binding that is cancelled halfway is counted too.
  int bindings = 0;
};

class TestList : public plat::Cloneable<TestList, UICommonListSelectable<CommonListItemDetailInfoBase>> {};

// The engine is the first member, so it exists before the constructor creates any object and is
// destroyed after the pointers below it.
struct ListRig {
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> root;
  std::shared_ptr<plat::VirtualList> virtualList;
  std::shared_ptr<plat::RectTransform> content;
  std::shared_ptr<TestList> list;

  ListRig() {
    root = plat::GameObject::CreateUI("List");
    const auto scroll = root->AddComponent<plat::ScrollRect>();
    scroll->set_movementType(plat::ScrollRect::MovementType::Unrestricted);
    auto contentObject = plat::GameObject::CreateUI("Content", root.get());
    content = contentObject->GetComponent<plat::RectTransform>();
    scroll->set_content(content);
    virtualList = root->AddComponent<plat::VirtualList>();
    virtualList->set_scrollRect(scroll);
    // Rows of 100 in a view of 600 fill it with six, and a seventh is needed when the scroll stops
    // between rows. With 1,000 items the content is 100,000 high and the last position is 100,000
    // - 600 = 99,400.
    virtualList->rowHeight = 100.0f;
    virtualList->viewHeight = 600.0f;
    virtualList->rowTemplate = plat::GameObject::CreateTemplate("Row", true);
    virtualList->rowTemplate->AddComponent<LoadingRow>();
    list = root->AddComponent<TestList>();
    list->scrollRect = virtualList;
  }
  // Item i carries the value i + offset as an int, the type LoadingRow casts to. With offset 5000,
  // item 3 holds 5003, so an index shown in place of a value is noticed.
  void SetItems(int count, int offset = 0) {
    std::vector<std::any> items;
    for (int i = 0; i < count; ++i) items.emplace_back(i + offset);
    list->SetListData(std::move(items), nullptr);
  }
  // The argument is a slot of the pool, not an item's index; IndexOfRow() gives the item a slot
  // holds at the moment.
  [[nodiscard]] std::shared_ptr<LoadingRow> Row(std::size_t pool) const {
    const auto object = virtualList->PoolRow(pool);
    return object ? object->GetComponent<LoadingRow>() : nullptr;
  }
  /// Every active row shows the item the list gave it, or nothing while it loads.
  void ExpectNoRowShowsAnotherRowsData(int offset, const char* when) const {
    // An ASSERT in here leaves only this helper, so a caller that loops has to look for failures
    // itself.
    for (std::size_t p = 0; p < virtualList->PoolSize(); ++p) {
      const auto row = Row(p);
      ASSERT_TRUE(row);
      if (!row->gameObject().activeSelf()) continue;
      const auto index = virtualList->IndexOfRow(p);
      ASSERT_TRUE(index.has_value()) << when << ": an active row without an item";
      if (row->shown) {
        EXPECT_EQ(*row->shown, static_cast<int>(*index) + offset) << when << ", pool row " << p;
      }
      EXPECT_FALSE(row->IsLoading()) << when << ": a loading row is never shown";
    }
  }
};

TEST(VirtualListTest, APoolCoversTheViewAndTheSameItemIsOnlyShownAgain) {
  ListRig rig;
  rig.SetItems(1000);
  EXPECT_EQ(rig.virtualList->PoolSize(), 7u);
  EXPECT_FLOAT_EQ(rig.content->sizeDelta.y, 100000.0f);
  // The longest binding waits 3 frames, so five are enough for every row to finish.
  for (int i = 0; i < 5; ++i) rig.engine.RunFrame(kListFrame);
  for (std::size_t p = 0; p < 7; ++p) EXPECT_EQ(rig.Row(p)->shown, static_cast<int>(p));
  const int bindings = rig.Row(0)->bindings;
  // At 50 the view spans 50 to 650, which touches the same seven items as before, so no slot needs
  // another item.
  rig.list->SetScrollPosition(50.0f);  // items 0..6 stay in view
  rig.engine.RunFrame(kListFrame);
  EXPECT_EQ(rig.Row(0)->bindings, bindings) << "the same item is not bound again";
  EXPECT_FLOAT_EQ(rig.list->GetScrollPosition(), 50.0f);
  rig.list->SetScrollPosition(1e9f);
  EXPECT_FLOAT_EQ(rig.list->GetScrollPosition(), 99400.0f) << "kept within the content";
  // Three rows are 300 high, less than the view, so 0 is the only position left. Of the seven pool
  // rows four have no item.
  rig.SetItems(3);
  EXPECT_FLOAT_EQ(rig.list->GetScrollPosition(), 0.0f) << "new data scrolls back to the first item";
  for (int i = 0; i < 5; ++i) rig.engine.RunFrame(kListFrame);
  int active = 0;
  for (std::size_t p = 0; p < 7; ++p) active += rig.Row(p)->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 3) << "rows out of use are hidden";
}

TEST(VirtualListTest, AScriptedScrollWithRandomJumpsNeverShowsAnotherRowsData) {
  ListRig rig;
  rig.SetItems(1000, 5000);  // values distinct from indexes
  // A fixed seed repeats the same scroll on every run of a build, so a failing step can be
  // reproduced.
  std::mt19937 random(39);
  std::uniform_int_distribution<int> jump(0, 99400);
  std::uniform_int_distribution<int> kind(0, 9);
  float position = 0.0f;
  for (int step = 0; step < 600; ++step) {
    // Of ten equally likely values, 0 jumps anywhere, 1 to 6 move on by one row, and 7 to 9 stand
    // still, which gives running loads a chance to end.
    const int k = kind(random);
    if (k == 0) {
      position = static_cast<float>(jump(random));
      rig.list->SetScrollPosition(position);
    } else if (k < 7) {
      position = std::min(99400.0f, position + 100.0f);  // one row per frame
      // Writes the content's position directly instead of calling SetScrollPosition(), so the list
      // has to notice the move by itself during the next frame.
      rig.content->anchoredPosition.y = position;        // the user's drag moves the content
    }
    rig.engine.RunFrame(kListFrame);
    rig.ExpectNoRowShowsAnotherRowsData(5000, "while scrolling");
    // Stops at the first bad step; otherwise one fault would be reported again for each of the
    // remaining steps.
    if (::testing::Test::HasFailure()) return;
  }
  // With the scroll at rest, five frames outlast the longest load. A row still hidden or empty
  // after them lost its binding.
  for (int i = 0; i < 5; ++i) rig.engine.RunFrame(kListFrame);
  for (std::size_t p = 0; p < rig.virtualList->PoolSize(); ++p) {
    const auto index = rig.virtualList->IndexOfRow(p);
    if (!index) continue;
    EXPECT_TRUE(rig.Row(p)->gameObject().activeSelf()) << "pool row " << p << " ended its binding";
    EXPECT_EQ(rig.Row(p)->shown, static_cast<int>(*index) + 5000);
  }
}

}  // namespace
}  // namespace nerolu::test
