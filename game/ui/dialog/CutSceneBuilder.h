#pragma once
// CutSceneBuilder: registers the view model of every cut scene that has one with the container
// under construction, one singleton each made by its factory, in a fixed order. The warning
// cut scene and the full-screen movie have none.

#include "platform/di/Container.h"

namespace nerolu {

class CutSceneBuilder {
 public:
  static void ContainerBuild(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
