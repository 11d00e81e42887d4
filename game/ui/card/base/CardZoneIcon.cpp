/*
 * Loads a zone's icon and puts its sprite name on the image, unless a later call has raised the
 * shared generation counter meanwhile.
 */
#include "game/ui/card/base/CardZoneIcon.h"

#include <string>
#include <utility>

#include "game/app/asset/AssetUtil.h"
#include "platform/image/Sprite.h"

namespace nerolu {

plat::Task<> CardZoneIcon::LoadAsync(std::weak_ptr<plat::Image> image, std::int32_t zoneNum, plat::CancellationToken token) {
  const std::uint64_t generation = ++*generation_;
  // Held weakly so that, after the wait, a destroyed CardZoneIcon shows as an empty lock.
  const std::weak_ptr<std::uint64_t> current = generation_;
  plat::Task<std::shared_ptr<plat::Sprite>> loading = AssetUtil::LoadZoneIconAsync(zoneNum, std::move(token));
  const auto sprite = co_await loading;
  const auto counter = current.lock();
  const auto target = image.lock();
  if (!counter || *counter != generation || !target || !target->IsAlive()) co_return;
  target->set_spriteName(sprite ? sprite->name() : std::string());
}

}  // namespace nerolu
