/*
 * Registers two view models by factory, adapting the one whose Create takes no arguments.
 */
#include "game/ui/dialog/PageCommonBuilder.h"

#include "game/ui/dialog/overlay/UISamplePageCommonViewModel.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"

namespace nerolu {

void PageCommonBuilder::ContainerBuild(plat::di::ContainerBuilder& builder) {
  // A factory is called with the resolver, which this Create has no parameter for; the lambda
  // accepts it and drops it.
  builder.Register<UIStreamVideoPageCommonViewModel>(
      [](plat::di::IObjectResolver&) { return UIStreamVideoPageCommonViewModel::Create(); });
  builder.Register<UISamplePageCommonViewModel>(&UISamplePageCommonViewModel::Create);
}

}  // namespace nerolu
