#pragma once
// UITipsFade: the tips overlay, fade key "Tips". While it covers the screen it shows the
// loading tips (a picture with a message each) from its view model:
// - its cover, when the screen is uncovered, loads the tips and binds the view model
//   (which builds the tips view) before the overlay becomes visible, then plays the
//   base cover; on every way out of the cover (done, failed or cancelled) the timeline
//   is paused and the content made fully opaque;
// - the tips view gets the messages ("HelpString" table) and the pictures in master-data
//   order, both rotated to start at one random tip when there are two or more; with the
//   tutorial feature off it shows the plain white picture instead;
// - its uncover is the base's.
//
// Template fields, besides the timeline fade's: "commonTips" (the tips view),
// "contentCanvasGroup" (the group whose transparency covers all of the content).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "game/ui/controls/display/UICommonTips.h"
#include "game/ui/fade/UITipsFadeViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace nerolu {

class UITipsFade : public plat::Cloneable<UITipsFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  UITipsFade() = default;
  UITipsFade(const UITipsFade& other);
  void Inject(plat::di::IObjectResolver& resolver) override;

  kiv::ComponentLink<UICommonTips> CommonTips;
  kiv::ComponentLink<plat::CanvasGroup> contentCanvasGroup;

  [[nodiscard]] const std::shared_ptr<UITipsFadeViewModel>& TipsViewModel() const noexcept { return viewModel_; }
  void SetTipsViewModel(std::shared_ptr<UITipsFadeViewModel> viewModel) { viewModel_ = std::move(viewModel); }

  /// Nothing when the screen is uncovered; otherwise the base uncover.
  plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                           plat::CancellationToken cancelToken) override;
  /// Nothing when the screen is covered; otherwise the base cover (tips loaded and drawn
  /// first), then the timeline paused and the content opaque however it ended.
  plat::Task<> FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                            plat::CancellationToken cancelToken) override;
  /// Builds the tips view from TipsDataList (every flag).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// A new list: `list` rotated left so that it starts at `startIndex` when 0 <
  /// startIndex < size, else a copy.
  template <class T>
  [[nodiscard]] static std::vector<T> RotateList(const std::vector<T>& list, std::ptrdiff_t startIndex) {
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    if (startIndex <= 0 || startIndex >= count) return list;
    std::vector<T> rotated;
    rotated.reserve(list.size());
    rotated.insert(rotated.end(), list.begin() + startIndex, list.end());
    rotated.insert(rotated.end(), list.begin(), list.begin() + startIndex);
    return rotated;
  }

  static void ReadTemplateFields(UITipsFade& fade, const nlohmann::json& j);

 protected:
  /// Loads the tips and binds the view model with a forced redraw (the tips view drawn).
  plat::Task<> OnFadeOutAsync(float startTime, float speed, std::function<void()> callback,
                              plat::CancellationToken cancelToken) override;
  /// Completes at once.
  plat::Task<> OnFadeInAsync(float startTime, float speed, std::function<void()> callback,
                             plat::CancellationToken cancelToken) override;

 private:
  /// Pauses the timeline and makes the content fully opaque.
  void SettleAfterCover();
  void ForceContentOpaque();

  std::shared_ptr<UITipsFadeViewModel> viewModel_;
};

}  // namespace nerolu
