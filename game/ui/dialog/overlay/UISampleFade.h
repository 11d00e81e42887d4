#pragma once
// UISampleFade: the template sample of a timeline fade. It holds its injected view model.
// A fade-in while uncovered and a fade-out while covered complete at once and leave the
// timeline alone; otherwise the timeline fade runs with the same arguments. Before it covers,
// it loads its view model and binds it with a forced refresh. It draws nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "game/ui/dialog/overlay/UISampleFadeViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISampleFade : public plat::Cloneable<UISampleFade, kiv::UITimeLineFadeBase>, public plat::di::IInjectable {
 public:
  UISampleFade() = default;
  UISampleFade(const UISampleFade& other) = default;
  /// Takes the view model from the container.
  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The base's initialisation only.
  plat::Task<> InitializeFadeAsync(plat::CancellationToken cancelToken) override;
  /// The timeline fade-in while covered; at once while uncovered.
  plat::Task<> FadeInAsync(float startTime, float speed, std::function<void()> callback,
                           plat::CancellationToken cancelToken) override;
  /// The timeline fade-out while uncovered; at once while covered.
  plat::Task<> FadeOutAsync(float startTime, float speed, std::function<void()> callback,
                            plat::CancellationToken cancelToken) override;

 protected:
  /// Nothing.
  plat::Task<> OnFadeInAsync(float startTime, float speed, std::function<void()> callback,
                             plat::CancellationToken cancelToken) override;
  /// Awaits the view model's LoadAsync, then binds it with a forced refresh (not awaited).
  plat::Task<> OnFadeOutAsync(float startTime, float speed, std::function<void()> callback,
                              plat::CancellationToken cancelToken) override;

 public:
  /// Draws nothing.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The injected view model.
  std::shared_ptr<UISampleFadeViewModel> _viewModel;
};

}  // namespace nerolu
