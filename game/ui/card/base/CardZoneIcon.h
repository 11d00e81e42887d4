#pragma once
// CardZoneIcon: the deck-zone icon of a card: loads the icon of a zone and shows it in the
// card's image. Only the newest load of one card sets the image, so a card redrawn for
// another zone never shows the zone of an earlier, slower load.

#include <cstdint>
#include <memory>

#include "platform/async/Task.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class CardZoneIcon {
 public:
  /// Loads zone `zoneNum`'s icon into `image` (kept weakly) unless a newer load started.
  plat::Task<> LoadAsync(std::weak_ptr<plat::Image> image, std::int32_t zoneNum, plat::CancellationToken token);

 private:
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace nerolu
