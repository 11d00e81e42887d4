// The page list tabs: taps and marks move the one guard, actions run on taps only, and the
// chain colours set the tab sprites.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

// Checks how taps, marking from code and published colour events act on a row of tabs that share
// one guard. The fixture builds the tab roots and the guard by hand, binds them to the component
// by path or pointer, and gives it sprites for two chains. The tests read the result from the
// hierarchy, through the guard's parent and sibling position, and from the images' sprites and
// colours. The template test loads a prefab of its own from the store instead.
class UIPageListTabTest : public kiv::testing::PresentationEventFixture {
 protected:
  void SetUp() override {
    object = plat::GameObject::CreateUI("Tabs");
    for (int i = 0; i < UIPageListTab::TabCount; ++i) {
      auto root = plat::GameObject::CreateUI("Tab" + std::to_string(i), object.get());
      root->AddComponent<plat::Image>();
      // Each tab has contents of its own, which the guard must lie behind.
      plat::GameObject::CreateUI("Label", root.get());
      roots.push_back(root);
    }
    // Added after Label, the guard is the third tab's second child here, so GuardMarks(2) is false
    // until something moves it to the front.
    guard = plat::GameObject::CreateUI("Guard", roots[2].get());
    guard->transform().set_localPosition({3, 4, 0});
    guardImage = guard->AddComponent<plat::Image>();
    tabs = object->AddComponent<UIPageListTab>();
    tabs->tabFirstButtonRoot.SetPath("Tab0");
    tabs->tabSecondButtonRoot.SetPath("Tab1");
    tabs->tabThirdButtonRoot.SetPath("Tab2");
    tabs->tabFourthButtonRoot.SetPath("Tab3");
    tabs->tabFifthButtonRoot.SetPath("Tab4");
    // The aliasing constructor gives a pointer to the transform that shares ownership of the whole
    // guard object. A separate owner for the transform would delete it a second time.
    tabs->tabButtonGuard.Set(std::shared_ptr<plat::Transform>(guard, &guard->transform()));
    tabs->colorDataList = {{ChangeColorChainEnum::NoChain, "tab_plain"}, {ChangeColorChainEnum::Polygon, "tab_polygon"}};
  }

  [[nodiscard]] bool GuardMarks(int index) const {
    auto& root = roots[static_cast<std::size_t>(index)]->transform();
    // The sibling position matters as much as the parent: siblings are drawn in order, so index 0
    // puts the guard behind the tab's label.
    return guard->transform().parent() == &root && &root.GetChild(0) == &guard->transform();
  }

  static void PublishColours(ChangeColorChainEnum chain, const plat::Color& fourth) {
    WalletColorArray colours{};
    // The fourth entry is the one the guard is expected to take. The rest keep their defaults, so
    // a read from another index fails the colour check.
    colours[3] = fourth;
    kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt, chain, colours));
  }

  std::shared_ptr<plat::GameObject> object;
  std::vector<std::shared_ptr<plat::GameObject>> roots;
  std::shared_ptr<plat::GameObject> guard;
  std::shared_ptr<plat::Image> guardImage;
  std::shared_ptr<UIPageListTab> tabs;
};

TEST_F(UIPageListTabTest, ATapMarksItsTabFirstThenRunsItsActionAndMarkingFromCodeRunsNone) {
  std::vector<std::string> calls;
  // The action records the guard's place at the moment it runs. A bool goes through to_string as
  // an int, so first:1 means the guard had already moved and first:0 that the action came too
  // early.
  tabs->OnClickFirstButtonAction = [&] { calls.push_back("first:" + std::to_string(GuardMarks(0))); };
  tabs->OnClickFourthButtonAction = [&] { calls.push_back("fourth:" + std::to_string(GuardMarks(3))); };
  tabs->OnClickFifthButtonAction = [&] { calls.push_back("fifth"); };

  tabs->OnClickFirstButton();
  tabs->OnClickFirstButton();  // the current tab runs its action again
  tabs->OnClickFourthButton();
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "first:1", "fourth:1"}));
  // The guard keeps its local pose under each root.
  EXPECT_FLOAT_EQ(guard->transform().localPosition().x, 3);
  EXPECT_FLOAT_EQ(guard->transform().localPosition().y, 4);

  tabs->EnableFifth();
  EXPECT_TRUE(GuardMarks(4));
  tabs->EnableSecond();
  tabs->EnableThird();
  EXPECT_TRUE(GuardMarks(2));
  EXPECT_EQ(calls.size(), 3u);

  // A tab without an action still moves the guard.
  tabs->OnClickSecondButton();
  EXPECT_TRUE(GuardMarks(1));
  // Label and guard here, Label alone under the third tab: the guard is moved, not copied.
  EXPECT_EQ(roots[1]->transform().childCount(), 2);
  EXPECT_EQ(roots[2]->transform().childCount(), 1);
}

TEST_F(UIPageListTabTest, ChainColoursSetEveryTabSpriteAndTheGuardAndAnUnknownChainKeepsTheLook) {
  const plat::Color purple{0.5f, 0, 1, 1};
  PublishColours(ChangeColorChainEnum::Polygon, purple);
  for (const auto& root : roots) EXPECT_EQ(root->GetComponent<plat::Image>()->spriteName(), "tab_polygon");
  EXPECT_EQ(guardImage->spriteName(), "tab_polygon");
  EXPECT_EQ(guardImage->color(), purple);

  // Base has no entry: nothing changes.
  PublishColours(ChangeColorChainEnum::Base, plat::Color{1, 0, 0, 1});
  EXPECT_EQ(roots[0]->GetComponent<plat::Image>()->spriteName(), "tab_polygon");
  EXPECT_EQ(guardImage->color(), purple);

  // Other project events are not colour changes.
  kiv::KivEvent::Publish(kiv::Kiv::H("SomethingElse"), ProjectEvent::EventAtt);
  EXPECT_EQ(guardImage->spriteName(), "tab_polygon");

  // Once destroyed, the tabs no longer listen.
  plat::Object::DestroyImmediate(tabs);
  // NoChain has a sprite entry, so tabs that still listened would switch the guard to tab_plain.
  // Its image can still be read because the fixture holds it.
  PublishColours(ChangeColorChainEnum::NoChain, plat::Color{0, 0, 0, 1});
  EXPECT_EQ(guardImage->spriteName(), "tab_polygon");
}

TEST_F(UIPageListTabTest, EveryCopyOfATemplateMovesItsOwnGuardAndTakesItsOwnColours) {
  plat::UIComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  plat::ComponentRegistry::Register<plat::Image>("Image", [](plat::Image&, const nlohmann::json&) {});
  nlohmann::json children = nlohmann::json::array();
  for (const char* name : {"A", "B"})
    children.push_back({{"name", name}, {"rect", true}, {"components", {{{"$type", "Image"}}}}});
  // Only A holds a guard in the template, so a child under B in a copy can only be the guard that
  // was moved there.
  children[0]["children"] = {{{"name", "Guard"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}};
  // The paths start at the object that carries the component, so each copy finds its own A, B and
  // guard. The third to fifth tab roots stay unset here, and chainEnum 2 is the Base value
  // published below.
  Put("UI/Tabs.prefab",
      nlohmann::json{{"name", "Tabs"},
                     {"rect", true},
                     {"components",
                      {{{"$type", "UIPageListTab"},
                        {"tabFirstButtonRoot", "A"},
                        {"tabSecondButtonRoot", "B"},
                        {"tabButtonGuard", "A/Guard"},
                        {"colorDataList", {{{"chainEnum", 2}, {"tabButtonSprite", "tab_base"}}}}}}},
                     {"children", children}});
  auto handle = store.LoadAsset<plat::GameObject>("UI/Tabs.prefab");
  ASSERT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
  const auto first = plat::GameObject::Instantiate(*handle.Result());
  const auto second = plat::GameObject::Instantiate(*handle.Result());
  first->GetComponent<UIPageListTab>()->EnableSecond();
  auto& firstB = first->transform().GetChild(1);
  EXPECT_EQ(firstB.childCount(), 1);
  EXPECT_EQ(second->transform().GetChild(1).childCount(), 0) << "the other copy's guard stays";

  PublishColours(ChangeColorChainEnum::Base, plat::Color{0, 1, 0, 1});
  EXPECT_EQ(firstB.gameObject().GetComponent<plat::Image>()->spriteName(), "tab_base");
  EXPECT_EQ(second->transform().GetChild(0).gameObject().GetComponent<plat::Image>()->spriteName(), "tab_base");
  plat::ComponentRegistry::Unregister("Image");
}

}  // namespace
}  // namespace nerolu
