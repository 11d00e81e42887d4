#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"

#include <algorithm>
#include <utility>

#include "framework/core/ease/EaseCurve.h"
#include "platform/text/NumberFormatter.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

void BuyAndOpenCountUp::Start(float recycleTarget, std::string recycleFormat, std::optional<float> usdTarget,
                              std::string usdFormat) {
  recycleTarget_ = recycleTarget;
  usdTarget_ = usdTarget;
  recycleFormat_ = std::move(recycleFormat);
  usdFormat_ = std::move(usdFormat);
  recycleText_.reserve(32);
  usdText_.reserve(40);
  elapsed_ = 0.0f;
  finished_ = false;
}

bool BuyAndOpenCountUp::Step(float deltaTime, plat::Text* recycleLabel, plat::Text* usdLabel) {
  if (finished_) return true;
  elapsed_ += deltaTime;
  if (elapsed_ < DurationSeconds) {
    Write(std::min(elapsed_ / DurationSeconds, 1.0f), recycleLabel, usdLabel);
    return false;
  }
  Write(1.0f, recycleLabel, usdLabel);
  finished_ = true;
  return true;
}

void BuyAndOpenCountUp::Write(float fraction, plat::Text* recycleLabel, plat::Text* usdLabel) {
  if (recycleLabel) {
    recycleText_.clear();
    const float value =
        fraction >= 1.0f ? recycleTarget_ : kiv::EaseCurve::Lerp(kiv::Ease::Linear, 0.0f, recycleTarget_, fraction);
    plat::AppendFloat(recycleText_, value, recycleFormat_);
    recycleLabel->set_text(recycleText_);
  }
  if (usdLabel && usdTarget_) {
    usdText_.assign("\xE2\x89\x88 ");  // "≈ "
    const float value =
        fraction >= 1.0f ? *usdTarget_ : kiv::EaseCurve::Lerp(kiv::Ease::Linear, 0.0f, *usdTarget_, fraction);
    plat::AppendFloat(usdText_, value, usdFormat_);
    usdText_.append(" USD");
    usdLabel->set_text(usdText_);
  }
}

}  // namespace nerolu
