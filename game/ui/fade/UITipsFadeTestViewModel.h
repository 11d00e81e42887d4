#pragma once
// UITipsFadeTestViewModel: the tips fade's view model while the application runs offline:
// its load asks no service (the tip function is not run) and shows two canned tips.

#include "game/ui/fade/UITipsFadeViewModel.h"

namespace nerolu {

class UITipsFadeTestViewModel : public UITipsFadeViewModel {
 public:
  UITipsFadeTestViewModel() = default;
  /// TipsDataList = tips 2 ("loading_tips_002", "Loading_Tips_Nergy") and 3
  /// ("loading_tips_003", "Loading_Tips_Chance"); marks the model changed; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken token) override;
};

}  // namespace nerolu
