// The recovery phrase's two pages as their templates build them: the phrase masked unless
// the reveal button is held, masked again on pause or focus loss, the secure screen while
// the page shows the phrase, the words wiped when the page ends, a device with no stored
// phrase; the warning page's footer; and the page tables the client ships (the events in
// and out of both pages).

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/wallet/settings/UIRecoveryPhrase.h"
#include "game/pages/wallet/settings/UIRecoveryPhraseMainViewModel.h"
#include "game/pages/wallet/settings/UIViewRecoveryPhrase.h"
#include "game/pages/wallet/settings/UIViewRecoveryPhraseMainViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIPressAndReleaseTrigger.h"
#include "platform/engine/Application.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the two recovery phrase pages from their prefabs and reads the shipped page assets as
// JSON. The phrase tests go through OpenPhrasePage, which sets the stored wallet first and then
// builds, initialises and starts the page; they then read its rows as text and follow the secure
// screen's recorded changes. The warning page is only initialised and its footer inspected, while
// the last test follows page names through the assets without running a transition.
nlohmann::json PhrasePagesAsset(const std::string& address) {
  // A file that can't be opened leaves nothing to parse, so parse throws and a wrong address fails
  // the test.
  std::ifstream file(std::string(NEROLU_PROJECT_ASSETS) + "/" + address);
  return nlohmann::json::parse(file);
}

/// The page an event of the page asset leads to ("<none>" when it has no such event).
std::string PhrasePagesEventTarget(const std::string& address, const std::string& event) {
  // The named copy keeps the JSON alive while the loop walks its list. Being const, it gains no
  // missing keys from [], so the keys read here must exist.
  const auto asset = PhrasePagesAsset(address);
  for (const auto& entry : asset["eventList"])
    if (entry["eventName"] == event) return entry["pageName"].get<std::string>();
  // Kept apart from an empty string, which is what an event with an empty page name returns.
  return "<none>";
}

class RecoveryPhrasePagesTest : public WalletPartsFixture {
 protected:
  void SetUp() override {
    WalletPartsFixture::SetUp();
    PagesComponentRegistry::RegisterAll();
  }

  /// The phrase page with `phrase` stored (none for an empty text), initialised.
  void OpenPhrasePage(const std::string& phrase) {
    // The wallet is set before the page is built, and an empty phrase deletes the stored data
    // instead of saving an empty entry. ASSERT_TRUE returns from this function alone, which is why
    // it must return void.
    if (phrase.empty()) {
      ASSERT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
    } else {
      ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({phrase}));
    }
    object = FromPrefab("Game/UI/UIRecoveryPhrase.prefab", "");
    page = object->GetComponent<UIRecoveryPhrase>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->ViewModelOfPage()) << "the page's scope gives it its view model";
    Await(page->InitializeMainUIAsync("WalletSetting", "RecoveryPhrase", {}, {}));
    page->StartMainUI();
    Frames(1);
  }
  // Reads the active rows in child order as number, space, name, for example "12 wrong" when
  // revealed and "12 -------" when masked. Inactive rows are left out.
  [[nodiscard]] Strings Rows() const {
    Strings rows;
    for (const auto& row : At(*object, "Display/Rows")->children())
      if (row->activeSelf()) rows.push_back(LabelOf(*row, "Number") + " " + LabelOf(*row, "Name"));
    return rows;
  }
  // Null when the object lacks the component, so a test asserts it before dereferencing.
  [[nodiscard]] std::shared_ptr<UIPressAndReleaseTrigger> Reveal() const {
    return At(*object, "Reveal")->GetComponent<UIPressAndReleaseTrigger>();
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIRecoveryPhrase> page;
};

TEST_F(RecoveryPhrasePagesTest, ThePhraseShowsOnlyWhileTheRevealIsHeldAndGoesWithThePage) {
  OpenPhrasePage("zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong");
  Strings masked, shown;
  // The mask is seven dashes for "zoo" and "wrong" alike, so it doesn't give away a word's length.
  // The differing twelfth word shows that the order is kept.
  for (int i = 1; i <= 12; ++i) {
    masked.push_back(std::to_string(i) + " -------");
    shown.push_back(std::to_string(i) + (i == 12 ? " wrong" : " zoo"));
  }
  EXPECT_EQ(Rows(), masked);
  // The secure screen is already on while the words are still masked.
  EXPECT_TRUE(plat::SecureScreen::isSet());
  ASSERT_TRUE(Reveal());
  struct Step {
    const char* name;
    // A plain function pointer, so the step lambdas can't capture; the pause and focus steps act
    // on the application and ignore the trigger.
    void (*act)(UIPressAndReleaseTrigger&);
    bool revealed;
  };
  // The steps share one page and their order matters. No release comes between the pause and the
  // return, yet the phrase stays masked until a new pointer down.
  const Step steps[] = {
      {"hold", [](UIPressAndReleaseTrigger& t) { t.OnPointerDown({}); }, true},
      {"release", [](UIPressAndReleaseTrigger& t) { t.OnPointerUp({}); }, false},
      {"hold again", [](UIPressAndReleaseTrigger& t) { t.OnPointerDown({}); }, true},
      {"pause while held", [](UIPressAndReleaseTrigger&) { plat::Application::RaisePause(true); }, false},
      {"back, still held", [](UIPressAndReleaseTrigger&) { plat::Application::RaisePause(false); }, false},
      {"a new hold", [](UIPressAndReleaseTrigger& t) { t.OnPointerDown({}); }, true},
      {"focus lost while held", [](UIPressAndReleaseTrigger&) { plat::Application::RaiseFocus(false); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*Reveal());
    // No frame runs between the act and this read, so masking has to take effect at once.
    EXPECT_EQ(Rows(), step.revealed ? shown : masked);
  }
  // Undoes the last step, so the page ends with the application in focus.
  plat::Application::RaiseFocus(true);

  // Taken before the page ends, so that the same data object can be checked afterwards.
  const auto words = page->ViewModelOfPage()->DisplaySecretPhraseData;
  Await(page->TerminateMainUIAsync("WalletSetting", "RecoveryPhrase", {}));
  Frames(1);
  EXPECT_TRUE(At(*object, "Display/Rows")->children().empty());
  EXPECT_FALSE(words->PhraseList.has_value()) << "the words are wiped when the page ends";
  EXPECT_FALSE(plat::SecureScreen::isSet());
  // One switch on and one off for the whole run: holding, pausing and losing focus add no changes.
  EXPECT_EQ(plat::SecureScreen::Changes(), (std::vector<bool>{true, false}));
}

TEST_F(RecoveryPhrasePagesTest, WithNoStoredPhraseNothingIsShownAndTheScreenStaysOpen) {
  OpenPhrasePage("");
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(At(*object, "Reveal")->activeSelf()) << "nothing to reveal";
  EXPECT_FALSE(page->IsPhraseDisplayed());
  // Stronger than checking that the screen is off now, since switching it on and off again would
  // also fail here.
  EXPECT_TRUE(plat::SecureScreen::Changes().empty());
}

TEST_F(RecoveryPhrasePagesTest, TheWarningPageLeadsOnFromItsCentreButton) {
  object = FromPrefab("Game/UI/UIViewRecoveryPhrase.prefab", "");
  const auto view = object->GetComponent<UIViewRecoveryPhrase>();
  ASSERT_TRUE(view);
  const auto model = view->ViewModelOfPage();
  ASSERT_TRUE(model);
  model->PageFooterViewModel = std::make_shared<UIPageFooterViewModel>();
  Await(view->InitializeMainUIAsync("WalletSetting", "ViewRecoveryPhrase", {}, {}));
  EXPECT_EQ(model->PageFooterViewModel->DisplayMode, UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
  EXPECT_FALSE(model->PageFooterViewModel->IsAutoClearCallback) << "the centre action stays for a second press";
  // Only the presence of the action is checked; it is not run.
  EXPECT_TRUE(model->PageFooterViewModel->OnCenterButtonAction);
  EXPECT_FALSE(model->PageFooterViewModel->OnBackButtonAction) << "back is the footer's own";
}

TEST_F(RecoveryPhrasePagesTest, ThePageTablesLeadThroughTheWarningToThePhraseAndBack) {
  struct Row {
    const char* asset;
    const char* event;
    const char* page;
  };
  const Row rows[] = {
      {"Game/Page/WalletV2Top.asset", "view_recovery_phrase", "ViewRecoveryPhrase"},
      {"Game/Page/ViewRecoveryPhrase.asset", "recovery_phrase", "RecoveryPhrase"},
      {"Game/Page/ViewRecoveryPhrase.asset", "back", ""},
      {"Game/Page/RecoveryPhrase.asset", "back", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(PhrasePagesEventTarget(row.asset, row.event), row.page) << row.asset << " " << row.event;
  Strings listed;
  const auto root = PhrasePagesAsset("Game/Page/Root.asset");
  for (const auto& entry : root["pageTransitionDataList"])
    listed.push_back(entry["debugName"].get<std::string>());
  // Both pages must also be listed in the root asset, whatever their position there.
  for (const char* page : {"ViewRecoveryPhrase", "RecoveryPhrase"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), page), listed.end()) << page;
  for (const char* address : {"Game/Page/ViewRecoveryPhrase.asset", "Game/Page/RecoveryPhrase.asset"}) {
    const auto asset = PhrasePagesAsset(address);
    // The prefab each page asset names must build; a uiRef that isn't a string throws and fails
    // here too.
    EXPECT_NO_THROW(FromPrefab(asset["uiRef"].get<std::string>(), "")) << address;
  }
}

}  // namespace
}  // namespace nerolu::test
