// The wallet tab's sub-page overlays: one sub-page in place of the base view, hidden and
// shown again around its dialogs without reloading, and the return to the base view, which
// reports the sub-page that was open (0, 1, 2, or -1 for none) behind the loading overlay
// that closes once however the return ends.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"

namespace nerolu::test {
namespace {

// Stands in for a real sub-page and logs each enable or disable call in order, which lets the
// tests tell a reload (SetTargetEnable) from a mere change of visibility (the object's active
// flag).
class OverlayRecordingSubPage final : public plat::Cloneable<OverlayRecordingSubPage, UIWalletV2TopSubPageOverlayTarget> {
 public:
  [[nodiscard]] int GetOverlayPageId() const override { return id; }
  void SetTargetEnable(bool isEnable) override { enables.push_back(isEnable); }
  // Matches none of the ids used until SetUp assigns the real one.
  int id = -1;
  std::vector<bool> enables;
};

/// The base view: records each return and what was shown when it began.
class OverlayRecordingBase final : public plat::Cloneable<OverlayRecordingBase>, public IUIWalletV2TopSubPageOverlayBasePage {
 public:
  // Records its arguments before it fails or waits, so a call that throws or is still held already
  // shows in returns. The fail flag is tested before hold.
  plat::Task<> ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any parameter,
                                                plat::CancellationToken) override {
    returns.push_back(overlayPageId);
    activeAtReturn = gameObject().activeSelf();
    lastParameter = std::move(parameter);
    if (fail) throw std::runtime_error("the reload failed");
    if (hold) {
      // The local copy keeps the completion source alive while this coroutine is suspended, even
      // if the test resets hold meanwhile.
      auto held = hold;
      plat::Task<> wait = held->GetTask();
      co_await wait;
    }
  }
  std::vector<int> returns;
  bool activeAtReturn = false;
  std::any lastParameter;
  bool fail = false;
  std::shared_ptr<plat::TaskCompletionSource<>> hold;
};

// Builds a small wallet tab: WalletTab holds Base and SubPages, and SubPages holds TransferNft,
// TransferToken and Swap. The controller sits on the tab and finds its pages by path.
class SubPageOverlayTest : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    tab = plat::GameObject::CreateUI("WalletTab");
    auto baseObject = plat::GameObject::CreateUI("Base", tab.get());
    base = baseObject->AddComponent<OverlayRecordingBase>();
    subPagesRoot = plat::GameObject::CreateUI("SubPages", tab.get());
    controller = tab->AddComponent<UIWalletV2TopSubPageOverlayController>();
    // Paths are relative to the controller's object, hence "Base" here and "SubPages/Swap" for a
    // page one level deeper.
    controller->basePage.SetPath("Base");
    for (const char* name : {"TransferNft", "TransferToken", "Swap"}) {
      auto object = plat::GameObject::CreateUI(name, subPagesRoot.get());
      // All sub-pages start inactive, so the controller reports none open at first.
      object->SetActive(false);
      auto page = object->AddComponent<OverlayRecordingSubPage>();
      // Read before the push, so the ids run 0, 1, 2 and equal the index in pages and in
      // overlayPageList. Tests that write pages[id] rely on this.
      page->id = static_cast<int>(pages.size());
      pages.push_back(page);
      controller->overlayPageList.emplace_back();
      controller->overlayPageList.back().SetPath(std::string("SubPages/") + name);
    }
  }

  // Reads each object's own flag, so the result does not depend on whether the parent is active.
  [[nodiscard]] std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& page : pages) shown.push_back(page->gameObject().activeSelf());
    return shown;
  }
  [[nodiscard]] bool BaseShown() const { return base->gameObject().activeSelf(); }
  void ClearEnables() {
    for (const auto& page : pages) page->enables.clear();
  }
  // Runs a whole return without a pre-return step; a failure inside it would surface from
  // RunToEnd.
  void Return(std::any parameter = {}) {
    auto task = controller->ReturnBasePage(nullptr, std::move(parameter), {});
    RunToEnd(task);
  }

  std::shared_ptr<plat::GameObject> tab;
  std::shared_ptr<plat::GameObject> subPagesRoot;
  std::shared_ptr<OverlayRecordingBase> base;
  std::shared_ptr<UIWalletV2TopSubPageOverlayController> controller;
  std::vector<std::shared_ptr<OverlayRecordingSubPage>> pages;
};

// The cases run one after another with no return in between, so each also checks that opening a
// sub-page replaces the one already shown.
TEST_F(SubPageOverlayTest, OpeningShowsOnlyThatSubPageEnabledAndHidesTheBaseView) {
  struct Case {
    int id;
    std::vector<bool> shown;
  } cases[] = {
      {0, {true, false, false}}, {1, {false, true, false}}, {2, {false, false, true}},
      {9, {false, false, false}},  // no sub-page has it: everything hidden
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ClearEnables();
    controller->OpenOverlayPage(c.id);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_FALSE(BaseShown());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Exactly one call per sub-page and open: true for the one shown, false for the others. For
      // id 9 all three get false.
      EXPECT_EQ(pages[i]->enables, std::vector<bool>{c.shown[i]});
      // Every sub-page has its link to the controller, not just the opened one. It is a weak
      // reference and has to be locked before use.
      EXPECT_EQ(pages[i]->OverlayController.lock(), controller);
    }
  }
}

// Around a dialog only the active flags change. The sub-page goes through its controller link,
// which OpenOverlayPage has put in place by then.
TEST_F(SubPageOverlayTest, ADialogOfTheSubPageHidesItWithoutDisablingAndItComesBackAsItWas) {
  controller->OpenOverlayPage(1);
  ClearEnables();
  pages[1]->DisplayOnlyBasePage();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(BaseShown());
  // A sub-page hidden for a dialog does not count as open, so the caller has to pass its id to
  // bring it back.
  EXPECT_FALSE(controller->IsOverlayPageOpen());
  pages[1]->DisplayOnlyPage(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(BaseShown());
  for (const auto& page : pages) EXPECT_TRUE(page->enables.empty()) << "nothing reloads around a dialog";
}

// With the parent inactive, the sub-page is not visible in the hierarchy although its own flag is
// still set, and that flag is what counts.
TEST_F(SubPageOverlayTest, ASubPageCountsAsOpenByItsOwnFlagEvenUnderAnInactiveParent) {
  EXPECT_FALSE(controller->IsOverlayPageOpen());
  controller->OpenOverlayPage(2);
  subPagesRoot->SetActive(false);
  EXPECT_TRUE(controller->IsOverlayPageOpen());
}

// The sub-page is found from the active flags when the return starts. With 0 and 2 both active,
// the later entry in the list wins and 2 is reported; with none active the result is -1.
TEST_F(SubPageOverlayTest, TheReturnReportsTheSubPageThatWasOpenAndRestoresTheBaseView) {
  struct Case {
    const char* name;
    std::vector<int> open;  // sub-pages active when the return starts
    int reported;
  } cases[] = {
      {"send NFT", {0}, 0},
      {"send token", {1}, 1},
      {"swap", {2}, 2},
      {"none open", {}, -1},
      {"two open: the last in list order", {0, 2}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller->DisplayOnlyBasePage();
    // Sets the flags directly, since OpenOverlayPage leaves at most one sub-page active and could
    // not set up the case with two.
    for (int id : c.open) pages[static_cast<std::size_t>(id)]->gameObject().SetActive(true);
    // Hidden as it would be under an open sub-page, so activeAtReturn proves that the return
    // itself showed it again.
    if (!c.open.empty()) base->gameObject().SetActive(false);
    ClearEnables();
    base->returns.clear();
    const int before = LoadingCount();
    Return(std::string("parameter"));
    EXPECT_EQ(base->returns, std::vector<int>{c.reported});
    EXPECT_TRUE(base->activeAtReturn) << "the base view is shown before it reloads";
    EXPECT_EQ(std::any_cast<std::string>(base->lastParameter), "parameter");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    for (const auto& page : pages) EXPECT_EQ(page->enables, std::vector<bool>{false}) << "every sub-page is closed";
    EXPECT_EQ(LoadingCount(), before);
  }
}

TEST_F(SubPageOverlayTest, TheLoadingOverlayCoversTheReloadAndClosesOnceOnEveryExit) {
  const int before = LoadingCount();
  // Held: the overlay stays up while the base view reloads, and the pre-return step runs first.
  controller->OpenOverlayPage(0);
  base->hold = std::make_shared<plat::TaskCompletionSource<>>();
  // Shared with the pre-return coroutine, which writes to it while the test reads it.
  auto order = std::make_shared<std::vector<std::string>>();
  auto task = controller->ReturnBasePage(
      [order, base = base](plat::CancellationToken) -> plat::Task<> {
        order->push_back("pre-return, returns so far: " + std::to_string(base->returns.size()));
        co_return;
      },
      {}, {});
  // Lets the return run up to the held reload; it cannot finish before the source is completed.
  Frames(2);
  EXPECT_EQ(*order, std::vector<std::string>{"pre-return, returns so far: 0"});
  EXPECT_EQ(base->returns, std::vector<int>{0});
  EXPECT_EQ(LoadingCount(), before + 1);
  base->hold->TrySetResult();
  RunToEnd(task);
  EXPECT_EQ(LoadingCount(), before);
  base->hold.reset();

  // A failing reload and a failing pre-return step: the failure passes on, the overlay closes.
  controller->OpenOverlayPage(1);
  base->fail = true;
  auto failing = controller->ReturnBasePage(nullptr, {}, {});
  EXPECT_THROW(RunToEnd(failing), std::runtime_error);
  EXPECT_EQ(LoadingCount(), before);
  // Cleared so that the next exception can only come from the pre-return step.
  base->fail = false;
  controller->OpenOverlayPage(1);
  // This lambda has no co_return, so it is not a coroutine and throws when called, before any task
  // exists. The overlay has to close on that path too.
  auto failingBefore = controller->ReturnBasePage(
      [](plat::CancellationToken) -> plat::Task<> { throw std::runtime_error("the pre-return step failed"); }, {}, {});
  EXPECT_THROW(RunToEnd(failingBefore), std::runtime_error);
  EXPECT_EQ(LoadingCount(), before);
}

// PopOverlayPage starts a return and comes back at once, so two returns can overlap, each with its
// own loading overlay.
TEST_F(SubPageOverlayTest, ASubPagePopsItselfWithoutWaitingAndTwoPopsEachCloseTheirOverlay) {
  const int before = LoadingCount();
  controller->OpenOverlayPage(2);
  base->hold = std::make_shared<plat::TaskCompletionSource<>>();
  pages[2]->PopOverlayPage();
  pages[2]->PopOverlayPage();  // the second finds no sub-page open
  Frames(2);
  // The first pop had already closed sub-page 2 before it began waiting on the reload, so the
  // second reports -1.
  EXPECT_EQ(base->returns, (std::vector<int>{2, -1}));
  EXPECT_EQ(LoadingCount(), before + 2);
  // Both held reloads wait on the same source, so one result releases them together.
  base->hold->TrySetResult();
  Frames(2);
  EXPECT_EQ(LoadingCount(), before);
  EXPECT_TRUE(BaseShown());
}

}  // namespace
}  // namespace nerolu::test
