#include "game/ui/controls/image/UIUrlImage.h"


#include "framework/core/util/Kiv.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/page/change/PageChanger.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"

namespace nerolu {

UIUrlImageViewModel::UIUrlImageViewModel(std::string imageUrl, std::shared_ptr<kiv::ILifeTimeHandle> lifeTimeHandle,
                                         std::optional<plat::TextureWrapMode> wrapMode)
    : kiv::ViewModelBase(true),
      ImageUrl(std::move(imageUrl)),
      LifeTimeHandle(lifeTimeHandle ? std::move(lifeTimeHandle) : kiv::PageChanger::PageLifeTimeHandle()),
      WrapMode(wrapMode) {}

UIUrlImage::UIUrlImage(const UIUrlImage& other)
    : Cloneable(other),
      itemImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.itemImage, other)),
      loadingImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.loadingImage, other)),
      failedText(kiv::ComponentLink<plat::Transform>::CopyFor(other.failedText, other)) {}

namespace {

// The image update with a token that both the caller's and the view's scope cancel.
plat::Task<> RunLinkedUrlImageUpdateAsync(std::weak_ptr<UIUrlImage> weak, plat::CancellationToken scopeToken,
                                          plat::CancellationToken callerToken) {
  auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scopeToken, callerToken});
  auto self = weak.lock();
  if (!self) co_return;
  plat::Task<> update = self->UpdateImageAsync(linked.Token());
  self.reset();
  co_await update;
}

}  // namespace

plat::Task<> UIUrlImage::InitializeAsync(std::shared_ptr<UIUrlImageViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIUrlImage::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto viewModel = CurrentViewModel();
  if (!viewModel) return plat::Task<>::CompletedTask();
  plat::TaskScope& tasks = ViewTasks();
  if (tasks.IsDisposed() || !HasSharedSelf()) return plat::Task<>::CompletedTask();
  if (ShowAtOnce(*viewModel, tasks, token)) return plat::Task<>::CompletedTask();
  const plat::CancellationToken scopeToken = tasks.Token();
  if (!token.CanBeCanceled() || token == scopeToken) {
    // The scope's token alone is the token both cancel: no link to make.
    tasks.Adopt(UpdateImageAsync(scopeToken));
  } else {
    tasks.Adopt(RunLinkedUrlImageUpdateAsync(WeakSelfOf(*this), scopeToken, std::move(token)));
  }
  return plat::Task<>::CompletedTask();
}

bool UIUrlImage::ShowAtOnce(const UIUrlImageViewModel& viewModel, const plat::TaskScope& tasks,
                            const plat::CancellationToken& token) {
  plat::RawImage* const image = itemImage.Peek(*this);
  if (!image || !image->IsAlive()) return false;
  const std::string& url = viewModel.ImageUrl;
  if (url.starts_with("http")) {
    // A web picture the loader holds (a scrolled row's) is shown at once, as a finished
    // load would show it: no load to link or wait for.
    if (token.IsCancellationRequested() || tasks.Token().IsCancellationRequested() || !LoadingImageExists()) return false;
    const auto texture = kiv::KivWebTexture::TakeHeld(UrlHandle(url), viewModel.LifeTimeHandle);
    if (!texture) return false;
    ++generation_;  // an older load still running no longer draws
    CancelSupersededWebLoad(url);
    shownAddress_.clear();
    shownTexture_.reset();
    shownTextureObject_ = nullptr;
    shownLoad_.reset();
    shownLoadObject_ = nullptr;
    SetShown(loadingImage, false);
    SetShown(failedText, false);
    ShowTexture(texture, viewModel);
    return true;
  }
  if (!ShowsSpriteOf(*image, url)) return false;
  // The same sprite again: keep it (an older load still running no longer draws).
  ++generation_;
  CancelSupersededWebLoad(url);
  if (viewModel.WrapMode) image->set_wrapMode(*viewModel.WrapMode);
  SetShown(loadingImage, false);
  SetShown(failedText, false);
  return true;
}

void UIUrlImage::CancelSupersededWebLoad(const std::string& nextUrl) {
  if (webLoadCancels_.empty() || nextUrl == webLoadUrl_) return;
  const auto superseded = std::move(webLoadCancels_);
  webLoadCancels_.clear();
  webLoadUrl_.clear();
  for (const auto& cancel : superseded) cancel->Cancel();
}

std::int64_t UIUrlImage::UrlHandle(const std::string& url) {
  if (url != hashedUrl_) {
    urlHandle_ = kiv::Kiv::H(url);
    hashedUrl_ = url;
  }
  return urlHandle_;
}

void UIUrlImage::SetShown(const kiv::ComponentLink<plat::Transform>& link, bool shown) const {
  if (plat::Transform* const target = link.Peek(*this); target && target->IsAlive()) target->gameObject().SetActive(shown);
}

bool UIUrlImage::LoadingImageExists() const {
  const plat::Transform* const loading = loadingImage.Peek(*this);
  return loading && loading->IsAlive();
}

void UIUrlImage::ShowTexture(const std::shared_ptr<plat::Object>& texture, const UIUrlImageViewModel& viewModel) {
  const auto image = ItemImage();
  if (!image || !image->IsAlive()) return;
  if (viewModel.WrapMode) image->set_wrapMode(*viewModel.WrapMode);
  image->set_texture(texture);
  image->gameObject().SetActive(true);
}

bool UIUrlImage::ShowsSpriteOf(const plat::RawImage& image, const std::string& address) const {
  if (address.empty() || address != shownAddress_) return false;
  if (!image.IsAlive() || !image.gameObject().activeSelf()) return false;
  // The texture set by the load that showed the address: the same object under the same
  // owner (the weak pointer keeps the owner's count, so no other texture can share it).
  const std::shared_ptr<plat::Object>& texture = image.texture();
  if (!texture || texture.get() != shownTextureObject_ || shownTexture_.owner_before(texture) ||
      texture.owner_before(shownTexture_))
    return false;
  return !shownLoad_.expired() && shownLoadObject_ && shownLoadObject_->IsValid();
}

// Everything up to the load runs at once, so the same sprite again (a scrolled row) makes
// no coroutine frame; only a load does.
plat::Task<> UIUrlImage::UpdateImageAsync(plat::CancellationToken token) {
  // The load and its drawing; a destroyed view, or a newer update of it, draws nothing more.
  constexpr auto LoadAndShowAsync = [](std::weak_ptr<UIUrlImage> weak, std::shared_ptr<UIUrlImageViewModel> viewModel,
                                       std::string url, std::uint64_t generation,
                                       plat::CancellationToken token) -> plat::Task<> {
    if (url.rfind("http", 0) == 0) {
      plat::Task<std::int64_t> request =
          kiv::KivWebTexture::CreateAsync(url, viewModel->LifeTimeHandle, true, false, std::nullopt, token);
      const std::int64_t handle = co_await request;
      const auto self = weak.lock();
      if (!self || !self->IsAlive() || !self->LoadingImageExists() || self->generation_ != generation) co_return;
      self->SetShown(self->loadingImage, false);
      if (kiv::KivWebTexture::IsCanceled(handle)) co_return;
      const auto texture = kiv::KivWebTexture::IsFailed(handle) ? nullptr : kiv::KivWebTexture::Get(handle);
      if (!texture) {
        self->SetShown(self->failedText, true);
        co_return;
      }
      self->ShowTexture(texture, *viewModel);
      co_return;
    }
    plat::Task<kiv::AddressableController::AssetHandle<plat::Sprite>> load =
        kiv::AddressableController::LoadAssetAsync<plat::Sprite>(url, token);
    const auto handle = co_await load;
    const auto self = weak.lock();
    if (!self || !self->IsAlive() || !self->LoadingImageExists() || self->generation_ != generation) co_return;
    self->SetShown(self->loadingImage, false);
    if (handle.Status() != plat::AsyncOperationStatus::Succeeded) co_return;
    const std::shared_ptr<plat::Sprite> sprite = handle.Result();
    if (!sprite) co_return;
    if (auto texture = TextureOf(*sprite)) {
      self->ShowTexture(texture, *viewModel);
      self->shownAddress_ = url;
      self->shownTexture_ = texture;
      self->shownTextureObject_ = texture.get();
      self->shownLoad_ = handle.Operation();
      self->shownLoadObject_ = handle.Operation().get();
    }
  };
  try {
    const auto image = ItemImage();
    const auto viewModel = CurrentViewModel();
    if (!image || !image->IsAlive() || !viewModel) return plat::Task<>::CompletedTask();
    const std::uint64_t generation = ++generation_;
    CancelSupersededWebLoad(viewModel->ImageUrl);
    if (viewModel->ImageUrl.rfind("http", 0) != 0 && ShowsSpriteOf(*image, viewModel->ImageUrl)) {
      // The same sprite again: keep it (an older load still running no longer draws).
      if (viewModel->WrapMode) image->set_wrapMode(*viewModel->WrapMode);
      SetShown(loadingImage, false);
      SetShown(failedText, false);
      return plat::Task<>::CompletedTask();
    }
    shownAddress_.clear();
    shownTexture_.reset();
    shownTextureObject_ = nullptr;
    shownLoad_.reset();
    shownLoadObject_ = nullptr;
    image->set_texture(nullptr);
    image->gameObject().SetActive(false);
    SetShown(loadingImage, true);
    SetShown(failedText, false);
    if (viewModel->ImageUrl.empty()) return plat::Task<>::CompletedTask();
    std::string url = viewModel->ImageUrl;
    if (url.rfind("http", 0) == 0) {
      // A web load waits for the loader's one slot: the next update cancels it, so a quick
      // succession of pictures (arrow steps, a fast scroll) leaves no queue of dead loads.
      auto cancel = std::make_shared<plat::CancellationTokenSource>(
          plat::CancellationTokenSource::CreateLinkedTokenSource({token}));
      token = cancel->Token();
      webLoadCancels_.push_back(std::move(cancel));
      webLoadUrl_ = url;
    }
    return LoadAndShowAsync(WeakSelfOf(*this), viewModel, std::move(url), generation, std::move(token));
  } catch (...) {
    return plat::Task<>::FromException(std::current_exception());
  }
}

plat::Task<> UIUrlImage::LoadImageIfNotLoadingAsync(plat::CancellationToken token) {
  const auto image = ItemImage();
  const auto viewModel = CurrentViewModel();
  if (!image || image->texture() || !viewModel || kiv::KivWebTexture::IsLoading(viewModel->ImageUrl)) co_return;
  plat::Task<> update = UpdateImageAsync(std::move(token));
  co_await update;
}

std::shared_ptr<plat::Texture2D> UIUrlImage::TextureOf(const plat::Sprite& sprite) {
  if (sprite.width() <= 0 || sprite.height() <= 0) return nullptr;
  auto texture = plat::MakeObject<plat::Texture2D>(sprite.width(), sprite.height());
  const auto& pixels = sprite.image().pixels;
  auto raw = texture->GetRawTextureData();
  const auto row = static_cast<std::size_t>(sprite.width()) * 4;
  for (int y = 0; y < sprite.height(); ++y) {
    const auto from = static_cast<std::size_t>(sprite.height() - 1 - y) * row;
    if (from + row > pixels.size()) break;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), row, raw.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return texture;
}

}  // namespace nerolu
