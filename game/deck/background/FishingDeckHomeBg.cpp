/*
 * Paints the home deck background from an asynchronously loaded colour theme and keeps that theme
 * until the next load or destruction. The in-game variant requests its theme and hands it straight
 * back. Themes are counted resources here: whoever receives one must call Release.
 */
#include "game/deck/background/FishingDeckHomeBg.h"

#include "game/deck/settings/LoadedFishingDeckBgColorInfo.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "platform/engine/SkeletonRenderer.h"

namespace nerolu {

FishingDeckHomeBg::FishingDeckHomeBg(const FishingDeckHomeBg& other)
    : Cloneable(other),
      _spriteRenderer(kiv::ComponentLink<plat::SpriteRenderer>::CopyFor(other._spriteRenderer, other)),
      _material(other._material) {}

void FishingDeckHomeBg::ReleaseTheme() {
  if (_bgColorInfo) _bgColorInfo->Release();
  _bgColorInfo.reset();
}

plat::Task<> FishingDeckHomeBg::InitializeAsync(plat::CancellationToken cancelToken) {
  // The old theme goes before the view model is checked, so a background without a view model ends
  // up holding none.
  ReleaseTheme();
  const auto vm = fishingDeckViewModel;
  if (!vm) co_return;
  const std::weak_ptr<FishingDeckHomeBg> weak = std::static_pointer_cast<FishingDeckHomeBg>(SharedSelf());
  auto request = vm->GetCurrentMaxRarityBgColorInfoAsync(false, cancelToken);
  std::shared_ptr<RuntimeFishingDeckBgColorInfoData> theme = co_await request;
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) {
    // The background vanished during the wait, so no later ReleaseTheme will run for this theme.
    if (theme) theme->Release();  // nobody holds it any more
    co_return;
  }
  if (!theme) co_return;
  _bgColorInfo = theme;
  const auto* loaded = dynamic_cast<const LoadedFishingDeckBgColorInfo*>(theme.get());
  // Texture and intensity are written to a copy, which leaves the shared template as it was.
  // Without a template a blank material is used.
  auto material = _material ? std::make_shared<plat::Material>(*_material) : std::make_shared<plat::Material>();
  material->SetTexture(AllTexProperty, theme->homeBgFontSprite);
  material->SetFloat(IntensityProperty, loaded ? loaded->settingsData.homeBgMaterialIntensity : 0.0f);
  if (const auto renderer = _spriteRenderer.Get(*this)) {
    renderer->sprite = theme->homeBgSprite;
    renderer->material = material;
    // The setting stores alpha as 0 to 255: 51 becomes 0.2. A theme without loaded settings is
    // drawn opaque.
    const float alpha = loaded ? static_cast<float>(loaded->settingsData.homeBgSpriteAlphaValue) / 255.0f : 1.0f;
    renderer->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
  }
}

void FishingDeckHomeBg::OnDestroy() {
  ReleaseTheme();
  FishingDeckBgBase::OnDestroy();
}

plat::Task<> FishingDeckInGameBg::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto vm = fishingDeckViewModel;
  if (!vm) co_return;
  auto request = vm->GetCurrentMaxRarityBgColorInfoAsync(true, cancelToken);
  const std::shared_ptr<RuntimeFishingDeckBgColorInfoData> theme = co_await request;
  if (theme) theme->Release();
}

}  // namespace nerolu
