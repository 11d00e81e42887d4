#pragma once
// VariableActionStateSystemBase: what the action-state systems that work on a text
// variable share, between them and ActionStateSystemSlots: the variable service (the one
// of the injection scope, else the one KivVariable is bound to) and the container a setup
// names: the service's global container, or the player's.

#include <memory>

#include "framework/core/variable/KivVariable.h"
#include "framework/core/variable/VariableService.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"
#include "framework/logic/actionsystem/VariableActionSetupData.h"
#include "platform/di/Container.h"

namespace kiv {

template <class Derived, class TActionData, class TSetup>
class VariableActionStateSystemBase : public ActionStateSystemSlots<Derived, TActionData, TSetup> {
 public:
  /// Takes the VariableService of the injection scope, if it has one.
  void InjectDependencies(plat::di::IObjectResolver& resolver) override {
    variableService_ = resolver.TryResolve<VariableService>();
  }

 protected:
  /// The injected service, else the one KivVariable is bound to (may be null).
  [[nodiscard]] VariableService* Service() const {
    return variableService_ ? variableService_.get() : KivVariable::Service();
  }
  /// The setup's container: the global one (null without a service), or the player's
  /// (null without a player or when it has none).
  template <class Player>
  [[nodiscard]] std::shared_ptr<VariableContainer> ContainerOf(const VariableActionSetupData& setup,
                                                               const std::shared_ptr<Player>& player) const {
    if (setup.isGlobal) {
      VariableService* service = Service();
      return service ? service->GlobalContainer() : nullptr;
    }
    return player ? player->GetVariableContainer() : nullptr;
  }

 private:
  std::shared_ptr<VariableService> variableService_;
};

}  // namespace kiv
