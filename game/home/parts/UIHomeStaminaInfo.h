#pragma once
// UIHomeStaminaInfo: the home page's stamina panel: a gauge, the value over the maximum, and
// a line that tells that the stamina is full, or how long until the next refill and at what
// time it will be full, or that no tackle is on the deck ("Empty"). Without any tackle owned
// it shows its zero-mode text and both values are 0. The first draw counts the value up
// from 0 over half a second and eases the gauge to its fill; later draws set both at once,
// except while the count runs. Opening and closing play the clips "Entry" and "Exist".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/ease/Ease.h"
#include "game/ui/controls/image/UIAnimatableComponent.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/localization/LocalizeStringEvent.h"

namespace plat {
class RectTransform;
}

namespace nerolu {

class UIGauge;
class UIHomeStaminaInfoViewModel;
class UIText;
enum class UIHomeStaminaInfoDisplayMode : std::int32_t;

class UIHomeStaminaInfo final : public plat::Cloneable<UIHomeStaminaInfo, UIAnimatableComponent> {
 public:
  /// Seconds of the first draw's count-up.
  static constexpr float CountUpSeconds = 0.5f;
  static constexpr const char* EntryAnimState = "Entry";
  static constexpr const char* ExistAnimState = "Exist";
  /// How the full time reads.
  static constexpr const char* FullTimeFormat = "hh:mm tt";

  UIHomeStaminaInfo() = default;
  UIHomeStaminaInfo(const UIHomeStaminaInfo& other);

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIText> deckNumTxt;
  kiv::ComponentLink<UIGauge> deckNumGauge;
  /// The full (or "Empty") line.
  kiv::ComponentLink<plat::RectTransform> fullDisplayRect;
  kiv::ComponentLink<UIText> fullDisplayTxt;
  /// The time line: its titles, the time to the next refill (hours and minutes, or minutes
  /// only) and the time the stamina will be full.
  kiv::ComponentLink<plat::RectTransform> notFullDisplayRect;
  kiv::ComponentLink<UIText> notFullDisplayTitleTxt;
  kiv::ComponentLink<UIText> notFullDisplayValueTxt;
  kiv::ComponentLink<UIText> notFullDisplayValueTxtMinOnly;
  kiv::ComponentLink<UIText> notFullDisplayFullTitleTxt;
  kiv::ComponentLink<UIText> notFullDisplayFullValueTxt;
  /// The refill times' localised texts: (hours, minutes) into notFullDisplayValueTxt and
  /// (minutes) into notFullDisplayValueTxtMinOnly.
  std::optional<plat::LocalizeStringEvent> notFullDisplayTimeLocalizeStringEvent;
  std::optional<plat::LocalizeStringEvent> notFullDisplayTimeLocalizeStringMinOnlyEvent;
  /// The zero mode's text.
  kiv::ComponentLink<UIText> initGameTxt;
  kiv::Ease easeType = kiv::Ease::Linear;

  /// Eases the gauge to its fill, fills it, then binds `viewModel` and draws it.
  plat::Task<> InitializeAsync(std::shared_ptr<UIHomeStaminaInfoViewModel> viewModel, plat::CancellationToken token);
  /// The display mode, then the values: counted up the first time, at once afterwards.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  void SetDisplayMode(UIHomeStaminaInfoDisplayMode mode);
  /// The animated draw: the count-up (restarted), the gauge eased to its fill, the time line.
  void SetDeckNumValue();
  /// The direct draw of the gauge and the value; nothing while the count-up runs.
  void SetStamina();
  /// The full, "Empty" or time line from the view model and the current UTC time.
  void SetTimeText();
  /// Hides the full line's text.
  void ClearText();
  /// Counts the value text from 0 to `toValue` over half a second with easeType.
  plat::Task<> SetStaminaWithAnimationAsync(float toValue, float maxValue, plat::CancellationToken token);

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;

  [[nodiscard]] const std::shared_ptr<UIHomeStaminaInfoViewModel>& CurrentViewModel() const noexcept { return viewModel_; }
  [[nodiscard]] bool IsAnimationPlaying() const noexcept { return isAnimationPlaying_; }

 protected:
  void OnDestroy() override;

 private:
  void SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown);
  void SetShown(const kiv::ComponentLink<UIText>& link, bool shown);
  void SetDeckNumText(const std::string& text);
  /// Plays `state` to its end, then switches the clip player off.
  plat::Task<> PlayToEndAsync(const char* state, plat::CancellationToken token);

  std::shared_ptr<UIHomeStaminaInfoViewModel> viewModel_;
  std::shared_ptr<plat::CancellationTokenSource> animCancelTokenSource_;
  std::int32_t viewState_ = 0;
  bool isAnimationPlaying_ = false;
};

}  // namespace nerolu
