// The authentication dialog's repositories against the local game server: the
// authenticator set-up (the QR picture read by zbarimg, codes made by oathtool from the
// secret the server handed out, the server's clock stepped), code checks, passkeys
// registered and asserted with the server checking the signature, the refusals of a
// tampered signature, a replayed challenge and a falling sign count, and the offline
// repository.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/passkey/PasskeyRecords.h"
#include "game/app/env/EnvUtil.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogOfflineRepository.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogRepository.h"
#include "platform/crypto/Base64.h"
#include "platform/di/Container.h"
#include "tests/framework/device/PasskeyTestAuthenticator.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// Runs the command through the shell and gives what it wrote to standard output, joined and
// without the line ends at its end. The exit status is not looked at: a pipe that can't be opened,
// or a tool that prints nothing, gives an empty string, so callers see an empty code or an empty
// URI instead of an error.
std::string CommandOutput(const std::string& command) {
  std::string out;
  // With pclose as the deleter, the pipe is closed on every return and the child process waited
  // for.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  // fgets reads at most 511 characters at a time; a longer line comes in pieces that the loop
  // joins again.
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Holds one view model that the repository under test fills. The tests act through the view
// model's bound actions and read the outcome from its fields, while peerClock moves the time the
// codes are made for. The helpers split each passkey ceremony into prepare, answer and send, so
// that a test can alter or repeat the answer before it is sent.
class AuthenticationRepositoryTest : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The game's own check: a generic server error of an opted-out call comes back as data.
    sender->OnCheckProjectErrorFunc = &EnvUtil::CheckServerError;
    // The configured domain is the relying party id the server itself uses. The passkey helpers
    // sign for the domain found in the prepared options, so the two must agree for an assertion to
    // pass.
    nlohmann::json all = nlohmann::json::array();
    all.push_back({{"name", kiv::Kiv::H("GameServerDomain")}, {"value", kiv::test::gameserver::kWebAuthnRpId}});
    config->ParseFile(nlohmann::json{{"all", all}}.dump());
    configFacade = std::make_unique<kiv::KivConfig>(config);
    kiv::Kiv::SetOnline(true);
    repository = std::make_shared<UIAuthenticationDialogRepository>(viewModel);
    Await(repository->LoadAsync({}));
    // The bus is bound before the subscription is made, and TearDown undoes both in the opposite
    // order.
    kiv::KivEvent::Bind(events.get());
    // The handler captures the fixture and counts only this one id among the events published
    // under "Project". The handle must be given up before the fixture goes.
    enableEvents = kiv::KivEvent::Subscribe(
        events.get(), [this](const kiv::EventParameter& e) {
          if (e.Id == kiv::Kiv::H("SetEnableOpt")) ++setEnableOptEvents;
        },
        kiv::Kiv::H("Project"));
  }
  void TearDown() override {
    // Unsubscribes first, while the bus still exists, because the handler points into this
    // fixture; the base class's TearDown comes last.
    kiv::KivEvent::UnSubscribe(enableEvents);
    kiv::KivEvent::Bind(nullptr);
    configFacade->Dispose();
    DomainPeerFixture::TearDown();
  }

  /// The code oathtool computes for the secret at the server's time plus `offsetSeconds`.
  std::string OathCode(const std::string& secret, std::int64_t offsetSeconds = 0) const {
    // Milliseconds become whole seconds before the offset is added: a clock at 1000017500 with an
    // offset of -30 gives @999987.
    const std::int64_t at = peerClock->NowMs() / 1000 + offsetSeconds;
    // -b reads the secret as Base32, and -N makes oathtool compute for the given time instead of
    // the machine's own, so codes follow the stepped clock.
    return CommandOutput("oathtool --totp -b -N '@" + std::to_string(at) + "' " + secret);
  }
  /// The text of the QR code in the view model's picture, as zbarimg reads it.
  std::string QrText() const {
    const auto png = plat::Base64Decode(viewModel->QrCode);
    const auto path = folder.path() / "otp.png";
    // The stream is a temporary, closed at the end of this statement, so the whole picture is on
    // disk before zbarimg opens it. Each call overwrites the same file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // --raw leaves out the symbol type zbarimg would put before the text, and -q its summary, so
    // the output is the URI alone.
    return CommandOutput("zbarimg --raw -q " + path.string());
  }
  /// Prepares the set-up and gives the secret read from the QR picture's key URI.
  std::string PreparedSecretFromQr() {
    Await(viewModel->PrepareSettingOtpGraphQLApiAction({}));
    const std::string uri = QrText();
    const auto at = uri.find("secret=");
    if (at == std::string::npos) return {};
    // "secret=" is 7 characters long. In "x?secret=ABC&issuer=N" it is found at 2, the value
    // starts at 9 and the '&' stands at 12, so 12 - 2 - 7 = 3 characters are taken. Without an '&'
    // the count is huge and substr stops at the end of the text.
    return uri.substr(at + 7, uri.find('&', at) - at - 7);
  }
  // Runs one frame after the call, because the tests read the event count straight afterwards.
  void SetOtp(const std::string& code, const std::string& secret) {
    Await(viewModel->SetOtpGraphQLApiAction(code, secret, {}));
    engine.StepFrames(1);
  }

  // Passkeys through the repository: the credential JSON the passkey service would keep.
  std::string RegistrationCredential() {
    // Draws a fresh challenge and answers it, but does not send the answer; the caller does that.
    Await(viewModel->PrepareRegisteringWebAuthnApiAction({}));
    if (!viewModel->PasskeyRegistrationOptions) return {};
    const auto& options = *viewModel->PasskeyRegistrationOptions;
    const std::string answer = authenticator.MakeRegistration(options.prepareRegistrationResponse.challenge.value_or(""),
                                                              options.domain.value_or(""),
                                                              options.prepareRegistrationResponse.user.id.value_or(""));
    // The answer passes through the game's own records and back to JSON, so their reading and
    // writing are tested along the way.
    return kiv::PasskeyRegistrationData::From(kiv::RegistrationResponse::FromJson(answer)).ToJson();
  }
  // Each call prepares a new challenge, so the returned answer belongs to the latest one only.
  // Empty when no request was prepared or the authenticator has no answer.
  std::string AssertionCredential() {
    Await(viewModel->PrepareVerifyingWebAuthnApiAction({}));
    if (!viewModel->PasskeySignInRequest) return {};
    const auto options = nlohmann::json::parse(viewModel->PasskeySignInRequest->ToJson());
    const auto answer = authenticator.MakeAssertion(options.at("prepareVerifyingResponse"), options.at("domain"));
    if (!answer) return {};
    return kiv::PasskeyAuthenticationData::From(kiv::SignInResponse::FromJson(*answer)).ToJson();
  }
  // Gives the flag the action left in the view model, which is what the dialog would see.
  bool Verified(const std::string& credential) {
    Await(viewModel->VerifyWebAuthnApiAction(credential, {}));
    return viewModel->VerifyWebAuthn;
  }
  void RegisterPasskey() {
    Await(viewModel->RegisterWebAuthnApiAction(RegistrationCredential(), {}));
    // ASSERT_TRUE needs a function returning void; on failure it leaves this helper, not the test
    // that called it.
    ASSERT_TRUE(viewModel->RegisterWebAuthn);
  }

  test_support::TemporaryFolder folder;
  std::shared_ptr<kiv::ConfigProvider> config = std::make_shared<kiv::ConfigProvider>("test-config");
  std::unique_ptr<kiv::KivConfig> configFacade;
  std::shared_ptr<UIAuthenticationDialogViewModel> viewModel = std::make_shared<UIAuthenticationDialogViewModel>();
  std::shared_ptr<UIAuthenticationDialogRepository> repository;
  // Keeps its credentials and their sign counts from one ceremony to the next within a test.
  kiv::test::PasskeyTestAuthenticator authenticator;
  kiv::Handle enableEvents;
  int setEnableOptEvents = 0;
};

TEST_F(AuthenticationRepositoryTest, TheSetUpHandsOutAFreshSecretWhoseKeyUriTheQrPictureHolds) {
  const std::string secret = PreparedSecretFromQr();
  // Base32 carries 5 bits in a character: 32 * 5 = 160.
  EXPECT_EQ(secret.size(), 32u) << "160 bits in Base32";
  EXPECT_EQ(secret, viewModel->SecretKey);
  EXPECT_EQ(QrText(), viewModel->OtpUri);
  // rfind with position 0 can match only at the very start, so this tests the prefix.
  EXPECT_EQ(viewModel->OtpUri.rfind("otpauth://totp/Nerolu:", 0), 0u) << viewModel->OtpUri;
  EXPECT_NE(viewModel->OtpUri.find("issuer=Nerolu"), std::string::npos) << viewModel->OtpUri;
  Await(viewModel->PrepareSettingOtpGraphQLApiAction({}));
  EXPECT_NE(viewModel->SecretKey, secret) << "each set-up draws a new secret";
}

TEST_F(AuthenticationRepositoryTest, OnlyTheCodeOfTheCurrentStepOrOneAsideSetsTheAuthenticatorUp) {
  const std::string secret = PreparedSecretFromQr();
  ASSERT_FALSE(secret.empty());
  peerClock->Advance(17000);  // inside a step
  // The codes are computed here, after the clock was moved, so their offsets count from the time
  // at which the server checks them. A step is 30 seconds, so 60 is two steps and 30 is one.
  const struct {
    const char* what;
    std::string code;
    bool accepted;
  } cases[] = {
      {"another secret's code", OathCode("JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI"), false},
      {"two steps old", OathCode(secret, -60), false},
      {"two steps ahead", OathCode(secret, 60), false},
      {"not six digits", OathCode(secret).substr(1), false},
      {"one step old", OathCode(secret, -30), true},
  };
  for (const auto& c : cases) {
    // Starts from the opposite of the expected answer, so a call that leaves the flag alone fails
    // the check.
    viewModel->SetOtp = !c.accepted;
    SetOtp(c.code, secret);
    EXPECT_EQ(viewModel->SetOtp, c.accepted) << c.what;
    // Expecting 0 or 1 works because the single accepted case is the last row; a refused case
    // after it would still see the one event.
    EXPECT_EQ(setEnableOptEvents, c.accepted ? 1 : 0) << c.what << ": announced only when set up";
    EXPECT_EQ(viewModel->ErrorMessage, "") << c.what;
  }
  Await(viewModel->VerifyOtpGraphQLApiAction(OathCode(secret), {}));
  EXPECT_TRUE(viewModel->VerifyOtp) << "codes are on";
}

TEST_F(AuthenticationRepositoryTest, ARefusedSetUpIsNeverReportedAsSetUp) {
  // The server answers a wrong code with false and no error: still not set up.
  const std::string secret = PreparedSecretFromQr();
  // Set beforehand, so that only a call that really clears it passes.
  viewModel->SetOtp = true;
  SetOtp(OathCode(secret, -3600), secret);
  EXPECT_FALSE(viewModel->SetOtp);
  EXPECT_EQ(viewModel->ErrorMessage, "");
  // A server error (a secret it never handed out) comes back as the message.
  viewModel->ErrorMessage = "stale";
  SetOtp(OathCode("JBSWY3DPEHPK3PXP"), "JBSWY3DPEHPK3PXP");
  EXPECT_FALSE(viewModel->SetOtp);
  EXPECT_EQ(viewModel->ErrorMessage, "Prepare the authenticator set-up first.");
  EXPECT_EQ(setEnableOptEvents, 0);
  // The code is right for the prepared secret, yet it is refused because no set-up was completed
  // with it.
  Await(viewModel->VerifyOtpGraphQLApiAction(OathCode(secret), {}));
  EXPECT_FALSE(viewModel->VerifyOtp) << "codes stay off";
}

TEST_F(AuthenticationRepositoryTest, CodesAreCheckedOnTheServersClock) {
  const std::string secret = PreparedSecretFromQr();
  SetOtp(OathCode(secret), secret);
  ASSERT_TRUE(viewModel->SetOtp);
  const std::string now = OathCode(secret);
  const auto verified = [&](const std::string& code) {
    Await(viewModel->VerifyOtpGraphQLApiAction(code, {}));
    return viewModel->VerifyOtp;
  };
  EXPECT_TRUE(verified(now));
  // Picks a wrong code that can't equal the right one: "111111" stands in when the current code
  // happens to be "000000".
  EXPECT_FALSE(verified("000000" == now ? "111111" : "000000")) << "a later refusal clears the earlier answer";
  peerClock->Advance(30000);
  EXPECT_TRUE(verified(now)) << "one step later the code still counts";
  // Together with the 30 seconds before, the clock is now 90 seconds, three steps, past the code.
  peerClock->Advance(60000);
  EXPECT_FALSE(verified(now)) << "three steps later it is stale";
  EXPECT_TRUE(verified(OathCode(secret)));
}

TEST_F(AuthenticationRepositoryTest, APasskeyRegisteredThenAssertedPassesTheServersChecks) {
  const std::string credential = RegistrationCredential();
  // A reference into the view model, read only before the next registration is prepared.
  const auto& options = *viewModel->PasskeyRegistrationOptions;
  EXPECT_EQ(options.serviceName, "Nerolu Server");
  EXPECT_EQ(options.domain, kiv::test::gameserver::kWebAuthnRpId);
  ASSERT_EQ(options.prepareRegistrationResponse.pubKeyCredParams.size(), 1u);
  EXPECT_EQ(options.prepareRegistrationResponse.pubKeyCredParams[0].alg, -7);
  // 32 bytes are 256 bits, and at 6 bits a character that takes 43 characters without padding.
  EXPECT_GE(options.prepareRegistrationResponse.challenge.value_or("").size(), 43u) << "32 random bytes";
  Await(viewModel->RegisterWebAuthnApiAction(credential, {}));
  EXPECT_TRUE(viewModel->RegisterWebAuthn);

  const std::string assertion = AssertionCredential();
  ASSERT_TRUE(viewModel->PasskeySignInRequest);
  const auto& allowed = viewModel->PasskeySignInRequest->prepareVerifyingResponse.allowCredentials;
  ASSERT_EQ(allowed.size(), 1u);
  // The authenticator holds the id as raw bytes and the options carry it as Base64url, so it is
  // encoded before comparing.
  EXPECT_EQ(allowed[0].id, kiv::test::ToBase64Url(authenticator.credentials()[0].id));
  EXPECT_TRUE(Verified(assertion));
  EXPECT_TRUE(Verified(AssertionCredential())) << "the next ceremony, with a higher sign count";

  // The same credential registered again, or an answer to a spent challenge: refused.
  Await(viewModel->RegisterWebAuthnApiAction(credential, {}));
  // The flag was true from the first registration, so this also shows that a refusal clears it.
  EXPECT_FALSE(viewModel->RegisterWebAuthn);
}

TEST_F(AuthenticationRepositoryTest, TamperedReplayedAndClonedAssertionsAreRefused) {
  RegisterPasskey();
  // Decodes one field of the response, lets the caller change its raw bytes and encodes it again.
  // All else stays as signed, including the old signature.
  const auto tampered = [](std::string credential, const char* field, auto change) {
    auto json = nlohmann::json::parse(credential);
    auto bytes = kiv::test::FromBase64Url(json["response"][field].get<std::string>());
    change(bytes);
    json["response"][field] = kiv::test::ToBase64Url(bytes);
    return json.dump();
  };
  // Each case makes a fresh assertion for a fresh challenge and spoils one thing.
  const struct {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
  } cases[] = {
      {"a signature byte changed", [&](const std::string& c) {
         return tampered(c, "signature", [](std::vector<std::uint8_t>& b) { b[b.size() / 2] ^= 0x01; });
       }},
      {"the sign count raised after signing", [&](const std::string& c) {
         // Authenticator data is a 32-byte hash, one flags byte and a four-byte big-endian count,
         // so byte 36 is the count's lowest. A count of 5 becomes 69: it rises, so the refusal
         // can't come from a falling count.
         return tampered(c, "authenticatorData", [](std::vector<std::uint8_t>& b) { b[36] ^= 0x40; });
       }},
      {"another relying party's hash", [&](const std::string& c) {
         // Byte 0 belongs to the hash of the relying party id.
         return tampered(c, "authenticatorData", [](std::vector<std::uint8_t>& b) { b[0] ^= 0x01; });
       }},
      {"the user not present", [&](const std::string& c) {
         // Byte 32 holds the flags, and its lowest bit says the user was present; the mask clears
         // that bit alone.
         return tampered(c, "authenticatorData", [](std::vector<std::uint8_t>& b) { b[32] &= 0xFE; });
       }},
  };
  for (const auto& c : cases) EXPECT_FALSE(Verified(c.spoil(AssertionCredential()))) << c.what;

  // Replays: the answer to a spent challenge, alone or after a new prepare.
  const std::string accepted = AssertionCredential();
  ASSERT_TRUE(Verified(accepted));
  EXPECT_FALSE(Verified(accepted)) << "the challenge is spent";
  Await(viewModel->PrepareVerifyingWebAuthnApiAction({}));
  // A challenge is pending again, but the old answer was signed over the earlier one.
  EXPECT_FALSE(Verified(accepted)) << "a new challenge was issued";

  // A falling sign count: an authenticator cloned before the last assertion.
  authenticator.credentials()[0].signCount -= 2;
  EXPECT_FALSE(Verified(AssertionCredential()));
  authenticator.credentials()[0].signCount += 5;
  EXPECT_TRUE(Verified(AssertionCredential())) << "the rightful authenticator goes on";
}

TEST_F(AuthenticationRepositoryTest, ARefusedPrepareLeavesTheEarlierOptionsAndPassesTheFailureOn) {
  // No passkey is registered: the server refuses to prepare an assertion.
  kiv::PasskeySignInOptions earlier;
  // A marker the server never sent, so finding it afterwards proves the options were not replaced.
  earlier.prepareVerifyingResponse.challenge = "earlier";
  viewModel->PasskeySignInRequest = earlier;
  viewModel->VerifyOtp = true;
  // The server's refusal reaches the caller as an exception through Await.
  EXPECT_ANY_THROW(Await(viewModel->PrepareVerifyingWebAuthnApiAction({})));
  ASSERT_TRUE(viewModel->PasskeySignInRequest);
  EXPECT_EQ(viewModel->PasskeySignInRequest->prepareVerifyingResponse.challenge, "earlier");
  EXPECT_TRUE(viewModel->VerifyOtp) << "another call's flag";
  // A verify call clears its own flag when it starts.
  viewModel->VerifyWebAuthn = true;
  EXPECT_FALSE(Verified("{}"));
}

/// The repository a container makes, online or offline, for every opening.
TEST(AuthenticationRepositoryCreateTest, TheContainerMakesOneRepositoryOfTheModeAtHand) {
  for (const bool online : {true, false}) {
    // The mode is set before registering and resolving, since it decides which repository is made.
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
    builder.Register<UIAuthenticationDialogViewModel>();
    UIAuthenticationDialogRepository::Register(builder);
    const auto container = builder.Build();
    const auto repository = container->Resolve<UIAuthenticationDialogRepository>();
    // Compares the pointers: both calls must give the very same object.
    EXPECT_EQ(repository, container->Resolve<UIAuthenticationDialogRepository>()) << "one for every opening";
    EXPECT_EQ(repository->DialogViewModel, container->Resolve<UIAuthenticationDialogViewModel>());
    EXPECT_EQ(dynamic_cast<UIAuthenticationDialogOfflineRepository*>(repository.get()) != nullptr, !online);
  }
  // The mode is static and outlives this test, so it is put back to online for those that follow.
  kiv::Kiv::SetOnline(true);
}

TEST_F(AuthenticationRepositoryTest, OfflineEveryActionIsBoundAndNoneCallsTheServer) {
  auto offline = std::make_shared<UIAuthenticationDialogOfflineRepository>(viewModel);
  // SetUp loaded the online repository on this same view model. Emptying the actions first means
  // that whatever is bound afterwards came from the offline one.
  viewModel->VerifyOtpGraphQLApiAction = nullptr;
  viewModel->PrepareSettingOtpGraphQLApiAction = nullptr;
  viewModel->SetOtpGraphQLApiAction = nullptr;
  viewModel->PrepareRegisteringWebAuthnApiAction = nullptr;
  viewModel->RegisterWebAuthnApiAction = nullptr;
  viewModel->PrepareVerifyingWebAuthnApiAction = nullptr;
  viewModel->VerifyWebAuthnApiAction = nullptr;
  Await(offline->LoadAsync({}));
  // Flags and options are filled in beforehand, so the checks at the end show that the offline
  // actions really clear them.
  viewModel->VerifyOtp = viewModel->RegisterWebAuthn = viewModel->VerifyWebAuthn = true;
  viewModel->PasskeyRegistrationOptions.emplace();
  viewModel->PasskeySignInRequest.emplace();
  // The log already holds what SetUp caused, so the size is compared with this mark and not with
  // zero.
  const auto requests = server.Log().size();

  Await(viewModel->PrepareSettingOtpGraphQLApiAction({}));
  EXPECT_EQ(viewModel->QrCode, "");
  EXPECT_EQ(viewModel->OtpUri, "");
  EXPECT_EQ(viewModel->SecretKey, "DemoOtpSeedAb");
  Await(viewModel->SetOtpGraphQLApiAction("123456", "DemoOtpSeedAb", {}));
  EXPECT_TRUE(viewModel->SetOtp);
  // Offline, the set-up reports success, but nothing is announced.
  EXPECT_EQ(setEnableOptEvents, 0);

  // The five others answer "not accepted".
  Await(viewModel->VerifyOtpGraphQLApiAction("123456", {}));
  Await(viewModel->PrepareRegisteringWebAuthnApiAction({}));
  Await(viewModel->RegisterWebAuthnApiAction("{}", {}));
  Await(viewModel->PrepareVerifyingWebAuthnApiAction({}));
  Await(viewModel->VerifyWebAuthnApiAction("{}", {}));
  EXPECT_FALSE(viewModel->VerifyOtp);
  EXPECT_FALSE(viewModel->RegisterWebAuthn);
  EXPECT_FALSE(viewModel->VerifyWebAuthn);
  EXPECT_FALSE(viewModel->PasskeyRegistrationOptions);
  EXPECT_FALSE(viewModel->PasskeySignInRequest);
  EXPECT_EQ(server.Log().size(), requests) << "no server call";
}

}  // namespace
}  // namespace nerolu::test
