// The common list frame over list templates loaded by address: the kinds created and
// their order in both creation modes, titles and empty texts from the common table, the
// rows handed to the shown list, the sort arrow, lists destroyed from outside, kinds that
// were not created, and Clear followed by a fresh initialisation.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Builds a frame by hand over list templates written as JSON into the asset store, initialises it
// through a view model and reads back the lists, texts and arrow image. SetUp registers the list
// type and writes the templates and the text table before a frame loads anything. Init returns
// once the frame's coroutine has ended, and the frame goes on changing the model it hands back, so
// tests read results from both.
class FrameList : public plat::Cloneable<FrameList, UICommonListSelectable<CommonListItemDetailInfoBase>> {};

class RecordingScrollList : public IScrollListView {
 public:
  // The count is read before items is moved from. Keeping the list itself lets a test compare it
  // with the model's by address.
  void SetItemData(plat::VirtualListItems items, std::shared_ptr<plat::Component>) override {
    count = items ? items->size() : 0;
    held = std::move(items);
    ++sets;
    position = 0.0f;
  }
  void MovePosition(float value) override { position = value; }
  [[nodiscard]] float CurrentPosition() const override { return position; }
  std::size_t count = 0;
  plat::VirtualListItems held;
  int sets = 0;
  float position = 0.0f;
};

class ListFrameTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    // The name must match the $type in the templates below. An empty reader is enough, as they
    // carry no further fields for it.
    plat::ComponentRegistry::Register<FrameList>("FrameList", [](FrameList&, const nlohmann::json&) {});
    for (const char* name : {"TackleList", "BoxList", "ZavoList"})
      Put(std::string("UI/") + name + ".prefab",
          nlohmann::json{{"name", name}, {"rect", true}, {"components", {{{"$type", "FrameList"}}}}});
    // Has no components, so it can yield no list; the Shop entry below points to it.
    Put("UI/NotAList.prefab", nlohmann::json{{"name", "Plain"}, {"rect", true}});
    nlohmann::json entries;
    // Each value is its key in angle brackets, so a test can tell a text taken from the table from
    // a bare key.
    for (const char* key : {"Tackle", "NoTackleList", "Zavo", "NoZavoList"})
      entries[key] = {{"en-US", std::string("<") + key + ">"}};
    Put("Localization/CommonString.json", nlohmann::json{{"name", "CommonString"}, {"entries", entries}});
    auto object = plat::GameObject::Create("KivFramework");
    controller = object->AddComponent<kiv::LocalizeController>();
    controller->commonTableName = "CommonString";
    controller->commonLocalizeStringTables = {plat::TableReference::ByName("CommonString")};
    facade = std::make_unique<kiv::KivLocalize>(controller);
    framework.AddService(controller);
    framework.Start(engine);

    frameObject = plat::GameObject::CreateUI("Frame");
    frame = frameObject->AddComponent<UICommonListFrame>();
    titleRig = MakeText("Title", 400.0f, frameObject.get());
    messageRig = MakeText("Empty", 400.0f, frameObject.get());
    frame->title.Set(titleRig.control);
    frame->emptyListMessage.Set(messageRig.control);
    auto area = plat::GameObject::CreateUI("Area", frameObject.get());
    frame->listScrollArea.Set(area->GetComponent<plat::RectTransform>());
    auto arrowObject = plat::GameObject::CreateUI("Arrow", frameObject.get());
    arrowImage = arrowObject->AddComponent<plat::Image>();
    arrowImage->set_spriteName("scene_arrow");
    const auto arrow = arrowObject->AddComponent<UIButton>();
    arrow->image.Set(arrowImage);
    frame->sortArrowButton.Set(arrow);
    frame->sortUpArrowSprite = "up";
    frame->sortDownArrowSprite = "down";
    // This order, not that of the requested kinds, decides the order of the created lists. Ranking
    // has no entry here.
    frame->displayList = {{CommonListType::Tackle, "UI/TackleList.prefab"},
                          {CommonListType::TackleBox, "UI/BoxList.prefab"},
                          {CommonListType::Zavo, "UI/ZavoList.prefab"},
                          {CommonListType::Shop, "UI/NotAList.prefab"}};
    auto setting = std::make_shared<UICommonListSetting>();
    frame->commonListSetting = setting;
  }
  // The frame lets go of its lists while the engine and services still exist. The asset controller
  // and the component registry are static and outlast the fixture, so they are emptied here for
  // the next test.
  void TearDown() override {
    frame->Clear();
    facade.reset();
    if (!controller->IsDisposed()) framework.Dispose();
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    plat::ComponentRegistry::Unregister("FrameList");
  }
  // Drives the coroutine to its end, so the lists exist on return. DisplayType keeps its default,
  // Tackle, and without rows the frame shows that kind's empty text.
  std::shared_ptr<UICommonListFrameViewModel> Init(std::vector<CommonListType> kinds, std::vector<std::any> rows = {}) {
    auto model = std::make_shared<UICommonListFrameViewModel>();
    model->CreateTypeList = std::move(kinds);
    model->DisplayDataList = std::move(rows);
    auto init = frame->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    return model;
  }
  [[nodiscard]] std::vector<std::string> ListNames() const {
    std::vector<std::string> names;
    for (const auto& list : frame->CommonLists()) names.push_back(list->gameObject().name());
    return names;
  }

  plat::LocalizationSystem localization{store};
  std::shared_ptr<kiv::LocalizeController> controller;
  std::unique_ptr<kiv::KivLocalize> facade;
  test_support::FrameworkScope framework;
  std::shared_ptr<plat::GameObject> frameObject;
  std::shared_ptr<UICommonListFrame> frame;
  TextRig titleRig, messageRig;
  std::shared_ptr<plat::Image> arrowImage;
};

TEST_F(ListFrameTest, ExactlyTheNamedKindsAreCreatedInDisplayListOrderInBothModes) {
  for (const bool parallel : {false, true}) {
    // The second pass would otherwise start with the first one's lists. In the first pass this
    // also runs on a frame that was never initialised.
    frame->Clear();
    frame->isParallelInstantiate = parallel;
    // Zavo is asked for first but comes second. TackleBox has an entry but is not asked for, Shop
    // has a template without a list and Ranking has no entry, so two lists remain of the four
    // kinds named.
    Init({CommonListType::Zavo, CommonListType::Tackle, CommonListType::Shop, CommonListType::Ranking});
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"TackleList", "ZavoList"})) << parallel;
    for (const auto& list : frame->CommonLists()) {
      EXPECT_EQ(list->gameObject().parent(), &frame->listScrollArea.Get(*frame)->gameObject());
      EXPECT_EQ(list->CommonListSetting, frame->commonListSetting);
    }
    EXPECT_TRUE(frame->ListOf(CommonListType::Tackle)->gameObject().activeSelf()) << "DisplayType starts at Tackle";
    EXPECT_FALSE(frame->ListOf(CommonListType::Zavo)->gameObject().activeSelf());
  }
}

TEST_F(ListFrameTest, TheShownListGetsItsTitleEmptyTextAndRowsScrolledToTheFirst) {
  const auto model = Init({CommonListType::Tackle, CommonListType::Zavo});
  EXPECT_EQ(titleRig.control->GetText(), "<Tackle>");
  EXPECT_EQ(messageRig.control->GetText(), "<NoTackleList>");
  EXPECT_TRUE(messageRig.object->activeSelf());
  // The template brings no scroll list, so one is attached before the rows are handed over. It
  // starts at 300, which the change has to bring back to 0.
  const auto scroll = std::make_shared<RecordingScrollList>();
  frame->ListOf(CommonListType::Zavo)->scrollRect = scroll;
  scroll->position = 300.0f;
  // The last argument switches the mark display off, as both the list and the model show below.
  // Having three rows empties and hides the message.
  frame->ChangeDisplayType(CommonListType::Zavo, std::vector<std::any>{std::any(1), std::any(2), std::any(3)}, nullptr, true);
  EXPECT_EQ(titleRig.control->GetText(), "<Zavo>");
  EXPECT_EQ(messageRig.control->GetText(), "");
  EXPECT_FALSE(messageRig.object->activeSelf());
  EXPECT_EQ(scroll->count, 3u);
  EXPECT_FLOAT_EQ(frame->GetCurrentListScrollPosition(), 0.0f);
  EXPECT_TRUE(frame->ListOf(CommonListType::Zavo)->GetDisableSelectDisplay());
  EXPECT_FALSE(frame->ListOf(CommonListType::Tackle)->gameObject().activeSelf());
  EXPECT_EQ(model->DisplayType, CommonListType::Zavo);
  EXPECT_EQ(model->DisplayDataList.size(), 3u);
  EXPECT_EQ(scroll->held, model->DisplayDataList.Shared()) << "the model and the scroll list share one row list";
  EXPECT_TRUE(model->IsDisableSelectDisplay);
  frame->SetCurrentListScrollPositionDelayed(120.0f);
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.05f);
  EXPECT_FLOAT_EQ(frame->GetCurrentListScrollPosition(), 120.0f);
}

TEST_F(ListFrameTest, TheArrowFlipsTheDirectionAndItsImage) {
  const auto model = Init({CommonListType::Tackle});
  EXPECT_EQ(arrowImage->spriteName(), "scene_arrow");
  // The direction starts as descending, so the first click gives the up sprite and the second the
  // down sprite.
  frame->OnClickSortArrowButton();
  EXPECT_TRUE(model->IsAscending);
  EXPECT_EQ(arrowImage->spriteName(), "up");
  frame->OnClickSortArrowButton();
  EXPECT_FALSE(model->IsAscending);
  EXPECT_EQ(arrowImage->spriteName(), "down");
}

TEST_F(ListFrameTest, AListDestroyedFromOutsideIsDroppedAndUncreatedKindsShowNothing) {
  Init({CommonListType::Tackle, CommonListType::Zavo});
  // This pointer keeps the C++ object after the engine has destroyed it, so the frame cannot count
  // on a null pointer to notice the loss.
  const auto zavo = frame->ListOf(CommonListType::Zavo);
  plat::Object::Destroy(zavo->gameObject().SharedSelf());
  engine.RunFrame(0.05f);
  // The change takes effect even for a kind without a list: the Tackle list is hidden, title and
  // message go blank, and Zavo becomes the current type.
  frame->ChangeDisplayType(CommonListType::Zavo, {}, nullptr, false);
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"TackleList"}));
  EXPECT_EQ(frame->ListOf(CommonListType::Zavo), nullptr);
  EXPECT_FALSE(frame->ListOf(CommonListType::Tackle)->gameObject().activeSelf());
  EXPECT_EQ(titleRig.control->GetText(), "");
  EXPECT_FALSE(messageRig.object->activeSelf());
  EXPECT_EQ(frame->CurrentListType(), CommonListType::Zavo);
  EXPECT_FLOAT_EQ(frame->GetCurrentListScrollPosition(), 0.0f);
  frame->SetCurrentSelectInfo(nullptr);  // ignored for a kind that was not created
}

TEST_F(ListFrameTest, ClearThenInitialiseCreatesFreshLists) {
  Init({CommonListType::Tackle});
  // Holding the first list lets IsAlive be asked after Clear. It also keeps the address from being
  // reused, so the inequality below really proves a new object.
  const auto first = frame->ListOf(CommonListType::Tackle);
  frame->Clear();
  EXPECT_TRUE(frame->CommonLists().empty());
  engine.RunFrame(0.05f);  // destruction ends with the frame
  EXPECT_FALSE(first->IsAlive());
  Init({CommonListType::Tackle});
  const auto second = frame->ListOf(CommonListType::Tackle);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->gameObject().activeSelf());
}

TEST_F(ListFrameTest, AFrameTemplateCreatesItsListsUnderItsOwnArea) {
  // Needed before the template is loaded, so that its $type can be resolved; FrameList is already
  // registered by SetUp.
  plat::UIComponentTypes::RegisterAll();
  GameUIComponentRegistry::RegisterAll();
  // Zavo stands before Tackle here, while the model asks for them the other way round, so the
  // result shows which order wins.
  Put("UI/Frame.prefab",
      nlohmann::json{{"name", "Frame"},
                     {"rect", true},
                     {"components",
                      {{{"$type", "UICommonListFrame"},
                        {"listScrollArea", "Area"},
                        {"isParallelInstantiate", true},
                        {"displayList", {{{"listType", 12}, {"list", "UI/ZavoList.prefab"}}, {{"listType", 0}, {"list", "UI/TackleList.prefab"}}}}}}},
                     {"children", {{{"name", "Area"}, {"rect", true}}}}});
  auto handle = store.LoadAsset<plat::GameObject>("UI/Frame.prefab");
  ASSERT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
  // The copy's area must be its own child: the parent check below would fail if the reference
  // still led to the template's Area.
  const auto copy = plat::GameObject::Instantiate(*handle.Result());
  const auto copied = copy->GetComponent<UICommonListFrame>();
  ASSERT_TRUE(copied);
  auto model = std::make_shared<UICommonListFrameViewModel>();
  model->CreateTypeList = {CommonListType::Tackle, CommonListType::Zavo};
  model->DisplayType = CommonListType::Zavo;
  auto init = copied->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  std::vector<std::string> names;
  for (const auto& list : copied->CommonLists()) {
    names.push_back(list->gameObject().name());
    EXPECT_EQ(list->gameObject().parent(), copy->transform().Find("Area") ? &copy->transform().Find("Area")->gameObject() : nullptr);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ZavoList", "TackleList"})) << "the template's display-list order";
  EXPECT_TRUE(copied->ListOf(CommonListType::Zavo)->gameObject().activeSelf());
  // TearDown clears only the fixture's own frame, so this copy has to drop its lists itself.
  copied->Clear();
}

}  // namespace
}  // namespace nerolu::test
