#pragma once
// What the advert control uses of the screen: the streaming-video area
// (IInGameAdvertVideoArea, which StreamVideoAdvertArea implements over the page-common
// area UIStreamVideoPageCommon) and the in-game page's advert parts (IInGameAdvertPageView:
// the default advert image and the cloud that covers the advert area), which the in-game
// page view implements.

#include <functional>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIStreamVideoPageCommon;

class IInGameAdvertVideoArea {
 public:
  virtual ~IInGameAdvertVideoArea() = default;
  /// The area's player component is enabled.
  [[nodiscard]] virtual bool IsEnabled() const = 0;
  [[nodiscard]] virtual bool CanPlayVideo() const = 0;
  /// The current video has played to its end.
  [[nodiscard]] virtual bool IsFinished() const = 0;
  virtual void Setup() = 0;
  virtual void SetMute(bool isMute) = 0;
  virtual void SetVolume(int volume) = 0;
  virtual plat::Task<> PlayFromUrlAsync(std::string url, plat::CancellationToken token) = 0;
  virtual plat::Task<> StopAsync(plat::CancellationToken token) = 0;
  /// What a tap on the advert calls.
  virtual void SetClickAction(std::function<void()> action) = 0;
};

class IInGameAdvertPageView {
 public:
  virtual ~IInGameAdvertPageView() = default;
  /// The default advert image (and its scene object) exists.
  [[nodiscard]] virtual bool HasDefaultAdImage() const = 0;
  virtual void SetDefaultAdImageActive(bool isActive) = 0;
  /// Covers the advert area with the cloud at once (nothing when it covers already).
  virtual void PlayFadeOutCloudAnim() = 0;
  /// Covers it and completes when the clip ends (at once when it covers already).
  virtual plat::Task<> PlayFadeOutCloudAnimAsync(plat::CancellationToken token) = 0;
  /// Uncovers it and completes when the clip ends (at once when it is uncovered).
  virtual plat::Task<> PlayFadeInCloudAnimAsync(plat::CancellationToken token) = 0;
};

/// The streaming-video page-common area as the advert control's video area.
class StreamVideoAdvertArea final : public IInGameAdvertVideoArea {
 public:
  explicit StreamVideoAdvertArea(std::shared_ptr<UIStreamVideoPageCommon> area) : area_(std::move(area)) {}
  [[nodiscard]] bool IsEnabled() const override;
  [[nodiscard]] bool CanPlayVideo() const override;
  [[nodiscard]] bool IsFinished() const override;
  void Setup() override;
  void SetMute(bool isMute) override;
  void SetVolume(int volume) override;
  plat::Task<> PlayFromUrlAsync(std::string url, plat::CancellationToken token) override;
  plat::Task<> StopAsync(plat::CancellationToken token) override;
  void SetClickAction(std::function<void()> action) override;
  /// The area "StreamVideo" of the page-common provider (null when there is none).
  [[nodiscard]] static plat::Task<std::shared_ptr<IInGameAdvertVideoArea>> FindAsync(plat::CancellationToken token);

 private:
  std::shared_ptr<UIStreamVideoPageCommon> area_;
};

}  // namespace nerolu
