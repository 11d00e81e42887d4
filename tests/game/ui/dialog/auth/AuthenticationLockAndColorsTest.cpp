// The passcode tries limit shared by every pad (waits that double after the free tries,
// kept across a restart of the record on a fixed clock, shown on the pad, lifted by a
// correct entry, the stored salted hash untouched) and the chain colours of the biometric
// offer, the authenticator notice and the verification dialog's selection.

#include "framework/page/change/PageChanger.h"
#include "framework/page/facade/KivPage.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialog.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/dialog/WithPageChanger.h"
#include "tests/game/ui/dialog/auth/AuthDialogTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIAuthenticationDialogDisplayMode;
using Strings = std::vector<std::string>;

// These tests check the passcode tries limit through LocalUserDataUtil and through the pads, then
// compare the sprites, colours and texts that three dialogs take from the current chain and the
// previous page. The count of wrong entries and the end of the wait live in the user record, so
// UserFile reads them back and RestartUserRecord shows what outlives a run. Time moves only where
// a lock test advances utcClock, which makes the remaining seconds exact. The colour tests set the
// chain and change pages before opening a dialog, since the look is checked anew for each opening.
class AuthenticationLockTest : public AuthDialogFixture {};

TEST_F(AuthenticationLockTest, WrongPasscodesInARowLockEveryCheckForWaitsThatDoubleUpToAnHour) {
  // Taken before the first check, so that the comparison after the correct entry covers all the
  // failures and waits in between.
  const std::string storedHash = UserFile()["PassCode"];
  // Goes straight to the record's check without a pad, so the refusals below come from the check
  // itself and not from a pad that ignores input.
  const auto verify = [&](const char* passcode) { return RunAwait(LocalUserDataUtil::VerifyPassCodeAsync(passcode, {})); };
  // Stops one entry short of the limit: with five free tries it makes four wrong entries, and the
  // first one in the next loop is the fifth, which starts the 30 s wait.
  for (int i = 0; i < LocalUserDataRepository::PassCodeFreeTries - 1; ++i) {
    EXPECT_FALSE(verify("000000"));
    EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0) << "free try " << i + 1;
  }
  // The wait after each further wrong entry (each waited out first).
  const std::int64_t waits[] = {30, 60, 120, 240, 480, 960, 1920, 3600, 3600};
  // Each wait is twice the one before until the cap: 1920 doubled would be 3840, so 3600 is
  // expected, and the second 3600 shows that further wrong entries stay at the cap.
  for (const std::int64_t wait : waits) {
    SCOPED_TRACE(wait);
    EXPECT_FALSE(verify("000000"));
    EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), wait);
    // During the wait even the right passcode is not checked.
    utcClock.AdvanceMilliseconds(wait * 1000 - 1000);
    // One second before the end (29 s into the 30 s wait) the right passcode is still refused. The
    // refusal must not count as a wrong entry or extend the wait: the next line still reads 1, and
    // the next round expects just one doubling.
    EXPECT_FALSE(verify(kPasscode));
    EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 1);
    utcClock.AdvanceMilliseconds(1000);
    EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0);
  }
  // The last wait has run out by now, so this is the first entry of the right passcode that is
  // really checked.
  EXPECT_TRUE(verify(kPasscode));
  EXPECT_EQ(UserFile()["PassCode"], storedHash) << "the salted hash stays as it was";
  // A correct entry starts the count over.
  for (int i = 0; i < LocalUserDataRepository::PassCodeFreeTries - 1; ++i) EXPECT_FALSE(verify("000000"));
  // The loops above left 13 wrong entries on the count (4 free and 9 with a wait). Had the correct
  // entry not cleared it, the first wrong entry after it would have started another wait; four in
  // a row without one show that the count began at zero.
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0);
}

TEST_F(AuthenticationLockTest, ThePadShowsTheWaitAndARestartDoesNotLiftIt) {
  Prepare(Mode::PassCodeOnly);
  auto opening = Open();
  // Runs the full number of free tries, one more than the loops in the test above, so the last
  // entry starts the wait.
  for (int i = 0; i < LocalUserDataRepository::PassCodeFreeTries; ++i) EnterPasscode("000000");
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Wait"), "Too many wrong passcodes. Try again in 30 s.");
  // The pad takes no digits while the wait runs.
  Tap(kKey, "Panel/Passcode/Pad/Keys/1");
  // The result of the tap is not checked, only its effect: the digits label stays empty.
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Digits"), "");
  // Moves 10 s into the 30 s wait; the frames after it let the pad refresh its label from the new
  // time.
  utcClock.AdvanceMilliseconds(10000);
  Frames(2);
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Wait"), "Too many wrong passcodes. Try again in 20 s.") << "counts down";
  EXPECT_FALSE(opening.IsCompleted());
  // With the model's back handler emptied, calling the view's own handler ends the opening with
  // Failed. The dialog is closed this way because the right passcode would be refused during the
  // wait.
  model->OnClickBackButton = nullptr;
  View()->OnClickBackButton();
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Failed);

  // A new run of the app: the count and the wait are in the record.
  const auto file = UserFile();
  EXPECT_EQ(file["PassCodeFailedCount"], LocalUserDataRepository::PassCodeFreeTries);
  RestartUserRecord();
  // The clock has not moved since the label read 20 s, and the restarted record gives the same 20.
  // The record therefore keeps the moment the wait ends; a stored length would have started again
  // at 30.
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 20);
  Prepare(Mode::PassCodeOnly);
  auto again = Open();
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Wait"), "Too many wrong passcodes. Try again in 20 s.");
  // Exactly the rest of the wait. The open pad has to clear its label and take digits again
  // without being reopened.
  utcClock.AdvanceMilliseconds(20000);
  Frames(2);
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Wait"), "");
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(again), UIAuthenticationDialogResult::Success);
  const auto cleared = UserFile();
  // A correct entry removes both keys from the file instead of writing zeros, so a record without
  // them means no failures and no wait.
  EXPECT_FALSE(cleared.contains("PassCodeFailedCount"));
  EXPECT_FALSE(cleared.contains("PassCodeLockedUntilTicks"));
}

// Wrong entries count against the stored passcode, not against the pad they were typed on:
// three on the verification dialog's pad and two on another pad start the wait, which both
// pads keep, and which a restart keeps too; the next wrong entry after it waits twice as long.
TEST_F(AuthenticationLockTest, WrongEntriesOnTwoPadsCountTogetherAndSurviveARestart) {
  // A pad of its own, outside any dialog, with its own model. The only thing it shares with the
  // dialog's pad is the passcode record.
  auto other = plat::GameObject::Create("OtherPad")->AddComponent<UIEnterPasscode>();
  auto otherModel = std::make_shared<UIEnterPasscodeViewModel>();
  otherModel->PasscodeMode = UIEnterPasscodePasscodeMode::Input;
  std::vector<bool> otherAnswers;
  // Collects one verdict per finished check, so the size of the list also tells whether a check
  // took place at all.
  otherModel->OnFinishEnterPasscodeAction = [&](const std::string&, bool correct) { otherAnswers.push_back(correct); };
  RunAwait(other->InitializeAsync(otherModel, {}));
  const auto typeOnOther = [&](const std::string& digits) {
    // Turns a character into its number, for example '7' - '0' = 7, and presses the keys one at a
    // time.
    for (const char digit : digits) other->OnClickNumberBtn(digit - '0');
    // The check runs asynchronously after the last digit. Without this wait the assertions after a
    // call could read the count before the entry has been added to it.
    RunUntil([&] { return !other->IsChecking(); });
    Frames(2);
  };

  Prepare(Mode::PassCodeOnly);
  auto opening = Open();
  for (int i = 0; i < 3; ++i) EnterPasscode("000000");
  // Three wrong entries are still within the free tries; the two on the other pad bring the count
  // to four and then five.
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0);
  typeOnOther("111111");
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0) << "four wrong entries: no wait yet";
  typeOnOther("222222");
  EXPECT_EQ(otherAnswers, (std::vector<bool>{false, false}));
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 30) << "the fifth wrong entry, on the other pad";
  Frames(2);
  EXPECT_EQ(LabelText(kKey, "Panel/Passcode/Pad/Wait"), "Too many wrong passcodes. Try again in 30 s.")
      << "the dialog's pad shows the wait the other pad started";
  EXPECT_EQ(UserFile()["PassCodeFailedCount"], 5) << "one count, in the passcode's record";
  // Neither pad checks anything while the wait runs, the right passcode included.
  typeOnOther(kPasscode);
  // Still two verdicts after the right passcode was typed, and no digits held back that could be
  // submitted once the wait ends.
  EXPECT_EQ(otherAnswers.size(), 2u) << "the other pad takes no digits meanwhile";
  EXPECT_EQ(other->EnteredCount(), 0u);
  model->OnClickBackButton = nullptr;
  View()->OnClickBackButton();
  EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Failed);

  // A new run: the count and the wait come back from the record.
  RestartUserRecord();
  // The clock has not been advanced in this test so far, so the whole 30 s must still be there
  // after the restart.
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 30);
  utcClock.AdvanceMilliseconds(30'000);
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0);
  Prepare(Mode::PassCodeOnly);
  auto again = Open();
  EnterPasscode("000000");
  // 60 s proves that the count of five survived as well as the wait: had it been lost, this would
  // be a first free try with no wait at all.
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 60) << "the sixth wrong entry after the restart";
  // The second wait has to run out before the right passcode is accepted, and the pad needs frames
  // to notice.
  utcClock.AdvanceMilliseconds(60'000);
  Frames(2);
  EnterPasscode(kPasscode);
  EXPECT_EQ(ResultOf(again), UIAuthenticationDialogResult::Success);
  EXPECT_FALSE(UserFile().contains("PassCodeFailedCount"));
}

// --- colours -----------------------------------------------------------------------------------

class AuthenticationColorsTest : public WithPageChanger<AuthDialogFixture> {
 protected:
  /// A page changer on "Start" whose graph also has "WalletSetting" and "SettingProfile";
  /// ChangeTo moves on, so that the page before becomes the previous page.
  void StartPages() {
    // The scene changer keeps state between tests in the same process, so it is reset here before
    // use and again in TearDown.
    kiv::SceneChanger::ResetForTest();
    // The settings types and the main UI component must be registered before the page changer
    // starts, because the assets below name them in "$type".
    kiv::PageSettingsBase::RegisterSettingsTypes();
    plat::ComponentRegistry::Register<kiv::test::RecordingMainUI>("RecordingMainUI");
    Put("UI/AuthColorsMain.prefab",
        nlohmann::json{{"name", "AuthColorsMain"}, {"rect", true}, {"components", {{{"$type", "RecordingMainUI"}}}}});
    nlohmann::json list = nlohmann::json::array();
    for (const char* page : {"Start", "WalletSetting", "SettingProfile", "Other"}) {
      // Gives one asset per page, for example "Page/AuthColorsStart.asset". The four pages share
      // one prefab, as only their names matter to the dialogs here.
      const std::string address = std::string("Page/AuthColors") + page + ".asset";
      Put(address, nlohmann::json{{"$type", "PageSettings"}, {"pageName", page}, {"uiRef", "UI/AuthColorsMain.prefab"}});
      list.push_back({{"debugName", page}, {"pageSettings", address}});
    }
    Put("Page/AuthColorsRoot.asset", nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"},
                                                   {"pageTransitionDataList", list}});
    StartPageChangerOn("Start", "Page/AuthColorsRoot.asset");
  }
  /// A page change as the pages make them: the page left becomes the previous page.
  void ChangeTo(const char* page) {
    auto change = changer->ChangePageName(kiv::Kiv::H(page), 0, nullptr, false, false, kiv::PageTransitionType{}, false,
                                          false, "", nullptr, false, false);
    RunToEnd(change);
    ASSERT_EQ(changer->CurrentPageName(), page);
  }
  // Lets go of the pages before the scene changer is reset and the dialog fixture is taken down.
  void TearDown() override {
    pages.reset();
    kiv::SceneChanger::ResetForTest();
    AuthDialogFixture::TearDown();
  }
  std::string Sprite(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto image = object ? object->GetComponent<plat::Image>() : nullptr;
    return image ? image->spriteName() : "<none>";
  }
  // Confirms the dialog and runs the opening to its end, so that the next case can open it afresh.
  std::int64_t Decide(plat::Task<std::int64_t>& opening, const std::string& key) {
    EXPECT_TRUE(Tap(key, "Buttons/Decision"));
    return RunToEnd(opening);
  }

};

TEST_F(AuthenticationColorsTest, TheBiometricOfferWearsTheCurrentChainsLookAtEachOpening) {
  const struct {
    ChangeColorChainEnum chain;
    const char* suffix;
  } chains[] = {{ChangeColorChainEnum::Base, "base"}, {ChangeColorChainEnum::Polygon, "polygon"},
                {ChangeColorChainEnum::NoChain, "spending"}};
  for (const auto& c : chains) {
    SCOPED_TRACE(c.suffix);
    SetChain(c.chain);
    // Opened after SetChain within each round, so a look kept from the round before would fail the
    // suffix checks.
    auto opening = OpenShown(&UIUtil::OpenBiometricAuthenticationDialogAsync, "BiometricAuthentication");
    EXPECT_EQ(Sprite("BiometricAuthentication", "Panel"), std::string("dialog_bg_") + c.suffix);
    EXPECT_EQ(Sprite("BiometricAuthentication", "Buttons/Decision"), std::string("btn_decision_") + c.suffix);
    EXPECT_EQ(Decide(opening, "BiometricAuthentication"), UIBiometricAuthenticationDialogResult::Decision);
  }
  auto cancelled = OpenShown(&UIUtil::OpenBiometricAuthenticationDialogAsync, "BiometricAuthentication");
  EXPECT_TRUE(Tap("BiometricAuthentication", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(cancelled), UIBiometricAuthenticationDialogResult::Cancel);
}

TEST_F(AuthenticationColorsTest, TheAuthenticatorNoticeFollowsTheChainOnlyAfterTheWalletSettings) {
  SetChain(ChangeColorChainEnum::Base);
  // No page known yet: the chain-neutral look.
  auto first = OpenShown(&UIUtil::OpenGoogleAuthenticatorDialogAsync, "GoogleAuthenticator");
  EXPECT_EQ(Sprite("GoogleAuthenticator", "Panel"), "dialog_bg_spending");
  EXPECT_EQ(Decide(first, "GoogleAuthenticator"), UIGoogleAuthenticatorDialogResult::Decision);
  // Comes after the first opening on purpose: that one needs a state in which no page is known.
  StartPages();
  // The chain stays Base for all three rows, so only the previous page decides. A neutral look
  // after "SettingProfile" shows that not every settings page counts.
  const struct {
    const char* from;
    const char* suffix;
  } cases[] = {{"WalletSetting", "base"}, {"Other", "spending"}, {"SettingProfile", "spending"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Two changes are needed: the first makes the page current, and leaving it for "Start" makes
    // it the previous page that the dialog looks at.
    ChangeTo(c.from);
    ChangeTo("Start");
    auto opening = OpenShown(&UIUtil::OpenGoogleAuthenticatorDialogAsync, "GoogleAuthenticator");
    EXPECT_EQ(Sprite("GoogleAuthenticator", "Panel"), std::string("dialog_bg_") + c.suffix);
    EXPECT_EQ(Sprite("GoogleAuthenticator", "Buttons/Decision"), std::string("btn_center_") + c.suffix);
    EXPECT_EQ(Decide(opening, "GoogleAuthenticator"), UIGoogleAuthenticatorDialogResult::Decision);
  }
}

TEST_F(AuthenticationColorsTest, TheSelectionTakesTheChainsLookAndTheNeutralOneAfterTheProfileSettings) {
  StartPages();
  const struct {
    const char* from;
    ChangeColorChainEnum chain;
    // The chain whose look is expected, as opposed to the one that is set. They differ only in the
    // last row, where Base is set but the profile settings page asks for the NoChain look.
    ChangeColorChainEnum shown;
    const char* suffix;
    const char* message;
  } cases[] = {
      {"Other", ChangeColorChainEnum::Base, ChangeColorChainEnum::Base, "base",
       "Install Google Authenticator to protect your wallet."},
      {"Other", ChangeColorChainEnum::Polygon, ChangeColorChainEnum::Polygon, "polygon",
       "Install Google Authenticator to protect your wallet."},
      {"SettingProfile", ChangeColorChainEnum::Base, ChangeColorChainEnum::NoChain, "spending",
       "Install Google Authenticator to protect your profile settings."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.suffix);
    SetChain(c.chain);
    ChangeTo(c.from);
    ChangeTo("Start");
    Prepare(Mode::TwoFactorAuthenticationAndPassCode);
    auto opening = Open();
    ASSERT_EQ(Panels(), (Strings{"TwoStep", "SelectAuth"}));
    // The download, link and code panels are not among the panels shown now, yet their sprites
    // must already carry the look, because it is applied to the whole dialog on opening.
    EXPECT_EQ(Sprite(kKey, "Panel/Download/SmartphoneIcon"), std::string("icon_smartphone_") + c.suffix);
    EXPECT_EQ(Sprite(kKey, "Panel/Back/Icon"), std::string("icon_back_") + c.suffix);
    EXPECT_EQ(Sprite(kKey, "Panel/Link/Field/Paste"), std::string("icon_paste_") + c.suffix);
    EXPECT_EQ(Sprite(kKey, "Panel/Code/Verify"), std::string("btn_center_") + c.suffix);
    const auto main = ChangeColorDefine::GetColor(c.shown, ChangeColorDefineColorType::Main);
    const auto title = Find(kKey, "Panel/TwoStep/Title")->GetComponent<plat::Text>();
    // Compares red, green and blue only; the title's alpha is left out.
    EXPECT_EQ(title->color().r, main.r);
    EXPECT_EQ(title->color().g, main.g);
    EXPECT_EQ(title->color().b, main.b);
    // The text depends on the previous page and not on the chain: both "Other" rows expect the
    // wallet wording with different chains.
    EXPECT_EQ(LabelText(kKey, "Panel/Download/Message"), c.message);
    EXPECT_TRUE(Tap(kKey, "Panel/Back"));
    EXPECT_EQ(ResultOf(opening), UIAuthenticationDialogResult::Failed);
  }
}

}  // namespace
}  // namespace nerolu::test
