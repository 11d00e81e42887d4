#pragma once
// UIUrlImage: one picture named by a text: a web address ("http…", through the shared
// web-texture cache, tied to the view model's lifetime) or an asset address (a sprite
// through the asset controller). InitializeAsync returns once bound; the picture loads in
// the background: the loading marker shows meanwhile, then the picture, the failure text
// (a failed web load, or one without a texture), or nothing (a cancelled load, a missing
// sprite). Only the newest update of a view draws, so the picture shown is always that
// of the current ImageUrl, whichever load ends last. A view that already shows the sprite
// of the same asset address (its load still held) keeps it instead of loading it again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/RawImage.h"

namespace plat {
class AsyncOperation;
class Sprite;
class Texture2D;
}

namespace nerolu {

class UIUrlImageViewModel : public kiv::ViewModelBase {
 public:
  /// A view model marked changed; the lifetime defaults to the current page's.
  explicit UIUrlImageViewModel(std::string imageUrl = {}, std::shared_ptr<kiv::ILifeTimeHandle> lifeTimeHandle = nullptr,
                               std::optional<plat::TextureWrapMode> wrapMode = std::nullopt);

  /// A web address beginning with "http", else an asset address.
  std::string ImageUrl;
  /// The lifetime a web picture is tied to.
  std::shared_ptr<kiv::ILifeTimeHandle> LifeTimeHandle;
  /// Applied to the loaded texture when present.
  std::optional<plat::TextureWrapMode> WrapMode;
};

class UIUrlImage : public plat::Cloneable<UIUrlImage, kiv::ViewBase> {
 public:
  UIUrlImage() = default;
  UIUrlImage(const UIUrlImage& other);

  /// The raw image that shows the picture.
  kiv::ComponentLink<plat::RawImage> itemImage;
  /// The object shown while loading.
  kiv::ComponentLink<plat::Transform> loadingImage;
  /// The object shown when a web load fails.
  kiv::ComponentLink<plat::Transform> failedText;

  /// Binds `viewModel` (nothing for none) and starts the image update; does not wait
  /// for the picture.
  plat::Task<> InitializeAsync(std::shared_ptr<UIUrlImageViewModel> viewModel, plat::CancellationToken token);
  /// Starts UpdateImageAsync with `token` (not awaited) while a model is bound.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The load; see the header comment.
  plat::Task<> UpdateImageAsync(plat::CancellationToken token);
  /// Awaits UpdateImageAsync only when no texture is shown and the address is not loading.
  plat::Task<> LoadImageIfNotLoadingAsync(plat::CancellationToken token);

  [[nodiscard]] bool IsInitialized() const noexcept { return IsEnableView(); }
  [[nodiscard]] std::shared_ptr<UIUrlImageViewModel> CurrentViewModel() const { return ViewModelAs<UIUrlImageViewModel>(); }
  [[nodiscard]] std::shared_ptr<plat::RawImage> ItemImage() const { return itemImage.Get(*this); }
  void SetItemImage(const std::shared_ptr<plat::RawImage>& image) { itemImage.Set(image); }

  /// The texture of a sprite (the sprite's pixels, bottom row first); none for an empty one.
  [[nodiscard]] static std::shared_ptr<plat::Texture2D> TextureOf(const plat::Sprite& sprite);

 private:
  void ShowTexture(const std::shared_ptr<plat::Object>& texture, const UIUrlImageViewModel& viewModel);
  void SetShown(const kiv::ComponentLink<plat::Transform>& link, bool shown) const;
  [[nodiscard]] bool LoadingImageExists() const;

  [[nodiscard]] bool ShowsSpriteOf(const plat::RawImage& image, const std::string& address) const;
  /// The picture shown already (the same asset sprite) or one the loader holds (a web
  /// address), shown at once without a load; false when a load is needed.
  bool ShowAtOnce(const UIUrlImageViewModel& viewModel, const plat::TaskScope& tasks, const plat::CancellationToken& token);
  /// The loader's handle of a web address, hashed once while the address stays the same.
  std::int64_t UrlHandle(const std::string& url);

  /// Cancels the running web load when the picture asked for now is another address, so the
  /// superseded load leaves the loader's queue (the same address again lets it run on).
  void CancelSupersededWebLoad(const std::string& nextUrl);

  std::uint64_t generation_ = 0;
  // The cancellations of the web loads started for webLoadUrl_ (each linked to its caller's
  // token, so each must live as long as its load may run).
  std::vector<std::shared_ptr<plat::CancellationTokenSource>> webLoadCancels_;
  std::string webLoadUrl_;
  // The asset address whose sprite is shown, its texture and the load that holds it.
  std::string shownAddress_;
  std::weak_ptr<plat::Object> shownTexture_;
  const plat::Object* shownTextureObject_ = nullptr;
  std::weak_ptr<plat::AsyncOperation> shownLoad_;
  const plat::AsyncOperation* shownLoadObject_ = nullptr;  // read while shownLoad_ has not expired
  // The last web address hashed and its handle.
  std::string hashedUrl_;
  std::int64_t urlHandle_ = 0;
};

}  // namespace nerolu
