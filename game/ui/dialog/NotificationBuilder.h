#pragma once
// NotificationBuilder: registers the view model of the sample notification banner with the
// container under construction, a singleton made by its factory.

#include "platform/di/Container.h"

namespace nerolu {

class NotificationBuilder {
 public:
  static void ContainerBuild(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
