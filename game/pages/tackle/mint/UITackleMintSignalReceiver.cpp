/*
 * Turns a timeline signal into a call on the mint page, going from signal name to method name to
 * member function.
 */
#include "game/pages/tackle/mint/UITackleMintSignalReceiver.h"

#include "game/pages/tackle/mint/UITackleMint.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/TimelineAsset.h"

namespace nerolu {

void UITackleMintSignalReceiver::OnNotify(plat::PlayableDirector&, const plat::Marker& notification) {
  const auto* emitter = dynamic_cast<const plat::SignalEmitter*>(&notification);
  if (!emitter || !emitter->asset) return;
  // The loop goes on after a call, so a signal bound to two methods runs both, in table order.
  for (const auto& [signal, method] : bindings) {
    if (signal != emitter->asset->name) continue;
    const auto call = UITackleMint::SignalMethod(method);
    if (!call) continue;
    for (plat::GameObject* object = &gameObject(); object; object = object->parent())
      if (const auto page = object->GetComponent<UITackleMint>()) {
        ((*page).*call)();
        break;
      }
  }
}

}  // namespace nerolu
