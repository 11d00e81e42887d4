// The page footer: its callbacks with and without auto-clear and after a page's end, the
// launcher's select marks, the market rules, the button forms and the chain colours.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/presentation/PresentationEventTestSupport.h"

namespace nerolu {
namespace {

// Builds a page footer by hand from bare UI objects and drives it through taps, events and open
// calls, with a view model that the tests write to directly. SetUp wires the references by path
// and activates the object last; tests about the launcher then run Initialize, which selects home,
// while the others go straight to the buttons. Callbacks and the display mode pass through the
// shared viewModel, and results are read back from the images, buttons and guard. No page changer
// runs, so a page's end is simulated by publishing its event.
class UIPageFooterTest : public kiv::testing::PresentationEventFixture {
 protected:
  // The object stays inactive until the paths, the colour list and the view model are in place, so
  // nothing that runs on activation can meet a half-wired footer.
  void SetUp() override {
    object = plat::GameObject::CreateUI("UIPageFooter");
    object->SetActive(false);
    // This order fixes the indexes used by Marks and the tests: 0 is Home, 1 TackleList, 2 Market,
    // 3 Shop, 4 Ranking and 5 Profile. A new name belongs at the end, or the numbers below must
    // change too.
    for (const char* name : {"Home", "TackleList", "Market", "Shop", "Ranking", "Profile"}) {
      auto root = plat::GameObject::CreateUI(name, object.get());
      images.push_back(root->AddComponent<plat::Image>());
    }
    guard = plat::GameObject::CreateUI("Guard", object.get());
    // Index 0 is the back button and index 1 the centre button; the interactability checks rely on
    // that order.
    for (const char* name : {"Back", "Center", "Cancel", "Decision"})
      buttons.push_back(plat::GameObject::CreateUI(name, object.get())->AddComponent<plat::Button>());
    backIcon = plat::GameObject::CreateUI("BackIcon", object.get())->AddComponent<plat::Image>();
    centerIcon = plat::GameObject::CreateUI("CenterIcon", object.get())->AddComponent<plat::Image>();
    inactiveCenter = plat::GameObject::CreateUI("InactiveCenter", object.get());

    footer = object->AddComponent<UIPageFooter>();
    footer->homeButtonRoot.SetPath("Home");
    footer->tackleListButtonRoot.SetPath("TackleList");
    footer->marketButtonRoot.SetPath("Market");
    footer->shopButtonRoot.SetPath("Shop");
    footer->rankingButtonRoot.SetPath("Ranking");
    footer->profileButtonRoot.SetPath("Profile");
    // The image paths repeat the root names because the Image sits on the root object itself.
    // Profile gets a root but no image path.
    footer->homeButtonImage.SetPath("Home");
    footer->tackleListButtonImage.SetPath("TackleList");
    footer->marketButtonImage.SetPath("Market");
    footer->shopButtonImage.SetPath("Shop");
    footer->rankingButtonImage.SetPath("Ranking");
    footer->launcherTouchGuard.SetPath("Guard");
    footer->backButton.SetPath("Back");
    footer->centerButton.SetPath("Center");
    footer->cancelButton.SetPath("Cancel");
    footer->decisionButton.SetPath("Decision");
    footer->backButtonIconImage.SetPath("BackIcon");
    footer->centerButtonIconImage.SetPath("CenterIcon");
    footer->inactiveCenterButton.SetPath("InactiveCenter");
    // Polygon is the one chain with sprites here. The chain colour test needs Base to be absent
    // from this list.
    footer->colorDataList = {{ChangeColorChainEnum::Polygon, "back_polygon", "center_polygon"}};
    viewModel = UIPageFooterViewModel::Create();
    viewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
    // Assigned by hand in place of injection, and kept in the fixture so that a test can change
    // what the footer reads.
    footer->_viewModel = viewModel;
    object->SetActive(true);
  }

  void Initialize() {
    auto init = footer->InitializeAsync({});
    engine.RunUntilComplete(init);
  }
  // A mark needs three things together: the guard is active, it has been moved under the selected
  // button, and the footer reports that button's image as current. The index must be from 0 to 5.
  [[nodiscard]] bool Marks(int index) const {
    return guard->activeSelf() && guard->transform().parent() == &images[static_cast<std::size_t>(index)]->transform() &&
           footer->CurrentButtonImage() == images[static_cast<std::size_t>(index)];
  }

  std::shared_ptr<plat::GameObject> object;
  std::vector<std::shared_ptr<plat::Image>> images;
  std::shared_ptr<plat::GameObject> guard;
  std::vector<std::shared_ptr<plat::Button>> buttons;
  std::shared_ptr<plat::Image> backIcon;
  std::shared_ptr<plat::Image> centerIcon;
  std::shared_ptr<plat::GameObject> inactiveCenter;
  std::shared_ptr<UIPageFooter> footer;
  std::shared_ptr<UIPageFooterViewModel> viewModel;
};

TEST_F(UIPageFooterTest, CallbacksRunOnceWithAutoClearAndAgainWithoutIt) {
  using Slot = UIPageFooterViewModel::Action UIPageFooterViewModel::*;
  // Pairs a callback slot with the tap method that should run it, both as member pointers, so one
  // loop body covers the five buttons.
  struct Case {
    const char* name;
    Slot slot;
    void (UIPageFooter::*tap)();
  };
  const Case cases[] = {
      {"back", &UIPageFooterViewModel::OnBackButtonAction, &UIPageFooter::OnTouchBackButton},
      {"centre", &UIPageFooterViewModel::OnCenterButtonAction, &UIPageFooter::OnTouchCenterButton},
      {"inactive centre", &UIPageFooterViewModel::OnInactiveCenterButtonAction, &UIPageFooter::OnTouchInactiveCenterButton},
      {"cancel", &UIPageFooterViewModel::OnCancelButtonAction, &UIPageFooter::OnTouchCancelButton},
      {"decision", &UIPageFooterViewModel::OnDecisionButtonAction, &UIPageFooter::OnTouchDecisionButton},
  };
  for (const Case& c : cases) {
    for (const bool autoClear : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (autoClear ? " auto-clear" : " kept"));
      int calls = 0;
      // Set from inside the callback, because after the call it could no longer be told whether
      // the slot was emptied before or after it ran.
      bool clearedDuringCall = false;
      viewModel->IsAutoClearCallback = autoClear;
      (*viewModel).*c.slot = [&] {
        // The lambda looks at the very slot it was stored in. With auto-clear the slot must
        // already be empty here, which also leaves the callback free to set a successor without
        // having it wiped on return.
        ++calls;
        clearedDuringCall = !((*viewModel).*c.slot);
      };
      ((*footer).*c.tap)();
      ((*footer).*c.tap)();
      // Two taps were made: with auto-clear the second finds an empty slot, so the count stays at
      // 1; without it the same callback runs twice.
      EXPECT_EQ(calls, autoClear ? 1 : 2);
      EXPECT_EQ(clearedDuringCall, autoClear) << "cleared before it is invoked";
      (*viewModel).*c.slot = nullptr;
    }
  }
  // Without a callback a tap does nothing.
  footer->OnTouchDecisionButton();
}

TEST_F(UIPageFooterTest, APagesEndClearsEveryCallbackAndMakesTheCentreButtonInteractable) {
  int calls = 0;
  auto count = [&] { ++calls; };
  // Opening the confirm form fills the cancel and decision slots; the other three are set by hand
  // below, so all five hold a callback before the page ends.
  auto open = footer->OpenConfirmButtonAsync("No", "Yes", count, count, false, {});
  engine.RunUntilComplete(open);
  viewModel->OnBackButtonAction = count;
  viewModel->OnCenterButtonAction = count;
  viewModel->OnInactiveCenterButtonAction = count;
  // Switched off first, so that the later interactable check can pass only if the page's end
  // switched it on again.
  footer->SetInteractiveCenterButton(false);

  kiv::KivEvent::Publish(kiv::LifeTime::Page, kiv::LifeTime::EventAtt);
  EXPECT_FALSE(viewModel->OnBackButtonAction);
  EXPECT_FALSE(viewModel->OnCenterButtonAction);
  EXPECT_FALSE(viewModel->OnInactiveCenterButtonAction);
  EXPECT_FALSE(viewModel->OnCancelButtonAction);
  EXPECT_FALSE(viewModel->OnDecisionButtonAction);
  EXPECT_TRUE(buttons[1]->interactable());
  // Taps after the page's end must not reach the old callbacks, whose captures may belong to a
  // page that is gone.
  footer->OnTouchCancelButton();
  footer->OnTouchBackButton();  // falls back to the page event "back"
  EXPECT_EQ(calls, 0);
}

TEST_F(UIPageFooterTest, ALauncherTapMarksItsButtonEvenWhenNoPageChangeFollows) {
  Initialize();
  EXPECT_TRUE(Marks(0)) << "home is selected first";
  // Taken from home while it is selected, as the reference for the next marked button; this avoids
  // writing the selected colour into the test.
  const plat::Color selected = images[0]->color();

  // No page changer runs here, so the change by name is dropped; the mark still moves.
  footer->OnTouchLauncherTackleListButton();
  EXPECT_TRUE(Marks(1));
  EXPECT_EQ(images[1]->color(), selected);
  EXPECT_EQ(images[0]->color(), Style::GetImageColor(kiv::Kiv::H("FooterNoneSelectIcon")));
  footer->OnTouchLauncherRankingButton();
  EXPECT_TRUE(Marks(4));

  // Profile takes the guard away and leaves the colours.
  footer->OnTouchLauncherProfileButton();
  EXPECT_FALSE(guard->activeSelf());
  // Ranking stays the current image although the guard is hidden, so Marks(4) would be false here:
  // the two states are separate.
  EXPECT_EQ(footer->CurrentButtonImage(), images[4]);
  footer->SetSelectMode(UIPageFooterSelectMode::None);
  EXPECT_FALSE(guard->activeSelf());
}

TEST_F(UIPageFooterTest, TheMarketButtonOpensOnlyAnHttpsAddressWhileTheInAppMarketIsOff) {
  struct Case {
    const char* configured;
    bool opened;
  };
  // The whole https scheme is required: an empty setting, plain http, a bare host name and other
  // schemes all give no address.
  const Case cases[] = {{"https://market.nerolu.test/tackles", true}, {"", false}, {"http://market.nerolu.test", false},
                        {"market.nerolu.test", false},               {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false}};
  for (const Case& c : cases) EXPECT_EQ(UIPageFooter::MarketAddressToOpen(c.configured).has_value(), c.opened) << c.configured;

  Initialize();
  // Compared as a difference, since the list of opened addresses may already hold entries from
  // earlier tests.
  const auto opened = plat::Application::OpenedUrls().size();
  footer->OnTouchLauncherMarketButton();  // no config: nothing opens, the footer stays as it was
  EXPECT_EQ(plat::Application::OpenedUrls().size(), opened);
  // The market tap must not move the mark, unlike the tackle list and ranking taps, which mark
  // their button even when no page change follows.
  EXPECT_TRUE(Marks(0));
  // Neither wallet nor market feature: the profile slot is shown.
  EXPECT_FALSE(images[2]->gameObject().activeSelf());
  EXPECT_TRUE(images[5]->gameObject().activeSelf());
}

TEST_F(UIPageFooterTest, AFormAlreadyOpenOnlyTakesTheNewCallbackAndDisabledAnimationsOpenNothing) {
  int first = 0;
  int second = 0;
  auto open = footer->OpenBackButtonAsync([&] { ++first; }, {});
  engine.RunUntilComplete(open);
  EXPECT_EQ(viewModel->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  // Makes a second opening visible: if the form were opened afresh, the button could become
  // interactable again.
  footer->SetInteractiveBackButton(false);
  auto again = footer->OpenBackButtonAsync([&] { ++second; }, {});
  // Checked without running the engine, so the second call has to finish at once and not wait for
  // an animation.
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_FALSE(buttons[0]->interactable()) << "no change of interactivity";
  footer->OnTouchBackButton();
  // The second callback replaces the first and is not added to it: one tap gives first 0 and
  // second 1.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  footer->SetOpenAnimationEnable(false);
  // Hide normally closes the footer, as the end of this test shows. With animations disabled the
  // same request completes at once and leaves the object active.
  viewModel->DisplayMode = UIPageFooterDisplayMode::Hide;
  auto hidden = footer->OpenAsync({});
  EXPECT_TRUE(hidden.IsCompleted());
  EXPECT_TRUE(object->activeSelf()) << "even Hide does nothing";
  footer->SetOpenAnimationEnable(true);
  auto shut = footer->OpenAsync({});
  engine.RunUntilComplete(shut);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(UIPageFooterTest, ChainColoursRecolourTheBackAndCentreButtons) {
  // The first entry differs from the other four, so the check on the icon's colour also proves
  // which entry is used.
  WalletColorArray colours{plat::Color(0.2f, 0.4f, 0.6f, 1), plat::Color(1), plat::Color(1), plat::Color(1), plat::Color(1)};
  kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt,
                                                     ChangeColorChainEnum::Polygon, colours));
  EXPECT_EQ(backIcon->color(), colours[0]);
  EXPECT_EQ(backIcon->spriteName(), "back_polygon");
  EXPECT_EQ(centerIcon->spriteName(), "center_polygon");
  // A new first colour makes the second event visible: the icon turns to it while both sprite
  // choices stay those of Polygon.
  colours[0] = plat::Color(0, 0, 0, 1);
  kiv::KivEvent::Publish(StyleSettingsEventParameter(ProjectEvent::ChangeUIColor, ProjectEvent::EventAtt,
                                                     ChangeColorChainEnum::Base, colours));
  EXPECT_EQ(backIcon->color(), colours[0]);
  EXPECT_EQ(backIcon->spriteName(), "back_polygon") << "a chain without sprites keeps them";
}

}  // namespace
}  // namespace nerolu
