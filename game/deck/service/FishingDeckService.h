#pragma once
// FishingDeckService: the game-play scope's scene-object service that owns the one deck
// view. It forwards the deck events (attribute "FishingDeckService") to the deck, moves
// the default camera to the named offset presets (an unknown name gives the origin),
// plays the deck's open and close clips when a page that registered it as its animatable
// page object changes, renders the deck into a texture, and restores the gesture
// dispatcher's thresholds at the end of every page lifetime.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "framework/core/event/EventParameter.h"
#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/core/util/Handle.h"
#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"

namespace plat {
class Camera;
class RenderTexture;
}
namespace plat::di {
class IObjectResolver;
}
namespace kiv {
class CameraProvider;
class TouchGestureDispatcher;
}

namespace nerolu {

class FishingDeck;
class FishingDeckSettings;
class FishingDeckViewModel;

class FishingDeckService : public plat::Cloneable<FishingDeckService, kiv::ServiceLifetimeEventReceiveServiceMonoBehaviorBase>,
                           public kiv::IAnimatablePageObject {
 public:
  FishingDeckService() = default;
  FishingDeckService(const FishingDeckService& other);

  // --- set in the scene ----------------------------------------------------------------------
  kiv::ComponentLink<FishingDeck> fishingDeck;
  kiv::ComponentLink<plat::Camera> deckCaptureCamera;
  std::shared_ptr<plat::RenderTexture> deckCaptureTexture;

  // --- injected ------------------------------------------------------------------------------
  std::shared_ptr<kiv::CameraProvider> _cameraProvider;
  std::shared_ptr<kiv::TouchGestureDispatcher> _touchGestureDispatcher;
  std::shared_ptr<FishingDeckViewModel> _viewModel;
  std::shared_ptr<const FishingDeckSettings> _deckSettings;

  [[nodiscard]] std::shared_ptr<FishingDeck> GetFishingDeck() const;
  /// Gives the deck view the scope's view model, settings and gesture dispatcher.
  void InjectChild(plat::di::IObjectResolver& resolver);
  /// Gives the deck view the view model, settings and dispatcher this service holds.
  void InjectChild();

  plat::Task<> InitializeDeckAsync(plat::CancellationToken cancelToken);
  void SetOffsetPosKey(const std::string& offsetPos);
  /// Puts the camera provider's default camera at (x, y, z).
  void SetOffsetPos(glm::vec3 position);

  plat::Task<> OpenAsync(std::function<void()> onAnimationEnd, plat::CancellationToken cancelToken) override;
  plat::Task<> BackOpenAsync(std::function<void()> onAnimationEnd, plat::CancellationToken cancelToken) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> onAnimationEnd,
                          plat::CancellationToken cancelToken) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> onAnimationEnd,
                              plat::CancellationToken cancelToken) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName,
                                        plat::CancellationToken cancelToken) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName,
                                       plat::CancellationToken cancelToken) override;
  plat::Task<> DisplayDefaultAsync(plat::CancellationToken cancelToken);
  plat::Task<> DisplayCenterAsync(plat::CancellationToken cancelToken);

  void OpenForce();
  void CloseForce();
  void SetLandDistanceRate(float rate);
  /// Shows and opens the deck, renders it once through the capture camera placed at the
  /// preset, then hides it again (alpha 0, closed) and returns the capture texture.
  std::shared_ptr<plat::RenderTexture> GetDeckCaptureTexture(const std::string& offsetPos);
  /// The cells' positions, lands and tackles, put on the clipboard and returned.
  std::string DumpDeckInfo();
  void OnEvent(const kiv::EventParameter& eventParameter);

  void OnLifeTimeEnd(const kiv::CommonParameter& ep) override;
  void Dispose() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  kiv::Handle eventHandle_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
