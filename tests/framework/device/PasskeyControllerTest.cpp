// PasskeyController over the passkey plug-in stand-in with a scripted authenticator
// behind it: what reaches the plug-in, the credential JSON handed to the server (as text,
// and accepted by python3-fido2's Fido2Server), every kind of failed answer, the bounded
// and cancellable waits, a failing bridge and answers that come too late.

#include "framework/device/passkey/PasskeyController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/PasskeyPlugin.h"
#include "tests/framework/device/PasskeyTestAuthenticator.h"
#include "tests/platform/crypto/CryptoTestSupport.h"

namespace kiv {
namespace {

using plat::native::NativeBridge;
using plat::native::PasskeyPlugin;
using test::PasskeyTestAuthenticator;
using Mode = PasskeyTestAuthenticator::Mode;

// Runs PasskeyController through whole registrations and sign-ins with no phone attached. Generate
// and SignIn hand their options to the plug-in during the call and return a task; the
// authenticator's answer comes back as a native message to the game object named
// "PasskeyController" while the engine steps frames, and it completes the task with true or false.
// The credential JSON stays in the controller, and most kinds of failure also raise an event that
// the fixture records. Tests therefore set the authenticator's mode and delay before the call and
// run the engine after it.
const std::string kDomain = "nerolu.example";
const std::string kPluginClass(PasskeyPlugin::PluginClass);

// The same number gives the same challenge and another number another one, so a test can name a
// challenge again later and tell which call a credential belongs to.
std::string Challenge(int n) {
  return test::ToBase64Url(plat::ComputeHash(plat::HashAlgorithm::Sha256, test::TextBytes("challenge " + std::to_string(n))));
}

std::string RegistrationOptionsJson(const std::string& challenge, int timeoutMs) {
  // More than the plug-in needs: parsing has to accept rp, pubKeyCredParams and the rest, while
  // the first registration test shows that six fields are passed on.
  nlohmann::json j = {
      {"challenge", challenge},
      {"rp", {{"name", "Nerolu"}, {"id", kDomain}}},
      {"user", {{"id", "dXNlci0x"}, {"name", "player@example.com"}, {"displayName", "Player One"}}},
      {"pubKeyCredParams", {{{"type", "public-key"}, {"alg", -7}}}},
      {"authenticatorSelection", {{"requireResidentKey", true}, {"userVerification", "required"}}},
      {"excludeCredentials", nlohmann::json::array()},
      {"extensions", {{"credProps", true}}},
      {"attestation", "none"},
  };
  // A negative value leaves the key out, and 0 is written as 0, so the timeout test can tell an
  // absent timeout from a zero one.
  if (timeoutMs >= 0) j["timeout"] = timeoutMs;
  return j.dump();
}

PasskeyRegistrationOptions Registration(const std::string& challenge, int timeoutMs = 60000) {
  PasskeyRegistrationOptions options;
  options.prepareRegistrationResponse = PrepareRegistrationResponse::FromJson(RegistrationOptionsJson(challenge, timeoutMs));
  options.serviceName = "Nerolu Server";
  options.domain = kDomain;
  // Differs from the name of the fixture's game object. If the controller passed this one on, the
  // answers would be addressed to another object.
  options.objectName = "SomeOtherObject";
  return options;
}

PasskeySignInOptions SignIn(const std::string& challenge, const std::vector<std::string>& allowed = {},
                            int timeoutMs = 60000) {
  nlohmann::json allow = nlohmann::json::array();
  // transports, like appid and rpId below, is there to be dropped: the JSON that reaches the
  // plug-in has just type and id for a credential, and an empty extensions object. With no ids
  // given, the list stays empty and the sign-in names no credential.
  for (const auto& id : allowed) allow.push_back({{"type", "public-key"}, {"id", id}, {"transports", {"internal"}}});
  nlohmann::json j = {{"challenge", challenge},
                      {"allowCredentials", allow},
                      {"userVerification", "required"},
                      {"extensions", {{"appid", "https://nerolu.example"}}},
                      {"rpId", kDomain}};
  if (timeoutMs >= 0) j["timeout"] = timeoutMs;
  PasskeySignInOptions options;
  options.prepareVerifyingResponse = PrepareVerifyingResponse::FromJson(j.dump());
  options.domain = kDomain;
  options.objectName = "SomeOtherObject";
  return options;
}

// Holds one controller on its game object, the engine that delivers its messages and a scripted
// authenticator. The authenticator is not installed here, since one test needs the plug-in's own
// answers; the other tests call Install first.
class PasskeyControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    PasskeyPlugin::Reset();
    // The name is the address for the answers: native messages are sent to an object by name, so
    // it must match what the controller tells the plug-in.
    object_ = plat::GameObject::Create("PasskeyController");
    passkeys_ = object_->AddComponent<PasskeyController>();
    auto started = passkeys_->InitializeServiceAsync({});
    // Initialization completes without any frame being run. If it did not, this fatal check would
    // end the setup.
    ASSERT_TRUE(started.IsCompleted());
    // Each event leaves its own word in events_, so a test can compare which ones were raised, how
    // often and in what order.
    passkeys_->OnErrorJsonExceptionCallbackAction.Add([this] { events_.push_back("json"); });
    passkeys_->OnErrorCreateCredentialExceptionCallbackAction.Add([this] { events_.push_back("create"); });
    passkeys_->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Add([this] { events_.push_back("signin"); });
    passkeys_->OnErrorSignInJsonExceptionCallbackAction.Add([this] { events_.push_back("signin json"); });
  }
  void TearDown() override {
    object_.reset();
    NativeBridge::Reset();
    PasskeyPlugin::Reset();
  }

  // Steps the engine until the task is done, maxFrames at most, and returns the task's own answer.
  // The exception of a failed task comes through to the caller, which the bridge test relies on.
  bool Run(plat::Task<bool>& task, int maxFrames = 20) { return engine_.RunUntilComplete(task, maxFrames); }

  // Registers one passkey with the authenticator answering at once.
  std::string RegisterOne(const std::string& challenge) {
    // The mode is put back afterwards, so a test may register a passkey without losing the mode it
    // has set. The authenticator must be installed by then. Without a credential the result is an
    // empty string.
    const Mode before = authenticator_.mode;
    authenticator_.mode = Mode::Succeed;
    auto task = passkeys_->Generate(Registration(challenge));
    EXPECT_TRUE(Run(task));
    authenticator_.mode = before;
    return passkeys_->RegisteredPublicKeyCredential().value_or("");
  }

  plat::Engine engine_;
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<PasskeyController> passkeys_;
  PasskeyTestAuthenticator authenticator_;
  std::vector<std::string> events_;
};

TEST_F(PasskeyControllerTest, RegistrationHandsThePluginTheSixFieldsAndKeepsTheCredentialJson) {
  authenticator_.Install();
  auto task = passkeys_->Generate(Registration(Challenge(1)));
  // The answer needs a frame, so the task is still open here, although the plug-in has been
  // called, as the next check shows.
  EXPECT_FALSE(task.IsCompleted());

  const auto saved = NativeBridge::CallsOf(kPluginClass, "SavePassKey");
  ASSERT_EQ(saved.size(), 1u);
  // The three arguments are the activity, the data object and the name of the object that is to
  // get the answer.
  ASSERT_EQ(saved[0].arguments.size(), 3u);
  EXPECT_EQ(saved[0].arguments[0], "activity#1");
  EXPECT_EQ(saved[0].arguments[2], "PasskeyController");  // the caller's object name is ignored
  // The second argument stands for a native object, and its fields are looked up through it.
  // Comparing the whole map also catches a field too many.
  EXPECT_EQ(PasskeyPlugin::RegistrationFields(saved[0].arguments[1]),
            (std::map<std::string, std::string>{{"challenge", Challenge(1)},
                                                {"serviceName", "Nerolu Server"},
                                                {"domain", kDomain},
                                                {"userId", "dXNlci0x"},
                                                {"userName", "player@example.com"},
                                                {"displayName", "Player One"}}));
  // The data object is created without arguments, so the six fields are filled in afterwards.
  EXPECT_EQ(NativeBridge::CallsOf(std::string(PasskeyPlugin::RegistrationDataClass), "<init>")[0].arguments.size(), 0u);

  ASSERT_TRUE(Run(task));
  const nlohmann::json answer = nlohmann::json::parse(authenticator_.lastAnswer());
  const std::string id = answer["id"].get<std::string>();
  // Compared as text, not as parsed JSON, so the order of the keys and the absence of blanks are
  // part of what is checked. The variable parts come from the authenticator's own answer.
  const std::string expected = R"({"id":")" + id + R"(","rawId":")" + answer["rawId"].get<std::string>() +
                               R"(","type":"public-key","authenticatorAttachment":"platform","response":{"clientDataJSON":")" +
                               answer["response"]["clientDataJSON"].get<std::string>() + R"(","attestationObject":")" +
                               answer["response"]["attestationObject"].get<std::string>() + R"("}})";
  EXPECT_EQ(passkeys_->RegisteredPublicKeyCredential(), expected);
  EXPECT_TRUE(events_.empty());
}

TEST_F(PasskeyControllerTest, SignInWritesTheOptionsJsonAndKeepsTheAssertionJson) {
  authenticator_.Install();
  const std::string registered = RegisterOne(Challenge(1));
  const std::string credentialId = nlohmann::json::parse(registered)["id"].get<std::string>();

  auto task = passkeys_->SignIn(SignIn(Challenge(2), {credentialId}));
  const std::string sent = R"({"prepareVerifyingResponse":{"challenge":")" + Challenge(2) +
                           R"(","timeout":60000,"extensions":{},"allowCredentials":[{"type":"public-key","id":")" +
                           credentialId + R"("}],"userVerification":"required"},"domain":"nerolu.example","objectName":"PasskeyController"})";
  // Checked before any frame runs: the options are written during the call. Here, too, the
  // caller's object name has been replaced by the controller's.
  EXPECT_EQ(authenticator_.lastSignInOptions(), sent);
  ASSERT_TRUE(Run(task));

  const nlohmann::json answer = nlohmann::json::parse(authenticator_.lastAnswer());
  const auto& r = answer["response"];
  const std::string expected = R"({"id":")" + credentialId + R"(","rawId":")" + credentialId +
                               R"(","type":"public-key","authenticatorAttachment":"platform","response":{"clientDataJSON":")" +
                               r["clientDataJSON"].get<std::string>() + R"(","authenticatorData":")" +
                               r["authenticatorData"].get<std::string>() + R"(","signature":")" +
                               r["signature"].get<std::string>() + R"(","userHandle":")" + r["userHandle"].get<std::string>() +
                               R"("}})";
  // An assertion has authenticatorData, signature and userHandle where a registration has the
  // attestationObject, again in a fixed order.
  EXPECT_EQ(passkeys_->SignInPublicKeyCredential(), expected);
  // The registration's credential stays until the next registration.
  EXPECT_EQ(passkeys_->RegisteredPublicKeyCredential(), registered);
}

TEST_F(PasskeyControllerTest, TheOptionsWriteNullsForMissingTexts) {
  PasskeySignInOptions options;
  // Everything but the credential's type is absent. Missing texts become null, the timeout 0 and
  // the extensions an empty object; no key is left out.
  options.prepareVerifyingResponse = PrepareVerifyingResponse::FromJson(R"({"allowCredentials":[{"type":"public-key"}]})");
  EXPECT_EQ(options.ToJson(),
            R"({"prepareVerifyingResponse":{"challenge":null,"timeout":0,"extensions":{},"allowCredentials":[{"type":"public-key","id":null}],"userVerification":null},"domain":null,"objectName":null})");
  // An array at the top level and a text in place of a number end in the same exception type, so a
  // caller needs one handler for both.
  EXPECT_THROW((void)PrepareVerifyingResponse::FromJson("[1,2]"), PasskeyJsonException);
  EXPECT_THROW((void)PrepareRegistrationResponse::FromJson(R"({"timeout":"soon"})"), PasskeyJsonException);
}

std::string VerifyWithFido2(const std::vector<std::string>& arguments) {
  // The arguments are the domain, the registration's challenge and credential, then pairs of a
  // sign-in challenge and its assertion.
  std::string command = "/usr/bin/python3 " + plat::test::Quote(std::filesystem::path(NEROLU_PASSKEY_VERIFIER));
  // Single quotes keep the double quotes of the JSON intact in the shell. An argument must not
  // contain a single quote itself.
  for (const auto& argument : arguments) command += " '" + argument + "'";
  // The exit status is not looked at: a refusal shows in the printed text, which the tests search.
  return plat::test::RunCommand(command).output;
}

TEST_F(PasskeyControllerTest, Fido2ServerVerifiesTheRegistrationAndTheAssertionsWithARisingSignCount) {
  ASSERT_EQ(plat::test::RunCommand("/usr/bin/python3 -c 'import fido2.server'").status, 0)
      << "python3-fido2 is required";
  authenticator_.Install();
  const std::string registered = RegisterOne(Challenge(1));
  std::vector<std::string> assertions;
  for (int n = 2; n <= 3; ++n) {
    // No credential is named, so the authenticator has to find the registered passkey by itself.
    auto task = passkeys_->SignIn(SignIn(Challenge(n)));
    ASSERT_TRUE(Run(task));
    // Copied before the next sign-in, which replaces the credential the controller holds.
    assertions.push_back(*passkeys_->SignInPublicKeyCredential());
  }
  // The numbers are the sign counts. Both assertions go to one run, so the second is seen after
  // the first and has to be higher.
  EXPECT_EQ(VerifyWithFido2({kDomain, Challenge(1), registered, Challenge(2), assertions[0], Challenge(3), assertions[1]}),
            "registered\nasserted 1\nasserted 2\n");

  // The verifier is not a rubber stamp: a changed signature or another challenge fails.
  nlohmann::json tampered = nlohmann::json::parse(assertions[1]);
  std::string signature = tampered["response"]["signature"].get<std::string>();
  // Swapping 'A' for 'B' and anything else for 'A' guarantees a change. The middle is used because
  // the last Base64 character can hold unused bits, and a change there might decode to the same
  // bytes.
  signature[signature.size() / 2] = signature[signature.size() / 2] == 'A' ? 'B' : 'A';
  tampered["response"]["signature"] = signature;
  EXPECT_NE(VerifyWithFido2({kDomain, Challenge(1), registered, Challenge(3), tampered.dump()}).find("failed"),
            std::string::npos);
  // The second assertion was made for challenge 3, so offering it for challenge 4 must fail
  // although its signature is intact.
  EXPECT_NE(VerifyWithFido2({kDomain, Challenge(1), registered, Challenge(4), assertions[1]}).find("Wrong challenge"),
            std::string::npos);
}

// The registration flag picks both the call to make and the credential to look at afterwards;
// events lists what the failure must raise, in order.
struct FailedAnswerCase {
  const char* name;
  Mode mode;
  bool registration;
  std::vector<std::string> events;
};

TEST_F(PasskeyControllerTest, EveryFailedAnswerEndsTheCallWithFalseAndNoCredential) {
  const std::vector<FailedAnswerCase> cases = {
      {"registration cancelled", Mode::Cancel, true, {"create"}},
      {"registration failed", Mode::Fail, true, {"create"}},
      {"registration JSON error", Mode::JsonError, true, {"json"}},
      {"registration answer unreadable", Mode::BadJson, true, {"json"}},
      {"sign-in cancelled", Mode::Cancel, false, {"signin"}},
      {"sign-in failed", Mode::Fail, false, {"signin"}},
      {"sign-in JSON error", Mode::JsonError, false, {"signin json"}},
      {"sign-in answer unreadable", Mode::BadJson, false, {"signin json"}},
  };
  authenticator_.Install();
  // Gives the sign-ins a passkey to use, and leaves a credential behind that the first failed
  // registration has to clear.
  RegisterOne(Challenge(1));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    authenticator_.mode = c.mode;
    auto task = c.registration ? passkeys_->Generate(Registration(Challenge(10))) : passkeys_->SignIn(SignIn(Challenge(10)));
    EXPECT_FALSE(Run(task));
    EXPECT_EQ(events_, c.events);
    // After the first pass of either kind, the success at the end of the previous pass has left a
    // credential, so an empty value shows that a failed call clears the old one as well.
    EXPECT_EQ(c.registration ? passkeys_->RegisteredPublicKeyCredential() : passkeys_->SignInPublicKeyCredential(),
              std::nullopt);
    // The error flag is cleared by the next call: a success follows.
    authenticator_.mode = Mode::Succeed;
    auto next = c.registration ? passkeys_->Generate(Registration(Challenge(11))) : passkeys_->SignIn(SignIn(Challenge(11)));
    EXPECT_TRUE(Run(next));
  }
}

TEST_F(PasskeyControllerTest, CredentialKindsThatAreNotTakenEndTheSignInAsAnError) {
  authenticator_.Install();
  RegisterOne(Challenge(1));
  // In this mode the authenticator answers with the method named in unconnectedMethod instead of a
  // passkey assertion.
  authenticator_.mode = Mode::Unconnected;
  for (const char* method :
       {"OnSignInCustomCredential", "OnSignInUnexpected", "OnSignInPasswordCredential", "OnSignInAppleIDCredential"}) {
    SCOPED_TRACE(method);
    authenticator_.unconnectedMethod = method;
    auto task = passkeys_->SignIn(SignIn(Challenge(5)));
    // The answer completes the task with false instead of leaving it to wait for the timeout.
    EXPECT_FALSE(Run(task));
    EXPECT_EQ(passkeys_->SignInPublicKeyCredential(), std::nullopt);
  }
  // These four kinds raise none of the recorded events, so a caller learns of them from the false
  // result alone.
  EXPECT_TRUE(events_.empty());
}

TEST_F(PasskeyControllerTest, ThePhoneWithoutPasskeysAnswersEveryCallWithAnError) {
  // No authenticator installed: the plug-in stand-in's own answers.
  auto registration = passkeys_->Generate(Registration(Challenge(1)));
  EXPECT_FALSE(Run(registration));
  auto signIn = passkeys_->SignIn(SignIn(Challenge(2)));
  EXPECT_FALSE(Run(signIn));
  // Both calls end the way a failed authenticator would end them, with one event each.
  EXPECT_EQ(events_, (std::vector<std::string>{"create", "signin"}));
}

TEST_F(PasskeyControllerTest, ASilentPluginTimesOutAfterTheOptionsTimeoutOrFiveMinutes) {
  struct Case {
    int timeoutMs;  // -1: absent
    double seconds;
  };
  // A positive timeout is used as it stands, in milliseconds. Zero and an absent value both fall
  // back to 300 seconds, so a wait is never without an end.
  const std::vector<Case> cases = {{2000, 2.0}, {0, 300.0}, {-1, 300.0}, {-5, 300.0}};
  authenticator_.Install();
  authenticator_.mode = Mode::Silent;
  for (const auto& c : cases) {
    for (const bool registration : {true, false}) {
      SCOPED_TRACE(std::to_string(c.timeoutMs) + (registration ? " registration" : " sign-in"));
      // Taken before the call, so that the wait is measured from its start.
      const double start = plat::Time::unscaledTime();
      auto task = registration ? passkeys_->Generate(Registration(Challenge(3), c.timeoutMs))
                               : passkeys_->SignIn(SignIn(Challenge(3), {}, c.timeoutMs));
      // Stops 0.1 seconds short to show that the task does not end early. At 30 frames a second,
      // 300 seconds are 9000 frames, well inside the limit of 20000.
      ASSERT_TRUE(engine_.RunUntil([&] { return plat::Time::unscaledTime() - start >= c.seconds - 0.1; }, 20000));
      EXPECT_FALSE(task.IsCompleted());
      // The ten frames cross the last 0.1 seconds, about three frames. A timeout gives false, with
      // no exception and no event.
      EXPECT_FALSE(Run(task, 10));
      EXPECT_TRUE(events_.empty());
    }
  }
}

TEST_F(PasskeyControllerTest, CancellationEndsTheWaitWithFalse) {
  authenticator_.Install();
  authenticator_.mode = Mode::Silent;
  for (const bool registration : {true, false}) {
    SCOPED_TRACE(registration);
    plat::CancellationTokenSource source;
    auto task = registration ? passkeys_->Generate(Registration(Challenge(4)), source.Token())
                             : passkeys_->SignIn(SignIn(Challenge(4)), source.Token());
    engine_.StepFrames(5);
    // Five frames without an answer leave the task waiting, so what ends it next is the
    // cancellation.
    EXPECT_FALSE(task.IsCompleted());
    source.Cancel();
    // Cancelling does not throw: the task yields false within three frames, long before the 60
    // seconds of the options.
    EXPECT_FALSE(Run(task, 3));
  }
  // A token cancelled before the call ends it at once, after the plug-in was asked.
  plat::CancellationTokenSource cancelled;
  cancelled.Cancel();
  auto task = passkeys_->SignIn(SignIn(Challenge(5)), cancelled.Token());
  EXPECT_FALSE(Run(task, 3));
}

TEST_F(PasskeyControllerTest, AFailingBridgeReachesTheCallerAndTheNextCallWorks) {
  authenticator_.Install();
  NativeBridge::FailCall(kPluginClass, "SavePassKey", 1, "java.lang.IllegalStateException: no activity");
  auto failed = passkeys_->Generate(Registration(Challenge(1)));
  // The bridge fails inside Generate, yet the call itself does not throw. The task comes back
  // already completed and carries the exception until its result is asked for.
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_THROW((void)failed.Result(), plat::native::NativeBridgeException);
  // Breaks the creation of the data object this time, which SavePassKey needs as an argument.
  NativeBridge::FailCall(std::string(PasskeyPlugin::RegistrationDataClass), "<init>", 1);
  auto noData = passkeys_->Generate(Registration(Challenge(1)));
  EXPECT_THROW((void)Run(noData), plat::native::NativeBridgeException);
  NativeBridge::FailCall(kPluginClass, "SignInPassKey", 1);
  auto signIn = passkeys_->SignIn(SignIn(Challenge(2)));
  EXPECT_THROW((void)Run(signIn), plat::native::NativeBridgeException);

  // Three failed calls must leave no waiting state behind, otherwise this one could not start or
  // would take an old error for its own.
  auto next = passkeys_->Generate(Registration(Challenge(3)));
  EXPECT_TRUE(Run(next));
}

TEST_F(PasskeyControllerTest, ALateAnswerNeverCountsForALaterCall) {
  authenticator_.Install();
  // The sign-in cases need a passkey that exists before the first of them runs.
  RegisterOne(Challenge(1));
  struct Case {
    const char* name;
    Mode lateMode;
    bool registration;
  };
  const std::vector<Case> cases = {
      {"late assertion", Mode::Succeed, false}, {"late sign-in error", Mode::Cancel, false},
      {"late registration", Mode::Succeed, true}, {"late registration error", Mode::Fail, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    // The first call times out after one second; its answer comes after three.
    authenticator_.mode = c.lateMode;
    // At 30 frames a second, 90 frames are three seconds, while the options below allow 1000
    // milliseconds, about 30 frames. The 40 frames of the first Run therefore end in the timeout.
    authenticator_.delayFrames = 90;
    auto first = c.registration ? passkeys_->Generate(Registration(Challenge(20), 1000))
                                : passkeys_->SignIn(SignIn(Challenge(20), {}, 1000));
    EXPECT_FALSE(Run(first, 40));
    // The second call's own answer comes after the late one.
    authenticator_.mode = Mode::Succeed;
    // The second call starts around frame 30, so its own answer is due around frame 150. After the
    // 100 frames below it is about frame 130: past the late answer at 90 but still ahead of this
    // one.
    authenticator_.delayFrames = 120;
    auto second = c.registration ? passkeys_->Generate(Registration(Challenge(21))) : passkeys_->SignIn(SignIn(Challenge(21)));
    engine_.StepFrames(100);  // the late answer has arrived
    EXPECT_FALSE(second.IsCompleted());
    // A late error raises no event either, so it cannot be mistaken for a failure of the second
    // call.
    EXPECT_TRUE(events_.empty());
    ASSERT_TRUE(Run(second, 40));
    const auto& kept = c.registration ? passkeys_->RegisteredPublicKeyCredential() : passkeys_->SignInPublicKeyCredential();
    ASSERT_TRUE(kept.has_value());
    const nlohmann::json credential = nlohmann::json::parse(*kept);
    const auto clientData = test::FromBase64Url(credential["response"]["clientDataJSON"].get<std::string>());
    // The challenge inside the client data tells whose answer was kept. Number 20 here would mean
    // that the late one had been taken.
    EXPECT_EQ(nlohmann::json::parse(clientData)["challenge"], Challenge(21));
    authenticator_.delayFrames = 1;
  }
}

TEST_F(PasskeyControllerTest, ARegistrationAnswerWhileNoCallWaitsStillReplacesTheCredential) {
  authenticator_.Install();
  const std::string first = RegisterOne(Challenge(1));
  // Sent straight to the object, with no Generate waiting. The text has no
  // authenticatorAttachment, yet the kept JSON below has it as "platform", so the controller fills
  // that in.
  NativeBridge::SendMessage("PasskeyController", "OnPasskeyRegistered",
                            R"({"id":"AAAA","rawId":"AAAA","type":"public-key","response":{"clientDataJSON":"x","attestationObject":"y"}})");
  // Messages are delivered on a frame, so nothing has changed before this step.
  engine_.StepFrame();
  EXPECT_EQ(passkeys_->RegisteredPublicKeyCredential(),
            R"({"id":"AAAA","rawId":"AAAA","type":"public-key","authenticatorAttachment":"platform","response":{"clientDataJSON":"x","attestationObject":"y"}})");
  EXPECT_NE(first, *passkeys_->RegisteredPublicKeyCredential());
  // A later registration clears it first and keeps only its own.
  EXPECT_NE(nlohmann::json::parse(RegisterOne(Challenge(2)))["id"], "AAAA");
}


// Does without the controller: the receiver alone has to turn a message's method name into the
// matching callback.
TEST(PasskeyReceiver, EachOfTheTenAnswersReachesItsOwnCallbackByName) {
  plat::Engine engine;
  auto object = plat::GameObject::Create("PasskeyReceiverHost");
  auto receiver = object->AddComponent<PasskeyReceiver>();
  std::vector<std::string> heard;
  // Pairs each message name with a pointer to the callback member it belongs to, so one loop can
  // set and check them all.
  const std::vector<std::pair<const char*, PasskeyReceiver::Callback PasskeyReceiver::*>> answers = {
      {"OnPasskeyRegistered", &PasskeyReceiver::OnPasskeyRegisteredCallback},
      {"OnErrorJsonException", &PasskeyReceiver::OnErrorJsonExceptionCallback},
      {"OnErrorCreateCredentialException", &PasskeyReceiver::OnErrorCreateCredentialExceptionCallback},
      {"OnSignInPublicKeyCredential", &PasskeyReceiver::OnSignInPublicKeyCredentialCallback},
      {"OnSignInCustomCredential", &PasskeyReceiver::OnSignInCustomCredentialCallback},
      {"OnSignInUnexpected", &PasskeyReceiver::OnSignInUnexpectedCallback},
      {"OnSignInPasswordCredential", &PasskeyReceiver::OnSignInPasswordCredentialCallback},
      {"OnErrorSignInPassKeyCredentialException", &PasskeyReceiver::OnErrorSignInPassKeyCredentialExceptionCallback},
      {"OnSignInAppleIDCredential", &PasskeyReceiver::OnSignInAppleIDCredentialCallback},
      {"OnErrorSignInJsonException", &PasskeyReceiver::OnErrorSignInJsonExceptionCallback},
  };
  // Unset callbacks are skipped.
  for (const auto& [name, member] : answers) NativeBridge::SendMessage("PasskeyReceiverHost", name, "ignored");
  // Delivers the first round while no callback is set. Without this step those messages would
  // still be queued when the callbacks are in place and would be heard as well.
  engine.StepFrame();
  for (const auto& [name, member] : answers) {
    (*receiver).*member = [&heard, name = std::string(name)](const std::string& text) { heard.push_back(name + ":" + text); };
  }
  for (const auto& [name, member] : answers) NativeBridge::SendMessage("PasskeyReceiverHost", name, std::string("t-") + name);
  // A name the receiver does not know must be passed over; if it reached a callback, the count
  // below would be off.
  NativeBridge::SendMessage("PasskeyReceiverHost", "OnSomethingElse", "x");
  engine.StepFrame();
  ASSERT_EQ(heard.size(), answers.size());
  for (std::size_t i = 0; i < answers.size(); ++i) {
    // Entry i must carry the same name twice, once from the callback and once from the text sent,
    // which also fixes the order of delivery.
    EXPECT_EQ(heard[i], std::string(answers[i].first) + ":t-" + answers[i].first);
  }
}

}  // namespace
}  // namespace kiv
