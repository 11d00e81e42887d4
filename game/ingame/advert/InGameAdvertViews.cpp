/*
 * Adapts the UI's streaming-video area to the interface the advert control works with, handing
 * each call straight on. With no area underneath, the queries answer false, the setters do nothing
 * and the two async calls complete without waiting.
 */
#include "game/ingame/advert/InGameAdvertViews.h"

#include <utility>

#include "framework/ui/facade/KivUI.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"

namespace nerolu {

bool StreamVideoAdvertArea::IsEnabled() const { return area_ && area_->IsEnabled(); }
bool StreamVideoAdvertArea::CanPlayVideo() const { return area_ && area_->CanPlayVideo(); }
bool StreamVideoAdvertArea::IsFinished() const { return area_ && area_->IsFinished(); }
void StreamVideoAdvertArea::Setup() {
  if (area_) area_->Setup();
}
void StreamVideoAdvertArea::SetMute(bool isMute) {
  if (area_) area_->SetMute(isMute);
}
void StreamVideoAdvertArea::SetVolume(int volume) {
  if (area_) area_->SetVolume(volume);
}
plat::Task<> StreamVideoAdvertArea::PlayFromUrlAsync(std::string url, plat::CancellationToken token) {
  // The local copy keeps the area alive across the wait, so nothing after it depends on this
  // adapter still existing.
  const auto area = area_;
  if (!area) co_return;
  plat::Task<> play = area->PlayFromUrlAsync(std::move(url), std::move(token));
  co_await play;
}
plat::Task<> StreamVideoAdvertArea::StopAsync(plat::CancellationToken token) {
  const auto area = area_;
  if (!area) co_return;
  plat::Task<> stop = area->StopAsync(std::move(token));
  co_await stop;
}
void StreamVideoAdvertArea::SetClickAction(std::function<void()> action) {
  if (area_) area_->OnClickStreamingVideoAdAction = std::move(action);
}

plat::Task<std::shared_ptr<IInGameAdvertVideoArea>> StreamVideoAdvertArea::FindAsync(plat::CancellationToken token) {
  plat::Task<std::shared_ptr<UIStreamVideoPageCommon>> get =
      kiv::KivUI::GetPageCommonAsync<UIStreamVideoPageCommon>(PageCommonConst::StreamVideo, std::move(token));
  auto area = co_await get;
  // A missing area gives null, not an adapter around null, so the caller can tell from one test
  // that there is no video area.
  co_return area ? std::make_shared<StreamVideoAdvertArea>(std::move(area)) : nullptr;
}

}  // namespace nerolu
