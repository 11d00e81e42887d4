#include "game/ui/dialog/FadeBuilder.h"

#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/ui/dialog/overlay/UISampleFadeViewModel.h"
#include "game/ui/fade/UIGameFades.h"

namespace nerolu {

void FadeBuilder::ContainerBuild(plat::di::ContainerBuilder& builder) {
  builder.Register<UICloudFadeViewModel>(&UICloudFadeViewModel::Create);
  builder.Register<UISeagullFadeViewModel>(&UISeagullFadeViewModel::Create);
  builder.Register<UITipsFadeViewModel>(&UITipsFadeViewModel::Create);
  builder.Register<UISampleFadeViewModel>(&UISampleFadeViewModel::Create);
}

}  // namespace nerolu
