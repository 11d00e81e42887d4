#pragma once
// Shared by the provider tests: an asset root with an engine and a store, the event
// bus with a record of the error codes it carried, a sink for unobserved failures, and
// framework scopes that start services as the start sequence does.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/async/Task.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::test {

class ProviderFixture : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    AddressableController::Clear();
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) { failures.push_back(e); });
    errorHandle_ = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::ErrorOccurred)
            errorCodes.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
        },
        KivFrameworkEvent::EventAtt);
  }
  void TearDown() override {
    // The services go first (newest scope first), while their assets are still loaded.
    while (!frameworks_.empty()) frameworks_.pop_back();
    AddressableController::Clear();
    plat::SetUnobservedExceptionHandler(previousHandler_);
  }

  /// Starts the services, in this order, in a framework scope of their own (both phases
  /// over all of them); the scope lives until TearDown. A failing phase is rethrown.
  template <class... Services>
  void StartServices(std::shared_ptr<Services>... services) {
    auto& framework = *frameworks_.emplace_back(std::make_unique<test_support::FrameworkScope>());
    (framework.AddService(std::move(services)), ...);
    framework.Start(engine);
  }

  /// Runs frames until the task ends and returns its result (or rethrows its failure).
  template <class T>
  decltype(auto) Run(plat::Task<T>& task) {
    return engine.RunUntilComplete(task);
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::vector<std::string> errorCodes;
  std::vector<std::exception_ptr> failures;

 private:
  std::vector<std::unique_ptr<test_support::FrameworkScope>> frameworks_;
  Handle errorHandle_;
  plat::UnobservedExceptionHandler previousHandler_;
};

}  // namespace kiv::test
