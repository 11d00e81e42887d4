#pragma once
// FishingDeckCell: the scene view of one deck cell. It shows its view model's land (a web
// image scaled to the deck's base land size), the tackle thumbnail, the placed item, the
// capacity icon and the store bubble, or the add-cell button; it reports taps, long taps
// and add-cell presses as deck events ("deckPosition" = its position).
//
// Loads are keyed by the land and tackle ids: a load that finishes after the cell was
// bound to another land or tackle applies nothing (the newest request wins), and a failed
// or cancelled load forgets its id, so the next initialisation with that id loads again.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <glm/vec3.hpp>

#include "framework/core/util/Handle.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/cell/ProjectSortLayer.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SkeletonRenderer.h"

namespace plat {
class Canvas;
class ClipAnimation;
class Material;
class SkeletonAtlas;
class Texture2D;
}

namespace nerolu {

class FishingDeckLand;
class FishingDeckSettings;
class FishingDeckTackle;
enum class FishingDeckZavoShadowSizeType : std::int32_t;

enum class FishingDeckCellDisplayMaterialMode : std::int32_t { None = 0, Select = 1, TackleOnly = 2 };

/// A zavo-shadow texture by size.
struct ZavoShadowTextureData {
  std::int32_t sizeType = 0;  // FishingDeckZavoShadowSizeType
  std::string texture;
};

class FishingDeckCell : public plat::Cloneable<FishingDeckCell, kiv::ViewBase> {
 public:
  FishingDeckCell() = default;
  FishingDeckCell(const FishingDeckCell& other);

  // --- set in the scene ---------------------------------------------------------------------
  std::shared_ptr<const FishingDeckSettings> deckSettings;
  /// The renderers of the current skeletal-animation tackle (replaced with each new one).
  std::shared_ptr<plat::MeshRenderer> tackleMeshRenderer;
  std::shared_ptr<plat::SkeletonRenderer> tackleSkeletonRenderer;
  kiv::ComponentLink<plat::Transform> addCell;
  kiv::ComponentLink<plat::SpriteRenderer> emptyCell;
  kiv::ComponentLink<plat::Transform> tackle;
  kiv::ComponentLink<plat::SpriteRenderer> tackleThumbnail;
  kiv::ComponentLink<plat::Transform> land;
  kiv::ComponentLink<plat::SpriteRenderer> landSprite;
  kiv::ComponentLink<plat::Transform> item;
  kiv::ComponentLink<plat::Transform> icon;
  kiv::ComponentLink<plat::Transform> bubble;
  kiv::ComponentLink<plat::Transform> hitRate;
  kiv::ComponentLink<plat::Transform> tapGauge;
  kiv::ComponentLink<plat::Transform> loading;
  kiv::ComponentLink<plat::Transform> spray;
  /// The spray's clip player; its "PlayAnimation" clip is the spray, fired by the spray loop.
  kiv::ComponentLink<plat::ClipAnimation> spriteSprayAnimator;
  std::int32_t deckPosition = 0;
  /// The cell materials by name ("OutGameDefault", "LandSpriteSelected"): templates the
  /// cell copies once.
  std::shared_ptr<plat::Material> outGameDefaultMaterial;
  std::shared_ptr<plat::Material> landSpriteSelectedMaterial;
  std::shared_ptr<plat::Material> tackleSpriteDefaultMaterial;
  std::vector<ZavoShadowTextureData> zavoShadowTextureDataList;

  // --- effect constants --------------------------------------------------------------------
  /// The shader properties the effects write: the land's blink and zavo shadow, the
  /// tackle animation's fill and the thumbnail's outline.
  static constexpr std::int32_t MainTexId = plat::Shader::PropertyToID("_MainTex");
  static constexpr std::int32_t WaterMaskTextureId = plat::Shader::PropertyToID("_WaterMaskTexture");
  static constexpr std::int32_t SineCurveValueId = plat::Shader::PropertyToID("_SineCurveValue");
  static constexpr std::int32_t BlinkColorId = plat::Shader::PropertyToID("_BlinkColor");
  static constexpr std::int32_t FillPhaseId = plat::Shader::PropertyToID("_FillPhase");
  static constexpr std::int32_t FillColorId = plat::Shader::PropertyToID("_FillColor");
  static constexpr std::int32_t OutLineSpreadId = plat::Shader::PropertyToID("_OutLineSpread");
  static constexpr std::int32_t SmoothnessId = plat::Shader::PropertyToID("_Smoothness");
  static constexpr std::int32_t ZavoTextureId = plat::Shader::PropertyToID("_ZavoTexture");
  static constexpr std::int32_t ZavoPositionId = plat::Shader::PropertyToID("_ZavoPosition");
  static constexpr std::int32_t ZavoRotateId = plat::Shader::PropertyToID("_ZavoRotate");
  static constexpr std::int32_t ZavoColorId = plat::Shader::PropertyToID("_ZavoColor");
  /// The land's blink value of the broken look.
  static constexpr float BreakSineCurveValue = -0.7f;
  static constexpr glm::vec4 BreakColor{0.32f, 0.32f, 0.32f, 1.0f};
  static constexpr glm::vec4 InGameZavoPositionOffset{0.28f, 0.17f, 0.0f, 0.0f};
  static constexpr float ZavoPositionRange = 0.18f;
  static constexpr float EntryZavoAnimTime = 2.0f;
  static constexpr float LeaveZavoAnimTime = 0.8f;
  static constexpr float RotateZavoAnimTime = 0.4f;
  static constexpr float ApproachZavoAnimTime = 1.2f;
  static constexpr float UnderTackleZavoAnimTime = 1.0f;

  /// The web-image tag of land images.
  static constexpr const char* LandImageTag = "LandImageTag";
  /// How long the add-cell button stays tinted before the event, in milliseconds.
  static constexpr std::int32_t AddCellPressMilliseconds = 250;
  /// The spray loop: the spray's length (used as 1066 ms), then a pause of 2 to 3 s.
  static constexpr float AnimationDuration = 1.0666667f;
  static constexpr float RandomDelayMin = 2.0f;
  static constexpr float RandomDelayMax = 3.0f;

  // --- queries -------------------------------------------------------------------------------
  [[nodiscard]] std::shared_ptr<FishingDeckCellViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<FishingDeckCellViewModel>(ViewModel());
  }
  [[nodiscard]] DeckPosition GetDeckPosition() const noexcept { return DeckPosition(deckPosition); }
  /// A view model is bound and holds a tackle.
  [[nodiscard]] bool IsEnableCell() const;
  [[nodiscard]] bool IsInGameLandOnly() const;
  [[nodiscard]] bool IsSelected() const noexcept { return isSelected_; }
  /// The deck settings' sorting order of this position (0 without a list).
  [[nodiscard]] std::int32_t GetSafeDeckSortingOrder() const;
  /// 0 for an empty list or a position below 1, the last index past its end, else position - 1.
  [[nodiscard]] static std::size_t GetSafeIndex(std::size_t listSize, std::int32_t position);
  /// The land texture shown, the thumbnail texture shown (null before a load applied).
  [[nodiscard]] const std::shared_ptr<plat::Texture2D>& LandTexture() const noexcept { return landTexture_; }
  [[nodiscard]] const std::shared_ptr<plat::Texture2D>& LandMaskTexture() const noexcept { return landMaskTexture_; }
  [[nodiscard]] const std::shared_ptr<plat::Texture2D>& TackleTexture() const noexcept { return tackleTexture_; }
  /// The atlas of the skeletal tackle built last (its pages bound to their textures), or null.
  [[nodiscard]] const std::shared_ptr<const plat::SkeletonAtlas>& TackleSkeletonAtlas() const noexcept {
    return tackleSkeletonAtlas_;
  }
  [[nodiscard]] const std::string& LoadedLandId() const noexcept { return loadedLandId_; }
  /// The tackle and land parts: the components on the `tackle` and `land` objects (null
  /// when the object or the component is missing).
  [[nodiscard]] std::shared_ptr<FishingDeckTackle> GetTackle() const;
  [[nodiscard]] std::shared_ptr<FishingDeckLand> GetLand() const;
  [[nodiscard]] const std::string& LoadedTackleId() const noexcept { return loadedTackleId_; }

  // --- binding -------------------------------------------------------------------------------
  /// Binds and draws the view model; null hides the cell and unbinds it.
  plat::Task<> InitializeAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel, plat::CancellationToken cancelToken,
                               bool keepCurrentLayout = false, bool forceReloadLand = false);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Stores the mode into the view model and shows the parts of that mode.
  void SetDisplayMode(FishingDeckCellDisplayMode mode);
  void ChangeLandDisplayMode(FishingDeckCellLandDisplayMode mode);
  void UpdateLandDisplayMode();
  void ShowDeckItem();
  /// After a confirmed edit: shows or hides the store bubble; nothing while no tackle is loaded.
  void ActiveBubble(bool isActive);
  /// After a confirmed edit: puts the land and the tackle animation back on their default
  /// sorting layers (orders stay), gives the thumbnail its neutral tint (0, 0, 0, 1) and
  /// shows or hides the tackle; nothing while no tackle is loaded.
  void ActiveTackle(bool isActive);

  // --- selection and look ----------------------------------------------------------------------
  void Select();
  void UnSelect();
  /// The land sprite's alpha, except in InGameLandOnly.
  void UpdateAlpha(float alpha);
  /// Shows the tap gauge counting down `seconds`.
  void DisplayTapGauge(double seconds, bool isTutorialHit);
  void HideTapGauge();
  /// The hit-rate panel shows the four size-rate texts, or the catch success rate, each
  /// followed by "%".
  void ShowHitRate(const std::string& sRate, const std::string& mRate, const std::string& lRate,
                   const std::string& xRate);
  void ShowSuccessRate(const std::string& successRate);
  void HideHitRate();
  /// The texts the hit-rate panel shows (S, M, L, X rates, then the success rate).
  [[nodiscard]] const std::array<std::string, 5>& HitRateTexts() const noexcept { return hitRateTexts_; }
  [[nodiscard]] double TapGaugeSeconds() const noexcept { return tapGaugeSeconds_; }

  // --- effects (selection blink, tint, broken look, zavo shadow) --------------------------------
  void SetSelectBlinkEnable(bool isEnable);
  void ForceClearSelectionBlinkState();
  void SetTackleColor(glm::vec4 color, bool isBlink);
  void UnSetTackleColor();
  void SetLandColorBreak();
  /// Puts the land (its default order), the tackle animation and thumbnail (the tackle's
  /// default + 1), the icon (+ 2), the bubble image, the item canvas and the spray (the
  /// bubble's or the item's default + 3) on `layer`. Defaults are recorded as the parts
  /// load (the land and icon with the land, the tackle with the tackle, the bubble and
  /// item at the first initialisation); a part without one records its current sorting here.
  void SetSortingLayer(EProjectSortLayerConst layer);
  /// Puts the land, tackle animation and thumbnail, icon, bubble and item canvas back on
  /// their recorded default layers and orders (the spray stays); parts without one stay.
  void SetDefaultSortingLayer();
  /// The tackle animation, the land, the icon and the bubble image are drawn only inside
  /// the sprite mask when `isEnable`, else unmasked.
  void SetEnableMask(bool isEnable);
  /// The thumbnail's outline (through its property block) from the deck settings' entry
  /// for `deckPositionNum`; nothing without a thumbnail or entries.
  void SetOutlineParameter(std::int32_t deckPositionNum);
  void UpdateMaterialColor(float deltaTime);
  [[nodiscard]] FishingDeckCellDisplayMaterialMode DisplayMaterialMode() const noexcept { return displayMaterialMode_; }
  /// The tackle's tint (its own colour when none is set).
  [[nodiscard]] glm::vec4 TackleColor() const noexcept { return tackleColor_; }
  [[nodiscard]] bool HasMaterialUpdate() const noexcept { return updaterHandle_.IsValid(); }
  /// The land renderer's current material (null before the first initialisation).
  [[nodiscard]] std::shared_ptr<plat::Material> LandMaterial() const;
  /// The capacity icon's sprite and the spray's sprite (null when missing).
  [[nodiscard]] std::shared_ptr<plat::SpriteRenderer> IconSprite() const;
  [[nodiscard]] std::shared_ptr<plat::SpriteRenderer> SpraySprite() const;
  [[nodiscard]] const std::shared_ptr<plat::Material>& OutGameMaterial() const noexcept { return outGameMaterialIns_; }
  [[nodiscard]] std::int32_t ShadowAlpha() const noexcept { return shadowAlpha_; }
  [[nodiscard]] glm::vec2 ZavoPosition() const noexcept { return zavoPosition_; }
  [[nodiscard]] glm::vec4 DefaultZavoPosition() const noexcept { return defaultZavoPosition_; }
  void DisplayZavoShadowOutGame(bool isDisplay, FishingDeckZavoShadowSizeType sizeType);
  void DisplayZavoShadow(FishingDeckZavoShadowSizeType sizeType, bool isDisplay);
  plat::Task<> DisplayZavoShadowAsync(FishingDeckZavoShadowSizeType sizeType, bool isDisplay,
                                      plat::CancellationToken token);
  plat::Task<> DisplayZavoShadowUnderTackleAsync(FishingDeckZavoShadowSizeType sizeType, plat::CancellationToken token);
  plat::Task<> ApproachZavoShadowAsync(plat::CancellationToken token);
  void HideZavoShadow();
  void ApplyZavoShadowForCurrentLand();
  void OnSetShadowAlpha(std::int32_t alpha);
  void OnSetShadowPosition(float x);
  void OnSetShadowRotate(float angle);
  /// The source of the shadow's random angle and offset (tests seed it).
  static void SetRandomSeed(std::uint32_t seed);

  // --- layout ----------------------------------------------------------------------------------
  void SaveDefaultPosition();
  void LoadDefaultPosition();
  /// The parent's local position = its saved one × rate.
  void SetLandDistanceRate(float rate);

  // --- swap motion -----------------------------------------------------------------------------
  /// The parts' local transforms. A missing part reads as the unit scale and the zero
  /// position, and a write to it does nothing.
  [[nodiscard]] glm::vec3 LandLocalScale() const;
  void SetLandLocalScale(const glm::vec3& scale);
  [[nodiscard]] glm::vec3 LandLocalPosition() const;
  [[nodiscard]] glm::vec3 TackleLocalScale() const;
  void SetTackleLocalScale(const glm::vec3& scale);
  [[nodiscard]] glm::vec3 TackleLocalPosition() const;
  void SetTackleLocalPosition(const glm::vec3& position);
  [[nodiscard]] glm::vec3 BubbleLocalScale() const;
  void SetBubbleLocalScale(const glm::vec3& scale);
  [[nodiscard]] glm::vec3 BubbleLocalPosition() const;
  void SetBubbleLocalPosition(const glm::vec3& position);
  [[nodiscard]] glm::vec3 SprayLocalScale() const;
  void SetSprayLocalScale(const glm::vec3& scale);
  [[nodiscard]] glm::vec3 SprayLocalPosition() const;
  void SetSprayLocalPosition(const glm::vec3& position);
  /// Tweens the part's local scale (and local position) to the targets in `duration`
  /// seconds with a quadratic ease-out; completes when the tweens end, at once for a
  /// missing part. Cancellation kills the tweens where they stand.
  plat::Task<> AnimateLandScaleAsync(glm::vec3 toScale, float duration, plat::CancellationToken token);
  plat::Task<> AnimateTackleScaleAsync(glm::vec3 toScale, float duration, plat::CancellationToken token);
  plat::Task<> AnimateTackleScaleAndPositionAsync(glm::vec3 toScale, glm::vec3 toLocalPosition, float duration,
                                                  plat::CancellationToken token);
  plat::Task<> AnimateBubbleScaleAndPositionAsync(glm::vec3 toScale, glm::vec3 toLocalPosition, float duration,
                                                  plat::CancellationToken token);
  plat::Task<> AnimateSprayScaleAndPositionAsync(glm::vec3 toScale, glm::vec3 toLocalPosition, float duration,
                                                 plat::CancellationToken token);

  // --- touch -----------------------------------------------------------------------------------
  /// Rebuilds the land's pointer triggers: tap only, or tap and long tap.
  void UpdateToucheEventTrigger(bool isLongTapEnable);
  void OnToucheCell();
  void OnLongToucheCell();
  /// The add-cell button was pressed: tint, wait, untint, then the event.
  void OnAddCell();

 protected:
  void OnDestroy() override;

 private:
  plat::Task<> LoadLandAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> LoadTackleAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> LoadTackleSpriteAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel, std::string tackleId,
                                     plat::CancellationToken token);
  /// Builds the tackle's skeletal animation from its skeleton asset and atlas texture.
  plat::Task<> LoadTackleSkeletonAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel, std::string tackleId,
                                       plat::CancellationToken token);
  /// Puts a copy of the generic animated tackle of the view model's shape in place of the
  /// previous animation (lands without a tackle of their own, in-game).
  plat::Task<> LoadTackleTemplateAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel, std::string tackleId,
                                       plat::CancellationToken token);
  /// The atlas textures: a web texture for an "http" address, else the image at that
  /// asset address; null when the load failed or was cancelled.
  plat::Task<std::optional<std::vector<std::shared_ptr<plat::Texture2D>>>> GetAtlasTexture(
      EReelType reelType, ETackleRarity rarity, std::string atlasType, std::string atlasUrl,
      plat::CancellationToken token);
  /// Puts a built skeletal-animation object under the tackle's clip player in place of the
  /// previous one, on the tackle's sorting layer.
  void AttachTackleAnimationObject(const std::shared_ptr<plat::GameObject>& object);
  plat::Task<> CheckLongTacheAsync(plat::CancellationToken token);
  /// Until cancelled: the spray, its length, then a random pause of 2 to 3 s.
  plat::Task<> AnimateAndDelay(plat::CancellationToken token);
  /// Fires the spray clip when its player exists and its object is active.
  void PlaySingleAnimation();
  /// The spray loop's random pause in whole milliseconds, drawn from the shadow's source.
  [[nodiscard]] static std::int32_t NextSprayDelayMilliseconds();
  plat::Task<> OnAddCellImplAsync(plat::CancellationToken token);
  void Publish(std::int64_t eventId) const;
  void SetLandScale(float scale);
  /// Makes the land sprite's object hit-testable by its outline (once).
  void AddLandCollider();
  /// The bubble part's image and the item part's canvas (null when missing).
  [[nodiscard]] std::shared_ptr<plat::SpriteRenderer> BubbleImage() const;
  [[nodiscard]] std::shared_ptr<plat::Canvas> ItemCanvas() const;
  /// Copies the land's renderer, pictures and shadow position into the land part.
  void UpdateLandPart();

  void EnsureMaterials();
  /// The land renderer's material to change for this cell alone (a shared one is copied
  /// first); null without a land renderer.
  [[nodiscard]] std::shared_ptr<plat::Material> OwnLandMaterial() const;
  /// The blink of the tackle: the thumbnail in the thumbnail modes, else the animation's fill.
  void UpdateTackleMaterial(float v);
  /// Writes the tackle animation's fill through its property block.
  void SetTackleFill(float phase, const glm::vec4& color);
  /// Records the current sorting of the parts that have no recorded default yet.
  void RecordMissingSortingDefaults();
  /// Records the tackle layer at the cell's order as the tackle's default sorting.
  void SortTackleRenderers();
  void SubscribeMaterialUpdate();
  [[nodiscard]] std::string ZavoTexture(FishingDeckZavoShadowSizeType sizeType) const;
  [[nodiscard]] float BlinkValue(float upper) const;
  plat::CancellationToken RestartShadowAnimation(plat::CancellationToken token);

  bool isSelected_ = false;
  bool firstInitialize_ = true;
  std::shared_ptr<plat::Material> outGameMaterialIns_;
  std::shared_ptr<plat::Material> selectedMaterialIns_;
  std::shared_ptr<plat::Material> defaultLandMaterial_;
  std::shared_ptr<plat::Material> landMaterialCache_;
  FishingDeckCellDisplayMaterialMode displayMaterialMode_ = FishingDeckCellDisplayMaterialMode::None;
  float materialUpdateTime_ = 0;
  kiv::Handle updaterHandle_;
  bool isBlink_ = false;
  struct RecordedSortingLayer {
    int layerId = 0;
    int order = 0;
  };
  enum SortingPart : std::size_t { LandSorting, TackleSorting, IconSorting, BubbleSorting, ItemSorting, SortingParts };
  /// The default sorting of the land, the tackle (animation and thumbnail), the icon, the
  /// bubble image and the item canvas.
  std::array<std::optional<RecordedSortingLayer>, SortingParts> defaultSortingLayers_;
  /// The tackle animation's fill and the thumbnail's outline.
  plat::MaterialPropertyBlock materialPropertyBlock_;
  plat::MaterialPropertyBlock materialPropertyBlock2_;
  glm::vec4 landColor_{1.0f};
  glm::vec4 tackleColor_{1.0f};
  glm::vec4 tackleColorCache_{1.0f};
  glm::vec4 defaultZavoShadowColor_{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 defaultZavoPosition_{0.0f};
  glm::vec2 zavoPosition_{0.0f};
  bool isZavoShadowHiddenForSwap_ = false;
  std::int32_t shadowAlpha_ = 0;
  std::optional<plat::CancellationTokenSource> shadowCancelTokenSource_;
  std::optional<plat::CancellationTokenSource> shadowLinkedTokenSource_;
  std::array<std::string, 5> hitRateTexts_;
  double tapGaugeSeconds_ = 0;
  std::uint64_t initializeGeneration_ = 0;
  std::string loadedLandId_ = FishingDeckCellViewModel::NoTackleId;
  std::string loadedTackleId_ = FishingDeckCellViewModel::NoTackleId;
  std::optional<FishingDeckCellDisplayMode> loadedDisplayMode_;
  std::shared_ptr<plat::Texture2D> landTexture_;
  /// The land's picture object, made from the land template (null without a loader).
  std::shared_ptr<plat::GameObject> landInstance_;
  /// The cell's own land renderer, drawn while no template object is.
  std::weak_ptr<plat::SpriteRenderer> ownLandSprite_;
  std::shared_ptr<plat::Texture2D> landMaskTexture_;
  std::shared_ptr<plat::Texture2D> tackleTexture_;
  /// The current skeletal tackle's material, drawing its atlas page.
  std::shared_ptr<plat::Material> tackleSkeletonMaterial_;
  std::shared_ptr<const plat::SkeletonAtlas> tackleSkeletonAtlas_;
  glm::vec3 defaultParentPosition_{0.0f};
  glm::vec3 defaultPosition_{0.0f};
  bool isLongTapExec_ = false;
  bool isLongTapCheckExec_ = false;
  std::optional<plat::CancellationTokenSource> longTapCheckCancelTokenSource_;
  std::optional<plat::CancellationTokenSource> animateAndDelayCancelTokenSource_;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
