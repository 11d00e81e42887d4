// The tackle box acquisition page's view over its view model and the local game server, its
// world outside scripted: the box-get cut scene plays once the page is shown, collect leaves
// for the tackle list's box tab ("pop") once, and a failed read alerts in place of the cut
// scene and leaves the same way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/page/parameter/IPageParameter.h"
#include "game/pages/tackle/params/UITackleBoxGetPageParameter.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"
#include "game/pages/tackle/tackleboxget/UITackleBoxGet.h"
#include "tests/game/pages/repair/RepairTestSupport.h"

namespace nerolu::test {
namespace {

// Runs the real page on a game object with its three outside actions replaced by recorders. The
// tests compare the recorded trace, so the order of steps matters as well as their number.
class BoxGetPageTest : public RepairPeerFixture {
 protected:
  void SetUp() override {
    RepairPeerFixture::SetUp();
    pageObject = plat::GameObject::Create("UITackleBoxGet");
    // The object stays inactive until the actions are replaced, so the page does not become active
    // with the real ones.
    pageObject->SetActive(false);
    page = pageObject->AddComponent<UITackleBoxGet>();
    // The lambdas hold their own shared pointers instead of the fixture, so the recorders live as
    // long as the page can call them.
    const auto t = trace;
    const auto p = parameters;
    page->actions.PlayTackleBoxGetCutScene = [t](plat::CancellationToken) {
      t->push_back("CutScene");
      return plat::Task<>::CompletedTask();
    };
    // The alert counts as answered at once with 0, so the page goes on without anyone closing a
    // dialog.
    page->actions.OpenAlert = [t](std::string, std::string, plat::CancellationToken) {
      t->push_back("Alert");
      return plat::Task<std::int64_t>::FromResult(0);
    };
    page->actions.ChangePage = [t, p](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
      t->push_back("Page:" + event);
      // Stored in step with the "Page:" entries, so the last parameter belongs to the last page
      // change.
      p->push_back(std::move(parameter));
    };
    pageObject->SetActive(true);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<UITackleBoxGetMainViewModel>(boxGet);
    pageScope = builder.Build();
    page->Inject(*pageScope);
  }
  void TearDown() override {
    // The fixture's hold on the page is dropped and its object destroyed while the base fixture is
    // still up.
    page.reset();
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    RepairPeerFixture::TearDown();
  }
  // Follows the page's own order: the awaited initialization loads the boxes, then StartMainUI
  // sets off the cut scene or the alert. That part is not awaited, so tests run the engine until
  // the trace has filled.
  void Open(std::vector<std::string> ids) {
    auto parameter = std::make_shared<UITackleBoxGetPageParameter>();
    parameter->DisplayMode = UITackleBoxGetDisplayMode::TwoTackleBox;
    for (auto& id : ids) parameter->TackleBoxIdList.emplace_back(std::optional<std::string>(std::move(id)));
    Run(page->InitializeMainUIAsync("TackleMint", "TackleBoxGet", std::any(parameter), {}));
    page->StartMainUI();
  }
  // Gives Default when no page change was recorded or its parameter is of another type, so a wrong
  // destination fails the comparison instead of reading through null.
  [[nodiscard]] UITackleListDisplayMode LastTab() const {
    const auto tab = parameters->empty() ? nullptr : std::dynamic_pointer_cast<UITackleListPageParameter>(parameters->back());
    return tab ? tab->DisplayMode : UITackleListDisplayMode::Default;
  }

  std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<std::shared_ptr<kiv::IPageParameter>>> parameters =
      std::make_shared<std::vector<std::shared_ptr<kiv::IPageParameter>>>();
  std::shared_ptr<plat::GameObject> pageObject;
  std::shared_ptr<UITackleBoxGet> page;
  std::shared_ptr<plat::di::Container> pageScope;
};

TEST_F(BoxGetPageTest, TheCutScenePlaysAndCollectLandsOnTheBoxTabOnce) {
  const std::uint64_t a = server.AddTackleBox(player.userId, "RARE");
  const std::uint64_t b = server.AddTackleBox(player.userId, "EPIC");
  Open({std::to_string(a), std::to_string(b)});
  ASSERT_TRUE(engine.RunUntil([&] { return !trace->empty(); }));
  EXPECT_EQ(*trace, (std::vector<std::string>{"CutScene"}));
  ASSERT_TRUE(boxGetScene->OnCollectButtonAction);
  Run(boxGetScene->OnCollectButtonAction());
  // The second press must add nothing: another "pop" would leave one page too many.
  Run(boxGetScene->OnCollectButtonAction());
  EXPECT_EQ(*trace, (std::vector<std::string>{"CutScene", "Page:pop"}));
  EXPECT_EQ(LastTab(), UITackleListDisplayMode::TackleBoxMode);
  EXPECT_EQ(Count("tackleBoxes"), 1u);
}

TEST_F(BoxGetPageTest, AFailedReadAlertsInPlaceOfTheCutSceneAndLeavesForTheBoxTab) {
  // Has to be set before Open, since the boxes are read during initialization.
  server.FailNextWithError("tackleBoxes", "APP_INTERNAL", "the boxes are not available");
  Open({"1", "2"});
  // Waits for two entries because the page leaves by itself after the alert, with no press on
  // collect.
  ASSERT_TRUE(engine.RunUntil([&] { return trace->size() >= 2; }));
  EXPECT_EQ(*trace, (std::vector<std::string>{"Alert", "Page:pop"}));
  EXPECT_EQ(LastTab(), UITackleListDisplayMode::TackleBoxMode);
}

}  // namespace
}  // namespace nerolu::test
