#pragma once
// UISeagullFade: the seagull overlay, fade key "Seagull". It covers the screen with a
// picture of the screen as it was, seen through a seagull-shaped mask whose size follows
// the animated seagull picture:
// - InitializeFadeAsync binds the view model and, with both pictures, gives the captured
//   picture a copy of its own of the mask material (the previous copy is dropped) whose
//   "_MainTex" is the captured picture's texture;
// - every frame while the seagull picture's object is active, the copy's "_MaskScale" is
//   (seagull width × its x scale ÷ captured width, seagull height × its y scale ÷
//   captured height, 0, 0);
// - a cover, when the screen is uncovered, first captures the screen at the end of the
//   frame into the captured picture, then runs the base cover;
// - a forced cover captures the screen at the end of the frame in any case and then runs
//   the base's forced cover (which covers only an uncovered screen); the call returns at
//   once;
// - an uncover is the base's when covered, nothing otherwise.
// A new capture replaces the previous one (released), and a new material copy destroys the
// previous copy.
//
// Template fields, besides the timeline fade's: "capturedRawImage", "seagullRawImage"
// (raw images), "seagullFadeMaterial" (the mask material, as a material asset's JSON).

#include <cstdint>
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "game/ui/fade/UISeagullFadeViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Material.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

class UISeagullFade : public plat::Cloneable<UISeagullFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  static constexpr std::int32_t MainTex = plat::Shader::PropertyToID("_MainTex");
  static constexpr std::int32_t MaskScale = plat::Shader::PropertyToID("_MaskScale");

  UISeagullFade() = default;
  UISeagullFade(const UISeagullFade& other);
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// Draws nothing of its own: the look is the timeline's.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  kiv::ComponentLink<plat::RawImage> capturedRawImage;
  kiv::ComponentLink<plat::RawImage> seagullRawImage;
  /// The mask material template (editor data); the fade draws with copies of it.
  std::shared_ptr<plat::Material> seagullFadeMaterial;
  /// How many copies of the material were made, and the one in use.
  [[nodiscard]] int MaterialCopies() const noexcept { return materialCopies_; }
  [[nodiscard]] const std::shared_ptr<plat::Material>& CapturedMaterial() const noexcept { return material_; }

  plat::Task<> InitializeFadeAsync(plat::CancellationToken cancelToken) override;
  /// Nothing when uncovered; otherwise the base uncover.
  plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                           plat::CancellationToken cancelToken) override;
  /// Nothing when covered; otherwise the screen captured, then the base cover.
  plat::Task<> FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                            plat::CancellationToken cancelToken) override;
  /// Starts the capture and the forced cover after it; returns at once.
  void FadeOutForce() override;
  /// Waits for the end of the frame and shows a capture of the screen in the captured picture.
  plat::Task<> CaptureScreenShot(plat::CancellationToken cancelToken);
  static void ReadTemplateFields(UISeagullFade& fade, const nlohmann::json& j);

 protected:
  void Update() override;

 private:
  plat::Task<> FadeOutForceImplAsync(plat::CancellationToken cancelToken);
  void UpdateMaskScale();

  std::shared_ptr<UISeagullFadeViewModel> viewModel_;
  std::shared_ptr<plat::Material> material_;
  int materialCopies_ = 0;
};

}  // namespace nerolu
