/*
 * Keeps the state behind the static calls: a weak slot for the current player and two maps, from
 * an effect to its template address and to that address's hash. The constructor binds the player
 * and fills both maps, so it has to run before effects can be loaded or played by id. Loading
 * hands the player an address, playing hands it the hash.
 */
#include "game/app/effect/EffectUtil.h"

#include <iterator>
#include <stdexcept>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "game/app/asset/AssetLoader.h"

namespace nerolu {
namespace {

// The player of the facade object that bound it last (held weakly: the object keeps it).
kiv::FacadeSlot<kiv::EffectPlayer> g_effectUtilPlayer{"EffectUtil"};

// Looks up without inserting: operator[] would add an empty entry for an unknown id, while this
// throws and puts the id's number in the message.
template <class Map>
const auto& At(const Map& map, EffectId id) {
  const auto it = map.find(id);
  if (it == map.end()) {
    throw std::out_of_range("no effect " + std::to_string(static_cast<std::int32_t>(id)));
  }
  return it->second;
}

}  // namespace

// A local static is created at first use and outlives the facade objects, so the map can be read
// after a Dispose.
std::unordered_map<EffectId, std::int64_t>& EffectUtil::KeyMap() {
  static std::unordered_map<EffectId, std::int64_t> map;
  return map;
}

std::unordered_map<EffectId, std::string>& EffectUtil::AddressMap() {
  static std::unordered_map<EffectId, std::string> map;
  return map;
}

EffectUtil::EffectUtil(std::shared_ptr<kiv::EffectPlayer> effectPlayer) : player_(std::move(effectPlayer)) {
  // Binds the member, since the parameter has already been moved from. The slot is weak, so
  // player_ is what this object contributes to keeping the player alive.
  g_effectUtilPlayer.Bind(player_, this);
  auto& keys = KeyMap();
  auto& addresses = AddressMap();
  keys.clear();
  addresses.clear();
  const auto count = static_cast<std::int32_t>(std::size(EnumTraits<EffectId>::names));
  for (std::int32_t value = 0; value < count; ++value) {
    const auto id = static_cast<EffectId>(value);
    std::string address = AssetLoader::ConvertEffectIdToAddressId(id);
    // The hash has to be taken before the next line moves the string away.
    keys[id] = kiv::Kiv::H(address);
    addresses[id] = std::move(address);
  }
}

// Covers an object destroyed without a Dispose.
EffectUtil::~EffectUtil() { g_effectUtilPlayer.Unbind(this); }

bool EffectUtil::HasPlayer() noexcept { return g_effectUtilPlayer.Get() != nullptr; }

void EffectUtil::Dispose() {
  g_effectUtilPlayer.Unbind(this);
  player_.reset();
}

std::shared_ptr<kiv::EffectPlayer> EffectUtil::Player() {
  auto player = g_effectUtilPlayer.Get();
  if (!player) throw std::logic_error("EffectUtil holds no effect player");
  return player;
}

plat::Task<> EffectUtil::LoadEffectTemplateAsync(EffectId effectId, int createPoolInstanceNum, bool isOnSite,
                                                 plat::CancellationToken token) {
  std::string address = At(AddressMap(), effectId);
  // The local shared pointer keeps the player alive while the load is suspended, even if the
  // facade is disposed meanwhile.
  const auto player = Player();
  co_await player->LoadEffectTemplateAsync(std::move(address), createPoolInstanceNum, isOnSite, std::move(token));
}

plat::Task<> EffectUtil::LoadEffectTemplateAsync(std::string address, int createPoolInstanceNum, bool isOnSite,
                                                 plat::CancellationToken token) {
  const auto player = Player();
  co_await player->LoadEffectTemplateAsync(std::move(address), createPoolInstanceNum, isOnSite, std::move(token));
}

std::shared_ptr<kiv::Effect> EffectUtil::Play(EffectId effectId, const glm::vec3& position,
                                              const char* sortingLayerName, std::int64_t offsetId, float offsetScale) {
  // The lookup comes before the player check, so an unknown id throws std::out_of_range even when
  // no player is bound.
  return Play(At(KeyMap(), effectId), position, sortingLayerName, offsetId, offsetScale);
}

std::shared_ptr<kiv::Effect> EffectUtil::Play(std::int64_t effectKey, const glm::vec3& position,
                                              const char* sortingLayerName, std::int64_t offsetId, float offsetScale) {
  return Player()->Play(effectKey, position, sortingLayerName, offsetId, offsetScale);
}

}  // namespace nerolu
