#pragma once
// LoadingBuilder: registers the view model of the sample loading overlay with the container
// under construction, a singleton made by its factory.

#include "platform/di/Container.h"

namespace nerolu {

class LoadingBuilder {
 public:
  static void ContainerBuild(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
