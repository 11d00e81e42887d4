/*
 * Walks up from the button's own object to find the card, then hooks the click through weak
 * references, so a click after either is gone does nothing.
 */
#include "game/ui/list/scroll/UICardSelectButton.h"

#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

void UICardSelectButton::Start() {
  if (bound_) return;
  for (plat::GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
    if (const auto card = at->GetComponent<CommonListItemDetailInfoBase>()) {
      card_ = card;
      break;
    }
  }
  const auto button = gameObject().GetComponent<plat::Button>();
  if (!button) return;
  // Set only once a Button is found; a repeated Start then adds no second listener.
  bound_ = true;
  button->onClick().AddListener([weak = WeakSelfOf(*this)] {
    const auto self = weak.lock();
    if (!self) return;
    if (const auto card = self->card_.lock(); card && card->IsAlive()) card->OnClick();
  });
}

}  // namespace nerolu
