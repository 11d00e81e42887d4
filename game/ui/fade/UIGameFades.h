#pragma once
// The game's three full-screen overlays, timeline fades of the framework registered with
// the fade provider as "Tips", "Cloud" and "Seagull", each bound to its view model from
// the container (FadeBuilder registers them):
// - UITipsFade loads a tip into its view model and binds it again before it covers.
// - UICloudFade binds its view model in InitializeFadeAsync; its fade-in, when the screen
//   is covered and the count-down is enabled with N >= 1, shows N down to 1 in its
//   count-down label, one "Display" animation each, before it uncovers.
// - UISeagullFade binds its view model in InitializeFadeAsync and gives its captured image
//   a fresh copy of its material showing the captured texture; its fade-out, when the
//   screen is uncovered, first captures the screen at the end of the frame into
//   `capturedRawImage`, then covers; its forced fade-out captures and forces the cover.
//
// Template fields, besides the timeline fade's: UICloudFade "countDownText" (a label),
// "countDownAnimation" (a clip animation with the state "Display"); UISeagullFade
// "capturedRawImage", "seagullRawImage" (raw images).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

/// The tip the tips fade shows.
class UITipsFadeViewModel : public kiv::ViewModelBase {
 public:
  UITipsFadeViewModel() : kiv::ViewModelBase(true) {}
  /// Fills the tip (set by whoever owns the tips); unset, the load only marks the model changed.
  std::function<plat::Task<>(UITipsFadeViewModel&, plat::CancellationToken)> LoadTipFunc;
  std::string TipText;
  std::string TipImageUrl;
  virtual ~UITipsFadeViewModel() = default;
  /// Runs LoadTipFunc when set, then marks the model changed.
  virtual plat::Task<> LoadAsync(plat::CancellationToken token);
  /// The container's factory: online a new UITipsFadeViewModel, offline a new
  /// UITipsFadeTestViewModel; either marked changed.
  [[nodiscard]] static std::shared_ptr<UITipsFadeViewModel> Create(plat::di::IObjectResolver& resolver);
};

class UISeagullFadeViewModel : public kiv::ViewModelBase {
 public:
  UISeagullFadeViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UISeagullFadeViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UISeagullFadeViewModel>();
  }
};

class UITipsFade : public plat::Cloneable<UITipsFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  UITipsFade() = default;
  UITipsFade(const UITipsFade& other) = default;
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Draws nothing of its own: the look is the timeline's.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  [[nodiscard]] const std::shared_ptr<UITipsFadeViewModel>& TipsViewModel() const noexcept { return viewModel_; }
  void SetTipsViewModel(std::shared_ptr<UITipsFadeViewModel> viewModel) { viewModel_ = std::move(viewModel); }

 protected:
  plat::Task<> OnFadeOutAsync(float startTime, float speed, std::function<void()> callback,
                              plat::CancellationToken cancelToken) override;

 private:
  std::shared_ptr<UITipsFadeViewModel> viewModel_;
};

class UICloudFade : public plat::Cloneable<UICloudFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  UICloudFade() = default;
  UICloudFade(const UICloudFade& other);
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Draws nothing of its own: the look is the timeline's.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  [[nodiscard]] const std::shared_ptr<UICloudFadeViewModel>& CloudViewModel() const noexcept { return viewModel_; }
  void SetCloudViewModel(std::shared_ptr<UICloudFadeViewModel> viewModel) { viewModel_ = std::move(viewModel); }

  kiv::ComponentLink<plat::Text> countDownText;
  kiv::ComponentLink<plat::ClipAnimation> countDownAnimation;

  /// Binds the view model (its count-down settings).
  plat::Task<> InitializeFadeAsync(plat::CancellationToken cancelToken) override;
  static void ReadTemplateFields(UICloudFade& fade, const nlohmann::json& j);

 protected:
  plat::Task<> OnFadeInAsync(float startTime, float speed, std::function<void()> callback,
                             plat::CancellationToken cancelToken) override;

 private:
  std::shared_ptr<UICloudFadeViewModel> viewModel_;
};

class UISeagullFade : public plat::Cloneable<UISeagullFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  UISeagullFade() = default;
  UISeagullFade(const UISeagullFade& other);
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Draws nothing of its own: the look is the timeline's.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  kiv::ComponentLink<plat::RawImage> capturedRawImage;
  kiv::ComponentLink<plat::RawImage> seagullRawImage;
  /// The material the captured image draws with (a fresh copy per preparation).
  std::shared_ptr<plat::Object> seagullFadeMaterial;
  /// How many fresh copies of the material were made, and the current one.
  [[nodiscard]] int MaterialCopies() const noexcept { return materialCopies_; }
  [[nodiscard]] const std::shared_ptr<plat::Object>& CapturedMaterial() const noexcept { return material_; }

  /// Binds the view model; with both images, the captured one gets a fresh material copy
  /// showing the captured texture.
  plat::Task<> InitializeFadeAsync(plat::CancellationToken cancelToken) override;
  /// Captures the screen, then forces the cover; the capture runs on its own.
  void FadeOutForce() override;
  static void ReadTemplateFields(UISeagullFade& fade, const nlohmann::json& j);

 protected:
  plat::Task<> OnFadeOutAsync(float startTime, float speed, std::function<void()> callback,
                              plat::CancellationToken cancelToken) override;

 private:
  plat::Task<> CaptureAsync(plat::CancellationToken cancelToken);
  void ForceCover();

  std::shared_ptr<UISeagullFadeViewModel> viewModel_;
  std::shared_ptr<plat::Object> material_;
  int materialCopies_ = 0;
};

}  // namespace nerolu
