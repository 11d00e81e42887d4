// The runtime debug overlay: opening and closing the window on the "Debug" layer, the
// menu list and its entry, the memory-texture viewer's browsing by minimum width, the
// front text, the facade and the page debug panel's hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/ui/debug/RuntimeDebugUI.h"
#include "framework/ui/debug/RuntimeDebugUIMemoryTexture.h"
#include "framework/ui/debug/RuntimeDebugUIMenuItem.h"
#include "framework/ui/scroll/ScrollGrid.h"
#include "framework/ui/debug/UIDebugBase.h"
#include "framework/ui/debug/UIDebugService.h"
#include "framework/ui/layer/UILayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/LifetimeScope.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Builds one template node as JSON. Components and children are taken by value and moved into the
// result, so callers can pass temporaries. "rect" is true for each node made here, and passing
// false for active gives a node that starts hidden.
nlohmann::json Node(const char* name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array(), bool active = true) {
  return {{"name", name}, {"rect", true}, {"active", active}, {"components", std::move(components)},
          {"children", std::move(children)}};
}

// The strings beside each "$type" are paths that start at the node carrying the component:
// "Contents/Picture" is looked up below Viewer, "Control/Viewer" below the window's root. Renaming
// or moving a node therefore means changing its path too. Control starts inactive, so a test that
// finds it active knows that the menu action switched it on.
nlohmann::json WindowTemplate() {
  const nlohmann::json viewer = Node(
      "Viewer",
      {{{"$type", "RuntimeDebugUIMemoryTexture"},
        {"memoryTexture", "Contents/Picture"},
        {"minWidthInput", "MinWidth"},
        {"contensTransform", "Contents"}}},
      {Node("Contents", nlohmann::json::array(), nlohmann::json::array({Node("Picture", {{{"$type", "Image"}}})})),
       Node("MinWidth", {{{"$type", "InputField"}}})});
  return Node("RuntimeDebugUI",
              {{{"$type", "RuntimeDebugUI"}, {"menu", "Menu"}, {"menuControl", "Control"}, {"memoryTexture", "Control/Viewer"}}},
              {Node("Menu"), Node("Control", nlohmann::json::array(), nlohmann::json::array({viewer}), false)});
}

// Gives each test a layer service with a single "Debug" layer, a scope that can inject that
// service, and a UIDebugService pointing at the window template. No window exists until a test
// calls Open or LoadRuntimeDebugUIAsync.
class RuntimeDebugUIFixture : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The registered names have to match the "$type" strings in WindowTemplate, and registration
    // comes before any template is loaded, because the components are created from those names.
    plat::ComponentRegistry::Register<RuntimeDebugUI>("RuntimeDebugUI", RuntimeDebugUI::ReadTemplateFields);
    plat::ComponentRegistry::Register<RuntimeDebugUIMemoryTexture>("RuntimeDebugUIMemoryTexture",
                                                                   RuntimeDebugUIMemoryTexture::ReadTemplateFields);
    plat::ComponentRegistry::Register<plat::Image>("Image");
    plat::ComponentRegistry::Register<plat::InputField>("InputField");
    Put("Debug/RuntimeDebugUI.prefab", WindowTemplate());
    // A template with no components, used to make an opening fail after its asset has loaded.
    Put("Debug/Plain.prefab", Node("Plain"));

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    layer->uiLayerList().push_back({plat::GameObject::CreateUI("Debug", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
    // The layer is hidden up front so that finding it active later proves the opening showed it.
    DebugLayer().SetActive(false);

    scope = plat::di::LifetimeScope::Create("Scope", nullptr, [this](plat::di::ContainerBuilder& builder) {
      builder.RegisterInstance(layer);
    });
    service = plat::GameObject::Create("UIDebugService")->AddComponent<UIDebugService>();
    service->WithParameter(plat::AssetReference("Debug/RuntimeDebugUI.prefab")).SetUILayer(layer);
    // The scope holds the layer service. The window made from the template receives it by
    // injection and needs it to hide the layer when it closes.
    service->SetLifetimeScope(scope);
  }
  void TearDown() override {
    // The hook is static and MemoryTextureTest fills it with a lambda that captures the fixture.
    // Left in place, it would outlive that fixture and be called with a dangling pointer by a
    // later test.
    RuntimeDebugUIMemoryTexture::FindLoadedTextures = nullptr;
    ProviderFixture::TearDown();
  }

  [[nodiscard]] plat::GameObject& DebugLayer() const { return layer->GetLayer(RuntimeDebugUI::DebugLayerId)->gameObject(); }
  // Runs one opening to its end and returns the window the service now holds. Calling it again is
  // allowed and gives the same window, as the first test checks.
  std::shared_ptr<RuntimeDebugUI> Open() {
    auto open = service->LoadRuntimeDebugUIAsync({});
    Run(open);
    return service->RuntimeDebugUIInstance();
  }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<plat::di::LifetimeScope> scope;
  std::shared_ptr<UIDebugService> service;
};

// Follows one window through open, close and reopen. Closing deactivates the window and its layer
// but destroys nothing, so the second opening must return the same pointer and leave a single
// child under the layer.
TEST_F(RuntimeDebugUIFixture, OpeningTwiceMakesTheWindowOnceAndShowsTheLayer) {
  EXPECT_EQ(service->RuntimeDebugUIInstance(), nullptr);
  const auto window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->gameObject().name(), "RuntimeDebugUI");
  EXPECT_EQ(window->gameObject().transform().parent(), layer->GetLayer(RuntimeDebugUI::DebugLayerId).get());
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_TRUE(DebugLayer().activeSelf());
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());  // the template was given back

  window->OnCloseUI();  // the injected layer service lets it hide the layer
  EXPECT_FALSE(window->gameObject().activeSelf());
  EXPECT_FALSE(DebugLayer().activeSelf());

  EXPECT_EQ(Open(), window);
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_TRUE(DebugLayer().activeSelf());
  EXPECT_EQ(layer->GetLayer(RuntimeDebugUI::DebugLayerId)->childCount(), 1);
}

// Both openings are started before either is run, so the second begins without the first having
// been awaited. If each made its own window, the layer would end up with two children instead of
// one.
TEST_F(RuntimeDebugUIFixture, OverlappingOpeningsShareOneWindow) {
  auto first = service->LoadRuntimeDebugUIAsync({});
  auto second = service->LoadRuntimeDebugUIAsync({});
  Run(first);
  Run(second);
  engine.StepFrame();
  EXPECT_EQ(layer->GetLayer(RuntimeDebugUI::DebugLayerId)->childCount(), 1);
}

// Plain.prefab loads but carries no RuntimeDebugUI component, so the opening throws. The empty
// cache shows that the template is released on this path too, and the successful retry shows that
// the failure leaves no state that blocks a later opening.
TEST_F(RuntimeDebugUIFixture, AWindowTemplateWithoutTheWindowFailsAndCanBeRetried) {
  service->WithParameter(plat::AssetReference("Debug/Plain.prefab"));
  auto open = service->LoadRuntimeDebugUIAsync({});
  EXPECT_THROW(Run(open), KivException);
  EXPECT_TRUE(AddressableController::HandleAssetCache().empty());
  service->WithParameter(plat::AssetReference("Debug/RuntimeDebugUI.prefab"));
  EXPECT_NE(Open(), nullptr);
}

TEST_F(RuntimeDebugUIFixture, TheMenuEntryOpensTheViewerAndReturnGoesBack) {
  const auto window = Open();
  ASSERT_EQ(window->MenuDataList().size(), 1u);
  EXPECT_EQ(window->MenuDataList()[0]->MenuText, "Memory Texture Display");
  const auto menu = window->Menu();
  const auto control = window->MenuControl();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(control, nullptr);

  // Runs the entry's action directly, without a button. It swaps the menu for the control area,
  // makes the viewer the current control and fills in the starting minimum width of 512.
  window->MenuDataList()[0]->OnClickAction();
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_TRUE(control->gameObject().activeSelf());
  EXPECT_EQ(window->CurrentControl(), window->MemoryTexture());
  EXPECT_EQ(window->MemoryTexture()->MinWidthInput()->text(), "512");

  window->OnReturnMenu();
  EXPECT_TRUE(menu->gameObject().activeSelf());
  EXPECT_FALSE(control->gameObject().activeSelf());
  EXPECT_EQ(window->CurrentControl(), nullptr);
  // The first return already cleared the current control, so this call covers the null case: it
  // has to pass without an error.
  window->OnReturnMenu();  // no current control
}

// Builds the window by hand instead of from the template, because this test needs a real
// ScrollGrid with an item template. It then checks the whole chain from menu data through the item
// view and its button to the viewer.
TEST_F(RuntimeDebugUIFixture, TheMenuListShowsTheEntryAndItsButtonRunsIt) {
  auto windowObject = plat::GameObject::CreateUI("Window");
  auto listObject = plat::GameObject::CreateUI("List", windowObject.get());
  dynamic_cast<plat::RectTransform&>(listObject->transform()).sizeDelta = glm::vec2(400.0f, 400.0f);
  auto grid = listObject->AddComponent<ScrollGrid>();
  grid->type = ScrollGrid::ScrollType::Vertical;
  auto content = plat::GameObject::CreateUI("Content", listObject.get());
  auto& contentRect = dynamic_cast<plat::RectTransform&>(content->transform());
  // Anchors and pivot all sit at the top left corner, so the content is placed from the corner
  // where a vertical list begins.
  contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = glm::vec2(0.0f, 1.0f);
  grid->set_content(std::dynamic_pointer_cast<plat::RectTransform>(content->transform().SharedSelf()));
  auto itemTemplate = plat::GameObject::CreateTemplate("Item", true);
  dynamic_cast<plat::RectTransform&>(itemTemplate->transform()).sizeDelta = glm::vec2(400.0f, 50.0f);
  // The item component and its button share the template's root while the label is a child. The
  // text and button references are set before the template is handed to the grid, since the grid's
  // views are made from it.
  auto item = itemTemplate->AddComponent<RuntimeDebugUIMenuItem>();
  auto label = plat::GameObject::CreateUI("Label", itemTemplate.get());
  item->SetMenuText(label->AddComponent<plat::Text>());
  item->SetMenuButton(itemTemplate->AddComponent<plat::Button>());
  grid->SetItemTemplate(item);

  auto control = plat::GameObject::CreateUI("Control", windowObject.get());
  auto viewer = control->AddComponent<RuntimeDebugUIMemoryTexture>();
  auto window = windowObject->AddComponent<RuntimeDebugUI>();
  window->SetMenu(std::static_pointer_cast<plat::Transform>(listObject->transform().SharedSelf()));
  window->SetMenuControl(std::static_pointer_cast<plat::Transform>(control->transform().SharedSelf()));
  window->SetMenuListRect(grid);
  window->SetMemoryTexture(viewer);
  // Comes after all the setters: it fills the grid and creates the entry whose action later uses
  // the menu, the control area and the viewer.
  window->BuildMenu();

  const auto views = grid->GetItemViews();
  ASSERT_EQ(views.size(), 1u);
  // The grid returns views by their base type. The cast confirms that the view really is the menu
  // item kind before its data is read.
  const auto shown = std::dynamic_pointer_cast<RuntimeDebugUIMenuItem>(views[0]);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->Data(), nullptr);
  EXPECT_EQ(shown->MenuText()->text(), "Memory Texture Display");
  shown->MenuButton()->onClick().Invoke();
  EXPECT_EQ(window->CurrentControl(), viewer);
  EXPECT_TRUE(control->activeSelf());
  // The list object itself was passed to SetMenu, so opening the viewer hides the list.
  EXPECT_FALSE(listObject->activeSelf());

  // Data of another kind leaves the item without an entry; a click then does nothing.
  auto update = shown->UpdateItemData(std::any(42), nullptr, {});
  // The update finishes within the call, so no frame has to be run before the data is checked. An
  // int in the std::any is not a menu entry, which resets Data to null.
  EXPECT_TRUE(update.IsCompleted());
  EXPECT_EQ(shown->Data(), nullptr);
  shown->OnMenuBtnClick();
  shown->Hide();
  EXPECT_FALSE(shown->gameObject().activeSelf());
  // The item becomes visible again although its Data is still null, so showing it does not depend
  // on having an entry.
  shown->SetActiveIfLoaded();
  EXPECT_TRUE(shown->gameObject().activeSelf());
}

// Adds five textures whose names end in their list index. Against the starting minimum of 512,
// just wide0 and wide2 qualify, and narrow4 with 511 sits one below the limit.
class MemoryTextureTest : public RuntimeDebugUIFixture {
 protected:
  void SetUp() override {
    RuntimeDebugUIFixture::SetUp();
    for (const auto& [name, width] : std::vector<std::pair<const char*, int>>{
             {"wide0", 512}, {"narrow1", 256}, {"wide2", 1024}, {"narrow3", 128}, {"narrow4", 511}}) {
      auto texture = plat::MakeObject<plat::Texture2D>(width, 64);
      texture->set_name(name);
      textures.push_back(texture);
    }
    // The lambda returns the member as it is at the time of the call, so a test can change the
    // list and call InitializeMenu again to have the viewer see the change.
    RuntimeDebugUIMemoryTexture::FindLoadedTextures = [this] { return textures; };
    viewer = Open()->MemoryTexture();
    // Opening the window does not choose a menu entry, so the viewer is initialised here by hand.
    viewer->InitializeMenu();
  }
  // The sprite carries the name of its texture, which lets tests identify the picture by text. It
  // is empty when nothing is shown.
  [[nodiscard]] std::string Shown() const { return viewer->MemoryTextureImage()->spriteName(); }

  std::vector<std::shared_ptr<plat::Texture2D>> textures;
  std::shared_ptr<RuntimeDebugUIMemoryTexture> viewer;
};

// The sprite covers the full 512 by 64 texture with its pivot at the origin, and both the picture
// and the contents area around it take that same size.
TEST_F(MemoryTextureTest, TheFirstTextureIsShownAtItsSize) {
  EXPECT_EQ(viewer->Textures().size(), 5u);
  EXPECT_EQ(viewer->CurrentIndex(), 0);
  EXPECT_EQ(Shown(), "wide0");
  ASSERT_TRUE(viewer->CurrentSprite().has_value());
  EXPECT_EQ(viewer->CurrentSprite()->rect, glm::vec4(0.0f, 0.0f, 512.0f, 64.0f));
  EXPECT_EQ(viewer->CurrentSprite()->pivot, glm::vec2(0.0f));
  EXPECT_EQ(viewer->ContentsTransform()->sizeDelta, glm::vec2(512.0f, 64.0f));
  const auto& pictureRect = dynamic_cast<plat::RectTransform&>(viewer->MemoryTextureImage()->gameObject().transform());
  EXPECT_EQ(pictureRect.sizeDelta, glm::vec2(512.0f, 64.0f));
}

// Trace from index 0: next passes 1 (256 wide) and shows 2 (1024). Next then passes 3 (128) and
// reaches 4 (511), where nothing qualifies, so the index moves to 4 while wide2 stays on screen.
// Going back passes 3 and returns to 2, then passes 1 and shows 0. A step beyond either end
// changes nothing.
TEST_F(MemoryTextureTest, BrowsingSkipsNarrowTexturesAndStopsAtTheEnds) {
  struct Step {
    bool next;
    // Kept apart from the shown name because the two can disagree: after the second step the index
    // is 4 but the picture is still that of index 2.
    int index;
    const char* shown;
  };
  const std::vector<Step> steps = {
      {true, 2, "wide2"},  {true, 4, "wide2"},  // past the narrow ones to the last; nothing there qualifies
      {true, 4, "wide2"},  {false, 2, "wide2"}, {false, 0, "wide0"},
      {false, 0, "wide0"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].next) {
      viewer->OnNext();
    } else {
      viewer->OnPrev();
    }
    EXPECT_EQ(viewer->CurrentIndex(), steps[i].index);
    EXPECT_EQ(Shown(), steps[i].shown);
  }
}

// The limit is inclusive: 511 accepts a 511 wide texture and 512 refuses it. Text that is not a
// number, empty text and 99999999999, which is too big for a 32-bit int, refuse even the 1024 wide
// texture, and none of them may throw.
TEST_F(MemoryTextureTest, TheMinimumWidthDecidesWhatCanBeShown) {
  struct Case {
    const char* minWidth;
    const char* texture;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"512", "narrow4", false}, {"511", "narrow4", true}, {"0", "narrow3", true},
      {"abc", "wide2", false},   {"", "wide2", false},     {"99999999999", "wide2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.minWidth) + " " + c.texture);
    // Puts wide0 back on screen before each case. Without it, narrow3 from the "0" case would
    // still be showing when the "abc" case expects wide0. The input text is set afterwards so that
    // the case's own value applies.
    viewer->InitializeMenu();
    viewer->MinWidthInput()->set_text(c.minWidth);
    // Each texture name in the table has to be one made in SetUp, because the iterator is
    // dereferenced directly.
    const auto it = std::find_if(textures.begin(), textures.end(), [&](const auto& t) { return t->name() == c.texture; });
    EXPECT_EQ(viewer->SetTexture(*it), c.shown);
    EXPECT_EQ(Shown(), c.shown ? c.texture : "wide0");
  }
  EXPECT_FALSE(viewer->SetTexture(nullptr));
}

// SetUp has already shown wide0, so initialising again with an empty list must also clear the
// earlier sprite and name. Browsing an empty list keeps the index at 0.
TEST_F(MemoryTextureTest, WithNothingLoadedTheViewerStaysEmpty) {
  textures.clear();
  viewer->InitializeMenu();
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(viewer->CurrentSprite().has_value());
  viewer->OnNext();
  viewer->OnPrev();
  EXPECT_EQ(viewer->CurrentIndex(), 0);
}

// The same text is sent first through the KivUIDebug facade, which leaves the label untouched, and
// then through the service, which fills and shows it.
TEST_F(RuntimeDebugUIFixture, OnlyTheServiceShowsTheFrontText) {
  auto label = plat::GameObject::CreateUI("FrontText")->AddComponent<plat::Text>();
  label->gameObject().SetActive(false);
  service->SetFrontDebugText(label);
  {
    // The facade publishes the service for as long as it lives. The inner block ends its life,
    // after which the static Service() must be null again.
    KivUIDebug facade(service);
    EXPECT_EQ(KivUIDebug::Service(), service);
    KivUIDebug::DisplayFrontText("fps 60");
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(label->text(), "");
  }
  EXPECT_EQ(KivUIDebug::Service(), nullptr);

  service->DisplayFrontText("fps 60");
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(label->text(), "fps 60");
  service->UnDisplayFrontText();
  EXPECT_FALSE(label->gameObject().activeSelf());
}

// Neither hook is run by the engine before the checks, so both tasks must already be complete when
// they are returned. A page can await them without losing a frame.
TEST_F(RuntimeDebugUIFixture, APageDebugPanelsHooksCompleteAtOnce) {
  auto panel = plat::GameObject::CreateUI("Panel")->AddComponent<UIDebugBase>();
  auto init = panel->InitializeDebugUIAsync("Title", "Home", std::any(), {});
  auto term = panel->TerminateDebugUIAsync("Shop", "Home", {});
  EXPECT_TRUE(init.IsCompleted());
  EXPECT_TRUE(term.IsCompleted());
}

}  // namespace
}  // namespace kiv::test
