/*
 * Finds a token's icon in the nearest place that has it and shows it by sprite name, filling the
 * nearer places on the way.
 */
#include "game/ui/controls/image/UITokenImg.h"

#include "game/app/asset/AssetUtil.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

plat::Task<> UITokenImg::InitializeAsync(std::shared_ptr<UITokenImgViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

void UITokenImg::Show(const std::shared_ptr<plat::Sprite>& sprite) const {
  const auto image = drawingImage.Get(*this);
  // A missing sprite leaves the icon already shown.
  if (!image || !sprite) return;
  image->set_spriteName(sprite->name());
}

plat::Task<> UITokenImg::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = CurrentViewModel();
  if (!viewModel) co_return;
  if (viewModel->CachedSprite) {
    Show(viewModel->CachedSprite);
    co_return;
  }
  std::shared_ptr<plat::Sprite> cached;
  // A cache hit that holds a null sprite counts as a miss and goes on to the load.
  if (viewModel->CacheService && viewModel->CacheService->TryGet(viewModel->TokenType(), cached) && cached) {
    viewModel->CachedSprite = cached;
    Show(cached);
    co_return;
  }
  const auto weak = WeakSelfOf(*this);
  // The type is copied before the await, so the shared cache files the sprite under the type that
  // was loaded.
  const ETokenType type = viewModel->TokenType();
  plat::Task<std::shared_ptr<plat::Sprite>> load = AssetUtil::LoadTokenIconAsync(type, DestroyCancellationToken());
  auto sprite = co_await load;
  // Kept before the view is checked, so the loaded icon is not lost if the view has gone.
  viewModel->CachedSprite = sprite;
  if (viewModel->CacheService && sprite) viewModel->CacheService->Set(type, sprite);
  if (const auto self = weak.lock(); self && self->IsAlive()) self->Show(sprite);
}

}  // namespace nerolu
