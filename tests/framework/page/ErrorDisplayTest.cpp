// The error display: composite codes and dialog bodies, the dialog sequence of plain and
// awaitable reports (forced overlay close, callback, return to title), reports without a
// message, disposal, the facade and the scene-asset form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/page/error/ErrorControlSettings.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "framework/page/error/KivError.h"
#include "framework/page/component/PageComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/assets/ComponentRegistry.h"
#include "tests/framework/ui/FatalErrorTestSupport.h"

namespace kiv::test {
namespace {

using P = KivFrameworkEventParameterId;

// The lists carry the odd entries the cases need. Shop has no errorCode, so looking it up must
// fall back to the default, and the keywords differ in case (Timeout, NETWORK, disk) because
// matching them against a message must ignore it.
ErrorControlSettings Settings() {
  return nlohmann::json{
      {"pageErrorNameAndCodeDataList", {{{"errorName", "Home"}, {"errorCode", "P01"}}, {{"errorName", "Shop"}}}},
      {"systemErrorNameAndCodeDataList", {{{"errorName", "GraphQLRequestSender"}, {"errorCode", "G01"}}}},
      {"walletErrorNameAndCodeDataList", {{{"errorName", "InsufficientFunds"}, {"errorCode", "W3"}}}},
      {"keyWordErrorNameAndCodeDataList",
       {{{"errorName", "Timeout"}, {"errorCode", "K1"}},
        {{"errorName", "NETWORK"}, {"errorCode", "K7"}},
        {{"errorName", "disk"}, {"errorCode", "K9"}}}}}
      .get<ErrorControlSettings>();
}

// A composite code joins five parts with colons: the error code as given, then page, system,
// wallet and message keywords. A part without a match becomes the default code, ZZ9 here. The
// message part gathers the codes of the keywords found, in list order: "Network error: request
// timeout" holds Timeout (K1) and NETWORK (K7), hence K1K7 although network stands first in the
// text.
TEST(ErrorControlSettingsTest, CompositeCodes) {
  struct Case {
    const char* code;
    const char* page;
    const char* system;
    const char* wallet;
    const char* message;
    const char* expected;
  };
  const Case cases[] = {
      {"E0009", "", "", "", "", "E0009:ZZ9:ZZ9:ZZ9:ZZ9"},
      {"F0003", "Unknown", "GraphQLRequestSender", "", "Network error: request timeout", "F0003:ZZ9:G01:ZZ9:K1K7"},
      {"F0002", "Home", "", "", "", "F0002:P01:ZZ9:ZZ9:ZZ9"},
      {"F0002", "home", "graphqlrequestsender", "", "", "F0002:ZZ9:ZZ9:ZZ9:ZZ9"},  // names compare exactly
      {"F0002", "Shop", "", "", "", "F0002:ZZ9:ZZ9:ZZ9:ZZ9"},  // an entry without a code
      {"W0001", "", "", "InsufficientFunds", "", "W0001:ZZ9:ZZ9:W3:ZZ9"},
      {"F0008", "", "", "", "the network is down", "F0008:ZZ9:ZZ9:ZZ9:K7"},  // keywords ignore case
      {"F0008", "", "", "", "DISK FULL, TIMEOUT", "F0008:ZZ9:ZZ9:ZZ9:K1K9"},  // in list order
  };
  const ErrorControlSettings settings = Settings();
  for (const Case& c : cases) {
    // Both values of the flag must give the same code: returning to the title is no part of it.
    for (bool returnToTitle : {false, true}) {
      EXPECT_EQ(settings.generateErrorCode(c.code, c.page, c.system, c.wallet, c.message, returnToTitle), c.expected)
          << c.code << " " << c.page << " " << c.message << " return to title " << returnToTitle;
    }
  }
  ErrorControlSettings custom = Settings();
  custom.defaultErrorCode = "X00";
  EXPECT_EQ(custom.generateErrorCode("E1", "Home", "", "", "", false), "E1:P01:X00:X00:X00");
  // Default-made settings have empty lists, so even Home and timeout end as ZZ9, which shows that
  // this value is the built-in default.
  EXPECT_EQ(ErrorControlSettings{}.generateErrorCode("E2", "Home", "S", "W", "timeout", false), "E2:ZZ9:ZZ9:ZZ9:ZZ9");
}

class ErrorDisplayTest : public FatalErrorUIFixture {
 protected:
  void SetUp() override {
    FatalErrorUIFixture::SetUp();
    display = plat::GameObject::Create("Framework")->AddComponent<ErrorDisplayController>();
    display->errorControlSettings = std::make_shared<ErrorControlSettings>(Settings());
    display->OnReturnToTitleAction = [this] { seen.push_back("return to title"); };
    StartServices(display);
  }
  [[nodiscard]] std::function<void()> Callback() {
    return [this] { seen.push_back("callback"); };
  }
  // OnError throws to its caller besides raising the report, so the exception is expected here and
  // the test can go on to the dialog. The default message gives F0003:ZZ9:G01:ZZ9:K1: the sender's
  // G01 and the Timeout keyword, with no page or wallet name.
  void Report(bool isReturnToTitle, const std::string& message = "request timeout") {
    EXPECT_THROW(KivEvent::OnError("F0003", "GraphQLRequestSender", "", message, isReturnToTitle, "stack", Callback()),
                 KivException);
  }

  std::shared_ptr<ErrorDisplayController> display;
};

// Whether `text` matches `pattern`, in which '#' stands for any digit.
bool Matches(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (pattern[i] == '#' ? (text[i] < '0' || text[i] > '9') : text[i] != pattern[i]) return false;
  }
  return true;
}

TEST_F(ErrorDisplayTest, TheBodyHoldsTheMessageTheCodeTheTimeAndTheVersion) {
  const std::string body = display->BuildBody("F0003:ZZ9:G01:ZZ9:K1");
  // The time differs from run to run, so just its shape is checked. No version function is set
  // yet, and the body must then end right after the time.
  EXPECT_TRUE(Matches(body, "Error occurred.\n\nCode: F0003:ZZ9:G01:ZZ9:K1\n\n UTC:####/##/## ##:##:##")) << body;
  display->Message = "Something went wrong.";
  display->GetVersionStringFunc = [] { return std::string("1.4.0"); };
  const std::string versioned = display->BuildBody("C");
  EXPECT_TRUE(Matches(versioned, "Something went wrong.\n\nCode: C\n\n UTC:####/##/## ##:##:##\n<size=60%>1.4.0-android</size>"))
      << versioned;
}

TEST_F(ErrorDisplayTest, AReportShowsTheDialogAndThenRunsTheCallbackAndReturnsToTitle) {
  // Two opens, so that the zero count below shows a forced close and not one close paired with one
  // open. That count is read before a frame is stepped, so the overlay has to go within the report
  // itself.
  KivUI::OpenLoading();
  KivUI::OpenLoading();
  display->TitleMessage = "Oops";
  Report(true);
  EXPECT_EQ(loading->OpenCounter(), 0) << "the overlay is closed by force";
  engine.StepFrames(15);
  ASSERT_TRUE(FatalDialogShown());
  EXPECT_EQ(FatalTitle(), "Oops");
  // The newline in the searched text pins the end of the code, so a further keyword code after K1
  // would fail.
  EXPECT_NE(FatalBody().find("Code: F0003:ZZ9:G01:ZZ9:K1\n"), std::string::npos) << FatalBody();
  EXPECT_TRUE(seen.empty()) << "nothing runs before the dialog closes";
  CloseFatalDialog();
  EXPECT_EQ(seen, (std::vector<std::string>{"callback", "return to title"}));

  seen.clear();
  Report(false);
  CloseFatalDialog();
  EXPECT_EQ(seen, (std::vector<std::string>{"callback"})) << "no return to title unless asked";

  seen.clear();
  display->OnReturnToTitleAction = nullptr;
  Report(true);
  CloseFatalDialog();
  EXPECT_EQ(seen, (std::vector<std::string>{"callback"}));
}

TEST_F(ErrorDisplayTest, AnAwaitableReportEndsOnlyAfterTheDialogAndItsCallbacks) {
  auto report = KivEvent::OnErrorAsync("E0100", "Shop", "", "", true, "", Callback(), {});
  engine.StepFrames(15);
  ASSERT_TRUE(FatalDialogShown());
  EXPECT_FALSE(report.IsCompleted());
  ASSERT_TRUE(ButtonOf(*Instance(kFatal), "Decision").Press());
  Run(report);
  EXPECT_EQ(seen, (std::vector<std::string>{"callback", "return to title"}));
}

// The two passes differ in the event: one has no Message key, the other has the key with an empty
// std::any under it. Both must read as an empty text, which matches no keyword, so the last part
// is ZZ9.
TEST_F(ErrorDisplayTest, AReportWithoutAMessageCountsAsAnEmptyMessage) {
  for (bool storedAsNothing : {false, true}) {
    SCOPED_TRACE(storedAsNothing ? "message stored as nothing" : "no message at all");
    EventParameter ep(KivFrameworkEvent::ErrorOccurred);
    ep.AddAttribute(KivFrameworkEvent::EventAtt);
    ep.AddParameter(P::ErrorCode, "E0042").AddParameter(P::IsReturnToTitle, true).AddParameter(P::Callback, Callback());
    if (storedAsNothing) ep.AddParameter(P::Message, std::any());
    // Published directly, since OnError would supply a message. Nothing may throw: taking a string
    // by value from an empty std::any raises std::bad_any_cast, so the handler has to allow for a
    // missing value.
    EXPECT_NO_THROW(KivEvent::Publish(ep));
    engine.StepFrames(15);
    ASSERT_TRUE(FatalDialogShown());
    EXPECT_NE(FatalBody().find("Code: E0042:ZZ9:ZZ9:ZZ9:ZZ9\n"), std::string::npos) << FatalBody();
    CloseFatalDialog();
    EXPECT_EQ(seen, (std::vector<std::string>{"callback", "return to title"}));
    seen.clear();
  }
}

TEST_F(ErrorDisplayTest, WithoutADialogProviderTheCallbacksStillRun) {
  // Dropping the UI facade leaves no dialog to show, so there is no button to press; the sequence
  // must go on by itself instead of waiting for one.
  facade.reset();
  Report(true);
  engine.StepFrames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"callback", "return to title"}));
}

TEST_F(ErrorDisplayTest, AfterDisposeReportsShowNothing) {
  KivError kivError{display};
  EXPECT_EQ(KivError::Controller(), display);
  display->Dispose();
  // kivError is still in scope and undisposed here, so the null comes from the controller's
  // disposed state and not from an unbinding.
  EXPECT_EQ(KivError::Controller(), nullptr) << "a disposed controller is not handed out";
  EXPECT_FALSE(display->FrameworkEventHandle().IsValid());
  EXPECT_FALSE(display->FrameworkAsyncEventHandle().IsValid());
  // Report still expects the exception: it comes from OnError and not from the controller. The
  // awaitable form must complete as well, though the controller no longer handles it.
  Report(true);
  auto report = KivEvent::OnErrorAsync("E0100", "Shop", "", "", true, "", Callback(), {});
  Run(report);
  engine.StepFrames(15);
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_TRUE(seen.empty());
}

TEST(KivErrorTest, TheFacadeHoldsTheControllerUntilDispose) {
  plat::Engine engine;
  auto display = plat::GameObject::Create("Framework")->AddComponent<ErrorDisplayController>();
  EXPECT_EQ(KivError::Controller(), nullptr);
  {
    KivError kivError{display};
    EXPECT_EQ(KivError::Controller(), display);
    // A second facade over the same controller takes over the binding, so its Dispose empties the
    // slot although kivError is still in scope. When kivError ends at the brace, there is nothing
    // left for it to unbind.
    KivError other{display};
    other.Dispose();
    EXPECT_EQ(KivError::Controller(), nullptr) << "the newest binding's end unbinds";
  }
  EXPECT_EQ(KivError::Controller(), nullptr);
}

TEST(PageComponentRegistryTest, TheSceneAssetFormFillsTheErrorDisplay) {
  plat::Engine engine;
  PageComponentRegistry::RegisterAll();
  auto object = plat::GameObject::Create("Framework");
  const auto json = nlohmann::json{
      {"$type", "ErrorDisplayController"},
      {"TitleMessage", "Fehler"},
      {"errorControlSettings",
       {{"defaultErrorCode", "N0"}, {"systemErrorNameAndCodeDataList", {{{"errorName", "Sender"}, {"errorCode", "S1"}}}}}}};
  auto display = std::dynamic_pointer_cast<ErrorDisplayController>(plat::ComponentRegistry::Create(*object, json));
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->TitleMessage, "Fehler");
  EXPECT_EQ(display->Message, "Error occurred.");
  ASSERT_NE(display->errorControlSettings, nullptr);
  // Sender finds S1; the other three parts fall back to N0, the default read from the JSON,
  // instead of ZZ9.
  EXPECT_EQ(display->errorControlSettings->generateErrorCode("E", "", "Sender", "", "", false), "E:N0:S1:N0:N0");
  // The registry is reached through static calls, so the entry is removed to keep it from later
  // tests in the process.
  plat::ComponentRegistry::Unregister("ErrorDisplayController");
}

}  // namespace
}  // namespace kiv::test
