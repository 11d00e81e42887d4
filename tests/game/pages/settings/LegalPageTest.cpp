// The legal page: the terms of use and the privacy policy reach the browser only as
// absolute http(s) addresses, read from the game master data at the press (anything else
// is logged and opens nothing); the credits text goes to the credits dialog's shared view
// model and the dialog shows it, empty without one;
// leaving the page while the dialog is open ends the wait; the header is hidden whatever the page before showed; the
// footer shows its back button alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/model/DataModelContainer.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogProvider.h"
#include "game/pages/settings/legal/UILegal.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/ui/dialog/document/UICreditsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/Transform.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/settings/SettingsPageFixture.h"

namespace nerolu::test {
namespace {

constexpr const char* kTermsButton = "Rows/TermsOfUseButton";
constexpr const char* kPrivacyButton = "Rows/PrivacyPolicyButton";
constexpr const char* kCreditsButton = "Rows/CreditsButton";

// The master data changed here is the record held by the container that the root scope registers,
// so a test steers the page by writing its fields.
class LegalPageTest : public SettingsPageFixture {
 protected:
  // ChangeToPage asserts inside its own function, so a failed change returns from there and the
  // cast below runs all the same. The result can then be null, which is why the callers assert on
  // it before going on.
  std::shared_ptr<UILegal> OpenLegal() {
    ChangeToPage("Legal");
    auto page = std::dynamic_pointer_cast<UILegal>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    return page;
  }
  GameMasterData& Master() { return *peer.models->Get<GameMasterData>(); }
};

TEST_F(LegalPageTest, OnlyAbsoluteWebAddressesReachTheBrowserReadAtThePress) {
  OpenStart(true);
  Master().TermsOfUseUrl = "https://nerolu.example/terms";
  const auto page = OpenLegal();
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* address;
    bool opens;
  };
  const Case cases[] = {
      {"https://nerolu.example/terms", true},
      {"http://nerolu.example/privacy?lang=en", true},
      {"HTTPS://NEROLU.EXAMPLE/Terms", true},
      {"", false},
      {"/terms", false},
      {"nerolu.example/terms", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://", false},
      {"https://nerolu.example/a b", false},
  };
  // The loop copies the pointers of the two constants, so the comparison with kTermsButton below
  // compares addresses and not characters. That holds as long as the list is built from these same
  // constants.
  for (const char* button : {kTermsButton, kPrivacyButton}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(button) + " " + c.address);
      // Changed after the page opened: the press reads the master data anew.
      if (button == kTermsButton)
        Master().TermsOfUseUrl = c.address;
      else
        Master().UserPrivacyUrl = c.address;
      // The list of opened addresses grows from case to case, so each case counts from its own
      // start: with three addresses already opened, before is 3 and OpenedSince gives the fourth
      // onwards.
      const auto before = plat::Application::OpenedUrls().size();
      ASSERT_TRUE(Press(button));
      engine.StepFrames(1);
      const auto opened = OpenedSince(before);
      if (c.opens) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.address);
      } else {
        // front() is evaluated only when the expectation fails, so an empty list is not read.
        EXPECT_TRUE(opened.empty()) << opened.front();
      }
    }
  }
  EXPECT_EQ(SettledPage(), "Legal");
}

TEST_F(LegalPageTest, TheCreditsTextGoesToTheDialogAndTheHeaderStaysHidden) {
  const char* const cases[] = {"Fishing: the Nerolu team\nMusic: someone", ""};
  OpenStart(true);
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // Header, footer and credits start with values the page has to replace, so the checks below
    // can't pass on leftovers.
    header->DisplayMode = UIPageHeaderDisplayMode::Show;
    footer->DisplayMode = UIPageFooterDisplayMode::Hide;
    credits->Content = "left by another page";
    // Set before the page opens, because the page hands the text over while opening:
    // credits->Content is checked ahead of the press.
    Master().CreditsContent = text;
    const auto page = OpenLegal();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(credits->Content, text);
    EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
    ASSERT_NE(UIUtil::GetPageHeader(), nullptr);
    EXPECT_FALSE(HeaderShowsPlayerIcon());
    EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
    EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
    EXPECT_TRUE(footer->IsAutoClearCallback);
    // The dialog must open without a server request and without the browser, so both logs are
    // measured before the press.
    const auto requests = peer.server.Log().size();
    const auto opened = plat::Application::OpenedUrls().size();
    ASSERT_TRUE(Press(kCreditsButton));
    ASSERT_TRUE(engine.RunUntil([&] { return IsCreditsShown(); }, 3000));
    EXPECT_EQ(CreditsShown(), text);
    EXPECT_EQ(peer.server.Log().size(), requests);
    EXPECT_EQ(plat::Application::OpenedUrls().size(), opened);
    const auto dialog = dialogs->LoadedInfoMap().at(kiv::Kiv::H("Credits"))->Dialog();
    plat::Transform* cancel = dialog->gameObject().transform().Find("Buttons/Cancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->gameObject().GetComponent<plat::Button>()->Press());
    ASSERT_TRUE(engine.RunUntil([&] { return !IsCreditsShown(); }, 3000));
    EXPECT_EQ(SettledPage(), "Legal");
    // Back to Start, so that the second pass opens the legal page afresh and takes over the empty
    // text.
    kiv::KivPage::ChangePageName("Start");
    ASSERT_EQ(SettledPage(), "Start");
  }
}

TEST_F(LegalPageTest, LeavingWhileTheCreditsAreOpenEndsTheWait) {
  OpenStart(true);
  Master().CreditsContent = "Credits";
  const auto page = OpenLegal();
  ASSERT_NE(page, nullptr);
  // Called directly and not through Press, which would give back a bool and no task to watch. The
  // page's own destroy token is passed, so leaving the page is what cancels the wait.
  auto waiting = page->OnClickCreditsButtonImplAsync(page->DestroyCancellationToken());
  ASSERT_TRUE(engine.RunUntil([&] { return IsCreditsShown(); }, 3000));
  EXPECT_FALSE(waiting.IsCompleted());
  kiv::KivPage::ChangePageName("Start");
  ASSERT_EQ(SettledPage(), "Start");
  ASSERT_TRUE(engine.RunUntil([&] { return waiting.IsCompleted(); }, 3000)) << "the wait ended with the page";
  // The cancellation must end the task quietly, without an exception left in it.
  EXPECT_FALSE(waiting.IsFaulted());
}

TEST_F(LegalPageTest, TheFootersBackButtonLeavesBothSettingsPagesForThePageBefore) {
  OpenStart(true);
  // Both pages are opened from Start: a successful pass ends there, which is where the next one
  // begins.
  for (const char* name : {"SettingOther", "Legal"}) {
    SCOPED_TRACE(name);
    ChangeToPage(name);
    const auto shown = UIUtil::GetPageFooter();
    ASSERT_NE(shown, nullptr);
    plat::Transform* back = shown->gameObject().transform().Find("Back/FooterBackBtn");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->gameObject().activeInHierarchy()) << "the back button is shown";
    ASSERT_TRUE(back->gameObject().GetComponent<plat::Button>()->Press());
    EXPECT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Start"; }, 3000))
        << "still on " << changer->CurrentPageName();
  }
}

TEST_F(LegalPageTest, OfflineThePageIsTheSame) {
  OpenStart(false);
  // Show is the opposite of what the page has to set, so Hide below proves that the offline load
  // sets it too.
  header->DisplayMode = UIPageHeaderDisplayMode::Show;
  Master().CreditsContent = "Offline credits";
  Master().UserPrivacyUrl = "https://nerolu.example/privacy";
  const auto page = OpenLegal();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(credits->Content, "Offline credits");
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  const auto before = plat::Application::OpenedUrls().size();
  ASSERT_TRUE(Press(kPrivacyButton));
  engine.StepFrames(1);
  EXPECT_EQ(OpenedSince(before), (std::vector<std::string>{"https://nerolu.example/privacy"}));
}

}  // namespace
}  // namespace nerolu::test
