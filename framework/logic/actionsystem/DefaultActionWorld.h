#pragma once
// DefaultActionWorld: an action world over the framework's default system factory.

#include <memory>

#include "framework/logic/actionstate/ActionWorld.h"
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"

namespace kiv {

class DefaultActionWorld : public ActionWorld {
 public:
  DefaultActionWorld() : ActionWorld(std::make_shared<DefaultActionStateSystemFactory>()) {}
};

}  // namespace kiv
