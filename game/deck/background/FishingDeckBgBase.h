#pragma once
// FishingDeckBgBase: a background of the deck, one per background type. The deck shows
// the one its view model names and initialises it; the base's initialisation completes at
// once.

#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace nerolu {

class FishingDeckViewModel;

class FishingDeckBgBase : public plat::Cloneable<FishingDeckBgBase> {
 public:
  FishingDeckBgBase() = default;
  FishingDeckBgBase(const FishingDeckBgBase& other) : Cloneable(other) {}

  /// Given by the deck when it shows this background.
  std::shared_ptr<FishingDeckViewModel> fishingDeckViewModel;

  virtual plat::Task<> InitializeAsync(plat::CancellationToken) { co_return; }
  virtual void Terminate() {}
};

}  // namespace nerolu
