#pragma once
// DialogBuilder: registers the view model of every game dialog with the container under
// construction, one singleton each, in a fixed order. Each dialog's own registration
// (RegisterViewModel beside its view) says how its model is made; the nine sort-filter view
// models and the sample dialog's are registered here through their factories. The news
// dialog's view model is not among them: the root scope registers it next to this builder.

#include "platform/di/Container.h"

namespace nerolu {

class DialogBuilder {
 public:
  static void ContainerBuild(plat::di::ContainerBuilder& builder);
};

}  // namespace nerolu
