#pragma once
// FadeBuilder: registers the view models of the game's fades with the container under
// construction, one singleton each made by its factory: the cloud, seagull and tips fades and
// the sample fade. The tips fade's factory picks its offline variant while the application
// runs offline.

#include "platform/di/Container.h"

namespace nerolu {

class FadeBuilder {
 public:
  static void ContainerBuild(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
