#pragma once
// Shared by the verification dialog tests: the client's dialogs (DialogFixture) with the
// local game server behind the dialog's repository, the local user record over real save
// files (a pass code set, biometric unlock off), the passkey service in front of a scripted
// P-256 authenticator, the biometric prompt scripted through the native bridge, the
// notification banner, a UTC clock that tests step. Helpers set an authenticator or a
// passkey up on the server, enter a passcode on the pad, make codes with oathtool at the
// server's time, and record the callbacks the dialog runs.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/biometric/BiometricChecker.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/ui/notification/UINotificationProvider.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/ui/dialog/auth/UIAuthenticationDialog.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogOfflineRepository.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogRepository.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "platform/engine/Application.h"
#include "platform/image/Texture2D.h"
#include "platform/native/BiometricPlugin.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeClipboard.h"
#include "platform/native/PasskeyPlugin.h"
#include "platform/native/SecureStorage.h"
#include "platform/time/UtcClock.h"
#include "tests/framework/device/PasskeyTestAuthenticator.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

inline std::string AuthDialogCommandOutput(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

class AuthDialogFixture : public DialogFixture {
 protected:
  static constexpr const char* kPasscode = "135790";
  static constexpr const char* kKey = "Authentication";
  static constexpr const char* kSaveKeyOfPeers = "UiPeerStackKey32LettersAndDigits";

  void SetUp() override {
    DialogFixture::SetUp();
    plat::Application::set_persistentDataPath((saves.path() / "data").string());
    std::filesystem::create_directories(saves.path() / "data");
    plat::native::NativeBridge::Reset();
    plat::native::PasskeyPlugin::Reset();
    plat::native::BiometricPlugin::Reset();
    plat::native::NativeClipboard::Reset();
    plat::native::BiometricPlugin::set_answersPrompt(false);
    kiv::Kiv::SetOnline(true);
    StartPeers();
    // The game's own check: a server error of an opted-out call comes back as data.
    peers->sender->OnCheckProjectErrorFunc = &EnvUtil::CheckServerError;
    nlohmann::json all = nlohmann::json::array();
    all.push_back({{"name", kiv::Kiv::H("GameServerDomain")}, {"value", kiv::test::gameserver::kWebAuthnRpId}});
    config->ParseFile(nlohmann::json{{"all", all}}.dump());
    configFacade = std::make_unique<kiv::KivConfig>(config);
    kiv::KivEvent::Bind(dispatcher.get());
    StartNotifications();
    StartDevice();
    RestartUserRecord();
    RunAwait(LocalUserDataUtil::SavePassCodeAsync(kPasscode, {}));
    SetChain(ChangeColorChainEnum::Polygon);
    model = Model<UIAuthenticationDialogViewModel>();
    authenticator.Install();
  }
  void TearDown() override {
    if (userFacade) userFacade->Dispose();
    if (userRecord) userRecord->Dispose();
    LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(0);
    kiv::KivEvent::Bind(nullptr);
    configFacade->Dispose();
    DialogFixture::TearDown();
    plat::native::NativeBridge::Reset();
    plat::native::PasskeyPlugin::Reset();
    plat::native::BiometricPlugin::Reset();
    plat::native::NativeClipboard::Reset();
    kiv::Kiv::SetOnline(true);
  }

  void RunAwait(plat::Task<> task) { RunToEnd(task); }
  template <class T>
  T RunAwait(plat::Task<T> task) {
    return T(RunToEnd(task));
  }

  /// A new run of the local user record over the same files (in-memory flags start over).
  void RestartUserRecord() {
    if (userFacade) userFacade->Dispose();
    if (userRecord) userRecord->Dispose();
    userRecord = std::make_shared<LocalUserDataRepository>(peers->models, secure);
    userFacade = std::make_unique<LocalUserDataUtil>(userRecord);
    peers->models->Clear<LocalUserData>();
    RunAwait(userRecord->InitializeServiceAsync({}));
  }
  /// The record's file as openssl deciphers it.
  nlohmann::json UserFile() {
    return DecryptSaveFileWithOpenssl(LocalUserDataRepository::SaveFileName, kSaveKeyOfPeers, saves);
  }

  // --- the device ------------------------------------------------------------------------------
  void StartDevice() {
    auto passkeyObject = plat::GameObject::Create("PasskeyController");
    passkeys = passkeyObject->AddComponent<kiv::PasskeyController>();
    RunAwait(passkeys->InitializeServiceAsync({}));
    biometric = plat::GameObject::Create("BiometricChecker")->AddComponent<kiv::BiometricChecker>();
    deviceObjects = {passkeyObject, biometric->gameObject().SharedFromThis()};
    deviceScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>("DeviceScope", rootScope,
                                                                           [this](plat::di::ContainerBuilder& b) {
                                                                             b.RegisterInstance(passkeys);
                                                                             b.RegisterInstance(biometric);
                                                                           });
    provider->SetDialogInjectionLifeTimeScope(deviceScope);
  }
  /// Whether the device answers the availability check with a yes.
  static void DeviceCanAuthenticate(bool able) {
    plat::native::NativeBridge::SetAnswer(std::string(plat::native::BiometricPlugin::BiometricClass), "CanAuthenticate",
                                          std::string(able ? plat::native::BiometricPlugin::SuccessAnswer
                                                           : plat::native::BiometricPlugin::NoHardwareAnswer));
  }
  [[nodiscard]] static std::size_t Prompts() {
    return plat::native::NativeBridge::CallsOf(std::string(plat::native::BiometricPlugin::BiometricClass), "ShowDialog").size();
  }
  void SetBiometricUnlock(bool on) { RunAwait(LocalUserDataUtil::SetBiometricEnableAsync(on, {})); }

  // --- the banner ------------------------------------------------------------------------------

  // --- second factors on the server ------------------------------------------------------------
  std::shared_ptr<UIAuthenticationDialogRepository> Repository() { return Model<UIAuthenticationDialogRepository>(); }
  /// The code oathtool makes for `secret` at the server's time plus `offsetSeconds`.
  std::string OathCode(const std::string& secret, std::int64_t offsetSeconds = 0) const {
    const std::int64_t at = peers->peerClock->NowMs() / 1000 + offsetSeconds;
    return AuthDialogCommandOutput("oathtool --totp -b -N '@" + std::to_string(at) + "' " + secret);
  }
  /// Sets an authenticator up as a finished earlier set-up leaves it; its secret.
  std::string SetUpAuthenticator() {
    RunAwait(Repository()->LoadAsync({}));
    RunAwait(model->PrepareSettingOtpGraphQLApiAction({}));
    const std::string secret = model->SecretKey;
    RunAwait(model->SetOtpGraphQLApiAction(OathCode(secret), secret, {}));
    Frames(1);
    EXPECT_TRUE(model->SetOtp);
    EXPECT_TRUE(LocalUserDataUtil::IsOptEnable());
    RunAwait(LocalUserDataUtil::SetTowStepVerificationOtpUriAsync(model->OtpUri, {}));
    model->SecretKey.clear();
    model->QrCode.clear();
    return secret;
  }
  /// Registers a passkey with the server as an earlier registration leaves it.
  void SetUpPasskey() {
    RunAwait(Repository()->LoadAsync({}));
    RunAwait(model->PrepareRegisteringWebAuthnApiAction({}));
    ASSERT_TRUE(model->PasskeyRegistrationOptions);
    const auto& options = *model->PasskeyRegistrationOptions;
    const std::string answer = authenticator.MakeRegistration(options.prepareRegistrationResponse.challenge.value_or(""),
                                                              options.domain.value_or(""),
                                                              options.prepareRegistrationResponse.user.id.value_or(""));
    RunAwait(model->RegisterWebAuthnApiAction(
        kiv::PasskeyRegistrationData::From(kiv::RegistrationResponse::FromJson(answer)).ToJson(), {}));
    ASSERT_TRUE(model->RegisterWebAuthn);
    LocalUserDataUtil::SetPasskeyEnable(true);
  }

  // --- the dialog ------------------------------------------------------------------------------
  /// Sets the mode and records every callback the dialog runs, by name.
  void Prepare(UIAuthenticationDialogDisplayMode mode) {
    model->SetDisplayMode(mode);
    callbacks.clear();
    const auto note = [this](const char* name) { return [this, name] { callbacks.push_back(name); }; };
    model->OnSuccessBiometric = note("OnSuccessBiometric");
    model->OnFailureBiometric = note("OnFailureBiometric");
    model->OnSuccessTwoStepAuthentication = [this](const std::string& code) {
      callbacks.push_back("OnSuccessTwoStepAuthentication " + code);
    };
    model->OnFailureTwoStepAuthentication = note("OnFailureTwoStepAuthentication");
    model->OnClickBackButton = note("OnClickBackButton");
    model->OnCorrectPasscode = note("OnCorrectPasscode");
    model->OnSuccessPassKey = note("OnSuccessPassKey");
    model->OnFailurePassKey = note("OnFailurePassKey");
  }
  plat::Task<std::int64_t> Open() {
    auto opening = UIUtil::OpenAuthenticationDialogAsync({});
    RunUntil([&] { return opening.IsCompleted() || IsShown(kKey); });
    Frames(2);
    return opening;
  }
  std::shared_ptr<UIAuthenticationDialog> View() const { return DialogAs<UIAuthenticationDialog>(kKey); }
  /// The panels shown now, by their object names.
  [[nodiscard]] std::vector<std::string> Panels() const {
    std::vector<std::string> shown;
    for (const char* panel : {"TwoStep", "SelectAuth", "Download", "Link", "Code", "Passkey", "Passcode"})
      if (IsObjectShown(kKey, std::string("Panel/") + panel)) shown.push_back(panel);
    return shown;
  }
  /// Types `digits` on the pad and lets the check run.
  void EnterPasscode(const std::string& digits) {
    for (const char digit : digits) Tap(kKey, std::string("Panel/Passcode/Pad/Keys/") + digit);
    const auto pad = View()->enterPasscode.Get(*View());
    RunUntil([&] { return !pad->IsChecking(); });
    Frames(2);
  }
  void TypeInto(const std::string& field, const std::string& value) {
    auto* object = Find(kKey, field);
    ASSERT_NE(object, nullptr) << field;
    object->GetComponent<plat::InputField>()->set_text(value);
  }
  [[nodiscard]] std::string FieldText(const std::string& field) const {
    auto* object = Find(kKey, field);
    return object ? object->GetComponent<plat::InputField>()->text() : "<none>";
  }
  /// The biometric prompt's outcome, delivered as the plug-in would.
  void Prompt(const std::string& outcome) {
    ASSERT_TRUE(plat::native::BiometricPlugin::Respond(outcome));
    Frames(4);
  }
  /// The text of the QR code the Link panel shows, as zbarimg reads it.
  std::string ShownQrText() {
    const auto image = View()->qrCodeImg.Get(*View());
    const auto texture = std::dynamic_pointer_cast<plat::Texture2D>(image ? image->texture() : nullptr);
    if (!texture) return "<no picture>";
    const auto png = texture->EncodeToPNG();
    const auto path = saves.File("shown-qr.png");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return AuthDialogCommandOutput("zbarimg --raw -q " + path.string());
  }
  /// Taps and lets the step it starts end.
  void TapAndSettle(const std::string& path) {
    EXPECT_TRUE(Tap(kKey, path)) << path;
    RunUntil([&] { return !View()->IsDecisionRunning(); });
    Frames(4);
  }
  /// Closes a dialog left open by the back button.
  void Leave(plat::Task<std::int64_t>& opening) {
    model->OnClickBackButton = nullptr;
    for (int tries = 0; tries < 20 && !opening.IsCompleted() && View()->gameObject().activeInHierarchy(); ++tries) {
      View()->OnClickBackButton();
      ResultOf(opening, 60);
    }
  }
  /// Runs frames until the opening ends; its result (0 when it has not ended).
  std::int64_t ResultOf(plat::Task<std::int64_t>& opening, int maxFrames = 600) {
    RunUntil([&] { return opening.IsCompleted(); }, maxFrames);
    return opening.IsCompleted() ? opening.Result() : 0;
  }

  test_support::TemporaryFolder saves;
  std::shared_ptr<plat::native::SecureStorage> secure =
      std::make_shared<plat::native::SecureStorage>(saves.File("secure/storage.bin"));
  std::shared_ptr<LocalUserDataRepository> userRecord;
  std::unique_ptr<LocalUserDataUtil> userFacade;
  std::shared_ptr<kiv::ConfigProvider> config = std::make_shared<kiv::ConfigProvider>("test-config");
  std::unique_ptr<kiv::KivConfig> configFacade;
  std::shared_ptr<kiv::PasskeyController> passkeys;
  std::shared_ptr<kiv::BiometricChecker> biometric;
  std::vector<std::shared_ptr<plat::GameObject>> deviceObjects;
  std::shared_ptr<plat::di::LifetimeScope> deviceScope;
  std::shared_ptr<UIAuthenticationDialogViewModel> model;
  kiv::test::PasskeyTestAuthenticator authenticator;
  plat::ManualUtcClock utcClock;
  std::vector<std::string> callbacks;
};

}  // namespace nerolu::test
