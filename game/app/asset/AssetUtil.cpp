/*
 * Forwards asset requests to whichever AssetLoader is currently bound in a single slot shared by
 * the program. Constructing an AssetUtil binds its loader, and disposing or destroying it unbinds.
 * Requests go through Loader(), which reads the slot rather than the object's own loader_, so a
 * later AssetUtil redirects calls made through an earlier one. Address building, the loading
 * overlay and handle records stay in the loader; the one thing adjusted on the way is a blank
 * tackle or tackle box id.
 */
#include "game/app/asset/AssetUtil.h"

#include <stdexcept>
#include <utility>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/image/Sprite.h"

namespace nerolu {
namespace {

// The loader of the facade object that bound it last (held weakly: the object keeps it).
kiv::FacadeSlot<AssetLoader> g_assetUtilLoader{"AssetUtil"};

// The id, or the default one when it is absent or empty.
template <class Id>
Id OrDefault(Id id) {
  // Value is tested for presence before its text is read. An id holding "" becomes
  // DefaultTackleId, while "12a" passes through unchanged and is left to the loader's digits-only
  // rule. Box ids fall back to the same tackle default.
  if (!id.Value || id.Value->empty()) id.Value = std::string(AssetUtil::DefaultTackleId);
  return id;
}

}  // namespace

AssetUtil::AssetUtil(std::shared_ptr<AssetLoader> assetLoader) : loader_(std::move(assetLoader)) {
  // Binds the member because the parameter has already been moved from and is null here. Passing
  // this marks the owner, which the later Unbind calls must match.
  g_assetUtilLoader.Bind(loader_, this);
}

// Also runs after Dispose, so Unbind can be called twice for the same owner.
AssetUtil::~AssetUtil() { g_assetUtilLoader.Unbind(this); }

// Drops this object's share of the loader as well as the binding; the loader itself lives on if
// someone else still holds it.
void AssetUtil::Dispose() {
  g_assetUtilLoader.Unbind(this);
  loader_.reset();
}

// Returns a shared pointer so the loader stays alive through the forwarded call. The forwarding
// methods are not coroutines, so with no loader bound the logic_error leaves the call itself,
// before any task exists to await.
std::shared_ptr<AssetLoader> AssetUtil::Loader() {
  auto loader = g_assetUtilLoader.Get();
  if (!loader) throw std::logic_error("AssetUtil holds no asset loader");
  return loader;
}


plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadTackleThumbnailAsync(TackleId tackleId, plat::CancellationToken token) {
  return Loader()->LoadTackleThumbnailAsync(OrDefault(std::move(tackleId)), std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadTackleBoxThumbnailAsync(TackleBoxId tackleBoxId, plat::CancellationToken token) {
  return Loader()->LoadTackleBoxThumbnailAsync(OrDefault(std::move(tackleBoxId)), std::move(token));
}

plat::Task<std::shared_ptr<plat::GameObject>> AssetUtil::LoadTackleSpineObjectTemplateAsync(ETackleShapeType tackleShapeType, plat::CancellationToken token) {
  return Loader()->LoadTackleSpineObjectTemplateAsync(tackleShapeType, std::move(token));
}

plat::Task<std::shared_ptr<SpineData>> AssetUtil::LoadTackleSpineDataAsync(EReelType reelType, ETackleRarity rarity, std::string atlasType, plat::CancellationToken token) {
  return Loader()->LoadTackleSpineDataAsync(reelType, rarity, std::move(atlasType), std::move(token));
}

// The name needs no loader state, yet the call still goes through Loader() and so throws when none
// is bound.
std::string AssetUtil::GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity) {
  return Loader()->GetSpineDirectoryName(reelType, rarity);
}

// atlasType is only a view, so moving it just copies it; the caller's text must last until the
// call returns.
std::string AssetUtil::GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity, std::string_view atlasType) {
  return Loader()->GetSpineDirectoryName(reelType, rarity, std::move(atlasType));
}

plat::Task<std::any> AssetUtil::LoadTackleMintSpineAssetAsync(bool isGreatSuccess, std::string leftRarity, std::string rightRarity, std::string rarityType, plat::CancellationToken token) {
  return Loader()->LoadTackleMintSpineAssetAsync(isGreatSuccess, std::move(leftRarity), std::move(rightRarity), std::move(rarityType), std::move(token));
}

plat::Task<std::shared_ptr<plat::GameObject>> AssetUtil::LoadLandTemplateTemplateAsync(plat::CancellationToken token) {
  return Loader()->LoadLandTemplateTemplateAsync(std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadTackleSkillEffectIconAsync(ETackleSkillEffectType skillEffect, plat::CancellationToken token) {
  return Loader()->LoadTackleSkillEffectIconAsync(skillEffect, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadTackleSkillRangeIconAsync(ETackleSkillRangeType skillRange, ELureType lureType, plat::CancellationToken token) {
  return Loader()->LoadTackleSkillRangeIconAsync(skillRange, lureType, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadItemSkillEffectIconAsync(EItemSkillEffectType skillEffect, plat::CancellationToken token) {
  return Loader()->LoadItemSkillEffectIconAsync(skillEffect, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadItemSkillRangeIconAsync(EItemSkillRangeType skillRange, plat::CancellationToken token) {
  return Loader()->LoadItemSkillRangeIconAsync(skillRange, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadZoneIconAsync(int zoneNum, plat::CancellationToken token) {
  return Loader()->LoadZoneIconAsync(zoneNum, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadZavoIconAsync(EZavoType zavoType, plat::CancellationToken token) {
  return Loader()->LoadZavoIconAsync(zavoType, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadWhaleImageAsync(WhaleType whaleType, plat::CancellationToken token) {
  return Loader()->LoadWhaleImageAsync(whaleType, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadWhaleBgImageAsync(WhaleType whaleType, plat::CancellationToken token) {
  return Loader()->LoadWhaleBgImageAsync(whaleType, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadLargeZavoIconAsync(EZavoType zavoType, plat::CancellationToken token) {
  return Loader()->LoadLargeZavoIconAsync(zavoType, std::move(token));
}

plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadTokenIconAsync(ETokenType tokenType, plat::CancellationToken token) {
  return Loader()->LoadTokenIconAsync(tokenType, std::move(token));
}

// A name containing a slash or a dot, such as "tips/01", falls outside the loader's allowed
// characters and yields null.
plat::Task<std::shared_ptr<plat::Sprite>> AssetUtil::LoadTipsImageAsync(std::string imageName, plat::CancellationToken token) {
  return Loader()->LoadTipsImageAsync(std::move(imageName), std::move(token));
}

plat::Task<std::shared_ptr<plat::GameObject>> AssetUtil::LoadNonFungibleTokenIconAsync(ENonFungibleTokenType tokenType, plat::CancellationToken token) {
  return Loader()->LoadNonFungibleTokenIconAsync(tokenType, std::move(token));
}

// The loader keeps its record of the handle, so the same handle comes up again when its page ends.
void AssetUtil::Unload(const AssetLoader::UntypedHandle& handle) {
  Loader()->Unload(handle);
}

}  // namespace nerolu
