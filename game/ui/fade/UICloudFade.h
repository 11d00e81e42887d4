#pragma once
// UICloudFade: the cloud overlay, fade key "Cloud". Its uncover, when the screen is
// covered, can first count down: with the view model's DisplayCountDownNum N ≥ 1 and its
// count-down on, the count player's object is shown and the number and its backdrop
// copy show N, N−1, …, 1, one play of the "Display" animation each, and the object is
// hidden again; then the base uncover runs. Its cover is the base's.
//
// Template fields, besides the timeline fade's: "countAnimationPlayer" (the count's clip
// animation), "countNumText" and "countBgNumText" (the number and its backdrop).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

class UICloudFade : public plat::Cloneable<UICloudFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  /// The count animation.
  static constexpr std::string_view AnimationNameDisplay = "Display";

  UICloudFade() = default;
  UICloudFade(const UICloudFade& other);
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Draws nothing of its own: the look is the timeline's.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  [[nodiscard]] const std::shared_ptr<UICloudFadeViewModel>& CloudViewModel() const noexcept { return viewModel_; }
  void SetCloudViewModel(std::shared_ptr<UICloudFadeViewModel> viewModel) { viewModel_ = std::move(viewModel); }

  kiv::ComponentLink<plat::ClipAnimation> countAnimationPlayer;
  kiv::ComponentLink<plat::Text> countNumText;
  kiv::ComponentLink<plat::Text> countBgNumText;
  /// The count in use: the last DisplayCountDownNum of 1 or more.
  [[nodiscard]] std::int32_t DisplayCountNum() const noexcept { return displayCountNum_; }

  /// Binds the view model with a forced redraw; completes at once.
  plat::Task<> InitializeFadeAsync(plat::CancellationToken cancelToken) override;
  /// Nothing when uncovered; otherwise the count-down (when on), then the base uncover.
  plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                           plat::CancellationToken cancelToken) override;
  static void ReadTemplateFields(UICloudFade& fade, const nlohmann::json& j);

 private:
  plat::Task<> CountDownAsync(plat::CancellationToken cancelToken);
  void SetCountObjectActive(bool isActive);

  std::shared_ptr<UICloudFadeViewModel> viewModel_;
  std::int32_t displayCountNum_ = 0;
};

}  // namespace nerolu
