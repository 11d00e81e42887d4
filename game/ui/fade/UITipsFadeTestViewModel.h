#pragma once
// UITipsFadeTestViewModel: the tips fade's view model while the application runs offline:
// its load asks no server (the tip function is not run) and only marks the model changed.

#include "game/ui/fade/UIGameFades.h"

namespace nerolu {

class UITipsFadeTestViewModel : public UITipsFadeViewModel {
 public:
  UITipsFadeTestViewModel() = default;
  /// Marks the model changed; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken token) override;
};

}  // namespace nerolu
