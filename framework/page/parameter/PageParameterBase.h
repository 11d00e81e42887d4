#pragma once
// PageParameterBase: the base of every page parameter. Its two scene members start
// empty (no main scene of its own, no additive scenes); a derived parameter sets the
// protected fields or overrides the accessors.

#include <optional>
#include <string>
#include <vector>

#include "framework/page/parameter/IPageParameter.h"

namespace kiv {

class PageParameterBase : public IPageParameter {
 public:
  /// The stored main-scene address; empty by default.
  [[nodiscard]] const std::string& MainSceneAddress() const override { return mainSceneAddress_; }
  /// The stored additive scenes; null by default.
  [[nodiscard]] const std::vector<SceneData>* AddSceneAddressList() const override {
    return addSceneAddressList_ ? &*addSceneAddressList_ : nullptr;
  }

 protected:
  std::string mainSceneAddress_;
  std::optional<std::vector<SceneData>> addSceneAddressList_;
};

}  // namespace kiv
