// Flags: the hooks around every asynchronous operation, also when the adapter fails (the
// loading overlay's count must come back) with the failure still reaching the caller;
// answers without an adapter; the facade, which needs its service.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/flag/KivFlag.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Engine.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

/// An adapter that records each call in the shared log and answers as scripted: each
/// asynchronous operation completes at once, fails with `failure`, or waits for `pending`.
class ScriptedAdapter final : public IFlagDataAdapter {
 public:
  explicit ScriptedAdapter(std::vector<std::string>& log) : log_(log) {}

  std::map<std::int64_t, bool> flags;
  std::string failure;
  // Takes precedence over `failure` in Answer. Every operation called while it is set gets a task
  // of this one source, so settling it once ends them all.
  std::optional<plat::TaskCompletionSource<>> pending;

  plat::Task<> LoadAsync(plat::CancellationToken) override { return Answer("load"); }
  bool CheckFlag(std::int64_t flagId) override {
    // find rather than operator[]: a read of an unknown id must not add an entry, which would
    // change the counts.
    const auto it = flags.find(flagId);
    return it != flags.end() && it->second;
  }
  plat::Task<> SetFlagAsync(std::int64_t flagId, bool value, plat::CancellationToken) override {
    // The value is stored during the call, before the returned task completes, and so even while
    // `pending` holds that task back.
    if (failure.empty()) flags[flagId] = value;
    return Answer(value ? "set true" : "set false");
  }
  plat::Task<> ClearAsync(plat::CancellationToken) override { return Answer("clear"); }
  plat::Task<> DeleteAsync(plat::CancellationToken) override { return Answer("delete"); }
  void ForeachFlag(const FlagAction& action) override {
    for (const auto& [id, value] : flags) action(id, "flag", value);
  }
  std::int32_t GetAllFlagNum() override { return static_cast<std::int32_t>(flags.size()); }
  std::int32_t GetAllTrueFlagNum() override { return Count(true); }
  std::int32_t GetAllFalseFlagNum() override { return Count(false); }

 private:
  // Logs before choosing the outcome, so a failing or waiting call leaves its entry too. A
  // scripted failure travels in the returned task and is not thrown from the call.
  plat::Task<> Answer(const char* what) {
    log_.emplace_back(what);
    if (pending) return pending->GetTask();
    if (!failure.empty()) return plat::Task<>::FromException(std::make_exception_ptr(std::runtime_error(failure)));
    return plat::Task<>::CompletedTask();
  }
  std::int32_t Count(bool value) const {
    std::int32_t n = 0;
    for (const auto& [id, v] : flags) n += v == value ? 1 : 0;
    return n;
  }
  std::vector<std::string>& log_;
};

// Registers the controller and starts the scope, but attaches no adapter: a test that wants one
// calls SetAdapter itself. Hooks and adapter write to the same log, so its order shows what ran
// between what.
class FlagControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flags = scope.AddService(std::make_shared<FlagController>());
    scope.Start(engine);
    flags->OnPreAsyncProc = [this] { log.emplace_back("pre"); };
    flags->OnPostAsyncProc = [this] { log.emplace_back("post"); };
    adapter = std::make_shared<ScriptedAdapter>(log);
  }
  /// Runs the task to its end; the failure's text, or "" on success.
  std::string Run(plat::Task<> task) {
    // The operation was called before Run is entered, so only a failure carried by the task is
    // caught here; one thrown by the call itself would escape and fail the test.
    try {
      engine.RunUntilComplete(task);
      return "";
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  // Declared first and so destroyed last: the scope and its services go while the engine still
  // exists.
  plat::Engine engine;
  test_support::FrameworkScope scope;
  std::shared_ptr<FlagController> flags;
  std::shared_ptr<ScriptedAdapter> adapter;
  std::vector<std::string> log;
};

TEST_F(FlagControllerTest, EveryOperationRunsBetweenTheHooksAlsoWhenTheAdapterFails) {
  using Op = plat::Task<> (*)(FlagController&);
  // Each name is exactly the text the adapter logs for that operation, so it serves both as trace
  // label and as expected entry. The lambdas capture nothing, which lets them convert to the plain
  // function pointer Op.
  const std::pair<const char*, Op> operations[] = {
      {"load", [](FlagController& f) { return f.LoadAsync({}); }},
      {"set true", [](FlagController& f) { return f.SetAsync(Kiv::H("Tutorial"), true, {}); }},
      {"clear", [](FlagController& f) { return f.ClearAsync({}); }},
      {"delete", [](FlagController& f) { return f.DeleteAsync({}); }},
  };
  flags->SetAdapter(adapter);
  for (const auto& [name, op] : operations) {
    for (const char* failure : {"", "disk full"}) {
      SCOPED_TRACE(std::string(name) + (*failure != 0 ? ", failing" : ""));
      log.clear();
      adapter->failure = failure;
      // Run gives "" on success, so the scripted text is the expected result in both rounds.
      EXPECT_EQ(Run(op(*flags)), failure) << "the failure reaches the caller";
      EXPECT_EQ(log, (std::vector<std::string>{"pre", name, "post"}));
    }
  }
}

TEST_F(FlagControllerTest, ThePostHookWaitsForTheAdapterAndOverlappingOperationsEachRunBothHooks) {
  flags->SetAdapter(adapter);
  adapter->pending.emplace();
  auto first = flags->SetAsync(Kiv::H("A"), true, {});
  auto second = flags->SetAsync(Kiv::H("B"), false, {});
  engine.StepFrames(3);
  // No "post" after three frames, as both tasks still wait; the second "pre" shows that the second
  // operation did not queue behind the first.
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "set true", "pre", "set false"}));
  adapter->pending->TrySetException(std::make_exception_ptr(std::runtime_error("write failed")));
  EXPECT_EQ(Run(std::move(first)), "write failed");
  EXPECT_EQ(Run(std::move(second)), "write failed");
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "set true", "pre", "set false", "post", "post"}));
}

TEST_F(FlagControllerTest, WithoutAnAdapterReadsAreFalseAndTheRestFails) {
  EXPECT_FALSE(flags->Is(Kiv::H("Anything")));
  // The failure has to arrive through the task, and its wording is left open: any non-empty text
  // passes.
  EXPECT_NE(Run(flags->SetAsync(Kiv::H("A"), true, {})), "");
  EXPECT_EQ(log, (std::vector<std::string>{"pre", "post"})) << "the overlay's count comes back";
  // These return no task, so the missing adapter shows as an exception straight from the call.
  EXPECT_THROW(flags->ForeachFlag([](std::int64_t, const std::string&, bool) {}), std::logic_error);
  EXPECT_THROW((void)flags->GetAllFlagNum(), std::logic_error);
  EXPECT_THROW((void)flags->GetAllTrueFlagNum(), std::logic_error);
  EXPECT_THROW((void)flags->GetAllFalseFlagNum(), std::logic_error);
}

TEST_F(FlagControllerTest, ReadsAndCountsComeFromTheAdapter) {
  flags->SetAdapter(adapter);
  adapter->flags = {{Kiv::H("A"), true}, {Kiv::H("B"), false}, {Kiv::H("C"), true}};
  EXPECT_TRUE(flags->Is(Kiv::H("A")));
  EXPECT_FALSE(flags->Is(Kiv::H("B")));
  EXPECT_FALSE(flags->Is(Kiv::H("Unknown")));
  EXPECT_EQ(flags->GetAllFlagNum(), 3);
  EXPECT_EQ(flags->GetAllTrueFlagNum(), 2);
  EXPECT_EQ(flags->GetAllFalseFlagNum(), 1);
  int visited = 0;
  flags->ForeachFlag([&](std::int64_t, const std::string&, bool) { ++visited; });
  EXPECT_EQ(visited, 3);
}

TEST_F(FlagControllerTest, TheFacadeNeedsItsService) {
  EXPECT_THROW((void)KivFlag::Is(Kiv::H("A")), std::logic_error);
  // With no facade alive the controller is not reached: the log is not cleared afterwards, yet the
  // check below finds only the entries of the later, successful call.
  EXPECT_NE(Run(KivFlag::SetAsync(Kiv::H("A"), true)), "");
  {
    KivFlag facade{flags};
    flags->SetAdapter(adapter);
    EXPECT_EQ(Run(KivFlag::SetAsync(Kiv::H("A"), true)), "");
    EXPECT_TRUE(KivFlag::Is(Kiv::H("A")));
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "set true", "post"}));
    // Ends the facade before its block does; from here the static calls throw again although the
    // controller and its adapter still exist.
    facade.Dispose();
    EXPECT_THROW((void)KivFlag::Is(Kiv::H("A")), std::logic_error);
  }
  // The reverse case: the facade stays alive and the service behind it is disposed.
  KivFlag facade{flags};
  flags->Dispose();
  EXPECT_THROW((void)KivFlag::Is(Kiv::H("A")), std::logic_error) << "a disposed service is not used";
}

}  // namespace
}  // namespace kiv
