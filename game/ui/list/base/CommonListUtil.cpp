#include "game/ui/list/base/CommonListUtil.h"

#include "framework/ui/facade/KivUI.h"

namespace nerolu {

void CommonListUtil::SetListAnimationForceEnd(bool isForceEnd) {
  if (isForceEnd) {
    ++forceEndCount_;
    kiv::KivUI::OpenLoading();
    return;
  }
  // A lowering without an outstanding raise closes nothing: the overlay may be another caller's.
  if (forceEndCount_ <= 0) return;
  --forceEndCount_;
  kiv::KivUI::CloseLoading();
}

}  // namespace nerolu
