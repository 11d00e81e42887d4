#pragma once
// UIInGameStaminaInfo: the energy panel of a fishing game, a bar and the text
// "current/max" with one digit after the point. The first draw counts the text up from 0
// over half a second (later draws change nothing meanwhile) and eases the bar to its
// fill; every later draw sets both at once. The fill is current / max, 0 when max is 0 or
// less.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/ease/Ease.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ingame/stamina/UIInGameStaminaInfoViewModel.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIInGameStaminaInfo : public plat::Cloneable<UIInGameStaminaInfo, kiv::ViewBase> {
 public:
  /// Seconds of the first draw's count-up.
  static constexpr float CountUpSeconds = 0.5f;

  UIInGameStaminaInfo() = default;
  UIInGameStaminaInfo(const UIInGameStaminaInfo& other)
      : Cloneable(other),
        deckNumTxt(kiv::ComponentLink<UIText>::CopyFor(other.deckNumTxt, other)),
        deckNumGauge(kiv::ComponentLink<UIGauge>::CopyFor(other.deckNumGauge, other)),
        easeType(other.easeType) {}

  kiv::ComponentLink<UIText> deckNumTxt;
  kiv::ComponentLink<UIGauge> deckNumGauge;
  kiv::Ease easeType = kiv::Ease::Linear;

  /// A full current fill and an empty add fill, then the current fill eased to its rate,
  /// then the model bound (its first draw awaited).
  plat::Task<> InitializeAsync(std::shared_ptr<UIInGameStaminaInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UIInGameStaminaInfoViewModel> CurrenViewModel() const { return viewModel_; }
  [[nodiscard]] bool IsAnimationPlaying() const noexcept { return isAnimationPlaying_; }

  /// current / max as a fill rate; 0 when max is 0 or less.
  [[nodiscard]] static float FillRate(const Stamina& current, const Stamina& max) noexcept;
  /// "{0:F1}/{1:F1}" of the two values.
  [[nodiscard]] static std::string StaminaText(float current, float max);

 protected:
  void OnDestroy() override;

 private:
  void SetDeckNumValue();
  void SetStamina();
 public:
  /// Writes the panel's text (also from the count-up).
  void SetText(const std::string& text);

 private:

  std::shared_ptr<UIInGameStaminaInfoViewModel> viewModel_;
  std::shared_ptr<plat::CancellationTokenSource> animCancelTokenSource_;
  std::int32_t viewState_ = 0;
  bool isAnimationPlaying_ = false;
};

}  // namespace nerolu
