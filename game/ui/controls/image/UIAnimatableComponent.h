#pragma once
// UIAnimatableComponent: the base of views that play a named clip when their page opens
// or closes. Its page-animation operations complete at once and do nothing; subclasses
// override them and call PlayAnimation.

#include <functional>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace nerolu {

class UIAnimatableComponent : public plat::Cloneable<UIAnimatableComponent, kiv::ViewBase>, public kiv::IAnimatablePageObject {
 public:
  UIAnimatableComponent() = default;
  UIAnimatableComponent(const UIAnimatableComponent& other)
      : Cloneable(other),
        kiv::IAnimatablePageObject(other),
        simpleAnimation(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.simpleAnimation, other)),
        CurrentAnimState(other.CurrentAnimState) {}

  kiv::ComponentLink<plat::ClipAnimation> simpleAnimation;
  /// The state PlayAnimation plays.
  std::string CurrentAnimState;

  /// Enables the player and plays CurrentAnimState from its start, unless it plays already.
  void PlayAnimation();
  /// True without a player or such a state, or once the state's normalised time reached 1.
  [[nodiscard]] bool IsAnimationEnd() const;

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;
};

}  // namespace nerolu
