#pragma once
// DefaultActionWorld: an action world over the framework's default system factory.

#include <memory>

#include "framework/logic/ActionWorld.h"
#include "framework/logic/DefaultActionStateSystemFactory.h"

namespace kiv {

class DefaultActionWorld : public ActionWorld {
 public:
  DefaultActionWorld() : ActionWorld(std::make_shared<DefaultActionStateSystemFactory>()) {}
};

}  // namespace kiv
