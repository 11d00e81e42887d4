/*
 * Hands the builder UISampleLoadingViewModel::Create by address, so Create must keep the signature
 * of a factory.
 */
#include "game/ui/dialog/LoadingBuilder.h"

#include "game/ui/dialog/overlay/UISampleLoadingViewModel.h"

namespace nerolu {

void LoadingBuilder::ContainerBuild(plat::di::ContainerBuilder& builder) {
  builder.Register<UISampleLoadingViewModel>(&UISampleLoadingViewModel::Create);
}

}  // namespace nerolu
