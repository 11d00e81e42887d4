// The biometric prompt over the scripted plug-in: the availability answers, the prompt's
// three outcomes and the native path's numbers, and a device without biometrics.

#include "framework/device/biometric/BiometricChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/BiometricPlugin.h"
#include "platform/native/NativeBridge.h"

namespace kiv {
namespace {

using plat::native::BiometricPlugin;
using plat::native::NativeBridge;
using Status = BiometricChecker::BIOMETRIC_STATUS;

class BiometricCheckerTest : public testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    BiometricPlugin::Reset();
    // The name matters: the checker hands it to the plug-in as the address for the prompt's
    // answer, and a test below compares it with the second ShowDialog argument.
    object_ = plat::GameObject::Create("BiometricChecker");
    checker_ = object_->AddComponent<BiometricChecker>();
    // Both callbacks write into one list, so a test sees which one ran, how often and in what
    // order.
    checker_->CallbackSuccess = [this] { outcomes_.push_back("success"); };
    // The status is logged as its number, for example "failure -1" for unavailable, which ties the
    // tests to the enum's values and not only to its names.
    checker_->CallbackFailure = [this](Status s) { outcomes_.push_back("failure " + std::to_string(static_cast<int>(s))); };
  }
  void TearDown() override {
    object_.reset();
    NativeBridge::Reset();
    BiometricPlugin::Reset();
  }

  // A null optional scripts a null answer from the plug-in, which is a different case from an
  // empty text; both have to count as unavailable.
  static void Available(std::optional<std::string> answer) {
    NativeBridge::SetAnswer(std::string(BiometricPlugin::BiometricClass), "CanAuthenticate", std::move(answer));
  }
  // Counts from the bridge's call log, which SetUp clears, so the number covers the current test
  // only.
  [[nodiscard]] static std::size_t Prompts() {
    return NativeBridge::CallsOf(std::string(BiometricPlugin::BiometricClass), "ShowDialog").size();
  }

  plat::Engine engine_;
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<BiometricChecker> checker_;
  std::vector<std::string> outcomes_;
};

TEST_F(BiometricCheckerTest, OnlyExactlyBiometricSuccessIsAvailable) {
  // The comparison is exact: a change of case or one trailing space is enough to be refused, and
  // so are the named errors, an empty text and null.
  const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
      {"BIOMETRIC_SUCCESS", true},
      {"biometric_success", false},
      {"BIOMETRIC_SUCCESS ", false},
      {"BIOMETRIC_ERROR_NONE_ENROLLED", false},
      {"BIOMETRIC_ERROR_NO_HARDWARE", false},
      {"", false},
      {std::nullopt, false},
  };
  for (const auto& [answer, available] : cases) {
    SCOPED_TRACE(answer.value_or("(null)"));
    Available(answer);
    EXPECT_EQ(checker_->CanAuthenticate(), available);
  }
  // The check asks with the plug-in activity's application context.
  const auto calls = NativeBridge::CallsOf(std::string(BiometricPlugin::BiometricClass), "CanAuthenticate");
  // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().arguments, std::vector<std::string>{"context#1"});
}

TEST_F(BiometricCheckerTest, ADeviceWithoutBiometricsFailsUnavailableAtOnceWithoutAPrompt) {
  checker_->StartBiometric();  // the headless phone has no biometric hardware
  // No frame has run yet, so this failure comes from inside StartBiometric itself, unlike the
  // prompt's answers, which need a frame.
  EXPECT_EQ(outcomes_, std::vector<std::string>{"failure -1"});
  EXPECT_EQ(Prompts(), 0u);
  // More frames pass to show that no second outcome arrives late.
  engine_.StepFrames(3);
  EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(BiometricCheckerTest, ThePromptsOutcomesReachTheCallbacksOnALaterFrame) {
  struct Case {
    const char* answer;
    std::string outcome;
  };
  // A rejected attempt (0) and an error that ends the prompt (2) stay apart, and neither uses -1,
  // the number for a device without biometrics.
  const std::vector<Case> cases = {
      {"CallbackSucceeded", "success"},
      {"CallbackFailed", "failure 0"},
      {"CallbackError", "failure 2"},
  };
  Available("BIOMETRIC_SUCCESS");
  // The prompt stays open until Respond is called, so the test chooses the answer and the moment
  // it comes.
  BiometricPlugin::set_answersPrompt(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    outcomes_.clear();
    checker_->StartBiometric();
    const auto shown = NativeBridge::CallsOf(std::string(BiometricPlugin::BiometricClass), "ShowDialog");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().arguments, (std::vector<std::string>{"activity#1", "BiometricChecker"}));
    ASSERT_TRUE(BiometricPlugin::Respond(c.answer));
    // The answer is only queued at this point; the callback runs in the next frame.
    EXPECT_TRUE(outcomes_.empty());
    engine_.StepFrame();
    EXPECT_EQ(outcomes_, std::vector<std::string>{c.outcome});
  }
}

TEST_F(BiometricCheckerTest, UnsetCallbacksDoNothingAndTheLastSetReceives) {
  Available("BIOMETRIC_SUCCESS");
  BiometricPlugin::set_answersPrompt(false);
  checker_->StartBiometric();
  // The callbacks are cleared after the prompt has opened, which shows that they are looked up
  // when an answer arrives and not captured at the start.
  checker_->CallbackSuccess = nullptr;
  checker_->CallbackFailure = nullptr;
  ASSERT_TRUE(BiometricPlugin::Respond("CallbackSucceeded"));
  ASSERT_TRUE(BiometricPlugin::Respond("CallbackError"));
  engine_.StepFrame();
  EXPECT_TRUE(outcomes_.empty());

  std::vector<std::string> second;
  // A callback set while the prompt is open gets the next answer. The one StartBiometric above
  // serves all three responses, and the two delivered while nothing was set are not kept for it.
  checker_->CallbackFailure = [&](Status s) { second.push_back(std::to_string(static_cast<int>(s))); };
  ASSERT_TRUE(BiometricPlugin::Respond("CallbackFailed"));
  engine_.StepFrame();
  EXPECT_EQ(second, std::vector<std::string>{"0"});
}

TEST_F(BiometricCheckerTest, APromptShownWithoutBiometricsEndsAsCancel) {
  // StartBiometric on the same device shows no prompt and reports -1. This entry point goes
  // straight to ShowDialog, so one prompt is counted and the outcome is 2, one frame later.
  checker_->StartAuthenticate();  // no availability check: the headless prompt errors
  EXPECT_EQ(Prompts(), 1u);
  engine_.StepFrame();
  EXPECT_EQ(outcomes_, std::vector<std::string>{"failure 2"});
}

TEST_F(BiometricCheckerTest, NativePathNumbers) {
  // The number 1 means success, while -1, 0 and 2 become failures with the same number. Values
  // outside that set, such as 3 and -2, call neither callback. The call is direct, so no frame is
  // needed.
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"success"}}, {-1, {"failure -1"}}, {0, {"failure 0"}}, {2, {"failure 2"}}, {3, {}}, {-2, {}}};
  for (const auto& [status, expected] : cases) {
    SCOPED_TRACE(status);
    outcomes_.clear();
    checker_->CallbackIos(status);
    EXPECT_EQ(outcomes_, expected);
  }
}

TEST_F(BiometricCheckerTest, AFailedNativeCallReachesTheCaller) {
  // The scripted failure is used up by one call: the second StartBiometric gets past
  // CanAuthenticate and fails at ShowDialog instead.
  NativeBridge::FailCall(std::string(BiometricPlugin::BiometricClass), "CanAuthenticate", 1);
  EXPECT_THROW(checker_->StartBiometric(), plat::native::NativeBridgeException);
  Available("BIOMETRIC_SUCCESS");
  NativeBridge::FailCall(std::string(BiometricPlugin::BiometricClass), "ShowDialog", 1);
  EXPECT_THROW(checker_->StartBiometric(), plat::native::NativeBridgeException);
  // A failed native call is reported by the exception alone; the failure callback is not run as
  // well.
  EXPECT_TRUE(outcomes_.empty());
}

}  // namespace
}  // namespace kiv
