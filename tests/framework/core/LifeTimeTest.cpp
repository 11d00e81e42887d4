/*
 * Checks the small types that events and services rest on: handles, lifetime ids and priorities,
 * typed event parameters, and the service base class. Lifetimes and events meet in their ids, as a
 * lifetime handle matches an event parameter or another handle of its own kind that carries the
 * same id. No engine is needed, and each test builds its own objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/service/ServiceBase.h"

namespace kiv {
namespace {

TEST(HandleTest, IncrementAndDecrementFromInvalid) {
  Handle h = Handle::InvalidHandle;
  EXPECT_FALSE(h.IsValid());
  ++h;
  EXPECT_EQ(h, 0) << "the first handle of every container is 0";
  ++h;
  EXPECT_EQ(h, 1);
  Handle d = Handle::InvalidHandle;
  // Stepping down from the invalid handle also lands on 0 instead of counting on from the invalid
  // number. One more step down from 0 gives the invalid value again.
  --d;
  EXPECT_EQ(d, 0);
  --d;
  EXPECT_EQ(d, Handle::Invalid);
  d.SetInvalid();
  EXPECT_EQ(d, Handle::InvalidHandle);
  EXPECT_EQ(std::hash<Handle>()(Handle(5)), std::hash<std::int32_t>()(5));
}

TEST(LifeTimeTest, IdsAndPriorities) {
  // The ids are signed 64-bit values. Scene, for example, has its top bit set and is negative, so
  // they are compared as unsigned to match the hexadecimal literals.
  EXPECT_EQ(static_cast<std::uint64_t>(LifeTime::Scene), 0xdb43d9ccd288086eull);
  EXPECT_EQ(static_cast<std::uint64_t>(LifeTime::Page), 0xe06c40050d668125ull);
  EXPECT_EQ(static_cast<std::uint64_t>(LifeTime::InGame), 0x143c5ff3d7c5af87ull);
  EXPECT_EQ(static_cast<std::uint64_t>(LifeTime::OutGame), 0x510d0d71e51a574cull);
  EXPECT_EQ(LifeTime::GetLifeTimePriority(LifeTime::Application), 0);
  EXPECT_EQ(LifeTime::GetLifeTimePriority(LifeTime::OutGame), 4);
  EXPECT_EQ(LifeTime::GetLifeTimePriority(LifeTime::EventAtt), -1);
}

TEST(LifeTimeTest, HandlesMatchEventsAndEachOther) {
  const LifeTimeHandle page(LifeTime::Page);
  EXPECT_TRUE(page.IsMatchLifeTime(CommonParameter(LifeTime::Page)));
  EXPECT_FALSE(page.IsMatchLifeTime(CommonParameter(LifeTime::Scene)));
  const LifeTimeHandle samePage(LifeTime::Page);
  EXPECT_TRUE(page.IsMatchLifeTime(&samePage));
  EXPECT_FALSE(page.IsMatchLifeTime(nullptr));
  // It carries the same id as page and claims to match everything, so the refusal below can only
  // come from page looking at the type of the other handle.
  struct Other : ILifeTimeHandle {
    std::int64_t LifeTimeId() const noexcept override { return LifeTime::Page; }
    bool IsMatchLifeTime(const CommonParameter&) const noexcept override { return true; }
    bool IsMatchLifeTime(const ILifeTimeHandle*) const noexcept override { return true; }
  } other;
  EXPECT_FALSE(page.IsMatchLifeTime(&other)) << "another implementation never matches";
}

// Passing Record itself to the chain lets each Add call return a Record&, so calls can be strung
// together without falling back to the base type.
struct Record : ParameterChain<Record, CommonParameter> {
  using ParameterChain::ParameterChain;
};

TEST(CommonParameterTest, AttributesCollapseAndReadersAreTyped) {
  Record r(Kiv::H("Event"));
  EXPECT_FALSE(r.CheckAttribute(1)) << "no list yet";
  Record& chained = r.AddAttribute(1).AddAttribute(2).AddAttribute(1);
  EXPECT_EQ(&chained, &r);
  // The second 1 is dropped and the first insertion order stays.
  EXPECT_EQ(r.AttributeList, (std::vector<std::int64_t>{1, 2}));
  // One equal id in the list is enough, and an empty list matches nothing.
  EXPECT_TRUE(r.CheckId({5, Kiv::H("Event")}));
  EXPECT_FALSE(r.CheckId({}));

  int called = 0;
  r.AddParameter(10, "text").AddParameter(11, 7).AddParameter(12, 1.5f).AddParameter(13, true);
  r.AddParameter(14, std::function<void()>([&] { ++called; }));
  r.AddParameter(15, static_cast<const char*>(nullptr));
  r.AddParameter(16, std::int64_t{9});
  EXPECT_EQ(r.S(10), "text");
  EXPECT_EQ(r.I(11), 7);
  EXPECT_EQ(r.F(12), 1.5f);
  EXPECT_TRUE(r.B(13));
  r.A(14)();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(r.S(15), "") << "an absent text reads as empty";
  EXPECT_FALSE(r.A(15)) << "an absent action reads as empty";
  EXPECT_EQ(r.T<std::int64_t>(16), 9);
  // Values are kept under their exact type. An unknown key throws out_of_range, while a known key
  // read as another type throws bad_any_cast, with no conversion even between integer widths.
  EXPECT_THROW((void)r.I(99), std::out_of_range);
  EXPECT_THROW((void)r.I(10), std::bad_any_cast);
  EXPECT_THROW((void)r.I(16), std::bad_any_cast) << "a 64-bit value is not a 32-bit one";
  r.AddParameter(11, 8);
  EXPECT_EQ(r.I(11), 8) << "a parameter is replaced";
}

class CountingService : public ServiceBase {
 public:
  void Dispose() override {
    ++disposals;
    // The forwarded call is what marks the service as disposed; the override itself only counts.
    ServiceBase::Dispose();
  }
  int disposals = 0;
};

TEST(ServiceBaseTest, DefaultsAndDisposal) {
  // Shared ownership is required here: weak_from_this gives an expired pointer for an object that
  // no shared_ptr owns.
  auto service = std::make_shared<CountingService>();
  EXPECT_TRUE(service->InitializeServiceAsync({}).IsCompletedSuccessfully());
  EXPECT_TRUE(service->OnAllServiceInitializedAsync({}).IsCompletedSuccessfully());
  EXPECT_EQ(service->CurrentLifeTime(), nullptr);
  EXPECT_FALSE(service->IsDisposed());
  std::weak_ptr<IDisposeObject> owner = service->weak_from_this();
  EXPECT_FALSE(owner.expired()) << "services can be held weakly as owners";
  service->Dispose();
  EXPECT_TRUE(service->IsDisposed());
  EXPECT_EQ(service->disposals, 1);
}

}  // namespace
}  // namespace kiv
