#pragma once
// DefaultActionStateSystemFactory: the factory of the framework's ten built-in
// action-state systems; application factories take it as their parent.

#include <memory>
#include <optional>
#include <vector>

#include "framework/logic/actionstate/ActionStateSystemFactoryBase.h"

namespace kiv {

class DefaultActionStateSystemFactory : public ActionStateSystemFactoryBase {
 public:
  DefaultActionStateSystemFactory();
  /// The ten entries, in table order.
  [[nodiscard]] static std::vector<ActionSystemFactoryData> Table();
};

}  // namespace kiv
