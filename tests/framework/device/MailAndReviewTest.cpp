// The mail composer's mailto address (each part escaped as Python's
// urllib.parse.quote(safe='-._~') escapes it), the group lookup in the mail settings
// asset and its cancellation by Dispose; and the review flow's outcomes on stepped frames.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "framework/device/mail/MailAppController.h"
#include "framework/device/review/AppReviewBridge.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/ReviewPlugin.h"
#include "tests/support/TemporaryFolder.h"

namespace kiv {
namespace {

using plat::native::NativeBridge;
using plat::native::ReviewPlugin;

/// Python's own escaping of one URL component (a peer that shares no code with ours).
std::string PythonQuote(const std::string& text) {
  // The text travels in a file because the shell would interpret the quotes, backtick and
  // backslash of the third case on a command line.
  test_support::TemporaryFolder folder;
  const auto input = folder.File("in.txt");
  {
    // Binary mode keeps "\r\n" as it is, and the inner block closes the stream so that the text is
    // on disk before Python reads it.
    std::ofstream out(input, std::ios::binary);
    out << text;
  }
  const std::string command = "python3 -c \"import sys,urllib.parse;sys.stdout.write(urllib.parse.quote(open(sys.argv[1],"
                              "'rb').read(),safe='-._~'))\" '" +
                              input.string() + "'";
  std::string result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("python3 did not start");
  // Quoted output holds no newline or zero byte, so joining the chunks as C strings loses nothing.
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result += buffer.data();
  // popen starts a shell, so a missing interpreter or a script error appears only in this status;
  // throwing keeps a cut-off result from serving as the expected value.
  if (::pclose(pipe) != 0) throw std::runtime_error("python3 failed");
  return result;
}

TEST(MailAppControllerTest, TheMailtoAddressEscapesEachPartAsUriData) {
  plat::Engine engine;
  struct Case {
    std::string address, subject, body;
  };
  // These cover a percent sign that must itself be escaped, a plus, an empty body that still
  // leaves "&body=", text of several UTF-8 bytes per character, and the marks - . _ ~ that stay
  // plain.
  const std::vector<Case> cases = {
      {"support@nerolu.example", "Help & feedback", "Support ID: 12345\nVersion 1.2.0 (300)"},
      {"a+b@example.com", "100% sure?", ""},
      {"mail@example.com", "お問い合わせ", "釣り〜 ~tilde_ok-.\r\n\t\"'<>#{}|\\^`"},
  };
  auto object = plat::GameObject::Create("Mail");
  auto mail = object->AddComponent<MailAppController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    mail->OpenMailer(c.address, c.subject, c.body);
    engine.StepFrame();
    const auto opened = plat::Application::OpenedUrls();
    ASSERT_FALSE(opened.empty());
    // Only the parts are escaped, including the @ of the address; the separators "?subject=" and
    // "&body=" stay raw.
    EXPECT_EQ(opened.back(), "mailto:" + PythonQuote(c.address) + "?subject=" + PythonQuote(c.subject) +
                                 "&body=" + PythonQuote(c.body));
  }
  // A fixed sample that needs no Python: the space becomes %20 rather than a plus.
  EXPECT_EQ(MailAppController::EscapeDataString("a b&c@d"), "a%20b%26c%40d");
  plat::Object::DestroyImmediate(object.get());
}

TEST(MailAppControllerTest, AGroupOpensItsFirstEntryAndNothingOpensAfterDispose) {
  plat::Engine engine;
  test_support::TemporaryFolder folder;
  {
    // The block closes the file before the store is asked for it.
    std::ofstream out(folder.File("Mail.asset"));
    out << R"({"groupList":[{"groupName":"support","mailAddress":"s@example.com","subject":"S","body":"B 1"},)"
        << R"({"groupName":"support","mailAddress":"second@example.com","subject":"x","body":"y"}]})";
  }
  // Nothing below names the store, yet it has to stay alive while the lookups read Mail.asset from
  // this folder.
  plat::AssetStore store{plat::AssetStoreSettings{folder.path(), folder.path() / "cache", nullptr}};
  auto object = plat::GameObject::Create("Mail");
  auto mail = object->AddComponent<MailAppController>();
  mail->mailSettings = "Mail.asset";
  // The list of opened addresses is static and may already hold those of other tests, so the
  // checks compare against this count.
  const auto before = plat::Application::OpenedUrls().size();

  auto lookup = mail->OpenMailerAsync("support", {});
  engine.RunUntilComplete(lookup);
  auto opened = plat::Application::OpenedUrls();
  ASSERT_EQ(opened.size(), before + 1);
  EXPECT_EQ(opened.back(), "mailto:s%40example.com?subject=S&body=B%201");

  auto unknown = mail->OpenMailerAsync("Support", {});  // exact, case-sensitive
  // An unknown group is no error: the task completes without throwing and opens nothing.
  engine.RunUntilComplete(unknown);
  EXPECT_EQ(plat::Application::OpenedUrls().size(), before + 1);

  // After Dispose the service's own cancellation has ended: its forms open nothing.
  mail->Dispose();
  mail->OpenMailer("support");
  mail->OpenMailer("a@example.com", "s", "b");
  // An accepted call opened its address within one frame in the test above, so ten leave room for
  // a late one to show.
  engine.StepFrames(10);
  EXPECT_EQ(plat::Application::OpenedUrls().size(), before + 1);
  plat::Object::DestroyImmediate(object.get());
}

class AppReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NativeBridge::Reset();
    ReviewPlugin::Reset();
  }
  void TearDown() override {
    NativeBridge::Reset();
    ReviewPlugin::Reset();
  }
  // Steps the engine until the request has ended and returns its answer; an exception held by the
  // task is thrown from here.
  bool Run() {
    auto review = AppReviewBridge::RequestReviewAsync();
    return engine.RunUntilComplete(review);
  }
  plat::Engine engine;
};

TEST_F(AppReviewTest, TheFlowRunsWhenRequestAndLaunchSucceed) {
  // Three frames make the flow finish later than it starts; 0, used further down, means that it
  // never finishes.
  ReviewPlugin::set_frames(3);
  EXPECT_TRUE(Run());
  EXPECT_EQ(ReviewPlugin::Launches(), 1);
}

TEST_F(AppReviewTest, ARequestErrorGivesFalseWithoutALaunchAndALaunchErrorGivesFalse) {
  ReviewPlugin::set_requestError(true);
  EXPECT_FALSE(Run());
  EXPECT_EQ(ReviewPlugin::Launches(), 0);
  // Clears the request error, which would otherwise stop the second half before its launch, and
  // sets the launch count back to 0.
  ReviewPlugin::Reset();
  ReviewPlugin::set_launchError(true);
  EXPECT_FALSE(Run());
  // A launch that fails is still counted, which tells this outcome from a failed request.
  EXPECT_EQ(ReviewPlugin::Launches(), 1);
}

TEST_F(AppReviewTest, AFlowThatNeverFinishesGivesFalseAfterItsBound) {
  ReviewPlugin::set_frames(0);
  EXPECT_FALSE(Run());
  // The flow hangs at the request step, so the bound ends it before any launch.
  EXPECT_EQ(ReviewPlugin::Launches(), 0);
}

TEST_F(AppReviewTest, AReviewServiceExceptionReachesTheCaller) {
  NativeBridge::FailCall(std::string(ReviewPlugin::ClassName), "requestReviewFlow", 1);
  // A request that reports an error gives false, but a native call that throws is not turned into
  // an answer.
  EXPECT_THROW((void)Run(), plat::native::NativeBridgeException);
}

TEST(AppReviewRequesters, TheOtherPlatformsAnswerTrueAtOnce) {
  plat::Engine engine;
  iOSAppReviewRequester ios;
  DefaultAppReviewRequester fallback;
  auto a = ios.RequestReviewAsync({});
  auto b = fallback.RequestReviewAsync({});
  // The engine is never stepped here, so both tasks must be complete on return before Result is
  // read.
  ASSERT_TRUE(a.IsCompleted());
  ASSERT_TRUE(b.IsCompleted());
  EXPECT_TRUE(a.Result());
  EXPECT_TRUE(b.Result());
}

}  // namespace
}  // namespace kiv
