// The e-mail change page as the game opens it ("change_email" from a first page), against
// the local game server: the address step, then the code step for every kind of account
// and every way it can end (linked, a code refused, the passkey refused by the server, the
// platform's sign-in error, the verification dialog left without an assertion, reasons
// alone), with the variables the server got; the set-up offer of an account without a
// second factor; the resend; the offline twin.

#include "tests/game/pages/settings/account/AccountPagesSupport.h"

#include "game/pages/settings/email/UIChangeEmail.h"
#include "game/pages/settings/email/UIChangeEmailMainViewModel.h"
#include "game/pages/settings/email/UIChangeEmailPageParameter.h"

#include <cctype>

namespace nerolu::test {
namespace {

// The server keeps a mailed code under "email-change:" plus this address, so the lookups of the
// code depend on the same constant that is typed into the page.
constexpr const char* kNewAddress = "new.angler@example.com";

// `LinksOrIsRefusedAsTheServerSays` brings each ending about by one change to an otherwise good
// attempt: a wrong code typed, a failing authenticator mode, a raised counter on the server, or
// the device's passkey flag switched off.
enum class ChangeEnding { Linked, CodeRefused, OtpRefused, PasskeyRefused, SignInError, DialogLeft, ReasonsOnly };

const char* ChangeEndingName(ChangeEnding ending) {
  switch (ending) {
    case ChangeEnding::Linked: return "linked";
    case ChangeEnding::CodeRefused: return "e-mail code refused";
    case ChangeEnding::OtpRefused: return "authenticator code refused";
    case ChangeEnding::PasskeyRefused: return "passkey refused by the server";
    case ChangeEnding::SignInError: return "passkey sign-in error";
    case ChangeEnding::DialogLeft: return "sign-in failing quietly, dialog left";
    case ChangeEnding::ReasonsOnly: return "reasons only";
  }
  return "?";
}

class ChangeEmailPageTest : public AccountPagesFixture {
 protected:
  // Null whenever the shown page is of another type, as on "Start". Tests that use the result
  // without a check must have reached "ChangeEmail" first.
  [[nodiscard]] static std::shared_ptr<UIChangeEmail> Page() {
    return std::dynamic_pointer_cast<UIChangeEmail>(kiv::KivPage::CurrentPageMainUI());
  }
  [[nodiscard]] static std::string Title() {
    const auto page = Page();
    const auto title = page ? page->titleText.Get(*page) : nullptr;
    const auto label = title ? title->gameObject().GetComponentInChildren<plat::Text>(true) : nullptr;
    return label ? label->text() : "<none>";
  }
  // Counts a target under a hidden parent as hidden too. The link is resolved against the page
  // shown now, so without the page the answer is false.
  [[nodiscard]] static bool Visible(const kiv::ComponentLink<plat::RectTransform>& link) {
    const auto page = Page();
    const auto target = page ? link.Get(*page) : nullptr;
    return target && target->gameObject().activeInHierarchy();
  }
  /// Types the address and confirms; true once step 2 shows.
  bool ToCodeStep(const std::string& address = kNewAddress) {
    auto page = Page();
    if (!page) return false;
    Type(page->newEmailInputField.Get(*page), address);
    EXPECT_TRUE(CentreUsable());
    const auto viewModel = page->ViewModelOfPage();
    // (The offline twin answers by `Sent` alone.)
    viewModel->Message = kAwaitingReply;
    // Cleared together with planting the marker, because a test may call this several times on one
    // page. A true value left from an earlier call would end the wait below before the new reply
    // came.
    viewModel->Sent = false;
    PressCentre();
    EXPECT_TRUE(WaitFor([&] { return viewModel->Message != kAwaitingReply || viewModel->Sent; })) << "no reply to the code e-mail";
    Settle();
    // The answer comes from the page, not from `Sent`: a refused address has its reply too, but
    // leaves the second step hidden. A caller may therefore expect false without the helper itself
    // failing.
    return Visible(Page()->confirmObj);
  }
  /// Presses "Link" and runs until the dialog (if any) and the change have ended: the reply
  /// has come, or (`leaveDialog`: a sign-in that failed) the dialog was left.
  void Link(bool leaveDialog) {
    // Taken before the press, since a successful change closes the page and `Page()` is then null.
    const auto viewModel = Page()->ViewModelOfPage();
    viewModel->AlertDialogMessage = kAwaitingReply;
    viewModel->ChangeEmailAddress = false;
    const auto footer = Footer();
    const auto button = footer ? footer->centerButton.Get(*footer) : nullptr;
    // Pressed directly because `PressCentre` would settle the page first, while here the next
    // thing to watch is the dialog or the reply.
    ASSERT_TRUE(button && button->Press());
    if (leaveDialog) {
      // With a failed sign-in no reply ever replaces the marker, so this branch waits for the
      // dialog and its banner instead, then leaves the dialog by hand.
      ASSERT_TRUE(WaitFor([&] { return IsShown(kKey); }));
      EXPECT_TRUE(WaitFor([&] { return ShownNotification() == "The passkey could not be used. Try again."; }));
      EXPECT_TRUE(IsShown(kKey)) << "the dialog stays after a failed sign-in";
      CloseDialogQuietly();
    } else {
      EXPECT_TRUE(WaitFor([&] { return viewModel->AlertDialogMessage != kAwaitingReply || viewModel->ChangeEmailAddress; }))
          << "no reply to the change";
    }
    // The marker is still there when the dialog was left, or when `ChangeEmailAddress` alone gave
    // the answer. It is removed before more frames run, so the view model does not keep the test's
    // own text as an alert message.
    if (viewModel->AlertDialogMessage == kAwaitingReply) viewModel->AlertDialogMessage.reset();
    Settle();
  }
  // One press of Back may only leave the top panel, so it is pressed until the view is gone or
  // inactive, with ten frames after each press. It gives up after 20 presses without failing; the
  // caller's next check has to notice a dialog that is still open.
  void CloseDialogQuietly() {
    for (int tries = 0; tries < 20 && View() && View()->gameObject().activeInHierarchy(); ++tries) {
      View()->OnClickBackButton();
      Frames(10);
    }
  }
};

struct ChangeCase {
  AccountKind kind;
  ChangeEnding ending;
};
// Only pairs that can happen are listed: `OtpRefused` needs the authenticator field, the passkey
// endings need a passkey, and `ReasonsOnly` needs both factors, with the passkey unknown to the
// device. `Plain` is absent because it is offered the set-up instead of the code step and has its
// own test.
const ChangeCase kChangeCases[] = {
    {AccountKind::Guest, ChangeEnding::Linked},           {AccountKind::Guest, ChangeEnding::CodeRefused},
    {AccountKind::Authenticator, ChangeEnding::Linked},   {AccountKind::Authenticator, ChangeEnding::CodeRefused},
    {AccountKind::Authenticator, ChangeEnding::OtpRefused}, {AccountKind::Passkey, ChangeEnding::Linked},
    {AccountKind::Passkey, ChangeEnding::CodeRefused},    {AccountKind::Passkey, ChangeEnding::PasskeyRefused},
    {AccountKind::Passkey, ChangeEnding::SignInError},    {AccountKind::Passkey, ChangeEnding::DialogLeft},
    {AccountKind::Both, ChangeEnding::Linked},            {AccountKind::Both, ChangeEnding::ReasonsOnly},
};

// The parameter is added in a subclass, so the TEST_F cases can use `ChangeEmailPageTest` without
// one.
class ChangeEmailKindsTest : public ChangeEmailPageTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeEmailKindsTest, LinksOrIsRefusedAsTheServerSays) {
  const ChangeCase c = GetParam();
  {
    const auto secret = MakeAccount(c.kind);
    const std::string oldEmail = ServerEmail();
    // The device no longer knows of the passkey the server holds.
    if (c.ending == ChangeEnding::ReasonsOnly) LocalUserDataUtil::SetPasskeyEnable(false);
    // Read after the flag may have been switched off. For `Both` with `ReasonsOnly` it is false
    // although the server holds a passkey, and the later checks then expect a request without an
    // assertion.
    const bool passkey = LocalUserDataUtil::IsPasskeyEnable();
    const bool guest = c.kind == AccountKind::Guest;

    Open("change_email", "ChangeEmail");
    ASSERT_TRUE(Page());
    EXPECT_TRUE(Visible(Page()->content)) << "the body shows at once";
    EXPECT_EQ(Title(), guest ? "Register e-mail" : "Change e-mail address");
    EXPECT_EQ(CentreText(), "Confirm");
    EXPECT_FALSE(CentreUsable()) << "no address yet";
    ASSERT_TRUE(ToCodeStep());
    EXPECT_FALSE(Visible(Page()->changeEmailObj));
    EXPECT_EQ(Title(), "Confirm");
    EXPECT_EQ(CentreText(), "Link");
    EXPECT_TRUE(BannerShows("We sent a verification code. Please check your e-mail."));
    ClearBanner();

    const auto page = Page();
    const auto codeField = page->passcodeField.Get(*page);
    const auto otpField = page->googleAuthenticatorInputField.Get(*page);
    // `Both` with `Linked` hides the field, since a passkey known to the device takes its place.
    // In the table, each case with the field shown has an authenticator, so `secret` holds a value
    // wherever it is read below.
    const bool otpShown = (c.kind == AccountKind::Authenticator || c.ending == ChangeEnding::ReasonsOnly);
    EXPECT_EQ(Shown(otpField), otpShown) << "the authenticator field only without a passkey";
    EXPECT_FALSE(CentreUsable());
    const auto mailed = peers->server.MailedCode(std::string("email-change:") + kNewAddress);
    ASSERT_TRUE(mailed);
    // The refused code must differ from the mailed one whatever that is: normally "000000" is
    // typed, but if the server happened to mail "000000", "111111" is.
    const std::string code = c.ending == ChangeEnding::CodeRefused ? (*mailed == "000000" ? "111111" : "000000") : *mailed;
    Type(codeField, code);
    EXPECT_EQ(CentreUsable(), !otpShown) << "an authenticator needs both codes";
    std::string otp;
    if (otpShown) {
      const std::size_t opened = plat::Application::OpenedUrls().size();
      PressLeft(otpField);
      EXPECT_EQ(plat::Application::OpenedUrls().size(), opened + 1) << "the authenticator app's store page";
      otp = c.ending == ChangeEnding::OtpRefused ? OathCode(*secret, -300) : OathCode(*secret);
      Type(otpField, otp);
      EXPECT_TRUE(CentreUsable());
    }

    // The mode changes only after the account is set up and the code step reached, so it bears on
    // the sign-in that `Link` starts.
    if (c.ending == ChangeEnding::SignInError) authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::Fail;
    // An answer the passkey service cannot read: "PassKeyError", and no platform error.
    if (c.ending == ChangeEnding::DialogLeft) authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::JsonError;
    if (c.ending == ChangeEnding::PasskeyRefused)
      peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
        // WebAuthn lets a server refuse an assertion whose signature counter is not above the
        // stored one. Raising the stored count to 1000 puts it ahead of the device's, so the
        // sign-in succeeds on the device and only the server refuses.
        for (auto& key : state.players.at(peers->player.userId).social.passkeys) key.signCount = 1000;
      });
    // Caches whose contents depend on the guest flag.
    RunAwait(shop->GetShopInfoAsync(false).AsTask());
    pageCommon->ForceEnablePageCommonInfoCache();
    // Without a filled cache, the later check that a guest's registration clears it would pass
    // even if nothing had been cleared.
    ASSERT_TRUE(shop->IsShopItemEntityListCached());
    // An assertion of some earlier sign-in, which no attempt may send.
    passkeys->set_SignInPublicKeyCredential(std::string(R"({"id":"stale"})"));
    // Requests are counted before the press, so `sent` holds only what this attempt adds.
    const std::size_t sentBefore = Variables("changeEmailAddress").size();
    // Only these two endings leave the dialog open without a request. `PasskeyRefused` does
    // produce an assertion, so it waits for the server's reply like the others.
    Link(c.ending == ChangeEnding::DialogLeft || c.ending == ChangeEnding::SignInError);
    const auto sent = Variables("changeEmailAddress", sentBefore);
    // Placed ahead of the early return, so failed sign-ins must restore the flag as well.
    EXPECT_TRUE(model->UsePasskeyVerifyWebAuthnApi) << "the dialog checks passkeys itself again";

    if (c.ending == ChangeEnding::SignInError || c.ending == ChangeEnding::DialogLeft) {
      EXPECT_TRUE(sent.empty()) << "a sign-in without an assertion sends nothing";
      EXPECT_EQ(ServerEmail(), oldEmail);
      if (c.ending == ChangeEnding::SignInError) {
        EXPECT_TRUE(ReachesPage("Start")) << "the platform's error closes the page after the dialog";
      } else {
        EXPECT_EQ(SettledPage(), "ChangeEmail");
        EXPECT_TRUE(Visible(Page()->content)) << "the body comes back for another try";
        EXPECT_TRUE(CentreUsable());
      }
      return;
    }
    ASSERT_EQ(sent.size(), 1u);
    const auto& input = sent[0]["changeEmailAddressInput"];
    EXPECT_EQ(input["emailAddress"], kNewAddress);
    EXPECT_EQ(input["verificationCode"], code);
    EXPECT_EQ(input["otpToken"], otp) << "the authenticator field's text, empty when hidden";
    if (passkey) {
      ASSERT_TRUE(input["webAuthnPublicKeyCredential"].is_string());
      // The planted assertion has the id "stale"; its absence shows that a new sign-in replaced it
      // before the request was built.
      EXPECT_EQ(input["webAuthnPublicKeyCredential"].get<std::string>().find("stale"), std::string::npos);
    } else {
      // The stale assertion was planted for these accounts too, so null shows that it is not sent
      // along when the device has no passkey.
      EXPECT_TRUE(input["webAuthnPublicKeyCredential"].is_null()) << input.dump();
    }
    if (passkey) {
      EXPECT_FALSE(passkeys->SignInPublicKeyCredential().has_value()) << "the controller keeps no assertion";
    }

    if (c.ending == ChangeEnding::Linked) {
      EXPECT_EQ(ServerEmail(), kNewAddress);
      EXPECT_TRUE(BannerShows("Your e-mail address has been changed.")) << "after `me` is loaded again";
      EXPECT_TRUE(ReachesPage("Start"));
      EXPECT_FALSE(ProjectUtil::IsGuestUser()) << "`me` was loaded again";
      // Both caches were filled for every kind: a guest expects them emptied, while a passkey
      // account, for example, expects them kept.
      EXPECT_EQ(shop->IsShopItemEntityListCached(), !guest) << "a guest's registration clears the shop items";
      EXPECT_EQ(pageCommon->IsCachedPageCommonInfo(), !guest) << "and the page-common information";
      return;
    }
    EXPECT_EQ(ServerEmail(), oldEmail);
    EXPECT_EQ(SettledPage(), "ChangeEmail");
    // Both bubbles are checked in every refusal, so a message under the wrong field fails.
    // `OtpRefused` expects an empty bubble here and text below; `PasskeyRefused` expects neither.
    EXPECT_EQ(Bubble(codeField), c.ending == ChangeEnding::CodeRefused ? "The verification code is not valid." : "");
    EXPECT_EQ(Bubble(otpField), c.ending == ChangeEnding::OtpRefused ? "The authenticator code is not valid." : "");
    if (c.ending == ChangeEnding::ReasonsOnly) {
      EXPECT_TRUE(AlertShows("The passkey is required."));
      EXPECT_EQ(LabelText("Alert", "Panel/Title"), "Change e-mail address");
      CloseAlert();
      EXPECT_FALSE(CentreUsable()) << "Link waits for a field to change";
      // The added space only makes the text differ, which is enough to enable the button; this
      // value is never sent.
      Type(codeField, code + " ");
      EXPECT_TRUE(CentreUsable());
    } else {
      EXPECT_FALSE(IsShown("Alert"));
      EXPECT_TRUE(Visible(Page()->content));
      EXPECT_TRUE(CentreUsable()) << "another try";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeEmailKindsTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                           std::string name = std::string(AccountKindName(info.param.kind)) + "_" + ChangeEndingName(info.param.ending);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique, so each pair may stand in the table
                           // once. `Authenticator` with `CodeRefused` becomes
                           // "authenticator_e_mail_code_refused".
                           return name;
                         });

TEST_F(ChangeEmailPageTest, AnAddressTheServerRefusesStaysOnTheFirstStepWithItsMessage) {
  MakeAccount(AccountKind::Authenticator);
  Open("change_email", "ChangeEmail");
  const auto page = Page();
  const auto field = page->newEmailInputField.Get(*page);
  Type(field, "no-at-sign");
  EXPECT_TRUE(CentreUsable()) << "the client judges no address";
  Type(field, "");
  EXPECT_FALSE(CentreUsable());
  // Taken by another account, then not an address at all.
  const std::string taken = "taken@example.com";
  (void)peers->server.CreatePlayer(taken);
  // Both refusals run on the same open page, so the second must also replace the first one's
  // message in the bubble.
  for (const auto& [address, message] :
       std::vector<std::pair<std::string, std::string>>{{taken, "The e-mail address is already in use."},
                                                         {"no-at-sign", "The e-mail address is not valid."}}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(ToCodeStep(address));
    EXPECT_TRUE(Visible(Page()->changeEmailObj));
    EXPECT_EQ(Bubble(field), message);
    EXPECT_TRUE(ShownNotification().empty());
  }
  // A good address clears the bubble and goes on.
  EXPECT_TRUE(ToCodeStep());
  EXPECT_EQ(Bubble(field), "");
}

TEST_F(ChangeEmailPageTest, TheCodeFieldsLeftButtonMailsANewCodeToTheSameAddress) {
  MakeAccount(AccountKind::Guest);
  Open("change_email", "ChangeEmail");
  ASSERT_TRUE(ToCodeStep());
  const std::size_t before = Variables("requestChangeEmailAddressEmail").size();
  // `Sent` is already true from the first mail and cannot tell the second reply apart, so the wait
  // rests on the marker alone.
  Page()->ViewModelOfPage()->Message = kAwaitingReply;
  PressLeft(Page()->passcodeField.Get(*Page()));
  EXPECT_TRUE(WaitFor([&] { return Page()->ViewModelOfPage()->Message != kAwaitingReply; }));
  Settle();
  const auto again = Variables("requestChangeEmailAddressEmail", before);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["emailAddress"], kNewAddress);
  EXPECT_TRUE(Visible(Page()->confirmObj)) << "nothing on the page changes";
  // The newest code links.
  const auto latest = peers->server.MailedCode(std::string("email-change:") + kNewAddress);
  ASSERT_TRUE(latest);
  Type(Page()->passcodeField.Get(*Page()), *latest);
  Link(false);
  EXPECT_EQ(ServerEmail(), kNewAddress);
}

TEST_F(ChangeEmailPageTest, AnAccountWithoutASecondFactorIsOfferedTheSetUpAndThePageCloses) {
  MakeAccount(AccountKind::Plain);
  // Leaving the set-up unfinished keeps the account without a second factor, so the second round
  // gets the same offer.
  for (const bool decide : {false, true}) {
    SCOPED_TRACE(decide ? "set-up chosen" : "set-up declined");
    const std::size_t prepared = peers->Count("prepareSettingOtp");
    kiv::KivPage::ChangePage("change_email");
    ASSERT_TRUE(WaitFor([&] { return IsShown("GoogleAuthenticator"); }));
    EXPECT_EQ(peers->Count("prepareSettingOtp"), prepared + 1) << "the set-up is prepared on entry";
    EXPECT_FALSE(Visible(Page()->content)) << "the body stays hidden";
    if (!decide) {
      EXPECT_TRUE(Tap("GoogleAuthenticator", "Buttons/Cancel"));
    } else {
      EXPECT_TRUE(Tap("GoogleAuthenticator", "Buttons/Decision"));
      ASSERT_TRUE(WaitFor([&] { return IsShown(kKey); }));
      Frames(5);
      EXPECT_EQ(Panels(), (std::vector<std::string>{"TwoStep", "SelectAuth"})) << "the set-up choice";
      CloseDialogQuietly();
    }
    EXPECT_TRUE(ReachesPage("Start"));
    // A total rather than a difference: neither round may have asked for a code.
    EXPECT_EQ(peers->Count("requestChangeEmailAddressEmail"), 0u);
  }
}

TEST_F(ChangeEmailPageTest, AParameterAsksForTheSetUpGreetingWithoutIt) {
  MakeAccount(AccountKind::Authenticator);
  for (const bool greet : {true, false}) {
    SCOPED_TRACE(greet ? "greeting asked for" : "no parameter");
    // The first round's greeting could otherwise still be showing and make the round without a
    // parameter fail.
    ClearBanner();
    kiv::KivPage::ChangePage("change_email", greet ? std::make_shared<UIChangeEmailPageParameter>(true) : nullptr);
    ASSERT_TRUE(ReachesPage("ChangeEmail"));
    if (greet) {
      EXPECT_TRUE(BannerShows("Two-step verification is set up."));
    } else {
      EXPECT_TRUE(NoBanner());
    }
    kiv::KivPage::ChangePage("back");
    ASSERT_TRUE(ReachesPage("Start"));
  }
}

TEST_F(ChangeEmailPageTest, OfflineEveryAddressAndCodeGoesThroughWithoutARequest) {
  MakeAccount(AccountKind::Guest);
  // Switched off only after `MakeAccount`, which needs the server to load `me`.
  kiv::Kiv::SetOnline(false);
  Open("change_email", "ChangeEmail");
  ASSERT_TRUE(ToCodeStep("anything"));
  Type(Page()->passcodeField.Get(*Page()), "1");
  Link(false);
  EXPECT_TRUE(BannerShows("Your e-mail address has been changed."));
  EXPECT_TRUE(ReachesPage("Start"));
  // The whole log can be searched because preparing a guest edits the server's state directly and
  // requests only `me`.
  for (const auto& request : peers->server.Log())
    for (const auto& field : request.rootFields)
      EXPECT_TRUE(field != "requestChangeEmailAddressEmail" && field != "changeEmailAddress" && field != "prepareSettingOtp")
          << field << " was sent";
}

}  // namespace
}  // namespace nerolu::test
