// The player and avatar parts on frames of a fixed step: the usage-rate count, the
// player icon's tint, and the profile grid's single selection and deferred pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/app/boot/ProjectRegistrations.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "framework/data/model/DataModelContainer.h"
#include "game/ui/frame/FrameRegistrations.h"
#include "game/ui/frame/background/UIPageBg.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/di/Container.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "framework/core/lifetime/LifeTime.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu {
namespace {

using test::MakeText;

// Builds the views and their view models in code, advances the engine frame by frame and reads
// back the labels, colours, selection flags and textures that result. A view usually receives its
// model through InitializeAsync, and UpdateViewAsync redraws it after the test has changed that
// model in place. The picture tests add a local web server whose gate decides when the first
// download may finish. The last two tests leave drawing aside and check dependency injection: root
// registrations must be installed before a container is configured from them, and a part takes its
// view model from the game-play scope that exists when the part is created.
class AvatarPartsTest : public kiv::testing::PresentationEventFixture {};

// The returned tasks are kept in locals and not awaited, so the test decides how many frames a
// count gets. With a rate of 80 the label goes 0, 20, 40, 60, 80 over four steps.
TEST_F(AvatarPartsTest, TheUsageRateCountsUpFromZeroAndARefreshRestartsIt) {
  auto object = plat::GameObject::CreateUI("Ratio");
  auto ratio = MakeText("Ratio", 400, object.get());
  auto max = MakeText("Max", 400, object.get());
  auto view = object->AddComponent<UIPlayerRatioNum>();
  view->txtRatio.Set(ratio.control);
  view->txtMaxValue.Set(max.control);
  auto viewModel = std::make_shared<UIPlayerRatioNumViewModel>();
  viewModel->UsageRate = 80;
  viewModel->Capacity = 120;
  auto init = view->InitializeAsync(viewModel, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(ratio.label->text(), "0%") << "the count starts at zero";
  EXPECT_EQ(max.label->text(), "120");
  engine.RunFrame(kStep);
  EXPECT_EQ(ratio.label->text(), "20%") << "linear: a quarter of the time";
  // Three more steps complete the four that a count lasts.
  for (int i = 0; i < 3; ++i) engine.RunFrame(kStep);
  EXPECT_EQ(ratio.label->text(), "80%");

  viewModel->UsageRate = 0;
  // No frame runs between this call and the check, so a rate of 0 has to reach the label inside
  // the call itself and not through a count.
  auto zero = view->UpdateViewAsync(0, {});
  EXPECT_EQ(ratio.label->text(), "0%") << "a rate of 0 is written at once";
  viewModel->UsageRate = 40;
  auto again = view->UpdateViewAsync(0, {});
  // One step takes the count to 40 as far as 10%, so the next refresh arrives while that count is
  // still under way.
  engine.RunFrame(kStep);
  viewModel->UsageRate = 8;
  auto third = view->UpdateViewAsync(0, {});
  // Eight steps are twice the length of a count, which leaves time for both the interrupted count
  // and the new one to have ended before the label is read.
  for (int i = 0; i < 8; ++i) engine.RunFrame(kStep);
  EXPECT_EQ(ratio.label->text(), "8%") << "the earlier count was cancelled";
}

/// Style colours for the usage rate (main black, error red) and the congestion rate 80.
class UsageRateColourTest : public test::StyledFixture {
 protected:
  void SetUp() override {
    StyledFixture::SetUp();
    auto settings = std::make_shared<ProjectSettings>();
    settings->landCongestionUsageRate = 80.0f;
    // The settings must carry the congestion rate before they are passed in here. The tests never
    // hand this object to the view; they only keep it alive in the fixture while the view draws.
    util = std::make_unique<ProjectUtil>(std::make_shared<kiv::DataModelContainer>(), settings, nullptr);
  }
  void TearDown() override {
    // The util is disposed before the base fixture takes down what it set up, the reverse of the
    // order in SetUp.
    util->Dispose();
    StyledFixture::TearDown();
  }
  std::unique_ptr<ProjectUtil> util;
};

// One view is reused for the whole table, so each case also starts from the text and colour that
// the case before it left behind.
TEST_F(UsageRateColourTest, ARateAboveTheCongestionRateIsWrittenInTheErrorColourAtEveryStep) {
  auto object = plat::GameObject::CreateUI("Ratio");
  auto ratio = MakeText("Ratio", 400, object.get());
  auto view = object->AddComponent<UIPlayerRatioNum>();
  view->txtRatio.Set(ratio.control);
  auto viewModel = std::make_shared<UIPlayerRatioNumViewModel>();
  auto init = view->InitializeAsync(viewModel, {});
  engine.RunUntilComplete(init);
  struct Case {
    std::int32_t rate;
    plat::Color colour;
  };
  // The values sit on both sides of the limit: 80 stays black and 81 turns red, so the comparison
  // is strictly greater. The 250 shows that a rate over 100 is written as it is, without a cap.
  const Case cases[] = {{0, kBlack}, {79, kBlack}, {80, kBlack}, {81, kRed}, {100, kRed}, {250, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    viewModel->UsageRate = c.rate;
    auto draw = view->UpdateViewAsync(0, {});
    // A count lasts four steps; the fifth makes sure the final value and its colour have been
    // written.
    for (int i = 0; i < 5; ++i) engine.RunFrame(kStep);
    EXPECT_EQ(ratio.label->text(), std::to_string(c.rate) + "%");
    EXPECT_EQ(ratio.label->color(), c.colour) << "exactly the congestion rate is not congested";
  }
  // The colour follows the counted value: a count to 160 is black at 40 and red from 81.
  viewModel->UsageRate = 160;
  // The last case left the label red at 250%, so black at 40% also shows that the error colour is
  // taken off again. Each step adds 160 / 4 = 40, giving 40, 80, 120 and 160.
  auto count = view->UpdateViewAsync(0, {});
  engine.RunFrame(kStep);
  EXPECT_EQ(ratio.label->text(), "40%");
  EXPECT_EQ(ratio.label->color(), kBlack);
  // Two steps go by without a check between them: the count passes 80, which is still black, and
  // stops at 120, which is past the limit.
  engine.RunFrame(kStep);
  engine.RunFrame(kStep);
  EXPECT_EQ(ratio.label->text(), "120%");
  EXPECT_EQ(ratio.label->color(), kRed);
}

TEST_F(AvatarPartsTest, ThePlayerIconsGraphicsFollowTheButtonsFace) {
  auto object = plat::GameObject::CreateUI("PlayerIcon");
  auto face = object->AddComponent<plat::Image>();
  auto button = object->AddComponent<plat::Button>();
  auto picture = plat::GameObject::CreateUI("Picture", object.get())->AddComponent<plat::Image>();
  auto view = object->AddComponent<UIPlayerIconBtn>();
  view->button.Set(button);
  // The array entry is created empty and then given a path, so the view finds the picture by name
  // among its children instead of holding a reference set by the test.
  view->imageGraphicArray.emplace_back();
  view->imageGraphicArray.back().SetPath("Picture");
  face->set_color({0.5f, 0.5f, 0.5f, 1});
  // The tint is copied while a frame runs, not when the face's colour is set, so a step is needed
  // before each check.
  engine.RunFrame(kStep);
  EXPECT_EQ(picture->color(), plat::Color(0.5f, 0.5f, 0.5f, 1));
  // The second colour differs in alpha as well, so a copy of the red, green and blue channels
  // alone would not pass.
  face->set_color({1, 1, 1, 0.4f});
  engine.RunFrame(kStep);
  EXPECT_EQ(picture->color(), plat::Color(1, 1, 1, 0.4f));
  // A null view model is accepted, and the task is already complete on return, with no frame run.
  auto none = view->InitializeAsync(nullptr, {});
  EXPECT_TRUE(none.IsCompleted());
}

TEST_F(AvatarPartsTest, TheGridKeepsExactlyOneCellSelectedWhateverIsTapped) {
  auto cellTemplate = plat::GameObject::CreateTemplate("Cell");
  cellTemplate->AddComponent<plat::Button>();
  auto check = plat::GameObject::CreateUI("Check", cellTemplate.get());
  // The check mark starts hidden in the template, so a visible one later on comes from a
  // selection.
  check->SetActive(false);
  auto cell = cellTemplate->AddComponent<UIProfileIconButton>();
  cell->button.SetPath("");
  // The parts are given as paths because the grid makes several cells from this one template, and
  // each cell has to find its own check mark. The checks on cells 1 and 2 further down rely on
  // that.
  cell->checkImage.SetPath("Check");

  auto object = plat::GameObject::CreateUI("Grid");
  plat::GameObject::CreateUI("Container", object.get());
  auto grid = object->AddComponent<UIProfileIconButtonGroup>();
  grid->container.SetPath("Container");
  grid->cellTemplate = cellTemplate;
  auto viewModel = std::make_shared<UIProfileIconButtonGroupViewModel>();
  for (int id = 1; id <= 3; ++id) {
    auto cellModel = std::make_shared<UIProfileIconButtonViewModel>();
    // Ids run from 1 while the cells are indexed from 0, so the cell at index i shows avatar i +
    // 1.
    cellModel->AvatarId = id;
    viewModel->ProfileIconButtonViewModelList.push_back(cellModel);
  }
  auto init = grid->InitializeAsync(viewModel, {});
  engine.RunUntilComplete(init);
  engine.RunFrame(kStep);
  ASSERT_EQ(grid->ProfileIconButtonGroup.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const auto& c = grid->ProfileIconButtonGroup[static_cast<std::size_t>(i)];
    EXPECT_EQ(c->CurrentViewModel()->AvatarId, i + 1) << "in list order";
    // Comparing addresses proves that the cell hangs under the Container object itself, which is
    // the grid's first child.
    EXPECT_EQ(&c->transform().parent()->gameObject(), &object->transform().GetChild(0).gameObject());
    EXPECT_TRUE(c->deferUrlImageLoad) << "built deferred; without a picture part nothing loads";
  }
  // Gathers the ids of the selected cells into a list, so that no selection and a double selection
  // both differ from the expected single id.
  auto selected = [&] {
    std::vector<int> ids;
    for (const auto& c : grid->ProfileIconButtonGroup)
      if (c->OwnSelect) ids.push_back(c->CurrentViewModel()->AvatarId);
    return ids;
  };
  // Invokes the click event directly, so the selection logic runs within the call and no frames
  // are needed before the check.
  auto tap = [&](int index) { grid->ProfileIconButtonGroup[static_cast<std::size_t>(index)]->Button()->onClick().Invoke(); };
  tap(1);
  // Index 1 holds avatar 2.
  EXPECT_EQ(selected(), std::vector<int>{2});
  tap(2);
  EXPECT_EQ(selected(), std::vector<int>{3});
  tap(2);
  EXPECT_EQ(selected(), std::vector<int>{3}) << "tapping the selected cell keeps it";
  // Child 0 of a cell is its Check object, so these two lines confirm that the visible mark moved
  // along with the OwnSelect flag.
  EXPECT_TRUE(grid->ProfileIconButtonGroup[2]->transform().GetChild(0).gameObject().activeSelf());
  EXPECT_FALSE(grid->ProfileIconButtonGroup[1]->transform().GetChild(0).gameObject().activeSelf());

  // A refresh replaces every cell.
  viewModel->ProfileIconButtonViewModelList.pop_back();
  // The list shrinks from three models to two. Old cells left in the container beside the new ones
  // would make the child count 5 instead of 2.
  auto refresh = grid->UpdateViewAsync(0, {});
  engine.RunUntilComplete(refresh);
  EXPECT_EQ(grid->ProfileIconButtonGroup.size(), 2u);
  EXPECT_EQ(object->transform().GetChild(0).childCount(), 2);
}

/// The profile grid over real picture loads from the loopback web server.
class AvatarGridPeerTest : public kiv::testing::PresentationEventFixture {
 protected:
  // The server stack works together with the fixture's engine, so it is started and stopped with
  // that engine as its argument.
  void SetUp() override { peer.Start(engine); }
  void TearDown() override { peer.Stop(engine); }
  test::UiPeerStack peer;
};

TEST_F(AvatarGridPeerTest, PicturesLoadOneAfterAnotherInGridOrderAndAFailedOnePassesToTheNext) {
  // Avatar 1 is held back, avatar 2 is missing (404), avatar 3 is served.
  peer.web.ServeFile("avatars/1.png", test::PeerPng(6, 6), "image/png", true);
  // The pictures are 6 and 9 pixels wide, so a texture's width tells which file ended up in which
  // cell.
  peer.web.ServeFile("avatars/3.png", test::PeerPng(9, 9), "image/png");
  auto cellTemplate = plat::GameObject::CreateTemplate("Cell");
  cellTemplate->AddComponent<plat::Button>();
  auto pictureObject = plat::GameObject::CreateUI("Picture", cellTemplate.get());
  plat::GameObject::CreateUI("Item", pictureObject.get())->AddComponent<plat::RawImage>();
  plat::GameObject::CreateUI("Loading", pictureObject.get());
  // The failure text starts hidden; finding it active later means that the load of that cell's
  // picture failed.
  plat::GameObject::CreateUI("Failed", pictureObject.get())->SetActive(false);
  auto picture = pictureObject->AddComponent<UIUrlImage>();
  picture->itemImage.SetPath("Item");
  picture->loadingImage.SetPath("Loading");
  picture->failedText.SetPath("Failed");
  auto cell = cellTemplate->AddComponent<UIProfileIconButton>();
  cell->button.SetPath("");
  cell->urlImage.SetPath("Picture");

  auto object = plat::GameObject::CreateUI("Grid");
  plat::GameObject::CreateUI("Container", object.get());
  auto grid = object->AddComponent<UIProfileIconButtonGroup>();
  grid->container.SetPath("Container");
  grid->cellTemplate = cellTemplate;
  auto viewModel = std::make_shared<UIProfileIconButtonGroupViewModel>();
  for (int id = 1; id <= 3; ++id) {
    auto cellModel = std::make_shared<UIProfileIconButtonViewModel>();
    cellModel->AvatarId = id;
    cellModel->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
        peer.web.Url("/file/avatars/" + std::to_string(id) + ".png"), std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page));
    viewModel->ProfileIconButtonViewModelList.push_back(cellModel);
  }
  auto init = grid->InitializeAsync(viewModel, {});
  // The first picture is still held at the gate here, so initialization can complete only because
  // it does not wait for the pictures.
  engine.RunUntilComplete(init);
  ASSERT_EQ(grid->ProfileIconButtonGroup.size(), 3u);
  // Returns 0 while the cell has no Texture2D, so 0 means "no picture yet" and any other width
  // identifies the picture.
  const auto width = [&](std::size_t index) {
    const auto* item = grid->ProfileIconButtonGroup[index]->transform().Find("Picture")->Find("Item");
    const auto texture = std::dynamic_pointer_cast<plat::Texture2D>(item->gameObject().GetComponent<plat::RawImage>()->texture());
    return texture ? texture->width() : 0;
  };
  const auto failed = [&](std::size_t index) {
    return grid->ProfileIconButtonGroup[index]->transform().Find("Picture")->Find("Failed")->gameObject().activeSelf();
  };
  // While the first picture is held (frames stepped one by one), no later one is asked for.
  for (int i = 0; i < 200000 && peer.Fetches("avatars/1.png") == 0; ++i) engine.StepFrame();
  // The loop above is bounded, so a request that never arrives ends in a failure here and not in
  // an endless wait.
  ASSERT_EQ(peer.Fetches("avatars/1.png"), 1u);
  // Twenty more frames give a grid that loaded its pictures in parallel the chance to send the
  // later requests.
  engine.StepFrames(20);
  EXPECT_EQ(peer.Fetches("avatars/2.png"), 0u) << "the grid loads in order, one at a time";
  EXPECT_EQ(peer.Fetches("avatars/3.png"), 0u);

  peer.web.OpenGate();
  // Waiting for the third picture is enough: with loading in order, its arrival means that the
  // first two have ended, one with a texture and one with a failure.
  ASSERT_TRUE(engine.RunUntil([&] { return width(2) != 0; }, 100000));
  EXPECT_EQ(width(0), 6);
  EXPECT_TRUE(failed(1)) << "the missing picture shows the failure text";
  EXPECT_EQ(width(1), 0);
  EXPECT_EQ(width(2), 9) << "a failed picture holds back none after it";
  // The order of first requests (the loader tries a failed download again before it gives up).
  std::vector<std::string> order;
  // A repeated request is accepted only for the file most recently added. The sequence 1, 2, 2, 3
  // passes as a retry of 2, whereas 1, 2, 3, 2 fails.
  for (const auto& seen : peer.web.Seen()) {
    if (!seen.path.starts_with("/file/avatars/")) continue;
    // The prefix "/file/avatars/" is 14 characters long, so what remains is the bare file name,
    // such as "2.png".
    const std::string file = seen.path.substr(14);
    if (std::find(order.begin(), order.end(), file) == order.end()) order.push_back(file);
    else EXPECT_EQ(order.back(), file) << "a later picture was asked for before an earlier one ended";
  }
  EXPECT_EQ(order, (std::vector<std::string>{"1.png", "2.png", "3.png"}));
}

TEST(FrameRegistrationsTest, TheRootScopeHoldsOneSharedPlayerIconViewModelPerContainer) {
  FrameRegistrations::InstallRootRegistrations();
  FrameRegistrations::InstallRootRegistrations();  // a second install leaves the place as it is
  ASSERT_TRUE(ProjectRegistrations::RootScope().IsFilled("UIPlayerIconBtnViewModel"));
  plat::di::ContainerBuilder builder;
  ProjectRegistrations::Configure(builder);
  auto container = builder.Build();
  const auto first = container->Resolve<UIPlayerIconBtnViewModel>();
  ASSERT_NE(first, nullptr);
  // The same pointer on a second resolve shows that the container shares one instance and does not
  // build one per request.
  EXPECT_EQ(container->Resolve<UIPlayerIconBtnViewModel>(), first);
  EXPECT_TRUE(first->WasChangedFlag()) << "made changed";
  plat::di::ContainerBuilder rebootBuilder;
  ProjectRegistrations::Configure(rebootBuilder);
  auto rebooted = rebootBuilder.Build();
  // Both containers are still undisposed at this point, so the difference comes from each
  // container having its own instance.
  EXPECT_NE(rebooted->Resolve<UIPlayerIconBtnViewModel>(), first) << "a new root makes a new one";
  rebooted->Dispose();
  container->Dispose();
}

TEST_F(AvatarPartsTest, PartsCreatedWhileTheGamePlayScopeLivesAreInjectedFromIt) {
  // Installing again is harmless when another test has already done it, and it lets this test run
  // on its own.
  FrameRegistrations::InstallRootRegistrations();
  auto headerBefore = plat::GameObject::CreateUI("Header")->AddComponent<UIPageHeader>();
  EXPECT_EQ(headerBefore->CurrentViewModel(), nullptr) << "no game-play scope: not injected";

  auto scope = std::make_unique<GamePlayLifeTimeScope>();
  scope->Build();
  // The part is filled in as it is created, so the view model can be read straight away, without a
  // frame or an InitializeAsync call.
  auto header = plat::GameObject::CreateUI("Header")->AddComponent<UIPageHeader>();
  auto otherHeader = plat::GameObject::CreateUI("Header")->AddComponent<UIPageHeader>();
  auto footer = plat::GameObject::CreateUI("Footer")->AddComponent<UIPageFooter>();
  auto background = plat::GameObject::CreateUI("InGameBg")->AddComponent<UIInGamePageBg>();
  ASSERT_NE(header->CurrentViewModel(), nullptr);
  EXPECT_EQ(otherHeader->CurrentViewModel(), header->CurrentViewModel()) << "one view model per scope";
  EXPECT_NE(footer->CurrentViewModel(), nullptr);
  EXPECT_NE(background->_inGameSettings, nullptr);
  EXPECT_NE(background->_fishingDeckViewModel, nullptr) << "the deck's stand-in";

  // A new sign-in builds a new scope with new view models.
  const auto first = header->CurrentViewModel();
  // Building the same scope object again replaces its container; parts created from here on draw
  // on the new one.
  scope->Build();
  auto later = plat::GameObject::CreateUI("Header")->AddComponent<UIPageHeader>();
  EXPECT_NE(later->CurrentViewModel(), first);
  // Destroying the scope also clears the static current container, so a part created afterwards is
  // left without a view model, just like the one made before the scope existed.
  scope.reset();
  EXPECT_EQ(GamePlayLifeTimeScope::CurrentContainer(), nullptr);
  auto after = plat::GameObject::CreateUI("Header")->AddComponent<UIPageHeader>();
  EXPECT_EQ(after->CurrentViewModel(), nullptr);
}

}  // namespace
}  // namespace nerolu
