// The wallet page's template as the client ships it: its scope hands the page the tabs'
// seams, the view models and the tops; each display state shows exactly its top, which
// announces itself; the onboarding tops hide the page's common area and show their steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"

namespace nerolu::test {
namespace {

class WalletPageTemplateTest : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    const char* source = std::getenv("KIV_SOURCE_DIR");
    // A fatal failure here skips the test body but not TearDown, which therefore has to cope with
    // a null page.
    ASSERT_NE(source, nullptr);
    // The path below root() is the same one LoadAsset is given next. copy_file creates no
    // directories and fails if the target already exists.
    std::filesystem::copy_file(std::filesystem::path(source) / "assets/Game/UI/UIWalletV2Top.prefab",
                               root() / "Game/UI/UIWalletV2Top.prefab");
    auto handle = store.LoadAsset<plat::GameObject>("Game/UI/UIWalletV2Top.prefab");
    ASSERT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
    page = plat::GameObject::Instantiate(*handle.Result());
    // Subscribed after Instantiate, so whatever the page publishes while it is being built is not
    // recorded.
    events = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(page.get()),
        [this](const kiv::EventParameter& ep) {
          // Show publishes under the same attribute, so without this filter its own request would
          // be recorded beside the top's answer.
          if (ep.Id != WalletV2Event::ChangeTopDisplayState) published.push_back(ep.Id);
        },
        WalletV2Event::EventAtt);
  }
  void TearDown() override {
    // The handler writes to this fixture's list, so it is detached before the page is destroyed.
    kiv::KivEvent::UnSubscribe(events);
    if (page) plat::Object::DestroyImmediate(page.get());
    WalletPageFixture::TearDown();
  }

  [[nodiscard]] plat::GameObject& At(const std::string& path) const {
    auto* found = page->transform().Find(path);
    // A renamed or moved object in the template fails the test with its path instead of a null
    // dereference.
    if (!found) throw std::runtime_error("the template has nothing at " + path);
    return found->gameObject();
  }
  static void Show(UIWalletV2TopDisplayState state) {
    // The tests check the result right after this call without stepping a frame, so they rely on
    // the page switching its tops within Publish.
    kiv::KivEvent::Publish(ChangeUIWalletV2TopDisplayStateEventParameter(WalletV2Event::ChangeTopDisplayState,
                                                                         WalletV2Event::EventAtt, state, nullptr));
  }

  std::shared_ptr<plat::GameObject> page;
  kiv::Handle events;
  std::vector<std::int64_t> published;
};

TEST_F(WalletPageTemplateTest, TheScopeHandsThePageTheTabsSeamsTheViewModelsAndTheTops) {
  const auto scope = page->GetComponent<UIWalletV2TopLifeTimeScope>();
  ASSERT_TRUE(scope);
  const auto& container = scope->PageContainer();
  ASSERT_TRUE(container);
  EXPECT_TRUE(container->TryResolve<UIPageListTab>());
  EXPECT_TRUE(container->TryResolve<IUIWalletV2SpendingTopOperations>());
  EXPECT_TRUE(container->TryResolve<IUIWalletV2WalletTopOperations>());
  EXPECT_TRUE(container->TryResolve<IUIWalletV2SpendingTopViewModel>());
  EXPECT_TRUE(container->TryResolve<IUIWalletV2WalletTopViewModel>());
  // Compared by pointer: the container must hand out the component in this page's own hierarchy,
  // not another instance of the type.
  EXPECT_EQ(container->TryResolve<UIWalletV2CreateWalletTop>(), At("Tops/CreateWalletTop").GetComponent<UIWalletV2CreateWalletTop>());
  EXPECT_TRUE(container->TryResolve<UIWalletV2ImportWalletTop>());
  EXPECT_TRUE(container->TryResolve<UIWalletV2GoogleDriveImportWalletTop>());
  // One main view model for the page's life.
  const auto model = container->TryResolve<UIWalletV2TopMainViewModel>();
  ASSERT_TRUE(model);
  EXPECT_EQ(container->TryResolve<UIWalletV2TopMainViewModel>(), model);
}

TEST_F(WalletPageTemplateTest, EachDisplayStateShowsExactlyItsTopWhichAnnouncesItself) {
  // Both arrays follow the numeric order of the display state enum, because the loop index is cast
  // to it. A new state needs an entry in each and a higher loop bound.
  const char* tops[] = {"Tops/SpendingTop", "Tops/WalletTop", "Tops/CreateWalletTop", "Tops/ImportWalletTop",
                        "Tops/GoogleDriveImportWalletTop"};
  const std::int64_t loads[] = {WalletV2Event::PostLoadSpendingTop, WalletV2Event::PostLoadWalletTop,
                                WalletV2Event::PostLoadCreateWalletTop, WalletV2Event::PostLoadImportWalletTop,
                                WalletV2Event::PostLoadGoogleDriveImportWalletTop};
  for (int state = 0; state < 5; ++state) {
    SCOPED_TRACE(tops[state]);
    published.clear();
    // An onboarding state leaves the common area hidden, so it is shown again before each state.
    // States 0 and 1 thus prove only that they don't hide it, and 2 to 4 that each hides it by
    // itself.
    At("Contents/Common").SetActive(true);
    Show(static_cast<UIWalletV2TopDisplayState>(state));
    for (int other = 0; other < 5; ++other) EXPECT_EQ(At(tops[other]).activeSelf(), other == state) << tops[other];
    // Whole-list equality also fails on a repeated announcement or one from another top: state 3
    // must leave just the import top's id.
    EXPECT_EQ(published, std::vector<std::int64_t>{loads[state]});
    EXPECT_EQ(At("Contents/Common").activeSelf(), state < 2) << "only the onboarding tops take the whole page";
  }
  // The create top's steps, from its template.
  At("Tops/CreateWalletTop").GetComponent<UIWalletV2CreateWalletTop>()->SetDisplayMode(
      EUIWalletV2CreateWalletTopDisplayMode::DisplaySp);
  // The loop ended on state 4, so the create top itself is inactive here. activeSelf reads each
  // step's own flag, which a hidden parent doesn't change.
  EXPECT_FALSE(At("Tops/CreateWalletTop/MakePasscode").activeSelf());
  EXPECT_TRUE(At("Tops/CreateWalletTop/SecretPhrase").activeSelf());
  EXPECT_FALSE(At("Tops/CreateWalletTop/InputSecretPhrase").activeSelf());
}

}  // namespace
}  // namespace nerolu::test
