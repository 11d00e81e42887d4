// The make-passcode step as the wallet page's template builds it: typed twice on the pad,
// a second entry that differs shows the notice and waits for the confirmation again, a
// back during the confirmation starts over; a match clears the page-common cache, then on
// the wallet page only keeps the passcode in the flow's view model and on the settings
// page (nothing injected) stores it at once as the local passcode; the finish runs once.

#include <string>
#include <vector>

#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "tests/game/pages/wallet/onboarding/OnboardingTestSupport.h"

namespace nerolu::test {
namespace {

class MakePasscodeStepTest : public OnboardingFixture {
 protected:
  /// The step of the create top, injected like the wallet page does or left alone like the
  /// settings page does, started with counting actions.
  void Open(bool injected) {
    view = Step<UIWalletV2WalletMakePasscode>("Tops/CreateWalletTop/MakePasscode");
    ASSERT_TRUE(view);
    if (injected) view->Inject(*container);
    view->Initialize([this] { ++finishes; }, [this] { ++backs; });
    Frames(1);
  }
  /// Presses six digit keys by name, then lets the pad's wait pass.
  void Enter(const std::string& digits) {
    for (const char digit : digits) Press(*step, std::string("Pad/Keys/Key") + digit);
    RunSeconds(0.4);
  }
  [[nodiscard]] std::string Message() const {
    const auto text = At(*step, "Message")->GetComponent<UIText>();
    return text ? text->GetText() : "<none>";
  }
  [[nodiscard]] bool NoticeShown() const { return At(*step, "Incorrect")->activeSelf(); }
  [[nodiscard]] std::shared_ptr<UIEnterPasscode> Pad() const { return At(*step, "Pad")->GetComponent<UIEnterPasscode>(); }
  [[nodiscard]] bool IsStoredPasscode(const std::string& digits) {
    return Await(LocalUserDataUtil::VerifyPassCodeAsync(digits, {}));
  }

  std::shared_ptr<UIWalletV2WalletMakePasscode> view;
  int finishes = 0;
  int backs = 0;
};

TEST_F(MakePasscodeStepTest, AMatchingSecondEntryIsKeptOnTheWalletPageAndStoredAtOnceOnTheSettingsPage) {
  struct Case {
    const char* name;
    bool injected;  // the wallet page fills the step; the settings page does not
  } cases[] = {{"wallet page", true}, {"settings page", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartUserRecord();
    Await(LocalUserDataUtil::SavePassCodeAsync(kPasscode, {}));
    passcode->Passcode = "999999";  // a previous flow's, replaced
    pageCommon->ForceEnablePageCommonInfoCache();
    finishes = 0;
    Open(c.injected);
    EXPECT_FALSE(NoticeShown());

    Enter("246801");
    EXPECT_EQ(Message(), "Confirm your passcode");
    EXPECT_EQ(Pad()->CurrentViewModel()->PasscodeMode, UIEnterPasscodePasscodeMode::Confirm);
    EXPECT_EQ(finishes, 0);

    Enter("246802");  // differs
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Pad()->EnteredCount(), 0u) << "the pad waits for the confirmation again";
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(pageCommon->IsCachedPageCommonInfo()) << "nothing happens on a mismatch";

    Enter("246801");
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(pageCommon->IsCachedPageCommonInfo(), !c.injected) << "the wallet page's page-common cache is cleared";
    EXPECT_EQ(passcode->Passcode, c.injected ? "246801" : "999999");
    EXPECT_EQ(IsStoredPasscode("246801"), !c.injected);
    EXPECT_EQ(IsStoredPasscode(kPasscode), c.injected) << "the wallet page stores it only with the wallet";
    EXPECT_EQ(Pad()->CurrentViewModel()->PasscodeMode, UIEnterPasscodePasscodeMode::Create) << "the pad starts over";
    EXPECT_EQ(Pad()->EnteredCount(), 0u);
    EXPECT_EQ(backs, 0);
  }
}

TEST_F(MakePasscodeStepTest, BackDuringTheConfirmationStartsOverAndAStartedStepShowsTheFirstEntryAgain) {
  Open(true);
  Enter("111111");
  ASSERT_EQ(Message(), "Confirm your passcode");
  Enter("222222");
  ASSERT_TRUE(NoticeShown());

  TapBack();  // the footer's back, during the confirmation
  EXPECT_EQ(Message(), "Create your passcode");
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(Pad()->CurrentViewModel()->PasscodeMode, UIEnterPasscodePasscodeMode::Create);
  EXPECT_EQ(backs, 0) << "the step's back is its own until the first entry";

  // The first entry is taken again: the old one no longer counts.
  Enter("333333");
  Enter("111111");
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(NoticeShown());
  Enter("333333");
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(passcode->Passcode, "333333");

  // Shown again, the step asks for a first entry with the notice hidden.
  view->Initialize([this] { ++finishes; }, [this] { ++backs; });
  Frames(1);
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(Message(), "Create your passcode") << "not the last run's confirmation prompt";
  EXPECT_EQ(Pad()->CurrentViewModel()->PasscodeMode, UIEnterPasscodePasscodeMode::Create);
  TapBack();  // during the first entry: the top's own back
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace nerolu::test
