#pragma once
// PageCommonBuilder: registers the view models of the page-common areas with the container under
// construction, one singleton each made by its factory: the streamed-video area's, then the
// sample area's.

#include "platform/di/Container.h"

namespace nerolu {

class PageCommonBuilder {
 public:
  static void ContainerBuild(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
