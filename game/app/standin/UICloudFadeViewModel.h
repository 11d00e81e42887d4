#pragma once
// The cloud fade's view model, until the dialogs-and-overlays layer brings the fade: only
// the switch of its count-down.

namespace nerolu {

class UICloudFadeViewModel {
 public:
  /// Whether the fade counts down before it lifts.
  bool IsDisplayCountDownEnable = true;
};

}  // namespace nerolu
