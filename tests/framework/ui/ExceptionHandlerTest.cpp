// The exception handler: only exception messages, never the one KivEvent::OnError
// throws, one at a time and only while armed; the classifier's three answers; the
// fatal-error dialog's body; a failing handling that leaves the handler armed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Application.h"
#include "tests/framework/ui/FatalErrorTestSupport.h"

namespace kiv::test {
namespace {

using Result = ExceptionHandlerResultType;

// Whether `text` is "UTC:" and a time "yyyy/MM/dd HH:mm:ss".
bool IsUtcLine(const std::string& text) {
  // Each '#' stands for one digit and any other character for itself. The shape is checked and not
  // the value: "UTC:9999/99/99 99:99:99" passes.
  const std::string pattern = "UTC:####/##/## ##:##:##";
  // Equal lengths keep pattern[i] in range in the loop, and they reject a body with further lines.
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (pattern[i] == '#' ? (text[i] < '0' || text[i] > '9') : text[i] != pattern[i]) return false;
  }
  return true;
}

// Logs straight through the platform, the route by which the handler hears of failures. The
// default stack trace reappears in the classifier entries that the tests expect.
void LogException(const std::string& text, const std::string& stackTrace = "at Fish (Pond.cpp:12)") {
  plat::Debug::LogMessage(plat::LogType::Exception, text, stackTrace);
}

class ExceptionHandlerTest : public FatalErrorUIFixture {
 protected:
  void SetUp() override {
    FatalErrorUIFixture::SetUp();
    // The base fixture has to come first, since the handler is started as a service beside the UI
    // it sets up. Arming comes last; without an action the handler ignores exceptions.
    handler = std::make_shared<ExceptionHandler>();
    StartServices(handler);
    Arm();
  }
  /// Sets the recovery action, which records whether the overlay was shown when it ran.
  void Arm() {
    // The handler clears this action after a reboot, so a test that goes on must arm it again. The
    // overlay's state is read when the action runs, not when it is set.
    handler->OnExceptionAction = [this] { seen.push_back(KivUI::IsOpenLoading() ? "reboot, loading" : "reboot"); };
  }
  /// Sets a classifier that answers `type` with an action recording "action".
  void Classify(Result type) {
    // Returns a finished task, so handling goes on without waiting for a frame. The type is
    // captured by value, because the lambda outlives this call.
    handler->OnPreExceptionAsyncAction = [this, type](std::string log, std::string stack) {
      seen.push_back("classify " + log + " | " + stack);
      return plat::Task<ExceptionHandlerResult>::FromResult(
          ExceptionHandlerResult{type, [this] { seen.push_back("action"); }, "classified"});
    };
  }

  std::shared_ptr<ExceptionHandler> handler;
};

TEST_F(ExceptionHandlerTest, OnlyExceptionMessagesAreHandledAndNeverTheErrorReportsOwn) {
  plat::Debug::LogWarning("a warning");
  plat::Debug::LogError("an error");
  plat::Debug::Log("a line");
  plat::Debug::LogMessage(plat::LogType::Assert, "an assertion", "");
  try {
    // OnError throws after reporting, and the catch logs that same exception. The handler must
    // leave it alone, or one error would be shown twice.
    KivEvent::OnError("F0002", "Sender", "", "http network error.", true, "trace");
  } catch (const KivException&) {
    plat::Debug::LogException(std::current_exception());
  }
  // More frames than the 15 in which other tests see the dialog appear, so a late dialog would be
  // noticed.
  engine.StepFrames(20);
  EXPECT_FALSE(handler->IsProcessing());
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(handler->OnExceptionAction) << "still armed";

  // Any other failure logged as an exception is taken up.
  plat::Debug::LogException(std::make_exception_ptr(std::runtime_error("lost reply")));
  EXPECT_TRUE(handler->IsProcessing());
}

TEST_F(ExceptionHandlerTest, WithoutAClassifierTheDialogShowsOnceAndThenTheRebootRuns) {
  // Opened twice, so one ordinary close would leave the counter at 1. The 0 expected below needs
  // the forced close.
  KivUI::OpenLoading();
  KivUI::OpenLoading();
  LogException("std::runtime_error: boom");
  EXPECT_TRUE(handler->IsProcessing());
  EXPECT_EQ(loading->OpenCounter(), 0) << "the overlay is closed by force before the dialog";
  engine.StepFrames(15);
  ASSERT_TRUE(FatalDialogShown());
  EXPECT_EQ(FatalTitle(), "FatalError");
  EXPECT_TRUE(IsUtcLine(FatalBody())) << FatalBody() << ": no version or user-id line";

  // Arrives while the first exception is in progress and is dropped, not queued: closing the
  // dialog leads to one reboot and ends the processing.
  LogException("std::logic_error: second while the dialog is open");
  EXPECT_TRUE(seen.empty());
  CloseFatalDialog();
  // The overlay was closed before the dialog, so "loading" here means it was opened again before
  // the reboot.
  EXPECT_EQ(seen, (std::vector<std::string>{"reboot, loading"}));
  EXPECT_FALSE(handler->IsProcessing());
  EXPECT_FALSE(handler->OnExceptionAction) << "disarmed after the reboot";
  EXPECT_EQ(handler->HandlingLogString(), "std::runtime_error: boom")
      << "the recovery can read the text of the exception it recovers from, not of one ignored meanwhile";

  LogException("std::runtime_error: after the reboot was triggered");
  engine.StepFrames(20);
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_EQ(seen.size(), 1U);

  Arm();  // the next start
  LogException("std::runtime_error: next run");
  engine.StepFrames(15);
  EXPECT_TRUE(FatalDialogShown());
}

TEST_F(ExceptionHandlerTest, TheDialogShowsTheVersionAndUserIdAndRunsTheClassifiersActionBeforeTheReboot) {
  handler->GetVersionStringFunc = [] { return std::string("2.3.4"); };
  handler->GetUserIdFunc = [] { return std::string("U-77"); };
  Classify(Result::ShowErrorDialog);
  LogException("std::out_of_range: index", "at Deck (Deck.cpp:3)");
  // The classifier has already run when the log call returns, before any frame, and it gets both
  // the text and the stack trace.
  EXPECT_EQ(seen, (std::vector<std::string>{"classify std::out_of_range: index | at Deck (Deck.cpp:3)"}));
  engine.StepFrames(15);
  const std::string body = FatalBody();
  // The time differs from run to run, so the first line is checked by its shape and the rest word
  // for word.
  const auto lineBreak = body.find('\n');
  ASSERT_NE(lineBreak, std::string::npos);
  EXPECT_TRUE(IsUtcLine(body.substr(0, lineBreak))) << body;
  // The version function returned "2.3.4"; the platform suffix and the size tag are added by the
  // dialog's side.
  EXPECT_EQ(body.substr(lineBreak), "\n<size=60%>2.3.4-android</size>\nU-77");
  CloseFatalDialog();
  EXPECT_EQ(seen, (std::vector<std::string>{"classify std::out_of_range: index | at Deck (Deck.cpp:3)", "action",
                                            "reboot, loading"}));
}

TEST_F(ExceptionHandlerTest, TheClassifiersOtherAnswers) {
  // RebootOnly: no dialog, the overlay still shown before the reboot, then disarmed.
  Classify(Result::RebootOnly);
  LogException("std::runtime_error: reboot only");
  engine.StepFrames(20);
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_EQ(seen.back(), "reboot, loading");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "action"), 0) << "the classifier's action is for the dialog";
  EXPECT_FALSE(handler->OnExceptionAction);

  // AppCustom: only the game's action; the handler stays armed for the next one.
  seen.clear();
  // The reboot above left the overlay open and the handler disarmed. Both are reset, so the later
  // overlay check speaks for AppCustom alone.
  KivUI::CloseLoading(true);
  Arm();
  Classify(Result::AppCustom);
  LogException("std::runtime_error: custom");
  // No frame passes between the two logs. Both are handled because the first one is finished
  // before its log call returns.
  LogException("std::runtime_error: custom again");
  engine.StepFrames(20);
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_FALSE(KivUI::IsOpenLoading());
  EXPECT_EQ(seen, (std::vector<std::string>{"classify std::runtime_error: custom | at Fish (Pond.cpp:12)", "action",
                                            "classify std::runtime_error: custom again | at Fish (Pond.cpp:12)",
                                            "action"}))
      << "a classifier that answers at once frees the handler for the next exception";
  EXPECT_TRUE(handler->OnExceptionAction);
}

TEST_F(ExceptionHandlerTest, APendingClassifierHoldsOffOthersAndAFailingOneLeavesTheHandlerArmed) {
  // A task that stays open until the test completes it, which holds the handler in its classifying
  // state.
  plat::TaskCompletionSource<ExceptionHandlerResult> answer;
  int calls = 0;
  handler->OnPreExceptionAsyncAction = [&](std::string, std::string) {
    ++calls;
    return answer.GetTask();
  };
  LogException("std::runtime_error: first");
  LogException("std::runtime_error: while classifying");
  engine.StepFrames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(handler->IsProcessing());

  // Created here so that it collects just what the failing classifier causes, not the two
  // exceptions logged above.
  plat::MemoryLogSink log;
  answer.TrySetException(std::make_exception_ptr(std::runtime_error("classifier broke")));
  engine.StepFrames(5);
  EXPECT_FALSE(handler->IsProcessing());
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(handler->OnExceptionAction) << "still armed";
  EXPECT_TRUE(log.OfType(plat::LogType::Exception).empty()) << "the failure is not taken for a new exception";
  // The failure is logged as an error. Logged as an exception, it would come back to the handler,
  // which is armed and free again.
  ASSERT_EQ(log.OfType(plat::LogType::Error).size(), 1U);
  EXPECT_NE(log.OfType(plat::LogType::Error)[0].condition.find("classifier broke"), std::string::npos);

  // Without a classifier the handler takes its default route to the dialog, which shows that the
  // failure left it usable.
  handler->OnPreExceptionAsyncAction = nullptr;
  LogException("std::runtime_error: handled again");
  engine.StepFrames(15);
  EXPECT_TRUE(FatalDialogShown());
}

TEST_F(ExceptionHandlerTest, UnarmedOrDisposedItDoesNothing) {
  int calls = 0;
  handler->OnPreExceptionAsyncAction = [&](std::string, std::string) {
    ++calls;
    return plat::Task<ExceptionHandlerResult>::FromResult(ExceptionHandlerResult{});
  };
  handler->OnExceptionAction = nullptr;
  LogException("std::runtime_error: unarmed");
  EXPECT_FALSE(handler->IsProcessing());
  EXPECT_EQ(calls, 0) << "an unarmed handler asks no classifier";
  // Removed so that the next exception leads to the dialog instead of an answer from the counting
  // classifier.
  handler->OnPreExceptionAsyncAction = nullptr;

  // Disposed while its dialog is open (the scope ended): the dialog closes, nothing reboots.
  Arm();
  LogException("std::runtime_error: before the end of the scope");
  engine.StepFrames(15);
  ASSERT_TRUE(FatalDialogShown());
  // Disposed between the dialog's opening and its closing, the moment when a reboot is still due.
  // Closing the dialog must then run no action.
  handler->Dispose();
  CloseFatalDialog();
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(handler->IsProcessing());

  LogException("std::runtime_error: disposed");
  engine.StepFrames(20);
  EXPECT_FALSE(FatalDialogShown());
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace kiv::test
