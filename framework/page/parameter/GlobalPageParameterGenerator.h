#pragma once
// GlobalPageParameterGenerator: a scene object that makes the boot page parameter.
// The game derives it; GlobalPageParameterContainer holds one.

#include <memory>
#include <string>

#include "framework/page/parameter/IPageParameter.h"
#include "platform/engine/Component.h"

namespace kiv {

class GlobalPageParameterGenerator : public plat::Behaviour {
 public:
  /// An id the editor sets; not read by the framework.
  std::string generateId;

  /// The boot parameter (may be null).
  [[nodiscard]] virtual std::shared_ptr<IPageParameter> Generate() = 0;
};

}  // namespace kiv
