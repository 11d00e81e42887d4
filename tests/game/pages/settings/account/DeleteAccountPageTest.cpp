// The account deletion page as the game opens it ("delete_account" from a first page),
// against the local game server, over real save files: for every kind of account and every
// way a deletion ends (deleted, the dialog cancelled, a code refused, the passkey's sign-in
// failing, the passkey refused by the server, a deletion the server does not allow), what
// the server got, what the page shows, and what is left on the device: after a deletion
// the two sign-in flags off in order before any file goes, every file gone, the reboot and
// the server's report naming the player; after anything else every file as it was.

#include "tests/game/pages/settings/account/AccountPagesSupport.h"

#include "game/pages/settings/deletion/UIDeleteAccount.h"
#include "game/pages/settings/deletion/UIDeleteAccountMainViewModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"

#include <cctype>

namespace nerolu::test {
namespace {

// Drives the account deletion page through its whole life against a server that records requests,
// once for each pair of account kind and ending and once more for three attempts in a row. A test
// prepares the account and any server-side obstacle first, then opens the page, fills its code
// fields and lets `Next` press the button and answer the dialog. The checks afterwards compare
// three things: the variables of the `unregisterService` requests, the page's own messages, and
// the device's files together with `log`. Waiting relies on `kAwaitingReply`, a marker written
// into a view model message before an action, so it has to be set before the press and not after.
enum class DeleteEnding { Deleted, Cancelled, CodeRefused, OtpRefused, SignInError, PasskeyRefused, NotAllowed };

// The text ends up in the test's name, so two endings need different texts even after their spaces
// and hyphens have become underscores.
const char* DeleteEndingName(DeleteEnding ending) {
  switch (ending) {
    case DeleteEnding::Deleted: return "deleted";
    case DeleteEnding::Cancelled: return "dialog cancelled";
    case DeleteEnding::CodeRefused: return "e-mail code refused";
    case DeleteEnding::OtpRefused: return "authenticator code refused";
    case DeleteEnding::SignInError: return "passkey sign-in error";
    case DeleteEnding::PasskeyRefused: return "passkey refused by the server";
    case DeleteEnding::NotAllowed: return "not allowed";
  }
  // Reached only by a value outside the enumerators; with no default label, a compiler can still
  // warn when a new ending is not handled above.
  return "?";
}

class DeleteAccountPageTest : public AccountPagesFixture {
 protected:
  // Null when the current page's main UI is of another type, so callers that use the result
  // directly must have reached the deletion page first.
  [[nodiscard]] static std::shared_ptr<UIDeleteAccount> Page() {
    return std::dynamic_pointer_cast<UIDeleteAccount>(kiv::KivPage::CurrentPageMainUI());
  }
  /// Presses Next, answers the deletion dialog, and runs until the attempt has ended.
  /// Presses Next, answers the deletion dialog, and runs until the attempt has ended: the
  /// unregistration's reply has come (`sends`), or the passkey's sign-in has failed.
  void Next(bool confirm, bool sends = true) {
    // Held for the whole attempt, so the waits below still have the view model to look at after
    // the page has been left.
    const auto viewModel = Page()->ViewModelOfPage();
    // With the marker in place any other value counts as the reply, an empty message included;
    // waiting for a text to appear would hang on a reply that brings none.
    viewModel->AlertDialogMessage = kAwaitingReply;
    const auto footer = Footer();
    const auto button = footer ? footer->centerButton.Get(*footer) : nullptr;
    // A fatal assertion here leaves only this helper; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(button && button->Press());
    ASSERT_TRUE(WaitFor([&] { return IsShown("DeleteAccount"); }));
    Frames(3);
    EXPECT_TRUE(Tap("DeleteAccount", confirm ? "Buttons/Decision" : "Buttons/Cancel"));
    WaitFor([&] { return !IsShown("DeleteAccount"); });
    // A cancelled dialog takes neither branch, as there is no reply or banner to wait for.
    if (confirm && sends) {
      EXPECT_TRUE(WaitFor([&] { return viewModel->AlertDialogMessage != kAwaitingReply; })) << "no reply";
      // After an answer `unregistered` the wipe runs to its reboot.
      EXPECT_TRUE(WaitFor([&] { return !PlayerDeleted() || (!log.empty() && log.back() == "reboot"); }));
    } else if (confirm) {
      // Without a request no reply replaces the marker, so the banner is what shows that the
      // attempt is over.
      EXPECT_TRUE(BannerShows("The passkey could not be used. Try again."));
    }
    // Only the marker is removed, after a cancel or a failed sign-in. A real message stays for the
    // caller's alert check.
    if (viewModel->AlertDialogMessage == kAwaitingReply) viewModel->AlertDialogMessage.reset();
    Settle();
  }
  [[nodiscard]] std::string ReportText() const { return kiv::test::gameserver::ReportJson(peers->server); }
};

struct DeleteCase {
  AccountKind kind;
  DeleteEnding ending;
};
// Each pair may stand here once, because the test's name is built from the pair and GoogleTest
// refuses duplicate names.
const DeleteCase kDeleteCases[] = {
    {AccountKind::Guest, DeleteEnding::Deleted},          {AccountKind::Guest, DeleteEnding::Cancelled},
    {AccountKind::Plain, DeleteEnding::Deleted},          {AccountKind::Plain, DeleteEnding::CodeRefused},
    {AccountKind::Authenticator, DeleteEnding::Deleted},  {AccountKind::Authenticator, DeleteEnding::OtpRefused},
    {AccountKind::Passkey, DeleteEnding::Deleted},        {AccountKind::Passkey, DeleteEnding::SignInError},
    {AccountKind::Passkey, DeleteEnding::PasskeyRefused}, {AccountKind::Both, DeleteEnding::Deleted},
    {AccountKind::Plain, DeleteEnding::NotAllowed},
};

class DeleteAccountKindsTest : public DeleteAccountPageTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteAccountKindsTest, IsDeletedOrKeepsEveryFile) {
  const DeleteCase c = GetParam();
  {
    const auto secret = MakeAccount(c.kind);
    const bool guest = c.kind == AccountKind::Guest;
    const bool passkey = LocalUserDataUtil::IsPasskeyEnable();
    const std::string email = ServerEmail();
    if (c.ending == DeleteEnding::NotAllowed)
      peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
        // Gives the player a running game before the page opens, since the page asks whether
        // deletion is allowed on entry.
        state.players.at(peers->player.userId).game.emplace();
      });

    kiv::KivPage::ChangePage("delete_account");
    ASSERT_TRUE(ReachesPage("DeleteAccount"));
    Settle();
    EXPECT_EQ(peers->Count("prepareUnregisteringService"), 1u) << "asked on entry";
    if (c.ending == DeleteEnding::NotAllowed) {
      EXPECT_TRUE(AlertShows("A fishing game is in progress."));
      EXPECT_EQ(LabelText("Alert", "Panel/Title"), "Delete the account");
      CloseAlert();
      EXPECT_TRUE(ReachesPage("Start"));
      EXPECT_EQ(peers->Count("unregisterService"), 0u);
      EXPECT_TRUE(FilesThere());
      // GoogleTest evaluates the streamed part only when the check fails, which means the log has
      // an entry, so `front()` is never called on an empty one.
      EXPECT_TRUE(log.empty()) << log.front();
      return;
    }
    const auto page = Page();
    ASSERT_TRUE(page);
    const auto codeField = page->emailVerificationInputField.Get(*page);
    const auto otpField = page->googleAuthenticatorInputField.Get(*page);
    // An account of kind `Both` counts as not shown: its passkey takes the place of the
    // authenticator code, and the request is later expected to carry a null `otpToken`.
    const bool otpShown = c.kind == AccountKind::Authenticator;
    EXPECT_EQ(Shown(codeField), !guest);
    EXPECT_EQ(Shown(otpField), otpShown) << "the authenticator field only without a passkey";
    EXPECT_EQ(CentreText(), "Next");
    EXPECT_EQ(CentreUsable(), guest) << "a guest goes on at once";

    std::string code, otp;
    if (!guest) {
      // Same marker as in `Next`, on the field error message: the request for a code has been
      // answered once the value changes, even to empty.
      Page()->ViewModelOfPage()->ErrorMessage = kAwaitingReply;
      PressLeft(codeField);
      EXPECT_TRUE(WaitFor([&] { return Page()->ViewModelOfPage()->ErrorMessage != kAwaitingReply; }));
      Settle();
      EXPECT_TRUE(BannerShows("We sent a verification code. Please check your e-mail."));
      EXPECT_EQ(Bubble(codeField), "");
      const auto mailed = peers->server.MailedCode("unregistration:" + email);
      ASSERT_TRUE(mailed);
      // The wrong code must differ from the mailed one by construction: a mailed "482913" gives
      // "000000", and a mailed "000000" gives "111111".
      code = c.ending == DeleteEnding::CodeRefused ? (*mailed == "000000" ? "111111" : "000000") : *mailed;
      Type(codeField, code);
      EXPECT_EQ(CentreUsable(), !otpShown) << "an authenticator needs both codes";
      if (otpShown) {
        // Counted before the press so that only the address opened by this press is measured.
        const std::size_t opened = plat::Application::OpenedUrls().size();
        PressLeft(otpField);
        EXPECT_EQ(plat::Application::OpenedUrls().size(), opened + 1) << "the authenticator app's store page";
        otp = c.ending == DeleteEnding::OtpRefused ? OathCode(*secret, -300) : OathCode(*secret);
        Type(otpField, otp);
        EXPECT_TRUE(CentreUsable());
        // Emptying the field shows that the button is worked out again in both directions; the
        // code is then typed once more because `Next` needs it.
        Type(otpField, "");
        EXPECT_FALSE(CentreUsable()) << "emptied again";
        Type(otpField, otp);
      }
    }
    if (c.ending == DeleteEnding::SignInError) authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::Cancel;
    if (c.ending == DeleteEnding::PasskeyRefused)
      peers->server.EditState([&](kiv::test::gameserver::ModelState& state) {
        // A WebAuthn signature counter is expected to grow with each sign-in, so a stored count of
        // 1000 makes the server refuse an assertion that reports a lower one.
        for (auto& key : state.players.at(peers->player.userId).social.passkeys) key.signCount = 1000;
      });
    // A leftover credential is planted for every kind of account. With a passkey the request must
    // carry a fresh one, and without a passkey it must carry null despite the leftover.
    passkeys->set_SignInPublicKeyCredential(std::string(R"({"id":"stale"})"));
    // Removes the "code sent" banner, so a banner found later comes from the attempt itself.
    ClearBanner();
    // `Cancelled` gives (false, true), `SignInError` gives (true, false), and the other endings
    // that get this far give (true, true).
    Next(c.ending != DeleteEnding::Cancelled, c.ending != DeleteEnding::SignInError);
    const auto sent = Variables("unregisterService");

    if (c.ending == DeleteEnding::Cancelled || c.ending == DeleteEnding::SignInError) {
      EXPECT_TRUE(sent.empty()) << "nothing is sent";
      if (c.ending == DeleteEnding::SignInError) {
        EXPECT_TRUE(BannerShows("The passkey could not be used. Try again."));
      }
      EXPECT_EQ(SettledPage(), "DeleteAccount");
      EXPECT_TRUE(FilesThere());
      EXPECT_TRUE(log.empty()) << log.front();
      EXPECT_FALSE(PlayerDeleted());
      return;
    }
    // Fatal because the next line reads the first element; it also catches a request sent twice.
    ASSERT_EQ(sent.size(), 1u);
    const auto& input = sent[0]["unregisterServiceInput"];
    if (guest) {
      EXPECT_TRUE(input["otpToken"].is_null()) << input.dump();
      EXPECT_TRUE(input["verificationCode"].is_null()) << input.dump();
    } else {
      EXPECT_EQ(input["verificationCode"], code);
      if (otpShown) {
        EXPECT_EQ(input["otpToken"], otp);
      } else {
        EXPECT_TRUE(input["otpToken"].is_null()) << "the hidden field was never typed in";
      }
    }
    if (passkey) {
      // Fatal because reading a null value as a string would throw.
      ASSERT_TRUE(input["webAuthnPublicKeyCredential"].is_string()) << input.dump();
      EXPECT_EQ(input["webAuthnPublicKeyCredential"].get<std::string>().find("stale"), std::string::npos);
    } else {
      EXPECT_TRUE(input["webAuthnPublicKeyCredential"].is_null()) << input.dump();
    }

    if (c.ending == DeleteEnding::Deleted) {
      EXPECT_TRUE(PlayerDeleted());
      // Comparing the whole list fixes the order and also rules out a repeated or additional step.
      EXPECT_EQ(log, (std::vector<std::string>{"CompleteSignInUp off", "SetUserName off", "flag file deleted", "reboot"}));
      EXPECT_FALSE(AnyFileThere()) << "every save file is gone";
      const auto report = nlohmann::json::parse(ReportText());
      ASSERT_EQ(report["deletedPlayers"].size(), 1u);
      // The report writes the id as a string, hence the conversion.
      EXPECT_EQ(report["deletedPlayers"][0]["userId"], std::to_string(peers->player.userId));
      EXPECT_EQ(report["deletedPlayers"][0]["guest"], guest);
      return;
    }
    EXPECT_FALSE(PlayerDeleted());
    EXPECT_TRUE(FilesThere()) << "a refusal keeps every file";
    EXPECT_TRUE(log.empty()) << log.front();
    // Each refusal marks its own field only; a refused passkey leaves both bubbles empty and is
    // told by the alert below. Guests never get here, as their cases end earlier.
    EXPECT_EQ(Bubble(codeField), c.ending == DeleteEnding::CodeRefused ? "The verification code is not valid." : "");
    EXPECT_EQ(Bubble(otpField), c.ending == DeleteEnding::OtpRefused ? "The authenticator code is not valid." : "");
    // A wrong code can be corrected on the page, while a refused passkey leads back to "Start"
    // once its alert is closed.
    if (c.ending == DeleteEnding::PasskeyRefused) {
      EXPECT_TRUE(AlertShows("The passkey could not be verified."));
      CloseAlert();
      EXPECT_TRUE(ReachesPage("Start"));
    } else {
      EXPECT_EQ(SettledPage(), "DeleteAccount") << "the page stays with the field errors";
      EXPECT_TRUE(CentreUsable()) << "Next again";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteAccountKindsTest, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                           std::string name = std::string(AccountKindName(info.param.kind)) + "_" + DeleteEndingName(info.param.ending);
                           // GoogleTest allows only letters, digits and underscores in these
                           // names: "e-mail code refused" becomes "e_mail_code_refused". The cast
                           // matters because `isalnum` is undefined for negative values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(DeleteAccountPageTest, ASecondAttemptWhoseSignInIsCancelledSendsNothing) {
  MakeAccount(AccountKind::Passkey);
  kiv::KivPage::ChangePage("delete_account");
  ASSERT_TRUE(ReachesPage("DeleteAccount"));
  Settle();
  const auto page = Page();
  const auto codeField = page->emailVerificationInputField.Get(*page);
  Page()->ViewModelOfPage()->ErrorMessage = kAwaitingReply;
  PressLeft(codeField);
  EXPECT_TRUE(WaitFor([&] { return Page()->ViewModelOfPage()->ErrorMessage != kAwaitingReply; }));
  Settle();
  // One mailed code serves all three attempts: the refused first one does not use it up, and no
  // other is requested.
  const auto mailed = peers->server.MailedCode("unregistration:" + ServerEmail());
  ASSERT_TRUE(mailed);
  // The first attempt proves the passkey but has the code wrong: refused, the page stays.
  Type(codeField, *mailed == "000000" ? "111111" : "000000");
  Next(true);
  ASSERT_EQ(Variables("unregisterService").size(), 1u);
  EXPECT_EQ(Bubble(codeField), "The verification code is not valid.");
  ASSERT_EQ(SettledPage(), "DeleteAccount");
  // The second has the code right but its sign-in is cancelled: the first attempt's
  // assertion is not sent in its place.
  Type(codeField, *mailed);
  authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::Cancel;
  Next(true, false);
  // The count covers the whole test, so staying at 1 means that only the first attempt reached the
  // server.
  EXPECT_EQ(Variables("unregisterService").size(), 1u) << "nothing more was sent";
  EXPECT_FALSE(PlayerDeleted());
  EXPECT_TRUE(FilesThere());
  // A third, signed in again, deletes.
  authenticator.mode = kiv::test::PasskeyTestAuthenticator::Mode::Succeed;
  // Nothing is typed again, so this attempt also shows that the field kept the right code after
  // the cancelled sign-in.
  Next(true);
  EXPECT_TRUE(PlayerDeleted());
  EXPECT_FALSE(AnyFileThere());
}

}  // namespace
}  // namespace nerolu::test
