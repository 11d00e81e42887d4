#include <gtest/gtest.h>

#include "tests/support/TestOwners.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/subject/KivSubject.h"
#include "framework/core/update/KivUpdate.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/core/update/Updater.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv {
namespace {

using Subscribe = std::function<void(KivWeakOwner, int& calls)>;

// An owner that may subscribe from inside its own constructor.
class ProbeOwner : public IDisposeObject {
 public:
  ProbeOwner() = default;
  ProbeOwner(const Subscribe& subscribe, int& calls) { subscribe(this, calls); }
  [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
  void SetIsDisposed(bool value) noexcept override { disposed_ = value; }

 private:
  bool disposed_ = false;
};

// Shares itself under a second enable_shared_from_this base, so that the owner base's
// own weak pointer is never set by make_shared.
class TwoBaseOwner : public ProbeOwner, public std::enable_shared_from_this<TwoBaseOwner> {};

// One way of holding an owner: `make` builds it and subscribes it; `owner` and `end`
// reach and end it.
struct Holding {
  const char* name;
  std::function<void(const Subscribe&, int&)> make;
  std::function<IDisposeObject*()> owner;
  std::function<void()> end;
};

// A service: its disposal flag is mirrored in its liveness token.
class ServiceOwner : public ServiceBase {};

std::vector<Holding> Holdings(std::shared_ptr<IDisposeObject>& shared, std::unique_ptr<ProbeOwner>& unique,
                              std::optional<ProbeOwner>& inPlace) {
  auto endAll = [&] {
    shared.reset();
    unique.reset();
    inPlace.reset();
  };
  return {
      {"shared_ptr",
       [&](const Subscribe& s, int& c) {
         auto probe = std::make_shared<ProbeOwner>();
         s(probe, c);
         shared = probe;
       },
       [&] { return shared.get(); }, endAll},
      {"unique_ptr",
       [&](const Subscribe& s, int& c) {
         unique = std::make_unique<ProbeOwner>();
         s(unique.get(), c);
       },
       [&] { return unique.get(); }, endAll},
      {"in place",
       [&](const Subscribe& s, int& c) {
         inPlace.emplace();
         s(&*inPlace, c);
       },
       [&] { return &*inPlace; }, endAll},
      {"shared_ptr, a service",
       [&](const Subscribe& s, int& c) {
         auto service = std::make_shared<ServiceOwner>();
         s(service, c);
         shared = service;
       },
       [&] { return shared.get(); }, endAll},
      {"this in its constructor", [&](const Subscribe& s, int& c) { shared = std::make_shared<ProbeOwner>(s, c); },
       [&] { return shared.get(); }, endAll},
      {"two shared-from-this bases",
       [&](const Subscribe& s, int& c) {
         auto two = std::make_shared<TwoBaseOwner>();
         s(two.get(), c);
         shared = two;
       },
       [&] { return shared.get(); }, endAll},
  };
}

// Every place that takes subscriptions, over one engine: a way to subscribe an owner
// and a way to deliver once.
struct LivenessFixture : ::testing::Test {
  plat::Engine engine;
  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<plat::GameObject> scope = plat::GameObject::Create("Framework");
  std::shared_ptr<Updater> updater = scope->AddComponent<Updater>();
  KivSubject<int> subject;

  struct Channel {
    const char* name;
    Subscribe subscribe;
    std::function<void()> deliver;
  };
  std::vector<Channel> channels;

  LivenessFixture() {
    auto init = updater->InitializeServiceAsync({});
    channels = {
        {"subject", [this](KivWeakOwner o, int& c) { subject.AddObserver([&c](const int&) { ++c; }, std::move(o)); },
         [this] { subject.Notify(1); }},
        {"event bus",
         [](KivWeakOwner o, int& c) {
           (void)KivEvent::Subscribe(std::move(o), KivEvent::Handler([&c](const EventParameter&) { ++c; }), 7);
         },
         [] { KivEvent::Publish(Kiv::H("Ping"), 7); }},
        {"frame dispatcher",
         [](KivWeakOwner o, int& c) {
           (void)KivUpdate::Subscribe(UpdatePriority::View, [&c](const float&) { ++c; }, std::move(o));
         },
         [this] { updater->UpdateRoot(); }},
    };
  }
  ~LivenessFixture() override {
    updater->Dispose();
    dispatcher->Dispose();
  }
};

TEST_F(LivenessFixture, EveryOwnerIsCalledWhileAliveAndNeverOnceDisposedOrEnded) {
  std::shared_ptr<IDisposeObject> shared;
  std::unique_ptr<ProbeOwner> unique;
  std::optional<ProbeOwner> inPlace;
  for (const Channel& channel : channels) {
    for (const Holding& holding : Holdings(shared, unique, inPlace)) {
      SCOPED_TRACE(std::string(channel.name) + ", owner held by " + holding.name);
      int disposedCalls = 0;
      holding.make(channel.subscribe, disposedCalls);
      channel.deliver();
      EXPECT_EQ(disposedCalls, 1) << "a live owner's subscription is called";
      holding.owner()->SetIsDisposed(true);
      channel.deliver();
      EXPECT_EQ(disposedCalls, 1) << "a disposed owner's subscription is not";
      holding.end();

      int endedCalls = 0;
      holding.make(channel.subscribe, endedCalls);
      holding.end();  // the owner ends without being disposed first
      channel.deliver();
      channel.deliver();
      EXPECT_EQ(endedCalls, 0) << "an ended owner's subscription is not called (nor is the owner read)";
    }
  }
}

TEST_F(LivenessFixture, AnEngineObjectThatNoFactoryMadeIsRefusedAtSubscription) {
  testing::OwnerComponent loose;  // nothing can tell when it goes away
  for (const Channel& channel : channels) {
    SCOPED_TRACE(channel.name);
    int calls = 0;
    EXPECT_THROW(channel.subscribe(&loose, calls), std::invalid_argument);
  }
  auto made = scope->AddComponent<testing::OwnerComponent>();
  EXPECT_TRUE(KivWeakOwner(made).IsAlive()) << "the factory's weak pointer is watched";
  EXPECT_FALSE(KivWeakOwner(nullptr).IsAlive()) << "no owner is gone from the start, and no failure";
}

TEST_F(LivenessFixture, ACopiedOwnerIsAnOwnerOfItsOwn) {
  auto original = std::make_unique<ProbeOwner>();
  int originalCalls = 0;
  int copyCalls = 0;
  subject.AddObserver([&originalCalls](const int&) { ++originalCalls; }, original.get());
  auto copy = std::make_unique<ProbeOwner>(*original);
  subject.AddObserver([&copyCalls](const int&) { ++copyCalls; }, copy.get());
  original.reset();
  *copy = ProbeOwner();  // assigned from an owner that ends at once
  subject.Notify(1);
  EXPECT_EQ(originalCalls, 0) << "the copy does not keep the original's subscriptions alive";
  EXPECT_EQ(copyCalls, 1) << "nor does assignment hand the copy another owner's end";
}

// Owners whose members deliver to the owner's own subscription as they are destroyed.
// The handler reads the owner's state (`name_`, long enough to live on the heap), which
// is freed by then, so a call to it after the owner began to end is a use after free.
struct ClosingChild {
  KivSubject<std::string>* closed;
  ~ClosingChild() { closed->Notify("child closed"); }
};

// An owner outside the framework's bases: its own member notifies as it ends.
class ParentOwner : public testing::DisposableOwner {
 public:
  ParentOwner(KivSubject<std::string>& closed, std::vector<std::string>& seen) : child_{&closed} {
    closed.AddObserver([this, &seen](const std::string& what) { seen.push_back(name_ + ": " + what); }, this);
  }

 private:
  ClosingChild child_;  // destroyed after name_
  std::string name_ = std::string(40, 'p');
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

// A service: the base's task scope cancels its work as the service ends, and a
// registration of that work notifies.
class WorkingService : public ServiceBase {
 public:
  WorkingService(KivSubject<std::string>& closed, std::vector<std::string>& seen) {
    closed.AddObserver([this, &seen](const std::string& what) { seen.push_back(name_ + ": " + what); }, this);
    Tasks().Start(
        [](plat::CancellationToken token, KivSubject<std::string>* closed) -> plat::Task<> {
          const auto registration = token.Register([closed] { closed->Notify("work cancelled"); });
          co_await plat::NextFrame(token);
          co_await plat::NextFrame(token);
        },
        &closed);
  }

 private:
  std::string name_ = std::string(40, 's');
};

// One way of ending an owner whose members notify as they are destroyed.
struct EndingOwner {
  const char* name;
  void (*makeAndEnd)(KivSubject<std::string>& closed, std::vector<std::string>& seen);
};
const EndingOwner kEndingOwners[] = {
    {"OwnMemberUniquePtr",
     [](KivSubject<std::string>& c, std::vector<std::string>& s) { (void)std::make_unique<ParentOwner>(c, s); }},
    {"OwnMemberStack", [](KivSubject<std::string>& c, std::vector<std::string>& s) { ParentOwner owner(c, s); }},
    {"BaseTaskScopeUniquePtr",
     [](KivSubject<std::string>& c, std::vector<std::string>& s) { (void)std::make_unique<WorkingService>(c, s); }},
    {"BaseTaskScopeStack",
     [](KivSubject<std::string>& c, std::vector<std::string>& s) { WorkingService owner(c, s); }},
};

void PrintTo(const EndingOwner& owner, std::ostream* out) { *out << owner.name; }

struct EndingOwnerTest : LivenessFixture, ::testing::WithParamInterface<EndingOwner> {};

TEST_P(EndingOwnerTest, IsNeverCalledByWhatItsMembersDoAsTheyEnd) {
  KivSubject<std::string> closed;
  std::vector<std::string> seen;
  GetParam().makeAndEnd(closed, seen);
  EXPECT_EQ(seen, std::vector<std::string>{}) << "the ending owner's handler was called";
  closed.Notify("later");
  engine.StepFrames(3);
  EXPECT_EQ(seen, std::vector<std::string>{});

  // While the owner lives its subscription is called as usual.
  ParentOwner live(closed, seen);
  closed.Notify("now");
  EXPECT_EQ(seen, std::vector<std::string>{std::string(40, 'p') + ": now"});
}

INSTANTIATE_TEST_SUITE_P(Holdings, EndingOwnerTest, ::testing::ValuesIn(kEndingOwners),
                         [](const ::testing::TestParamInfo<EndingOwner>& info) { return info.param.name; });

// The awaited publications keep their record: a handler reading it frames later reads
// the record it was given, even when the caller's record was a temporary.
TEST_F(LivenessFixture, AwaitedPublicationsOwnTheirRecordAcrossFrames) {
  auto owner = std::make_shared<ProbeOwner>();
  std::vector<std::string> seen;
  (void)KivEvent::Subscribe(owner, KivEvent::AsyncHandler([&seen](const EventParameter& ep,
                                                                  plat::CancellationToken token) -> plat::Task<> {
                              co_await plat::DelayFrame(2, token);
                              seen.push_back("event " + std::to_string(ep.Id) + " " +
                                             ep.S(Kiv::H("Text")));
                            }),
                            std::span<const std::int64_t>{});
  auto published = KivEvent::PublishAsync(
      EventParameter(42).AddParameter(Kiv::H("Text"), std::string(64, 'x')), {});

  KivSubject<std::string> texts;
  texts.AddObserver(KivObserver<std::string>::ActionAsyncType(
                        [&seen](const std::string& text, plat::CancellationToken token) -> plat::Task<> {
                          co_await plat::DelayFrame(2, token);
                          seen.push_back("text " + text);
                        }),
                    owner);
  auto notified = texts.NotifyAsync(std::string(64, 'y'), {});

  engine.RunUntilComplete(published);
  engine.RunUntilComplete(notified);
  EXPECT_EQ(seen, (std::vector<std::string>{"event 42 " + std::string(64, 'x'), "text " + std::string(64, 'y')}));
}

// Changes made by handlers while a publication walks its list: additions wait for the
// next publication, removals are not called, and the walk itself stays sound however
// much the table grows meanwhile.
TEST_F(LivenessFixture, HandlersThatReshapeTheTableMidWalkLeaveTheWalkSound) {
  auto owner = std::make_shared<ProbeOwner>();
  std::vector<Handle> handles;
  std::vector<int> calls(4, 0);
  int added = 0;
  for (int i = 0; i < 4; ++i) {
    handles.push_back(KivEvent::Subscribe(owner, KivEvent::Handler([&, i](const EventParameter&) {
                                            ++calls[static_cast<std::size_t>(i)];
                                            if (i != 1) return;
                                            KivEvent::UnSubscribe(handles[2]);
                                            for (int k = 0; k < 200; ++k) {
                                              (void)KivEvent::Subscribe(
                                                  owner, KivEvent::Handler([&added](const EventParameter&) { ++added; }),
                                                  7);
                                            }
                                          }),
                                          7));
  }
  KivEvent::Publish(Kiv::H("Ping"), 7);
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(added, 0);

  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    subject.AddObserver(
        [&, i](const int&) {
          order.push_back(i);
          if (i != 0) return;
          for (int k = 0; k < 200; ++k) subject.AddObserver([&added](const int&) { ++added; }, owner, 100);
          subject.RemoveAll();
        },
        owner);
  }
  subject.Notify(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(subject.CountObserver(), 0);
}

}  // namespace
}  // namespace kiv
