// The login dialog as the title opens it: the repository's template and strings, the
// shared view model from the game's registrations with its server steps scripted (each
// step records its call and the inputs it was handed, then leaves the outcome the script
// names), the flags in memory, the notification banner, the stepped clock. The dialog's
// moves between its five modes, its error bubbles and notifications, its flags and its
// close results, and the hold on its backdrop.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/device/analytics/AppsFlyerController.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/dialog/login/UILoginDialog.h"
#include "game/ui/dialog/login/UILoginDialogGuardPanel.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/event/PointerEventData.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/support/MemoryFlagAdapter.h"

namespace nerolu::test {
namespace {

using Mode = UILoginDialogDisplayMode;

constexpr const char* kEmail = "Panel/Content/Login/Email";
constexpr const char* kCode = "Panel/Content/Login/Code";
constexpr const char* kAuthCode = "Panel/Content/GoogleAuth/AuthCode";
constexpr const char* kName = "Panel/Content/SignUp/Name";
constexpr const char* kInvitation = "Panel/Content/SignUp/InvitationCode";
constexpr const char* kFooter = "Panel/Footer/LoginDecision";

/// What the scripted server steps answer.
struct LoginScript {
  std::optional<std::string> sendCodeError;
  bool mailAuthRefused = false;  // the e-mail code itself refused
  std::string signInError;       // with mailAuthRefused: the reasons
  bool passkey = false, otp = false;
  bool passkeyOk = true;
  std::string otpError;
  bool guestOk = true;
  std::string guestError;
  bool initialized = false;  // what the player record says
  std::string nameError, invitationError;
};

class LoginDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    flagController->SetAdapter(flagStore);
    settings->touchCloseTimeMilliseconds = 500;
    StartNotifications();
    // A root scope that also holds the attribution controller, for the dialog's deep link.
    appsFlyer = plat::GameObject::Create("AppsFlyer")->AddComponent<kiv::AppsFlyerController>();
    auto controller = appsFlyer;
    rootScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "LoginRootScope", nullptr, [controller](plat::di::ContainerBuilder& builder) {
          RegisterDialogViewModels(builder);
          builder.RegisterInstance(controller);
        });
    provider->SetDialogInjectionLifeTimeScope(rootScope);
    model = Model<UILoginDialogViewModel>();
    Script();
  }
  void TearDown() override {
    projectUtil.reset();
    DialogFixture::TearDown();
  }


  /// Binds every server step to `script`: each records its name (with the inputs it was
  /// handed) in `calls` and writes the script's outcome back, as the title's model does.
  void Script() {
    // The model holds these steps: they reach it by address, not by a share of it.
    auto* m = model.get();
    auto* log = &calls;
    auto* s = &script;
    m->RequestSignInUpEmailAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<> {
      log->push_back("requestSignInUpEmail " + m->EmailAddress);
      m->ErrorMessage = s->sendCodeError;
      co_return;
    };
    m->SignInUpAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<> {
      log->push_back("signInUp " + m->EmailAddress + " " + m->EmailVerificationCode);
      m->IsMailAuth = s->mailAuthRefused;
      m->ErrorMessage = s->mailAuthRefused ? s->signInError : std::string("a message no one shows");
      m->IsRequirePasskey = !s->mailAuthRefused && s->passkey;
      m->IsRequireGoogleAuth = !s->mailAuthRefused && s->otp;
      co_return;
    };
    m->SignInUpWithPasskeyAsyncFunc = [log, s](plat::CancellationToken) -> plat::Task<bool> {
      log->push_back("passkey");
      co_return s->passkeyOk;
    };
    m->SignInUpWidthOpthAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<> {
      log->push_back("otp " + m->GoogleAuthCode);
      m->ErrorMessage = s->otpError;
      co_return;
    };
    m->StartAsGuestAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<bool> {
      log->push_back("startAsGuest");
      m->ErrorMessage = s->guestError;
      co_return s->guestOk;
    };
    m->GetMeAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<> {
      log->push_back("me");
      m->IsInitialized = s->initialized;
      co_return;
    };
    m->GetAvatarsAsyncFunc = [log](plat::CancellationToken) -> plat::Task<> {
      log->push_back("avatars");
      co_return;
    };
    m->SetUserNameAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<> {
      log->push_back("updateMyName " + m->UserName);
      m->ErrorMessage = s->nameError;
      co_return;
    };
    m->InitializeAsyncFunc = [m, log, s](plat::CancellationToken) -> plat::Task<> {
      log->push_back("initialize " + m->UserName + " " + m->InvitationCode);
      m->InvitationCodeErrorMessage = s->invitationError;
      co_return;
    };
  }

  plat::Task<std::int64_t> Open(Mode mode = Mode::SignInUp, bool gotMe = false) {
    model->DisplayMode = mode;
    model->IsGotMe = gotMe;
    return OpenShown(&UIUtil::OpenLoginDialogAsync, "Login");
  }
  [[nodiscard]] std::shared_ptr<UILoginDialog> View() const { return DialogAs<UILoginDialog>("Login"); }
  [[nodiscard]] std::shared_ptr<plat::InputField> Input(const std::string& field) const {
    auto* object = Find("Login", field + "/Field");
    return object ? object->GetComponent<plat::InputField>() : nullptr;
  }
  void Type(const std::string& field, const std::string& text) {
    const auto input = Input(field);
    ASSERT_TRUE(input) << field;
    input->set_text(text);
  }
  /// The error bubble's message under `field` ("" while it is hidden).
  [[nodiscard]] std::string Bubble(const std::string& field) const {
    if (!IsObjectShown("Login", field + "/Bubble")) return "";
    return LabelText("Login", field + "/Bubble/Message/Label");
  }
  /// Taps and lets the handler run to its end.
  void Press(const std::string& path) {
    EXPECT_TRUE(Tap("Login", path)) << path;
    RunUntil([&] { return !View()->IsDecisionRunning() || IsShown("Confirm"); }, 600);
    Frames(2);
  }
  void SignIn(const std::string& email = "player@example.test", const std::string& code = "123456") {
    Type(kEmail, email);
    Type(kCode, code);
    Press(kFooter);
  }
  /// Fills the name form (the invitation field only when given), ticks the terms box and
  /// presses the footer.
  void Name(const std::string& name, const std::optional<std::string>& invitation = std::nullopt) {
    Type(kName, name);
    if (invitation) Type(kInvitation, *invitation);
    if (!View()->IsAgree()) Press("Panel/Content/SignUp/Agree");
    Press(kFooter);
  }
  [[nodiscard]] bool Flag(std::int64_t id) const { return flagStore->set.contains(id); }
  [[nodiscard]] bool PanelShown(const char* panel) const { return IsObjectShown("Login", std::string("Panel/Content/") + panel); }

  std::shared_ptr<test_support::MemoryFlagAdapter> flagStore = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flags{flagController};
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> projectUtil = std::make_unique<ProjectUtil>(
      std::make_shared<kiv::DataModelContainer>(), settings, std::make_shared<ProjectLocalizeSettings>());
  std::shared_ptr<kiv::AppsFlyerController> appsFlyer;
  std::shared_ptr<UILoginDialogViewModel> model;
  LoginScript script;
  std::vector<std::string> calls;
};

// Every move of the sign-in mode: the e-mail sign-in's answer decides the next mode or
// the close; the flags and server steps on the way are those of each row.
TEST_F(LoginDialogTest, TheEmailSignInMovesByTheSecondFactorsTheAccountAllows) {
  struct Row {
    const char* name;
    bool passkey, otp, initialized;
    Mode mode;            // where the dialog is after the footer press
    bool closed;          // closed with "Decision"
    bool complete;        // CompleteSignInUp set
    std::vector<std::string> calls;
  };
  const std::vector<Row> rows{
      {"both factors", true, true, true, Mode::SelectAuth, false, false, {"signInUp a@x.test 111"}},
      {"passkey only", true, false, true, Mode::PassKeyAuth, true, true, {"signInUp a@x.test 111", "passkey", "me"}},
      {"authenticator only", false, true, true, Mode::OptAuth, false, false, {"signInUp a@x.test 111"}},
      {"no factor, initialised", false, false, true, Mode::SignInUp, true, true, {"signInUp a@x.test 111", "me"}},
      {"no factor, new account", false, false, false, Mode::InputUserName, false, true, {"signInUp a@x.test 111", "me"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    flagStore->set.clear();
    script = LoginScript{};
    script.passkey = row.passkey;
    script.otp = row.otp;
    script.initialized = row.initialized;
    auto opening = Open();
    EXPECT_EQ(LabelText("Login", "Panel/Title/Label"), "Sign in / Sign up");
    EXPECT_TRUE(PanelShown("Login"));
    EXPECT_TRUE(IsObjectShown("Login", "Panel/Footer/StartAsGuest"));
    SignIn("a@x.test", "111");
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(Flag(ProjectFlagConst::CompleteSignInUp), row.complete);
    if (row.closed) {
      EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);
      EXPECT_TRUE(Flag(ProjectFlagConst::SetUserName)) << "set before every close with Decision";
      continue;
    }
    EXPECT_FALSE(opening.IsCompleted());
    EXPECT_EQ(model->DisplayMode, row.mode);
    EXPECT_FALSE(Flag(ProjectFlagConst::SetUserName));
    EXPECT_EQ(PanelShown("SelectAuth"), row.mode == Mode::SelectAuth);
    EXPECT_EQ(PanelShown("GoogleAuth"), row.mode == Mode::OptAuth);
    EXPECT_EQ(PanelShown("SignUp"), row.mode == Mode::InputUserName);
    EXPECT_FALSE(PanelShown("Login"));
    if (row.mode == Mode::SelectAuth) {
      EXPECT_FALSE(IsObjectShown("Login", kFooter)) << "no footer button in the choice";
      EXPECT_TRUE(IsObjectShown("Login", "Panel/Content/SelectAuth/GoogleAuth"));
    }
    if (row.mode == Mode::OptAuth) EXPECT_FALSE(IsInteractable("Login", kFooter)) << "no code typed yet";
    if (row.mode == Mode::InputUserName) EXPECT_EQ(LabelText("Login", "Panel/Title/Label"), "Sign up");
    // Closed by a hold outside the name form (the name form has no hold): put back for
    // the next row.
    if (row.mode != Mode::InputUserName) {
      Find("Login", "TouchGuardUnder")->GetComponent<UILoginDialogGuardPanel>()->OnPointerDown(plat::PointerEventData{});
      EXPECT_EQ(RunToEnd(opening, 100), UILoginDialogResult::Cancel);
    } else {
      Name("Angler");
      EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);
    }
  }
}

// The second-factor modes: the choice leads to the passkey (which starts at once) or to
// the authenticator code; a refused passkey stays with the notification; a refused code
// shows under its field; an accepted one closes, or, for an account never named, goes on
// to the name form.
TEST_F(LoginDialogTest, TheSecondFactorModesMoveToTheCloseOrTheNameForm) {
  script.passkey = script.otp = true;
  script.initialized = true;
  auto opening = Open();
  SignIn();
  ASSERT_EQ(model->DisplayMode, Mode::SelectAuth);
  script.passkeyOk = false;
  calls.clear();
  Press("Panel/Content/SelectAuth/Passkey");
  EXPECT_EQ(calls, std::vector<std::string>{"passkey"});
  EXPECT_EQ(model->DisplayMode, Mode::PassKeyAuth) << "a refused passkey stays";
  EXPECT_TRUE(PanelShown("PassKeyAuth"));
  EXPECT_TRUE(RunUntil([&] { return ShownNotification() == "The passkey could not be used. Try again."; }, 300));
  EXPECT_FALSE(opening.IsCompleted());
  Find("Login", "TouchGuardUnder")->GetComponent<UILoginDialogGuardPanel>()->OnPointerDown(plat::PointerEventData{});
  EXPECT_EQ(RunToEnd(opening, 100), UILoginDialogResult::Cancel) << "held closed from the passkey wait";
  EXPECT_EQ(model->DisplayMode, Mode::SignInUp);

  // The authenticator: the footer takes presses once a code is typed; a refusal stays.
  opening = Open();
  SignIn();
  Press("Panel/Content/SelectAuth/GoogleAuth");
  ASSERT_EQ(model->DisplayMode, Mode::OptAuth);
  EXPECT_FALSE(IsInteractable("Login", kFooter));
  Type(kAuthCode, "000000");
  EXPECT_TRUE(IsInteractable("Login", kFooter));
  script.otpError = "The code is wrong.";
  calls.clear();
  Press(kFooter);
  EXPECT_EQ(calls, std::vector<std::string>{"otp 000000"});
  EXPECT_EQ(Bubble(kAuthCode), "The code is wrong.");
  EXPECT_EQ(model->DisplayMode, Mode::OptAuth);
  EXPECT_FALSE(opening.IsCompleted());
  script.otpError.clear();
  Type(kAuthCode, "123456");
  Press(kFooter);
  EXPECT_EQ(Bubble(kAuthCode), "") << "the next check clears the bubble";
  EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);
  EXPECT_TRUE(Flag(ProjectFlagConst::SetUserName));

  // An account that signed up and left before naming itself passes its passkey: the name
  // form follows, never a close without a name.
  flagStore->set.clear();
  script = LoginScript{};
  script.passkey = true;
  script.initialized = false;
  calls.clear();
  opening = Open();
  SignIn();
  EXPECT_EQ(calls, (std::vector<std::string>{"signInUp player@example.test 123456", "passkey", "me"}));
  EXPECT_EQ(model->DisplayMode, Mode::InputUserName);
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_FALSE(Flag(ProjectFlagConst::SetUserName));
  Name("Angler");
  EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);
}

// Sign-in with empty fields shows both bubbles and sends nothing; a refused code goes
// under the code field; the send-code button always asks the server, a refusal under the
// e-mail field and an acceptance as a notification.
TEST_F(LoginDialogTest, ErrorsShowUnderTheirFieldsAndEmptyFieldsSendNothing) {
  auto opening = Open();
  Press(kFooter);
  EXPECT_TRUE(calls.empty()) << "nothing is sent";
  EXPECT_EQ(Bubble(kEmail), "Enter your e-mail address.");
  EXPECT_EQ(Bubble(kCode), "Enter the verification code.");
  Type(kEmail, "a@x.test");
  Press(kFooter);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Bubble(kEmail), "");
  EXPECT_EQ(Bubble(kCode), "Enter the verification code.");

  script.mailAuthRefused = true;
  script.signInError = "The code has expired.\nAsk for a new code.";
  SignIn("a@x.test", "999999");
  EXPECT_EQ(calls, std::vector<std::string>{"signInUp a@x.test 999999"});
  EXPECT_EQ(Bubble(kCode), "The code has expired.\nAsk for a new code.");
  EXPECT_EQ(model->DisplayMode, Mode::SignInUp);
  EXPECT_FALSE(Flag(ProjectFlagConst::CompleteSignInUp));

  calls.clear();
  Type(kEmail, "");
  script.sendCodeError = "Enter a valid address.";
  Press("Panel/Content/Login/SendCode");
  EXPECT_EQ(calls, std::vector<std::string>{"requestSignInUpEmail "}) << "sent even when empty";
  EXPECT_EQ(Bubble(kEmail), "Enter a valid address.");
  EXPECT_EQ(ShownNotification(), "");
  script.sendCodeError.reset();
  Type(kEmail, "a@x.test");
  Press("Panel/Content/Login/SendCode");
  EXPECT_EQ(calls.back(), "requestSignInUpEmail a@x.test") << "pressing again sends again";
  EXPECT_EQ(Bubble(kEmail), "");
  EXPECT_TRUE(RunUntil([&] { return ShownNotification() == "We sent a verification code. Please check your e-mail."; }, 300));
  EXPECT_FALSE(opening.IsCompleted());
}

// The guest road: the confirmation first (its cancel sends nothing), a refusal as a
// notification, an acceptance sets both flags before the player record is read, then the
// name form (both steps run even after a refused name, each refusal under its field) or
// the close.
TEST_F(LoginDialogTest, TheGuestStartConfirmsThenNamesTheNewAccount) {
  auto opening = Open();
  Press("Panel/Footer/StartAsGuest");
  RunUntilShown("Confirm");
  EXPECT_TRUE(Tap("Confirm", "Buttons/Cancel"));
  Frames(10);
  EXPECT_TRUE(calls.empty()) << "cancelled: nothing sent";

  script.guestOk = false;
  script.guestError = "Guests cannot start now.";
  Press("Panel/Footer/StartAsGuest");
  RunUntilShown("Confirm");
  EXPECT_TRUE(Tap("Confirm", "Buttons/Decision"));
  EXPECT_TRUE(RunUntil([&] { return ShownNotification() == "Guests cannot start now."; }, 300));
  EXPECT_EQ(calls, std::vector<std::string>{"startAsGuest"});
  EXPECT_EQ(model->DisplayMode, Mode::SignInUp);
  EXPECT_FALSE(Flag(ProjectFlagConst::CompleteSignInUp));

  script.guestOk = true;
  script.guestError.clear();
  calls.clear();
  model->IsGotMe = true;  // read for another player before: a guest is read again anyway
  Press("Panel/Footer/StartAsGuest");
  RunUntilShown("Confirm");
  EXPECT_TRUE(Tap("Confirm", "Buttons/Decision"));
  EXPECT_TRUE(RunUntil([&] { return model->DisplayMode == Mode::InputUserName; }, 300));
  EXPECT_EQ(calls, (std::vector<std::string>{"startAsGuest", "me"}));
  EXPECT_TRUE(Flag(ProjectFlagConst::CompleteSignInUp));
  EXPECT_TRUE(Flag(ProjectFlagConst::SetUserName));

  // The sign-up button takes presses with a name and the terms box ticked only.
  EXPECT_FALSE(IsInteractable("Login", kFooter));
  Type(kName, "Angler");
  EXPECT_FALSE(IsInteractable("Login", kFooter)) << "terms not ticked";
  Press("Panel/Content/SignUp/Agree");
  EXPECT_TRUE(IsInteractable("Login", kFooter));
  Press("Panel/Content/SignUp/Agree");
  EXPECT_FALSE(IsInteractable("Login", kFooter)) << "unticked again";
  Press("Panel/Content/SignUp/Agree");
  Type(kName, "");
  EXPECT_FALSE(IsInteractable("Login", kFooter)) << "the name emptied";

  script.nameError = "That name is taken.";
  script.invitationError = "No such invitation code.";
  calls.clear();
  Name("Taken", "NOPE");
  EXPECT_EQ(calls, (std::vector<std::string>{"updateMyName Taken", "initialize Taken NOPE"}))
      << "the initialisation runs after a refused name";
  EXPECT_EQ(Bubble(kName), "That name is taken.");
  EXPECT_EQ(Bubble(kInvitation), "No such invitation code.");
  EXPECT_FALSE(opening.IsCompleted());
  script.nameError.clear();
  script.invitationError.clear();
  Name("Angler", "");
  EXPECT_EQ(Bubble(kName), "");
  EXPECT_EQ(Bubble(kInvitation), "");
  EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);

  // An initialised guest closes at once.
  flagStore->set.clear();
  script.initialized = true;
  opening = Open();
  Press("Panel/Footer/StartAsGuest");
  RunUntilShown("Confirm");
  EXPECT_TRUE(Tap("Confirm", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);
  EXPECT_TRUE(Flag(ProjectFlagConst::SetUserName));
}

// The hold on the backdrop closes with Cancel only after touchCloseTimeMilliseconds of
// frame time (500 ms: 15 frames of the fixed step, so released after 14 it has not run
// out, after 16 it has); a release before drops it; the name
// form has no hold.
TEST_F(LoginDialogTest, AHoldOnTheBackdropClosesOnlyAfterTheWholeTime) {
  struct Row {
    int heldFrames;  // then released
    bool closes;
  };
  const std::vector<Row> rows{{10, false}, {14, false}, {16, true}, {40, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.heldFrames);
    auto opening = Open(Mode::OptAuth);
    const auto guard = Find("Login", "TouchGuardUnder")->GetComponent<UILoginDialogGuardPanel>();
    guard->OnPointerDown(plat::PointerEventData{});
    Frames(row.heldFrames);
    guard->OnPointerUp(plat::PointerEventData{});
    Frames(5);
    EXPECT_EQ(opening.IsCompleted(), row.closes);
    if (row.closes) {
      EXPECT_EQ(opening.Result(), UILoginDialogResult::Cancel);
      EXPECT_EQ(model->DisplayMode, Mode::SignInUp) << "the next opening signs in afresh";
      continue;
    }
    EXPECT_FALSE(View()->IsHolding());
    guard->OnPointerDown(plat::PointerEventData{});
    EXPECT_EQ(RunToEnd(opening, 30), UILoginDialogResult::Cancel) << "a new hold waits the whole time again";
  }
  auto naming = Open(Mode::InputUserName, true);
  Find("Login", "TouchGuardUnder")->GetComponent<UILoginDialogGuardPanel>()->OnPointerDown(plat::PointerEventData{});
  Frames(60);
  EXPECT_FALSE(naming.IsCompleted()) << "no hold closes the name form";
  EXPECT_FALSE(View()->IsHolding());
}

// An attribution deep link's invitation code fills the field, whether it arrived before
// the opening or while the dialog is open; an empty one leaves the field.
TEST_F(LoginDialogTest, ADeepLinksInvitationCodeFillsTheField) {
  // Arriving while the sign-in shows, the code waits in the name form's field and the
  // sign-in's footer keeps taking presses.
  auto signIn = Open();
  appsFlyer->onAppOpenAttribution(R"({"deep_link_value": "invite", "deep_link_sub1": "FRIEND0"})");
  EXPECT_EQ(Input(kInvitation)->text(), "FRIEND0");
  EXPECT_TRUE(IsInteractable("Login", kFooter));
  Find("Login", "TouchGuardUnder")->GetComponent<UILoginDialogGuardPanel>()->OnPointerDown(plat::PointerEventData{});
  EXPECT_EQ(RunToEnd(signIn, 100), UILoginDialogResult::Cancel);

  appsFlyer->onAppOpenAttribution(R"({"deep_link_value": "invite", "deep_link_sub1": "FRIEND1"})");
  script.initialized = false;
  auto opening = Open(Mode::InputUserName);
  EXPECT_EQ(calls, std::vector<std::string>{"me"}) << "the record is read before the avatar shows";
  EXPECT_TRUE(model->IsGotMe);
  EXPECT_EQ(Input(kInvitation)->text(), "FRIEND1");
  appsFlyer->onAppOpenAttribution(R"({"deep_link_value": "invite", "deep_link_sub1": ""})");
  EXPECT_EQ(Input(kInvitation)->text(), "FRIEND1") << "an empty code leaves the field";
  appsFlyer->onAppOpenAttribution(R"({"deep_link_value": "invite", "deep_link_sub1": "FRIEND2"})");
  EXPECT_EQ(Input(kInvitation)->text(), "FRIEND2") << "a link while open fills it at once";
  calls.clear();
  Name("Angler");
  EXPECT_EQ(calls, (std::vector<std::string>{"updateMyName Angler", "initialize Angler FRIEND2"}));
  EXPECT_EQ(RunToEnd(opening), UILoginDialogResult::Decision);
}

}  // namespace
}  // namespace nerolu::test
