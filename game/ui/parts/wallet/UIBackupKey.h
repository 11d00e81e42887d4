#pragma once
// UIBackupKey: the copy button beside a key the player notes down. A press puts the key
// text's current content on the clipboard (empty text too) and confirms with the
// notification banner's common "CopiedTheCode".
//
// Template fields: "backupKey" (the key's UIText), "button" (the engine button).

#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

class UIText;

class UIBackupKey : public plat::Cloneable<UIBackupKey> {
 public:
  UIBackupKey() = default;
  UIBackupKey(const UIBackupKey& other);

  kiv::ComponentLink<UIText> backupKey;
  kiv::ComponentLink<plat::Button> button;

  /// The press handler (bound to `button` when the control wakes).
  void OnClickBtn();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  plat::Button::ButtonClickedEvent::ListenerId listener_ = 0;
  std::weak_ptr<plat::Button> boundButton_;
};

}  // namespace nerolu
