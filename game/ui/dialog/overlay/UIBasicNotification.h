#pragma once
// UIBasicNotification: the game's own notification banner type. It adds nothing to the
// framework's banner base; its look and its entry in the notification settings are template
// data.

#include "framework/ui/notification/UINotificationBase.h"

namespace nerolu {

class UIBasicNotification : public plat::Cloneable<UIBasicNotification, kiv::UINotificationBase> {
 public:
  UIBasicNotification() = default;
  UIBasicNotification(const UIBasicNotification& other) = default;
};

}  // namespace nerolu
