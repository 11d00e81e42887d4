/*
 * Offers asset loading as static calls, so a screen can ask for a sprite, a game object or Spine
 * data without being handed a loader. The loads return tasks and take a cancellation token, while
 * the directory-name helpers return their text at once. The static calls depend on an instance:
 * the container has to build the facade before the first load and keep it for as long as screens
 * load. Private Loader() is the single way from a static call to the loader that the instance
 * holds.
 */
#pragma once
// AssetUtil: the static facade screens load assets through. Built once by the root
// scope's container with the loader, which it holds until it is disposed. It adds the
// default id for tackle and tackle-box thumbnails (an absent or empty id becomes
// DefaultTackleId) and otherwise passes every call to the loader unchanged. Called while
// it holds no loader, a call fails with std::logic_error.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "game/app/asset/AssetLoader.h"
#include "platform/di/Container.h"

namespace nerolu {

// An instance exists to tie the static calls to a container's lifetime; callers never need one.
// Being IDisposable lets the end of that scope also end the use of its loader.
class AssetUtil final : public plat::IDisposable {
 public:
  // Ids are text, so the leading zeros count: "00001" and "1" are different ids. The view points
  // at a string literal, which lives as long as the program, so it can be kept without a copy.
  static constexpr std::string_view DefaultTackleId = "00001";

  // Takes a share in the loader's ownership, so the loader stays alive at least as long as this
  // facade holds it, even if the creator lets go of its own pointer.
  explicit AssetUtil(std::shared_ptr<AssetLoader> assetLoader);
  ~AssetUtil() override;
  // Deleting the copy operations also leaves the class without moves. A second facade made by
  // accident would hold the loader too and run its own teardown, which would blur whose loader the
  // static calls use.
  AssetUtil(const AssetUtil&) = delete;
  AssetUtil& operator=(const AssetUtil&) = delete;
  /// Forgets the loader (when it is still this facade's).
  void Dispose() override;

  // The id and the token are passed by value here and in the other loads, because a task can still
  // be running after the caller's own variables are gone.
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleThumbnailAsync(TackleId tackleId,
                                                                            plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleBoxThumbnailAsync(TackleBoxId tackleBoxId,
                                                                               plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::GameObject>> LoadTackleSpineObjectTemplateAsync(
      ETackleShapeType tackleShapeType, plat::CancellationToken token);
  // atlasType is an owned string, unlike the string_view in GetSpineDirectoryName: a view kept
  // across a suspension could outlive the text it points to.
  static plat::Task<std::shared_ptr<SpineData>> LoadTackleSpineDataAsync(EReelType reelType, ETackleRarity rarity,
                                                                         std::string atlasType,
                                                                         plat::CancellationToken token);
  [[nodiscard]] static std::string GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity);
  // Returns its result before the caller's full expression ends, so a view of a temporary string
  // is fine as the argument.
  [[nodiscard]] static std::string GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity,
                                                         std::string_view atlasType);
  // The result's type is erased, so the caller has to std::any_cast to exactly the type stored;
  // any other type throws std::bad_any_cast. The rarities are text here, not ETackleRarity, so the
  // compiler cannot catch a misspelt one.
  static plat::Task<std::any> LoadTackleMintSpineAssetAsync(bool isGreatSuccess, std::string leftRarity,
                                                            std::string rightRarity, std::string rarityType,
                                                            plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::GameObject>> LoadLandTemplateTemplateAsync(plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleSkillEffectIconAsync(ETackleSkillEffectType skillEffect,
                                                                                  plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleSkillRangeIconAsync(ETackleSkillRangeType skillRange,
                                                                                 ELureType lureType,
                                                                                 plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadItemSkillEffectIconAsync(EItemSkillEffectType skillEffect,
                                                                                plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadItemSkillRangeIconAsync(EItemSkillRangeType skillRange,
                                                                               plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadZoneIconAsync(int zoneNum, plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadZavoIconAsync(EZavoType zavoType, plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadWhaleImageAsync(WhaleType whaleType,
                                                                       plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadWhaleBgImageAsync(WhaleType whaleType,
                                                                         plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadLargeZavoIconAsync(EZavoType zavoType,
                                                                          plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadTokenIconAsync(ETokenType tokenType,
                                                                      plat::CancellationToken token);
  static plat::Task<std::shared_ptr<plat::Sprite>> LoadTipsImageAsync(std::string imageName,
                                                                      plat::CancellationToken token);
  // Yields a game object although the other icon loads yield sprites, so the result cannot simply
  // be assigned where a sprite is expected.
  static plat::Task<std::shared_ptr<plat::GameObject>> LoadNonFungibleTokenIconAsync(ENonFungibleTokenType tokenType,
                                                                                     plat::CancellationToken token);
  // One untyped handle serves every kind of asset, which spares an overload for each result type.
  static void Unload(const AssetLoader::UntypedHandle& handle);

 private:
  // Returns an owning pointer, so a call that keeps it can finish with the loader even if the
  // facade is disposed meanwhile.
  static std::shared_ptr<AssetLoader> Loader();
  // Dropping this pointer destroys the loader only when no one else shares it.
  std::shared_ptr<AssetLoader> loader_;
};

}  // namespace nerolu
