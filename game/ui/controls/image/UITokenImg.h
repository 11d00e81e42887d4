#pragma once
// UITokenImg: the coin icon of a token type. The icon comes from the view model's own
// copy, else from the shared token sprite cache, else from a load (then kept in both);
// InitializeAsync returns with the icon shown.

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/protocol/Enums.h"
#include "platform/image/Sprite.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITokenImgViewModel : public kiv::ViewModelBase {
 public:
  explicit UITokenImgViewModel(ETokenType tokenType = ETokenType::UT, std::shared_ptr<ITokenSpriteCache> cacheService = nullptr)
      : kiv::ViewModelBase(true), CacheService(std::move(cacheService)), tokenType_(tokenType) {}

  [[nodiscard]] ETokenType TokenType() const noexcept { return tokenType_; }
  /// A different type forgets CachedSprite.
  void SetTokenType(ETokenType type) {
    if (type == tokenType_) return;
    tokenType_ = type;
    CachedSprite.reset();
  }
  /// The icon once loaded.
  std::shared_ptr<plat::Sprite> CachedSprite;
  /// The cache shared by several icons, or none.
  std::shared_ptr<ITokenSpriteCache> CacheService;

 private:
  ETokenType tokenType_;
};

class UITokenImg : public plat::Cloneable<UITokenImg, kiv::ViewBase> {
 public:
  UITokenImg() = default;
  UITokenImg(const UITokenImg& other)
      : Cloneable(other), drawingImage(kiv::ComponentLink<plat::Image>::CopyFor(other.drawingImage, other)) {}

  kiv::ComponentLink<plat::Image> drawingImage;

  /// Binds and awaits the first icon update.
  plat::Task<> InitializeAsync(std::shared_ptr<UITokenImgViewModel> viewModel, plat::CancellationToken token);
  /// The icon update (see the header comment).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  [[nodiscard]] std::shared_ptr<UITokenImgViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITokenImgViewModel>(ViewModel());
  }

 private:
  void Show(const std::shared_ptr<plat::Sprite>& sprite) const;
};

}  // namespace nerolu
