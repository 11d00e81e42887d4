/*
 * Loads the thumbnail that the view model's kind and id select, then puts the sprite's name on the
 * image. InitializeAsync binds the view model, and UpdateViewAsync does the loading.
 */
#include "game/ui/controls/image/UIPreviewImg.h"

#include "game/app/asset/AssetUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/image/Sprite.h"

namespace nerolu {

plat::Task<> UIPreviewImg::InitializeAsync(std::shared_ptr<UIPreviewImgViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIPreviewImg::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = std::dynamic_pointer_cast<UIPreviewImgViewModel>(ViewModel());
  if (!viewModel) co_return;
  const auto weak = WeakSelfOf(*this);
  std::shared_ptr<plat::Sprite> sprite;
  switch (viewModel->ImageUIPreviewImgDataType) {
    case UIPreviewImgDataType::Tackle:
    case UIPreviewImgDataType::Other: {
      plat::Task<std::shared_ptr<plat::Sprite>> load = AssetUtil::LoadTackleThumbnailAsync(TackleId(viewModel->ImageId), token);
      sprite = co_await load;
      break;
    }
    case UIPreviewImgDataType::Box: {
      plat::Task<std::shared_ptr<plat::Sprite>> load =
          AssetUtil::LoadTackleBoxThumbnailAsync(TackleBoxId(viewModel->ImageId), token);
      sprite = co_await load;
      break;
    }
    default:
      // An unknown kind leaves the image as it was.
      co_return;
  }
  // The view may have been destroyed during the load, so it is locked and checked before its image
  // is touched.
  const auto self = weak.lock();
  if (!self || !self->IsAlive()) co_return;
  // A load that yields no sprite clears the name instead of keeping the previous thumbnail.
  if (const auto image = self->drawingImage.Get(*self)) image->set_spriteName(sprite ? sprite->name() : std::string());
}

}  // namespace nerolu
