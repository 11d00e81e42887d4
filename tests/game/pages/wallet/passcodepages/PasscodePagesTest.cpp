// The reset-passcode and make-passcode pages as their templates build them. The reset page:
// Next usable exactly while both code fields hold text; without two-step authentication
// the authenticator notice (Cancel: "back", Decision: "two_step_authentication"), with it
// no notice; the authenticator code checked by the local game server and the e-mail code
// by the page's e-mail check: only both accepted open the settings page's make-passcode
// step, and the shipped check refuses every e-mail code. The make-passcode page: where the
// player came from, its entries compared, its notice. Both pages' tables as shipped.

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/wallet/settings/IWalletResetMailCodeCheck.h"
#include "game/pages/wallet/settings/UIWalletMakePasscode.h"
#include "game/pages/wallet/settings/UIWalletMakePasscodeMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletResetPasscode.h"
#include "game/pages/wallet/settings/UIWalletResetPasscodeMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/ui/control/InputField.h"
#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"

namespace nerolu::test {
namespace {

// Loads page prefabs from the project's asset folder, runs them as live objects and drives them by
// typing in fields and tapping buttons. Live reads a template, copies it and lists the copy for
// TearDown. OpenResetPage builds on Live and has to run before Field, NextUsable and TapNext,
// because they use the pageObject, footer and reset it prepares. Page changes go into changes and
// lastParameter instead of to a page changer, and the tests read the outcome there. The
// make-passcode test calls Live directly, and the table test reads JSON without opening a page.
nlohmann::json PasscodePagesJson(const std::string& address) {
  std::ifstream file(std::string(NEROLU_PROJECT_ASSETS) + "/" + address);
  return nlohmann::json::parse(file);
}

/// Accepts one e-mail code, recording the codes asked.
class AcceptingMailCodeCheck final : public IWalletResetMailCodeCheck {
 public:
  explicit AcceptingMailCodeCheck(std::string accepted) : accepted_(std::move(accepted)) {}
  plat::Task<bool> IsAcceptedAsync(std::string code, plat::CancellationToken) override {
    // Noted before the comparison, so refused codes are listed too; an empty list means the page
    // did not reach the e-mail check.
    asked.push_back(code);
    co_return code == accepted_;
  }
  std::vector<std::string> asked;

 private:
  std::string accepted_;
};

// One test may open several pages in a loop. The earlier ones stay in objects until TearDown,
// while pageObject and reset point at the newest; the footer object is the same for all of them.
class PasscodePagesTest : public AuthDialogFixture {
 protected:
  void SetUp() override {
    AuthDialogFixture::SetUp();
    // Done before the first Live call, because the component types the page prefabs name have to
    // be known when a template is read.
    PagesComponentRegistry::RegisterAll();
    footerObject = Live("Game/UI/UIPageFooter.prefab");
    footer = footerObject->GetComponent<UIPageFooter>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use footer without
    // checking it.
    ASSERT_TRUE(footer);
    footer->SetOpenAnimationEnable(false);  // the forms switch at once
  }
  void TearDown() override {
    // An object that is already gone is skipped, so nothing is destroyed twice; the pages go
    // before the base fixture takes its services down.
    for (const auto& object : objects)
      if (object && object->IsAlive()) plat::Object::DestroyImmediate(object.get());
    objects.clear();
    footer.reset();
    AuthDialogFixture::TearDown();
  }

  /// The client's template at `address`, live.
  std::shared_ptr<plat::GameObject> Live(const std::string& address) {
    // The detached template is stored first and the live copy is made from the stored one. Asking
    // twice for the same address gives two separate pages.
    templates.push_back(plat::ObjectTreeReader::ReadDetached(PasscodePagesJson(address)));
    auto object = plat::GameObject::Instantiate(*templates.back());
    // The copy starts active whatever active state the template was saved with.
    object->SetActive(true);
    objects.push_back(object);
    return object;
  }
  /// The reset page, its page changes recorded, its footer the test's, initialised.
  void OpenResetPage() {
    pageObject = Live("Game/UI/UIWalletResetPasscode.prefab");
    reset = pageObject->GetComponent<UIWalletResetPasscode>();
    ASSERT_TRUE(reset);
    ASSERT_TRUE(reset->ViewModelOfPage()) << "the page's scope gives it its view model";
    // The links are set before the page is initialised, so a page change asked for during
    // initialisation is recorded as well.
    reset->links.ChangePage = [this](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter) {
      changes.push_back(event);
      lastParameter = std::move(parameter);
    };
    reset->links.PageFooter = [this] { return footer; };
    // The footer and the page get the same new view model. What the page sets there reaches the
    // real button NextUsable reads, and a loop's next case starts without the footer state of the
    // one before.
    footer->_viewModel = std::make_shared<UIPageFooterViewModel>();
    reset->ViewModelOfPage()->PageFooterViewModel = footer->_viewModel;
    // The first name is the page the player comes from, the second the page itself. Initialisation
    // has to end before StartMainUI is called.
    RunAwait(reset->InitializeMainUIAsync("WalletSetting", "WalletResetPasscode", {}, {}));
    reset->StartMainUI();
    Frames(1);
  }
  // Takes the entry's name, not the input's: "MailCode" is looked up as "MailCode/Input" below the
  // page. The path must exist in the template, as the result of Find is used unchecked.
  [[nodiscard]] std::shared_ptr<plat::InputField> Field(const char* name) const {
    return pageObject->transform().Find(std::string(name) + "/Input")->gameObject().GetComponent<plat::InputField>();
  }
  // Reads the footer's button itself and not the view model, so the binding between the two is
  // tested as well.
  [[nodiscard]] bool NextUsable() const { return footer->centerButton.Get(*footer)->interactable(); }
  /// Taps Next and runs frames until its checks have ended.
  void TapNext() {
    footer->OnTouchCenterButton();
    // The tap only starts the checks. Waiting for IsChecking to fall, and then one more frame,
    // lets their outcome arrive before a test looks at changes.
    EXPECT_TRUE(RunUntil([&] { return !reset->IsChecking(); }));
    Frames(1);
  }

  std::vector<std::shared_ptr<plat::GameObject>> templates;
  std::vector<std::shared_ptr<plat::GameObject>> objects;
  std::shared_ptr<plat::GameObject> footerObject;
  std::shared_ptr<UIPageFooter> footer;
  std::shared_ptr<plat::GameObject> pageObject;
  std::shared_ptr<UIWalletResetPasscode> reset;
  std::vector<std::string> changes;
  // Holds the parameter of the latest change only, while changes keeps the events in order; a
  // change without a parameter sets it to null.
  std::shared_ptr<kiv::IPageParameter> lastParameter;
};

// The steps run on one page, so the way back is tested too: after "M-1" and "123456" make Next
// usable, emptying the e-mail field must disable it again. The last step shows that a single
// character is enough, since the content is not judged before the tap.
TEST_F(PasscodePagesTest, NextIsUsableExactlyWhileBothCodesAreTyped) {
  SetUpAuthenticator();
  OpenResetPage();
  EXPECT_FALSE(IsShown("GoogleAuthenticator")) << "two-step authentication is set up: no notice";
  struct Step {
    const char* mail;
    const char* authenticator;
    bool usable;
  } steps[] = {{"", "", false}, {"M-1", "", false}, {"M-1", "123456", true}, {"", "123456", false}, {"M-2", "1", true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.mail) + "/" + step.authenticator);
    Field("MailCode")->set_text(step.mail);
    Field("AuthenticatorCode")->set_text(step.authenticator);
    EXPECT_EQ(NextUsable(), step.usable);
  }
}

TEST_F(PasscodePagesTest, OnlyBothCodesAcceptedOpenTheSettingsPagesMakePasscodeStep) {
  const std::string secret = SetUpAuthenticator();
  struct Case {
    const char* name;
    bool rightAuthenticatorCode;
    bool mailDouble;  // false: the shipped e-mail check
    const char* mailCode;
    bool opened;
  } cases[] = {
      {"both accepted", true, true, "MAIL-7", true},
      {"a wrong authenticator code", false, true, "MAIL-7", false},
      {"a wrong e-mail code", true, true, "MAIL-8", false},
      {"the shipped e-mail check", true, false, "MAIL-7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    lastParameter.reset();
    OpenResetPage();
    const auto mailCheck = std::make_shared<AcceptingMailCodeCheck>("MAIL-7");
    // Set after opening, because the view model comes with the page. In the last case it is left
    // out, and the shipped check must refuse the same "MAIL-7" the double would accept.
    if (c.mailDouble) reset->ViewModelOfPage()->MailCodeCheck = mailCheck;
    const std::string code = OathCode(secret);
    std::string wrong = code;
    // Changes the first digit only, with 9 wrapping to 0: "123456" becomes "223456" and "987654"
    // becomes "087654". The wrong code keeps its length, stays numeric and can never equal the
    // right one.
    wrong[0] = wrong[0] == '9' ? '0' : static_cast<char>(wrong[0] + 1);
    Field("MailCode")->set_text(c.mailCode);
    Field("AuthenticatorCode")->set_text(c.rightAuthenticatorCode ? code : wrong);
    ASSERT_TRUE(NextUsable());
    TapNext();
    if (!c.opened) {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(Field("MailCode")->text(), c.mailCode) << "the fields stay as they are";
      EXPECT_TRUE(NextUsable());
      if (!c.rightAuthenticatorCode) EXPECT_TRUE(mailCheck->asked.empty()) << "the authenticator code is checked first";
      continue;
    }
    // Guards the call to front() below, which is undefined on an empty vector.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), "wallet_setting");
    const auto parameter = std::dynamic_pointer_cast<UIWalletSettingPageParameter>(lastParameter);
    ASSERT_TRUE(parameter);
    EXPECT_TRUE(parameter->IsShowWalletMakePasscode);
  }
}

// SetUpAuthenticator is not called here, and that is what brings up the notice. The whole list is
// compared, so an additional page change recorded by then fails the case.
TEST_F(PasscodePagesTest, WithoutTwoStepAuthenticationTheNoticeLeadsBackOrToItsSetUp) {
  struct Case {
    const char* button;
    std::vector<std::string> changes;
  } cases[] = {{"Buttons/Cancel", {"back"}}, {"Buttons/Decision", {"two_step_authentication"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    changes.clear();
    OpenResetPage();
    RunUntilShown("GoogleAuthenticator");
    EXPECT_TRUE(Tap("GoogleAuthenticator", c.button));
    EXPECT_TRUE(RunUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(PasscodePagesTest, TheMakePasscodePageKnowsItsOriginAndComparesTheSecondEntry) {
  struct Case {
    const char* before;
    bool fromReset;
    bool fromSpending;
  } cases[] = {{"WalletResetPasscode", true, false}, {"Spending", false, true}, {"Home", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    auto object = Live("Game/UI/UIWalletMakePasscode.prefab");
    const auto page = object->GetComponent<UIWalletMakePasscode>();
    ASSERT_TRUE(page);
    const auto model = page->ViewModelOfPage();
    ASSERT_TRUE(model);
    model->PageFooterViewModel = std::make_shared<UIPageFooterViewModel>();
    // Shown on purpose before initialisation; otherwise a notice hidden in the template would pass
    // the later check even if the page never hid it.
    object->transform().Find("Incorrect")->gameObject().SetActive(true);
    RunAwait(page->InitializeMainUIAsync(c.before, "WalletMakePasscode", {}, {}));
    EXPECT_EQ(model->IsFromWalletResetPasscode, c.fromReset);
    EXPECT_EQ(model->IsFromSpending, c.fromSpending);
    EXPECT_EQ(model->PageFooterViewModel->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
    EXPECT_FALSE(model->PageFooterViewModel->OnBackButtonAction) << "back is the footer's own";
    EXPECT_FALSE(object->transform().Find("Incorrect")->gameObject().activeSelf()) << "the notice is hidden at the start";
    EXPECT_FALSE(model->CreatePasscode("135790"));

    page->CreatePasscode("246801");
    EXPECT_EQ(model->NewPasscode, "246801");
    EXPECT_EQ(object->transform().Find("Message")->gameObject().GetComponent<UIText>()->GetText(), "Confirm your passcode");
    // Differs from the first entry in the last digit only. The refusal must leave NewPasscode
    // alone, or the correct entry two checks later would have nothing to match.
    EXPECT_FALSE(page->IsCorrectPassCode("246802"));
    EXPECT_TRUE(object->transform().Find("Incorrect")->gameObject().activeSelf());
    EXPECT_EQ(model->NewPasscode, "246801") << "the first entry stays";
    EXPECT_TRUE(page->IsCorrectPassCode("246801"));
  }
}

TEST_F(PasscodePagesTest, ThePageTablesLeadFromTheResetPageToTheSettingsAndTheTwoStepPage) {
  struct Row {
    const char* asset;
    const char* event;
    const char* page;
  } rows[] = {
      {"Game/Page/WalletResetPasscode.asset", "back", ""},
      {"Game/Page/WalletResetPasscode.asset", "wallet_setting", "WalletSetting"},
      {"Game/Page/WalletResetPasscode.asset", "two_step_authentication", "TwoStepAuthentication"},
      {"Game/Page/WalletMakePasscode.asset", "back", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.asset) + " " + row.event);
    // Tells a missing event from one without a target page: "back" is expected to give "", so an
    // empty default would let a missing entry pass.
    std::string target = "<none>";
    const nlohmann::json asset = PasscodePagesJson(row.asset);
    for (const auto& entry : asset["eventList"])
      if (entry["eventName"] == row.event) target = entry["pageName"].get<std::string>();
    EXPECT_EQ(target, row.page);
  }
  std::vector<std::string> listed;
  const nlohmann::json pages = PasscodePagesJson("Game/Page/Root.asset");
  for (const auto& entry : pages["pageTransitionDataList"])
    listed.push_back(entry["debugName"].get<std::string>());
  for (const char* page : {"WalletResetPasscode", "WalletMakePasscode"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), page), listed.end()) << page;
}

}  // namespace
}  // namespace nerolu::test
