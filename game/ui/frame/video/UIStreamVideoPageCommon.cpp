/*
 * Drives a linked VLC player and the raw image its video appears on. Each call looks its links up
 * afresh, so without a player the queries give fixed answers and the commands do nothing. Playing
 * shows the surface before the player starts, and stopping hides it before the player stops. The
 * lock is read once, at the start of a play: stopping, muting and volume changes work while
 * locked, and a video already started goes on.
 */
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"

#include "framework/presentation/video/VlcPlayer.h"
#include "game/app/util/ProjectUtil.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

plat::Task<> UIStreamVideoPageCommonViewModel::LoadAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

std::shared_ptr<UIStreamVideoPageCommonViewModel> UIStreamVideoPageCommonViewModel::Create() {
  return std::make_shared<UIStreamVideoPageCommonViewModel>();
}

UIStreamVideoPageCommon::UIStreamVideoPageCommon(const UIStreamVideoPageCommon& other)
    : Cloneable(other),
      vlcPlayer(kiv::ComponentLink<kiv::VlcPlayer>::CopyFor(other.vlcPlayer, other)),
      vlcPlayerRawImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.vlcPlayerRawImage, other)) {}

plat::Task<> UIStreamVideoPageCommon::InitializePageCommonAsync(plat::CancellationToken cancelToken) {
  co_await UIPageCommonBase::InitializePageCommonAsync(cancelToken);
  // The local copy keeps the same model alive across both awaits, even if the member is reassigned
  // meanwhile.
  const auto viewModel = _viewModel;
  if (viewModel) co_await viewModel->LoadAsync(cancelToken);
  co_await SetViewModelAsync(viewModel, cancelToken, true);
}

plat::Task<> UIStreamVideoPageCommon::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

bool UIStreamVideoPageCommon::IsEnabled() const {
  const auto player = vlcPlayer.Get(*this);
  return player && player->enabled();
}

bool UIStreamVideoPageCommon::CanPlayVideo() const {
  const auto player = vlcPlayer.Get(*this);
  return player && player->CanPlayVideo();
}

bool UIStreamVideoPageCommon::IsFinished() const {
  const auto player = vlcPlayer.Get(*this);
  // Without a player the answer is true, unlike the two queries above, so code waiting for the end
  // of a video is not held up.
  return !player || player->IsFinished();
}

void UIStreamVideoPageCommon::Setup() {
  if (const auto player = vlcPlayer.Get(*this)) player->Setup();
}

void UIStreamVideoPageCommon::SetMute(bool mute) {
  if (const auto player = vlcPlayer.Get(*this)) player->SetMute(mute);
}

void UIStreamVideoPageCommon::SetVolume(int volume) {
  if (const auto player = vlcPlayer.Get(*this)) player->SetVolume(volume);
}

int UIStreamVideoPageCommon::AdVolumeFor(float adSoundVolume) noexcept {
  // The cast drops the fraction: 0.555 gives 55, not 56.
  return static_cast<int>(adSoundVolume * 100.0f);
}

plat::Task<> UIStreamVideoPageCommon::PlayFromUrlAsync(std::string url, plat::CancellationToken cancellationToken) {
  if (_isLock) co_return;
  if (const auto surface = vlcPlayerRawImage.Get(*this)) surface->set_enabled(true);
  const auto player = vlcPlayer.Get(*this);
  if (!player) co_return;
  // The setting is read once per start; a later change reaches a running video only through
  // SetVolume.
  co_await player->PlayFromUrlAsync(std::move(url), AdVolumeFor(ProjectUtil::AdSoundVolume()), cancellationToken);
}

plat::Task<> UIStreamVideoPageCommon::StopAsync(plat::CancellationToken cancellationToken) {
  if (const auto surface = vlcPlayerRawImage.Get(*this)) surface->set_enabled(false);
  const auto player = vlcPlayer.Get(*this);
  if (!player) co_return;
  co_await player->StopAsync(cancellationToken);
}

void UIStreamVideoPageCommon::OnClickStreamingVideoAd() {
  if (OnClickStreamingVideoAdAction) OnClickStreamingVideoAdAction();
}

}  // namespace nerolu
