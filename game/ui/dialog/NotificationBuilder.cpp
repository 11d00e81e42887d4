/*
 * Hands the builder UISampleNotificationViewModel::Create by address, so a changed parameter list
 * there breaks this registration.
 */
#include "game/ui/dialog/NotificationBuilder.h"

#include "game/ui/dialog/overlay/UISampleNotificationViewModel.h"

namespace nerolu {

void NotificationBuilder::ContainerBuild(plat::di::ContainerBuilder& builder) {
  builder.Register<UISampleNotificationViewModel>(&UISampleNotificationViewModel::Create);
}

}  // namespace nerolu
