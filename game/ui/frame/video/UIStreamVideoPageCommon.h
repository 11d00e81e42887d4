#pragma once
// UIStreamVideoPageCommon: the page-common area in which the fishing game plays its video
// adverts, found by PageCommonConst::StreamVideo. It decides nothing about adverts: it
// shows the video surface and starts a URL at the advert volume (the setting 0..1 × 100,
// truncated), refuses to start while locked (the surface stays as it was), hides the
// surface and stops, mutes and sets the volume, and forwards a tap on the video to
// OnClickStreamingVideoAdAction. The player's failures pass to the callers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/pagecommon/UIPageCommonBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class VlcPlayer;
}  // namespace kiv
namespace plat {
class RawImage;
}  // namespace plat

namespace nerolu {

class PageCommonConst {
 public:
  static constexpr std::int64_t StreamVideo = kiv::Kiv::H("StreamVideo");
};

/// The area's view model: no fields; LoadAsync completes at once.
class UIStreamVideoPageCommonViewModel : public kiv::ViewModelBase {
 public:
  UIStreamVideoPageCommonViewModel() : ViewModelBase(true) {}
  virtual plat::Task<> LoadAsync(plat::CancellationToken cancellationToken);
  /// Made changed, as every view model of the common parts.
  [[nodiscard]] static std::shared_ptr<UIStreamVideoPageCommonViewModel> Create();
};

class UIStreamVideoPageCommon : public plat::Cloneable<UIStreamVideoPageCommon, kiv::UIPageCommonBase> {
 public:
  UIStreamVideoPageCommon() = default;
  UIStreamVideoPageCommon(const UIStreamVideoPageCommon& other);

  kiv::ComponentLink<kiv::VlcPlayer> vlcPlayer;
  kiv::ComponentLink<plat::RawImage> vlcPlayerRawImage;
  /// Given by the container (the root scope's singleton).
  std::shared_ptr<UIStreamVideoPageCommonViewModel> _viewModel;
  std::function<void()> OnClickStreamingVideoAdAction;

  /// Loads the view model and binds it (drawing nothing).
  plat::Task<> InitializePageCommonAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  [[nodiscard]] bool IsEnabled() const;
  [[nodiscard]] bool CanPlayVideo() const;
  [[nodiscard]] bool IsFinished() const;
  void Setup();
  void SetMute(bool mute);
  void SetVolume(int volume);
  /// Nothing while locked; else shows the surface and plays `url` at the advert volume.
  plat::Task<> PlayFromUrlAsync(std::string url, plat::CancellationToken cancellationToken);
  /// Hides the surface, then stops the player.
  plat::Task<> StopAsync(plat::CancellationToken cancellationToken);
  void Lock() noexcept { _isLock = true; }
  void Unlock() noexcept { _isLock = false; }
  [[nodiscard]] bool IsLocked() const noexcept { return _isLock; }
  void OnClickStreamingVideoAd();

  /// The volume a video starts at for an advert setting of 0..1.
  [[nodiscard]] static int AdVolumeFor(float adSoundVolume) noexcept;

 private:
  bool _isLock = false;
};

}  // namespace nerolu
