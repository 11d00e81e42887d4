/*
 * Binds a press listener when the control wakes and removes it on destruction. In between, each
 * press reads the key text afresh and copies it.
 */
#include "game/ui/parts/wallet/UIBackupKey.h"

#include <string>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/ui/device/Clipboard.h"

namespace nerolu {

// The listener id and bound button are not copied, so a clone registers its own listener in Awake.
UIBackupKey::UIBackupKey(const UIBackupKey& other)
    : Cloneable(other),
      backupKey(kiv::ComponentLink<UIText>::CopyFor(other.backupKey, other)),
      button(kiv::ComponentLink<plat::Button>::CopyFor(other.button, other)) {}

void UIBackupKey::Awake() {
  const auto target = button.Get(*this);
  if (!target) return;
  // The button stores this callback, so a weak reference keeps it from holding the control alive.
  std::weak_ptr<UIBackupKey> weak = WeakSelfOf(*this);
  listener_ = target->onClick().AddListener([weak] {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnClickBtn();
  });
  boundButton_ = target;
}

void UIBackupKey::OnDestroy() {
  // Uses the button remembered at binding, as the id belongs to that button's event.
  if (const auto target = boundButton_.lock(); target && target->IsAlive()) target->onClick().RemoveListener(listener_);
  boundButton_.reset();
}

void UIBackupKey::OnClickBtn() {
  const auto key = backupKey.Get(*this);
  // Without a linked text the clipboard is overwritten with an empty string.
  plat::Clipboard::set_text(key ? key->GetText() : std::string());
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("CopiedTheCode"));
}

}  // namespace nerolu
