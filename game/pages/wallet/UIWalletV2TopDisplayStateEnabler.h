#pragma once
// UIWalletV2TopDisplayStateEnabler: one per top. It listens, from its creation to its
// destruction, to the wallet page's events; on ChangeTopDisplayState it enables its
// target when the change's display state is its own and disables it otherwise (handing
// it the change's extra parameter either way), then sets the target's object active or
// inactive. Other ids are ignored.
//
// Template fields: "walletKind" (the display state's number), "target" (path to the top).

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/UIWalletV2TopDisplayState.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"
#include "platform/engine/Component.h"

namespace nerolu {

class UIWalletV2TopDisplayStateEnabler final : public plat::Cloneable<UIWalletV2TopDisplayStateEnabler> {
 public:
  UIWalletV2TopDisplayStateEnabler() = default;
  UIWalletV2TopDisplayStateEnabler(const UIWalletV2TopDisplayStateEnabler& other);

  UIWalletV2TopDisplayState walletKind = UIWalletV2TopDisplayState::Spending;
  kiv::ComponentLink<UIWalletV2TopDisplayStateEnablerTarget> target;

  /// The event-bus handler.
  void OnWalletV2Event(const kiv::EventParameter& eventParameter);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  kiv::Handle eventHandle_;
};

}  // namespace nerolu
