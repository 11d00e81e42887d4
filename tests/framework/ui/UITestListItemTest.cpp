/*
 * Checks that a debug list row shows the title and button text it is given and runs the row's
 * action when its button is pressed. One item is built by hand from UI objects and then fed three
 * kinds of data in turn: a full row, data of another type, and a row with no action. The run
 * counter is shared by all three steps, so it must stay at 1 after the first press.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "framework/ui/debug/UITestListItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/text/Text.h"

namespace kiv {
namespace {

using plat::GameObject;

TEST(UITestListItem, ShowsRowsAndRunsTheirAction) {
  plat::Engine engine;
  auto object = GameObject::CreateUI("item");
  auto title = GameObject::CreateUI("title", object.get())->AddComponent<plat::Text>();
  auto label = GameObject::CreateUI("label", object.get())->AddComponent<plat::Text>();
  auto item = object->AddComponent<UITestListItem>();
  item->titleUI = title;
  item->buttonTextUI = label;
  // Hidden first, so that the active check below proves that UpdateItemData shows the row.
  item->Hide();
  int runs = 0;
  auto shown = item->UpdateItemData(std::any(UITestListItem::ScrollItemData{"Title", "Run", [&] { ++runs; }}), nullptr,
                                    nullptr);
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(title->text(), "Title");
  EXPECT_EQ(label->text(), "Run");
  item->OnClickedExecButton();
  EXPECT_EQ(runs, 1);

  // Other data clears the row; the labels keep their text and the button does nothing.
  item->UpdateItemData(std::any(42), nullptr, nullptr).Forget();
  EXPECT_FALSE(item->Data().has_value());
  EXPECT_EQ(title->text(), "Title");
  item->OnClickedExecButton();
  EXPECT_EQ(runs, 1);
  // A row without an action is safe to press.
  item->UpdateItemData(std::any(UITestListItem::ScrollItemData{"A", "B", {}}), nullptr, nullptr).Forget();
  item->OnClickedExecButton();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kiv
