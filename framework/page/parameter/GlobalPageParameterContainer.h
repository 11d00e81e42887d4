#pragma once
// GlobalPageParameterContainer: the framework service that holds the boot-parameter
// generator and hands out the boot page parameter. Main thread only.

#include <memory>
#include <stdexcept>

#include "framework/core/service/ServiceBase.h"
#include "framework/page/parameter/GlobalPageParameterGenerator.h"
#include "framework/page/parameter/IPageParameter.h"

namespace kiv {

class GlobalPageParameterContainer : public ServiceBase {
 public:
  /// Stores `generator`, replacing any earlier one.
  void SetBootParameterGenerator(std::shared_ptr<GlobalPageParameterGenerator> generator) {
    generator_ = std::move(generator);
  }

  /// What the generator makes when it is a T, else `defaultParameter`. Throws
  /// std::logic_error when no generator was set.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> GetBootParameter(std::shared_ptr<T> defaultParameter) const {
    if (!generator_) throw std::logic_error("GlobalPageParameterContainer: no boot parameter generator is set");
    if (auto typed = std::dynamic_pointer_cast<T>(generator_->Generate())) return typed;
    return defaultParameter;
  }

  /// The stored generator (null before one is set).
  [[nodiscard]] const std::shared_ptr<GlobalPageParameterGenerator>& Generator() const noexcept { return generator_; }

 private:
  std::shared_ptr<GlobalPageParameterGenerator> generator_;
};

}  // namespace kiv
