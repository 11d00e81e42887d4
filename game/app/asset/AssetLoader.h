#pragma once
// AssetLoader: the root scene service that turns the game's ids and enumerations into
// asset addresses and loads those assets through the framework's asset controller:
// thumbnails and icons, tips images, tackle skeletons and their display template, the
// land template, NFT icons, the tackle-mint reference assets and the in-game action
// settings. Every load runs behind the counted loading overlay, opened once before the
// address is composed and closed once on every way out.
//
// Each completed load's handle is recorded with the page that was current when it
// completed, and released when that page's lifetime ends (a handle recorded with no
// current page goes at the next page end, whichever page it is). A missing asset, or a
// load that failed, yields no asset (null); its handle is recorded all the same. A
// cancelled load records nothing.
//
// Ids and names go into addresses only as they are expected to look: ids as decimal
// digits, names of `[A-Za-z0-9_-]`; anything else loads nothing, yields no asset and
// logs a warning. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/event/CommonParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/core/service/ServiceBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/asset/AssetKinds.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "platform/assets/TextAsset.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"

namespace plat {
class Sprite;
}
namespace kiv {
struct ActionStateSettings;
}

namespace nerolu {

enum class EffectId : std::int32_t;

/// The three assets of one tackle skeleton; a field stays null when its file is missing.
struct SpineData {
  std::shared_ptr<plat::TextAsset> SkeletonJson;
  std::shared_ptr<plat::TextAsset> AtlasText;
  std::shared_ptr<plat::Material> Material;
};

class AssetLoader final : public plat::Cloneable<AssetLoader, kiv::ServiceMonoBehaviourBase> {
 public:
  using UntypedHandle = kiv::AddressableController::UntypedHandle;

  static constexpr std::string_view LocalAssetRootDir = "Assets/Project/Runtime/Asset/Local";
  static constexpr std::string_view RemoteAssetRootDir = "Assets/Project/Runtime/Asset/Remote";
  /// "<local root>/Common/Texture/Common".
  [[nodiscard]] static const std::string& CommonTextureDir();
  /// "<local root>/InGame/Texture".
  [[nodiscard]] static const std::string& InGameTextureDir();

  /// The counted loading overlay a load opens and closes (the UI facade's by default).
  struct LoadingOverlay {
    std::function<void()> open;
    std::function<void()> close;
  };

  AssetLoader();
  /// A clone starts with no handles and no subscription.
  AssetLoader(const AssetLoader& other);

  // --- service -------------------------------------------------------------------------
  plat::Task<> InitializeServiceAsync(plat::CancellationToken cancelToken) override;
  /// Subscribes OnLifeTimeEnd to lifetime ends.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// At a page's end releases the handles recorded for that page and those recorded with
  /// no page; any other lifetime's end releases nothing.
  void OnLifeTimeEnd(const kiv::CommonParameter& parameter) override;
  /// Ends the subscription (handles still recorded are not released).
  void Dispose() override;

  // --- images ----------------------------------------------------------------------------
  plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleThumbnailAsync(TackleId tackleId, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleBoxThumbnailAsync(TackleBoxId tackleBoxId,
                                                                        plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadTipsImageAsync(std::string imageName, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadZoneIconAsync(int zoneNum, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadZavoIconAsync(EZavoType zavoType, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadLargeZavoIconAsync(EZavoType zavoType, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadWhaleImageAsync(WhaleType whaleType, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadWhaleBgImageAsync(WhaleType whaleType, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadTokenIconAsync(ETokenType tokenType, plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleSkillEffectIconAsync(ETackleSkillEffectType skillEffect,
                                                                           plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadItemSkillEffectIconAsync(EItemSkillEffectType skillEffect,
                                                                         plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadTackleSkillRangeIconAsync(ETackleSkillRangeType skillRange,
                                                                          ELureType lureType,
                                                                          plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::Sprite>> LoadItemSkillRangeIconAsync(EItemSkillRangeType skillRange,
                                                                        plat::CancellationToken token);

  // --- templates, skeletons and other assets ----------------------------------------------------
  /// The loaded template itself (not instantiated).
  plat::Task<std::shared_ptr<plat::GameObject>> LoadTackleSpineObjectTemplateAsync(ETackleShapeType tackleShapeType,
                                                                                   plat::CancellationToken token);
  plat::Task<std::shared_ptr<plat::GameObject>> LoadLandTemplateTemplateAsync(plat::CancellationToken token);
  /// A new object cloned from the icon's template, at the root of the active scene; fails
  /// when there is no template to clone.
  plat::Task<std::shared_ptr<plat::GameObject>> LoadNonFungibleTokenIconAsync(ENonFungibleTokenType tokenType,
                                                                              plat::CancellationToken token);
  /// The skeleton's JSON, atlas text and material, loaded one after another.
  plat::Task<std::shared_ptr<SpineData>> LoadTackleSpineDataAsync(EReelType reelType, ETackleRarity rarity,
                                                                  std::string atlasType, plat::CancellationToken token);
  /// The mint reference asset, as what its file is (empty when missing).
  plat::Task<std::any> LoadTackleMintSpineAssetAsync(bool isGreatSuccess, std::string leftRarity,
                                                     std::string rightRarity, std::string rarityType,
                                                     plat::CancellationToken token);

  // --- in-game action settings -------------------------------------------------------------------
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadActionSettingAsync(std::string address,
                                                                                plat::CancellationToken token);
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadInGameTackleSkillActionAsync(
      ETackleSkillEffectType skillEffectId, plat::CancellationToken token);
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadInGameTackleActionAsync(
      InGameTackleActionKind tackleAction, plat::CancellationToken token);
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadInGameTackleMultiHitActionAsync(
      InGameTackleMultiHitActionKind tackleMultiHitAction, plat::CancellationToken token);
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadInGameLandActionAsync(InGameLandActionKind landAction,
                                                                                   plat::CancellationToken token);
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadInGameCutSceneActionAsync(
      InGameCutSceneKind cutSceneKind, plat::CancellationToken token);
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadInGameRandomActionAsync(
      InGameRandomActionKind randomAction, plat::CancellationToken token);

  // --- names and addresses ------------------------------------------------------------------------
  /// "SP", "BT" or "AI" by reel type, rarity + 1 in three digits, then the atlas suffix
  /// ("1" aA, "2" aB, "3" bA, "4" bB, else none). Throws std::out_of_range naming
  /// "reelType" for another reel type.
  [[nodiscard]] static std::string GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity);
  [[nodiscard]] static std::string GetSpineDirectoryName(EReelType reelType, ETackleRarity rarity,
                                                         std::string_view atlasType);
  /// "<local root>/Common/Effect/Particle/Template/<member name>.template"; loads nothing.
  [[nodiscard]] static std::string ConvertEffectIdToAddressId(EffectId effectId);

  // --- release -----------------------------------------------------------------------------------------
  /// Releases that one handle through the controller; the records stay as they are.
  void Unload(const UntypedHandle& handle);
  /// Releases everything the controller has recorded; the records stay as they are.
  void UnloadAll();

  /// The recorded handles, in recording order.
  [[nodiscard]] std::size_t HandleCount() const noexcept { return _handles.size(); }
  [[nodiscard]] const UntypedHandle& HandleAt(std::size_t index) const { return _handles.at(index).handle; }
  /// The page a recorded handle belongs to (empty: none).
  [[nodiscard]] const std::string& HandlePageAt(std::size_t index) const { return _handles.at(index).page; }

  /// Where loads take the current page from (the page facade by default).
  void SetCurrentPageSource(std::function<std::string()> source) { _currentPage = std::move(source); }
  /// The overlay loads open and close (the UI facade's loading overlay by default).
  void SetLoadingOverlay(LoadingOverlay overlay) { _overlay = std::move(overlay); }

 private:
  struct Record {
    UntypedHandle handle;
    std::string page;
  };
  class OverlayScope;

  /// Loads one asset behind the overlay; `compose` makes the address (empty: refused).
  template <class T>
  plat::Task<std::shared_ptr<T>> LoadOneAsync(std::function<std::string()> compose, plat::CancellationToken token);
  /// Loads and records one asset without the overlay; null when the load failed.
  template <class T>
  plat::Task<std::shared_ptr<T>> LoadRecordedAsync(std::string address, plat::CancellationToken token);
  void Remember(const UntypedHandle& handle);

  std::vector<Record> _handles;
  kiv::Handle _lifeTimeEventHandle = kiv::Handle::InvalidHandle;
  std::function<std::string()> _currentPage;
  LoadingOverlay _overlay;
};

}  // namespace nerolu
