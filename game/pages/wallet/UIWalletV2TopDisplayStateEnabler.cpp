/*
 * Turns one top of the wallet page on or off as display-state changes arrive on the event bus.
 * Every enabler compares the same change with its own kind, so one event both shows the new top
 * and hides the others.
 */
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnabler.h"

#include "framework/core/event/KivEvent.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// The subscription handle is not copied; a clone makes its own in Awake.
UIWalletV2TopDisplayStateEnabler::UIWalletV2TopDisplayStateEnabler(const UIWalletV2TopDisplayStateEnabler& other)
    : Cloneable(other),
      walletKind(other.walletKind),
      target(kiv::ComponentLink<UIWalletV2TopDisplayStateEnablerTarget>::CopyFor(other.target, other)) {}

void UIWalletV2TopDisplayStateEnabler::Awake() {
  eventHandle_ = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnWalletV2Event(ep); }, WalletV2Event::EventAtt);
}

void UIWalletV2TopDisplayStateEnabler::OnDestroy() { kiv::KivEvent::UnSubscribe(eventHandle_); }

void UIWalletV2TopDisplayStateEnabler::OnWalletV2Event(const kiv::EventParameter& eventParameter) {
  if (eventParameter.Id != WalletV2Event::ChangeTopDisplayState) return;
  const auto* change = dynamic_cast<const ChangeUIWalletV2TopDisplayStateEventParameter*>(&eventParameter);
  if (change == nullptr) return;  // a change without its record names no state
  const auto top = target.Get(*this);
  if (!top) return;
  const bool match = change->DisplayState == walletKind;
  // The target is told before its object is switched. For a change to Wallet, the Wallet enabler
  // passes true and then activates its top, while the Spending one passes false and then
  // deactivates its own.
  top->SetTargetEnable(match, change->ExtraParameter);
  if (auto* object = top->gameObjectOrNull()) object->SetActive(match);
}

}  // namespace nerolu
