/*
 * Exercises the event bus from its matching rule up to the services that listen for lifetime ends.
 * Subscriptions go through the KivEvent facade into an EventDispatcher, each with an owner, a
 * handler and a list of attributes, and a publication calls the handlers whose list contains all
 * of the event's attributes. Handlers write into a shared log, so most tests compare the exact
 * order of calls. Plain and awaitable handlers form separate channels; awaitable ones need the
 * engine to be stepped whenever they wait for a frame. Owner and dispatcher have to stay alive
 * while a test publishes, because subscriptions of gone owners are swept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/EventParameter.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceBase.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv {
namespace {

constexpr std::int64_t FwAtt = KivFrameworkEvent::EventAtt;
constexpr std::int64_t LtAtt = LifeTime::EventAtt;
constexpr std::int64_t GameAtt = Kiv::H("Project");
constexpr std::int64_t Ping = Kiv::H("Ping");

// The smallest possible subscription owner. Tests end its subscriptions either by setting the flag
// or by dropping the last shared pointer.
class BusOwner : public IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
  void SetIsDisposed(bool value) noexcept override { disposed_ = value; }

 private:
  bool disposed_ = false;
};

// A dispatcher bound to KivEvent for the test, and a log of the handlers called.
struct EventBusFixture : ::testing::Test {
  plat::Engine engine;
  // Creating the dispatcher is enough for KivEvent to reach it; the tests make no separate call to
  // bind it.
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  // Subscriptions refer to their owner weakly, so the fixture has to hold it for as long as
  // handlers are expected to run.
  std::shared_ptr<BusOwner> owner = std::make_shared<BusOwner>();
  std::vector<std::string> calls;

  // Disposing unbinds the facade, so the next test starts without this dispatcher. Some tests have
  // already disposed it by then, so a second Dispose must do no harm.
  ~EventBusFixture() override { dispatcher->Dispose(); }

  // Adds a plain handler that logs its name when called. Without a given owner the fixture's own
  // is used; the name is copied into the handler because it runs after this call has returned.
  Handle Listen(const std::string& name, std::vector<std::int64_t> attributes, KivWeakOwner by = {}) {
    return KivEvent::Subscribe(
        by.HasOwner() ? by : KivWeakOwner(owner), KivEvent::Handler([this, name](const EventParameter&) {
          calls.push_back(name);
        }),
        attributes);
  }
};

// One row of the matching rule: the attributes an event carries, those a subscription listens to,
// and whether the event arrives.
struct MatchCase {
  std::vector<std::int64_t> event;
  std::vector<std::int64_t> subscribed;
  bool delivered;
};

const std::vector<MatchCase>& MatchCases() {
  // Small plain numbers will do, since the rule compares attributes for equality only.
  constexpr std::int64_t A = 1, B = 2, C = 3, D = 4, E = 5;
  static const std::vector<MatchCase> cases = {
      {{FwAtt}, {FwAtt}, true},
      {{FwAtt}, {FwAtt, LtAtt}, true},
      {{FwAtt}, {LtAtt}, false},
      {{FwAtt}, {}, false},
      {{}, {}, true},
      {{}, {A, B}, true},
      {{A, B}, {A}, false},
      {{A, B}, {C, B, A}, true},
      {{A}, {A, A}, true},       // a repeated subscription attribute still listens
      {{A, B}, {A, A}, false},   // and does not stand in for a missing one
      {{A, A}, {A}, true},
      {{B}, {A}, false},                   // a short list does not listen to what fills it
      {{C, A}, {A, B, C}, true},
      {{D}, {A, B, C}, false},
      {{E, A}, {A, B, C, D, E}, true},     // a longer list than the record keeps inline
      {{E, C}, {A, B, C, D}, false},
  };
  return cases;
}

// The rule is set inclusion: an event without attributes reaches everyone, even a subscription
// with an empty list, and neither order nor repeats matter. {A, B} against {A, A} fails because B
// is missing, although both lists have two entries.
TEST(EventMatchTest, EveryEventAttributeMustBeAmongTheSubscriptions) {
  for (const MatchCase& c : MatchCases()) {
    EXPECT_EQ(EventDispatcher::IsMatch(c.event, c.subscribed), c.delivered)
        << "event of " << c.event.size() << " attributes, subscription of " << c.subscribed.size();
  }
}

// Runs the same table through a real Publish, so that the delivery path cannot drift away from
// IsMatch.
TEST(EventMatchTest, PublishDeliversExactlyWhereTheRuleMatches) {
  plat::Engine engine;
  auto dispatcher = std::make_shared<EventDispatcher>();
  auto owner = std::make_shared<BusOwner>();
  for (const MatchCase& c : MatchCases()) {
    // The handler holds a reference to this counter, which lives for one pass only. It is
    // therefore unsubscribed before the pass ends; otherwise the next publication could write to a
    // variable that is gone.
    int calls = 0;
    const Handle h =
        dispatcher->Subscribe(owner, EventDispatcher::Handler([&calls](const EventParameter&) { ++calls; }),
                              c.subscribed);
    EventParameter ep(Ping);
    for (const std::int64_t a : c.event) ep.AddAttribute(a);
    dispatcher->Publish(ep);
    EXPECT_EQ(calls, c.delivered ? 1 : 0)
        << "event of " << c.event.size() << " attributes, subscription of " << c.subscribed.size();
    dispatcher->UnSubscribe(h);
  }
  dispatcher->Dispose();
}

TEST_F(EventBusFixture, PublishReachesTheSubscriptionsThatListenToAllItsAttributes) {
  Listen("framework", {FwAtt});
  Listen("framework+lifetime", {FwAtt, LtAtt});
  Listen("lifetime", {LtAtt});
  Listen("nothing", {});
  // {FwAtt} is contained in the first two lists only. The event without attributes below reaches
  // all four, in the order they subscribed.
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_EQ(calls, (std::vector<std::string>{"framework", "framework+lifetime"}));
  calls.clear();
  KivEvent::Publish(KivFrameworkEvent::OnAppBackGround);  // device events carry no attribute
  EXPECT_EQ(calls, (std::vector<std::string>{"framework", "framework+lifetime", "lifetime", "nothing"}));
}

TEST_F(EventBusFixture, PublishPassesTheRecordAndInstallsTheCallersMap) {
  // Comparing shared pointers compares addresses, so the check on this one shows that the map was
  // passed on and not copied.
  std::shared_ptr<ParameterMap> seen;
  std::int64_t id = 0;
  std::vector<std::int64_t> attributes;
  (void)KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter& ep) {
                              seen = ep.Parameter;
                              id = ep.Id;
                              attributes = ep.AttributeList;
                            }),
                            GameAtt, FwAtt);
  auto map = std::make_shared<ParameterMap>();
  (*map)[KivFrameworkEventParameterId::PageName] = std::string("Home");
  // FwAtt is given twice and arrives once, at its first position. The handler subscribed in the
  // opposite order, which makes no difference to matching.
  KivEvent::Publish(Ping, map, FwAtt, GameAtt, FwAtt);
  EXPECT_EQ(id, Ping);
  EXPECT_EQ(seen, map) << "the caller's map itself";
  EXPECT_EQ(attributes, (std::vector<std::int64_t>{FwAtt, GameAtt})) << "repeats collapse";
}

TEST_F(EventBusFixture, EachChannelCallsOnlyItsOwnHandlers) {
  int plain = 0;
  int awaited = 0;
  (void)KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter&) { ++plain; }), FwAtt);
  (void)KivEvent::Subscribe(owner, KivEvent::AsyncHandler([&](const EventParameter&, plat::CancellationToken) {
                              ++awaited;
                              return plat::Task<>::CompletedTask();
                            }),
                            FwAtt);
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(awaited, 0);
  // The handler returns a task that is already complete, so the publication completes inside the
  // call and the engine need not be stepped.
  auto task = KivEvent::PublishAsync(Ping, {}, FwAtt);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(awaited, 1);
}

TEST_F(EventBusFixture, AwaitableHandlersRunOneAfterAnother) {
  std::vector<std::string> events;
  // The name is taken by value so that each handler keeps its own copy beyond its pass of the
  // loop.
  for (std::string name : {"a", "b", "c"}) {
    (void)KivEvent::Subscribe(owner, KivEvent::AsyncHandler([&events, name](const EventParameter&,
                                                                            plat::CancellationToken token)
                                                                -> plat::Task<> {
                                // A coroutine lambda reads its captures from the lambda object and
                                // not from the coroutine frame. The stored handler therefore has
                                // to outlive the wait below, after which name and events are used
                                // again.
                                events.push_back(name + "+");
                                co_await plat::NextFrame(token);
                                events.push_back(name + "-");
                              }),
                              FwAtt);
  }
  auto task = KivEvent::PublishAsync(Ping, {}, FwAtt);
  // Only the first half of a has run: b must not start before a has finished, and a is waiting for
  // the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a+"}));
  engine.RunUntilComplete(task);
  EXPECT_EQ(events, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-"}));
}

TEST_F(EventBusFixture, SubscribersAreFixedBeforeTheFirstHandlerRuns) {
  // Declared before the first handler because that handler unsubscribes it through a reference; it
  // gets its value further down, before anything is published.
  Handle later;
  (void)KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter&) {
                              calls.push_back("first");
                              // A removal takes effect at once, even for a handler whose turn was
                              // still to come in this publication. An addition waits for the next
                              // publication, so neither "later" nor "added" appears in the log.
                              KivEvent::UnSubscribe(later);
                              Listen("added", {FwAtt});
                            }),
                            FwAtt);
  later = Listen("later", {FwAtt});
  Listen("last", {FwAtt});
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
  EXPECT_FALSE(later.IsValid());
}

// Publications remember which subscriptions an attribute list reaches until the table
// changes: every change, and more lists than are remembered, must still be seen.
TEST_F(EventBusFixture, RepeatedPublicationsSeeEveryChangeOfTheTable) {
  constexpr int Lists = 12;
  std::vector<Handle> handles;
  // Each subscription has one attribute of its own and shares 200. Publishing 100 + k reaches only
  // Lk, publishing 200 reaches all twelve.
  for (int k = 0; k < Lists; ++k) handles.push_back(Listen("L" + std::to_string(k), {100 + k, 200}));
  // The second round repeats lists that were already published, with eleven others in between, so
  // an entry kept under the wrong list would deliver to the wrong name.
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < Lists; ++k) KivEvent::Publish(Ping, 100 + k);
  }
  KivEvent::Publish(Ping, 200);
  std::vector<std::string> expected;
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < Lists; ++k) expected.push_back("L" + std::to_string(k));
  }
  for (int k = 0; k < Lists; ++k) expected.push_back("L" + std::to_string(k));
  EXPECT_EQ(calls, expected);

  calls.clear();
  // The list {103} has been published before and reached L3. After the change it must reach M
  // alone, on the first publication and again on the second, when the result may come from memory.
  KivEvent::UnSubscribe(handles[3]);
  (void)Listen("M", {103});
  KivEvent::Publish(Ping, 103);
  KivEvent::Publish(Ping, 103);
  EXPECT_EQ(calls, (std::vector<std::string>{"M", "M"}));
}

TEST_F(EventBusFixture, APublicationFromAHandlerAfterAChangeSeesTheChangedTable) {
  bool nested = false;
  (void)KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter&) {
                              calls.push_back(nested ? "X nested" : "X");
                              if (nested) return;
                              nested = true;
                              (void)Listen("Y", {FwAtt});
                              KivEvent::Publish(Ping, FwAtt);
                            }),
                            FwAtt);
  (void)Listen("Z", {FwAtt});
  KivEvent::Publish(Ping, FwAtt);
  // The outer publication calls X, which adds Y and publishes. The nested one runs through X, Z
  // and Y; then the outer one goes on with Z and ends, because Y was not there when it began.
  EXPECT_EQ(calls, (std::vector<std::string>{"X", "X nested", "Z", "Y", "Z"}))
      << "the nested publication reaches the new subscription; the outer one does not";
  calls.clear();
  // The flag is still set, so X logs its nested name and publishes nothing more. Y is now an
  // ordinary subscription.
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_EQ(calls, (std::vector<std::string>{"X nested", "Z", "Y"}));
}

TEST_F(EventBusFixture, AHandlerMayUnsubscribeItselfAndPublishAgain) {
  Handle self;
  int depth = 0;
  self = KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter& ep) {
                               calls.push_back("self" + std::to_string(ep.Id));
                               // The handler removes itself and then still uses ep and its
                               // captures, so the bus has to keep a running handler alive after
                               // its subscription is gone.
                               KivEvent::UnSubscribe(self);
                               if (depth++ == 0) KivEvent::Publish(2, FwAtt);
                             }),
                             FwAtt);
  Listen("other", {FwAtt});
  KivEvent::Publish(1, FwAtt);
  // Event 2 is published from inside event 1 and finds only "other", as self has already left. The
  // outer publication then calls "other" for event 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other", "other"}));
  EXPECT_EQ(dispatcher->CountSubscription(), 1u);
}

// Delivery follows slot order, and freed slots are handed out last in, first out. Delivery order
// is therefore not always the order of subscription.
TEST_F(EventBusFixture, ANewSubscriptionTakesTheSlotOfTheMostRecentlyRemovedOne) {
  struct Case {
    const char* name;
    std::vector<int> remove;                // subscriptions 0, 1, 2 to unsubscribe, in order
    int added;                              // new subscriptions
    std::vector<std::string> order;         // delivery order after that
  };
  // Names are handle values, which keep counting up while slots are reused. In the third case 0
  // and then 2 are removed: the new 3 takes slot 2, the new 4 takes slot 0, and delivery runs 4,
  // 1, 3. Once the gaps are used up, as in the last case, new ones go to the end.
  const std::vector<Case> cases = {
      {"nothing removed", {}, 1, {"0", "1", "2", "3"}},
      {"middle", {1}, 1, {"0", "3", "2"}},
      {"two gaps, newest first", {0, 2}, 2, {"4", "1", "3"}},
      {"two gaps, one filled", {2, 0}, 1, {"3", "1"}},
      {"more added than gaps", {1}, 2, {"0", "3", "2", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a dispatcher of its own, because the expected names count handles from 0.
    auto d = std::make_shared<EventDispatcher>();
    std::vector<std::string> order;
    auto add = [&] {
      // The handle is known only after Subscribe has returned, so the handler holds a shared
      // string that is filled in afterwards and read when an event arrives.
      auto name = std::make_shared<std::string>();
      const Handle h = KivEvent::Subscribe(owner, KivEvent::Handler([&order, name](const EventParameter&) {
                                             order.push_back(*name);
                                           }),
                                           FwAtt);
      *name = std::to_string(h.Value);
      return h;
    };
    std::vector<Handle> handles = {add(), add(), add()};
    for (int r : c.remove) KivEvent::UnSubscribe(handles[static_cast<std::size_t>(r)]);
    for (int i = 0; i < c.added; ++i) (void)add();
    KivEvent::Publish(Ping, FwAtt);
    EXPECT_EQ(order, c.order);
    d->Dispose();
  }
}

TEST_F(EventBusFixture, RecordsOfGoneOwnersAreSweptAndTheirSlotsReused) {
  auto doomed = std::make_shared<BusOwner>();
  Listen("0", {FwAtt});
  Listen("1", {FwAtt}, doomed);
  Listen("2", {FwAtt});
  auto deaf = std::make_shared<BusOwner>();
  Listen("deaf", {GameAtt}, deaf);  // never matches what is published below
  // Two ways to lose an owner: doomed still exists but says it is disposed, deaf is destroyed.
  // Both must count as gone.
  doomed->SetIsDisposed(true);
  deaf.reset();
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_EQ(calls, (std::vector<std::string>{"0", "2"}));
  // The record of deaf is swept although its attribute was not published, so the sweep does not
  // depend on matching.
  EXPECT_EQ(dispatcher->CountSubscription(), 2u) << "both dead records left the table, matching or not";

  calls.clear();
  Listen("new", {FwAtt});  // takes the most recently freed slot: the deaf one's, after 2
  Listen("newer", {FwAtt});  // then the doomed one's, between 0 and 2
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_EQ(calls, (std::vector<std::string>{"0", "newer", "2", "new"}));
}

// The exception goes through Publish to the caller, and handlers after the failing one are not
// called. Nothing is unsubscribed by it, so a second publication takes exactly the same course.
TEST_F(EventBusFixture, AThrowingHandlerEndsThePublication) {
  Listen("first", {FwAtt});
  (void)KivEvent::Subscribe(
      owner, KivEvent::Handler([](const EventParameter&) { throw std::runtime_error("handler failed"); }), FwAtt);
  Listen("third", {FwAtt});
  EXPECT_THROW(KivEvent::Publish(Ping, FwAtt), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  EXPECT_THROW(KivEvent::Publish(Ping, FwAtt), std::runtime_error) << "the bus keeps every subscription";
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventBusFixture, AFailingAwaitableHandlerFailsThePublication) {
  int after = 0;
  (void)KivEvent::Subscribe(owner, KivEvent::AsyncHandler([](const EventParameter&,
                                                             plat::CancellationToken) -> plat::Task<> {
                              // Waiting one frame makes the handler fail after PublishAsync has
                              // returned, so the exception can reach the caller only through the
                              // task.
                              co_await plat::NextFrame();
                              throw std::runtime_error("awaited handler failed");
                            }),
                            FwAtt);
  (void)KivEvent::Subscribe(owner, KivEvent::AsyncHandler([&](const EventParameter&, plat::CancellationToken) {
                              ++after;
                              return plat::Task<>::CompletedTask();
                            }),
                            FwAtt);
  auto task = KivEvent::PublishAsync(Ping, {}, FwAtt);
  EXPECT_THROW(engine.RunUntilComplete(task), std::runtime_error);
  // The handlers run one after another, so a failure also keeps the following ones from starting.
  EXPECT_EQ(after, 0);
}

TEST_F(EventBusFixture, HandlesComeBackInvalidAndTheInvalidHandleIsIgnored) {
  Handle none = Handle::InvalidHandle;
  KivEvent::UnSubscribe(none);
  EXPECT_FALSE(none.IsValid());
  Handle h = Listen("a", {FwAtt});
  // Zero is a valid handle, so validity has to be asked with IsValid and not by comparing with
  // zero.
  EXPECT_EQ(h, 0) << "the first handle of a dispatcher";
  KivEvent::UnSubscribe(h);
  EXPECT_FALSE(h.IsValid());
  KivEvent::Publish(Ping, FwAtt);
  EXPECT_TRUE(calls.empty());
  // The first subscription is gone and its slot is free, yet the number goes on to 1. An old
  // handle can therefore never remove a newer subscription.
  EXPECT_EQ(Listen("b", {FwAtt}), 1) << "handles are never reused";
}

TEST_F(EventBusFixture, WithoutADispatcherTheFacadeDoesNothing) {
  Handle kept = Listen("a", {FwAtt});
  // Disposing the dispatcher unbinds the facade. From here on subscribing gives an invalid handle,
  // publishing does nothing, and an awaitable publication is complete at once.
  dispatcher->Dispose();
  EXPECT_FALSE(KivEvent::IsBound());
  EXPECT_FALSE(Listen("b", {FwAtt}).IsValid());
  KivEvent::UnSubscribe(kept);
  // Nothing was removed, so the handle is not reset; only an unsubscription that reaches a
  // dispatcher makes it invalid.
  EXPECT_TRUE(kept.IsValid()) << "the handle is left alone";
  KivEvent::Publish(Ping, FwAtt);
  auto task = KivEvent::PublishAsync(Ping, {}, FwAtt);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusFixture, OnErrorPublishesTheReportAndThenAbortsTheCaller) {
  // A copy of the record, so its parameters can still be read after the publication and the
  // exception that follows it.
  EventParameter seen;
  (void)KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter& ep) { seen = ep; }), FwAtt);
  int callbackRuns = 0;
  bool returned = false;
  try {
    // OnError delivers the report to the handlers first and then throws to stop the code that
    // called it. Callers must not expect to get past this call.
    KivEvent::OnError("F0006", "KivDIAsyncStartEntryPoint", "", "config file not found.", true, "at Start",
                      [&] { ++callbackRuns; });
    returned = true;
  } catch (const KivException& e) {
    EXPECT_EQ(e.ErrorId(), "Cancel Eexception handler");
    EXPECT_STREQ(e.what(), KivException::CancelExceptionHandler);
  }
  EXPECT_FALSE(returned);
  using P = KivFrameworkEventParameterId;
  EXPECT_EQ(seen.Id, KivFrameworkEvent::ErrorOccurred);
  EXPECT_EQ(seen.AttributeList, (std::vector<std::int64_t>{FwAtt}));
  EXPECT_EQ(seen.S(P::ErrorCode), "F0006");
  EXPECT_EQ(seen.S(P::SystemName), "KivDIAsyncStartEntryPoint");
  EXPECT_EQ(seen.S(P::WalletErrorKeyword), "");
  EXPECT_EQ(seen.S(P::Message), "config file not found.");
  EXPECT_EQ(seen.S(P::AddInfo), "at Start");
  EXPECT_TRUE(seen.B(P::IsReturnToTitle));
  // The callback travels inside the record and is left to the receiver. The count below is 1 only
  // because of this call; OnError itself has not run it.
  seen.A(P::Callback)();
  EXPECT_EQ(callbackRuns, 1);
}

TEST_F(EventBusFixture, OnErrorWithoutCallbackStoresItAsAbsentAndThrowsEvenUnbound) {
  EventParameter seen;
  (void)KivEvent::Subscribe(owner, KivEvent::Handler([&](const EventParameter& ep) { seen = ep; }), FwAtt);
  EXPECT_THROW(KivEvent::OnError("F0013", "TaskContainer", "", "invalid task handle", false, ""), KivException);
  // The key is present but holds an empty function, so a receiver has to test the function before
  // calling it; the presence of the key is not enough.
  EXPECT_TRUE(seen.HasParameter(KivFrameworkEventParameterId::Callback));
  EXPECT_FALSE(seen.A(KivFrameworkEventParameterId::Callback));
  // The caller is stopped even when nobody can receive the report, so code after OnError stays
  // unreachable without a dispatcher too.
  dispatcher->Dispose();
  EXPECT_THROW(KivEvent::OnError("F0013", "TaskContainer", "", "invalid task handle", false, ""), KivException);
}

TEST_F(EventBusFixture, OnErrorAsyncAwaitsTheAwaitableHandlersAndReturns) {
  std::vector<std::string> seen;
  (void)KivEvent::Subscribe(owner, KivEvent::AsyncHandler([&](const EventParameter& ep,
                                                              plat::CancellationToken) -> plat::Task<> {
                              co_await plat::NextFrame();
                              seen.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
                              EXPECT_EQ(ep.Id, KivFrameworkEvent::ErrorOccurredAsync);
                            }),
                            FwAtt);
  Listen("plain", {FwAtt});
  // Unlike OnError this form does not throw when the handlers are done: the task simply completes
  // and the caller goes on.
  auto task = KivEvent::OnErrorAsync("F0002", "HttpRequestSender", "", "http network error.", true, "", {}, {});
  // The handler waits for a frame before it writes, so nothing is there until the engine has been
  // run.
  EXPECT_TRUE(seen.empty());
  EXPECT_NO_THROW(engine.RunUntilComplete(task));
  EXPECT_EQ(seen, (std::vector<std::string>{"F0002"}));
  EXPECT_TRUE(calls.empty()) << "plain handlers are not called";
}

// Logs the lifetime ends a plain service receives, in order. The page name is read for the page
// end only and keeps its last value.
class LifeTimeService : public ServiceLifetimeEventReceiveServiceBase {
 public:
  void OnLifeTimeEnd(const CommonParameter& ep) override {
    ends.push_back(ep.Id);
    if (ep.Id == LifeTime::Page) pageName = ep.S(KivFrameworkEventParameterId::PageName);
  }
  std::vector<std::int64_t> ends;
  std::string pageName;
};

// The same log for a service that is a component on a game object, where the object can be
// destroyed while its subscription exists.
class LifeTimeComponent : public ServiceLifetimeEventReceiveServiceMonoBehaviorBase {
 public:
  void OnLifeTimeEnd(const CommonParameter& ep) override { ends.push_back(ep.Id); }
  std::vector<std::int64_t> ends;
};

TEST_F(EventBusFixture, LifetimeServicesReceiveEveryLifetimeEndUntilDisposed) {
  auto service = std::make_shared<LifeTimeService>();
  auto go = plat::GameObject::Create("services");
  auto component = go->AddComponent<LifeTimeComponent>();
  auto destroyed = go->AddComponent<LifeTimeComponent>();
  // Initialisation is what makes the services listen, and it finishes without a frame. All three
  // go through the common interface, as plain services and components have different base classes.
  for (IService* s : std::initializer_list<IService*>{service.get(), component.get(), destroyed.get()}) {
    auto t = s->OnAllServiceInitializedAsync({});
    ASSERT_TRUE(t.IsCompletedSuccessfully());
  }
  Listen("framework only", {FwAtt});
  // Destroyed after it began to listen, so its subscription exists when the events come and must
  // still not be called. The pointer held here keeps the log readable.
  plat::Object::DestroyImmediate(destroyed.get());

  // The five calls follow the order of LifeTimeTable, because the logs are compared with that
  // table entry by entry.
  KivEvent::OnLifeTimeApplicationEnd();
  KivEvent::OnLifeTimeSceneEnd();
  KivEvent::OnLifeTimePageEnd("Home");
  KivEvent::OnLifeTimeInGameEnd();
  KivEvent::OnLifeTimeOutGameEnd();
  const std::vector<std::int64_t> all(LifeTime::LifeTimeTable.begin(), LifeTime::LifeTimeTable.end());
  EXPECT_EQ(service->ends, all);
  EXPECT_EQ(service->pageName, "Home");
  EXPECT_EQ(component->ends, all);
  EXPECT_TRUE(destroyed->ends.empty());
  EXPECT_TRUE(calls.empty()) << "lifetime ends carry only the lifetime attribute";

  // After Dispose the next page end must leave both logs at their old length and the page name at
  // "Home".
  service->Dispose();
  component->Dispose();
  KivEvent::OnLifeTimePageEnd("Next");
  EXPECT_EQ(service->ends.size(), all.size());
  EXPECT_EQ(component->ends.size(), all.size());
  EXPECT_EQ(service->pageName, "Home");
}

}  // namespace
}  // namespace kiv
