#pragma once
// Shared by the provider tests: an asset root with an engine and a store, the event
// bus with a record of the error codes it carried, and a sink for unobserved failures.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventDispatcher.h"
#include "framework/core/KivEvent.h"
#include "framework/core/KivFrameworkEvent.h"
#include "framework/core/KivFrameworkEventParameterId.h"
#include "framework/presentation/AddressableController.h"
#include "platform/async/Task.h"
#include "tests/framework/presentation/PresentationTestSupport.h"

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
    AddressableController::Clear();
    plat::SetUnobservedExceptionHandler(previousHandler_);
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
  Handle errorHandle_;
  plat::UnobservedExceptionHandler previousHandler_;
};

}  // namespace kiv::test
