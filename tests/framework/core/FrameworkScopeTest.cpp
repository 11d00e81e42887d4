// The test fixture that builds the framework scope as the start sequence does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/service/ServiceBase.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Engine.h"
#include "tests/support/FrameworkScope.h"

namespace kiv {
namespace {

using Log = std::vector<std::string>;

// Logs the start and end of its first phase, its second phase and its disposal. The log is held by
// reference, so each test declares it before the scope that owns the services.
class PhasedService : public ServiceBase {
 public:
  PhasedService(Log& log, std::string name, int phaseOneFrames)
      : log_(log), name_(std::move(name)), frames_(phaseOneFrames) {}
  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override {
    log_.push_back(name_ + " begins phase one");
    // With 0 frames the coroutine never suspends and phase one ends within the call.
    if (frames_ > 0) co_await plat::DelayFrame(frames_, token);
    log_.push_back(name_ + " ends phase one");
  }
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken) override {
    log_.push_back(name_ + " phase two");
    // Makes this a coroutine, as the body awaits nothing.
    co_return;
  }
  void Dispose() override {
    log_.push_back(name_ + " disposed");
    ServiceBase::Dispose();
  }

 private:
  Log& log_;
  std::string name_;
  int frames_;
};

TEST(FrameworkScopeFixture, RunsEveryPhaseOneInListOrderBeforeAnyPhaseTwoAndDisposesNewestFirst) {
  plat::Engine engine;
  // Outlives the inner block, whose end destroys the scope; the disposal entries can then be read
  // after it.
  Log log;
  {
    test_support::FrameworkScope framework;
    framework.AddService(std::make_shared<PhasedService>(log, "slow", 3));
    framework.AddService(std::make_shared<PhasedService>(log, "quick", 0));
    framework.Start(engine);
    // "slow" suspends for 3 frames, so "quick" begins and ends in the meantime; still, neither
    // enters phase two until "slow" is through, and phase two follows list order again.
    EXPECT_EQ(log, (Log{"slow begins phase one", "quick begins phase one", "quick ends phase one",
                        "slow ends phase one", "slow phase two", "quick phase two"}));
    EXPECT_EQ(framework.container()->ResolveAll<IService>().size(), 2u);
    log.clear();
  }
  EXPECT_EQ(log, (Log{"quick disposed", "slow disposed"}));
}

TEST(FrameworkScopeFixture, DisposeLetsGoOfTheServicesWhetherOrNotTheScopeStarted) {
  plat::Engine engine;
  Log log;
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start ? "started" : "never started");
    test_support::FrameworkScope framework;
    auto service = std::make_shared<PhasedService>(log, "held", 0);
    framework.AddService(service);
    if (start) framework.Start(engine);
    const std::weak_ptr<PhasedService> weak = service;
    // Drops the test's own reference. From here only the scope's side can keep the service alive,
    // so an expired weak pointer after Dispose proves that it let go.
    service.reset();
    framework.Dispose();
    EXPECT_TRUE(weak.expired()) << "the scope keeps no service after its disposal";
  }
}

struct NeedsAService {
  explicit NeedsAService(std::shared_ptr<PhasedService> s) : service(std::move(s)) {}
  std::shared_ptr<PhasedService> service;
};

TEST(FrameworkScopeFixture, AMissingRegistrationFailsTheStartNamingIt) {
  plat::Engine engine;
  test_support::FrameworkScope framework;
  // The factory asks for a PhasedService that nobody registered. The error has to name both the
  // type being built and the one it lacked.
  framework.Configure([](plat::di::ContainerBuilder& builder) {
    builder.Register<NeedsAService>(
        [](plat::di::IObjectResolver& r) { return std::make_shared<NeedsAService>(r.Resolve<PhasedService>()); });
  });
  try {
    framework.Start(engine);
    FAIL() << "the start should fail";
  } catch (const plat::di::ResolveException& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("NeedsAService"), std::string::npos) << what;
    EXPECT_NE(what.find("PhasedService"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace kiv
