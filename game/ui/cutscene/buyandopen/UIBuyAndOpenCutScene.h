#pragma once
// UIBuyAndOpenCutScene, key "BuyAndOpen": what a buy-and-open purchase in the shop produced.
// A barrel sways and opens (the barrel timeline, with a teaser variant drawn by the result's
// rank: extra sway loops, pauses, a freeze), then the result timeline shows the result with
// its rarity, image and stats, and the player keeps it, recycles it, closes, or posts a
// screenshot to X. The cut scene drives its own director (the base's stepping is off):
// the timelines' signals call OnPlayBarrelResultSE, OnBarrelPause, OnChangeToMainTimeline
// and PlayRecycleValueCountUp; the buttons OnClickCloseBtn, OnClickKeepBtn,
// OnClickRecycleBtn and OnClickPostBtn.
//
// Template fields (paths from the cut scene's object unless said): "safeArea", "titleObject",
// "titleOutlineObject", "sparkleObject", "sphereObject", "shineObject", "rarityPlaceholder",
// "tackleStatusArea", "itemSkillArea", "squidWeightArea", "ticketAmountArea", "recycleArea",
// "buttonArea", "effectArea", "mysteryBoxObject" (Transforms); "shareButtons" (an array of
// Transform paths); "raritySymbol" (UIRaritySymbol); "resultImage" (UIUrlImage);
// "tackleParts" (an array of UITackleParts paths); "lurePointValue", "reelPointValue",
// "linePointValue", "rodPointValue" (UIPointValue); "skillEffectValue", "skillRangeValue",
// "skillPowerValue" (UISkillValue); "levelText", "squidWeightText", "ticketAmountText",
// "recycleValueText", "usdValueText" (Text); "bgImage", "mysteryBoxImage" (Image);
// "bgFadeGroup", "tackleStatusFadeGroup", "recycleFadeGroup" (CanvasGroup);
// "mysteryBoxPlayer" (MysteryBoxFrameSequencePlayer); "screenshotCropArea"
// (ScreenshotCropArea); "rainbowBgImage" (Image) and "rainbowMaterial" (a material object as
// in ".mat" files); "whiteOutlineMaterial" (the outlined title's material for the Chinese
// locales, the base's "outlineMaterial"); "barrelOpenTimeline" and "buyAndOpenTimeline"
// (timelines as the director's: {"duration": s, "markers": [{"name": signal, "time": s}]}).
//
// The background takes the rank's style colour ("Rarity_Common_Bg", "Rarity_Uncommon_Bg",
// "WhaleGetColor_Bg", "Rarity_Epic_Bg", "Rarity_Legendary_Bg"); GRAIL shows the rainbow image
// with the view's own copy of the rainbow material ("_UseAnimation" 1) over a "Transparent"
// background.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ui/base/ComponentLink.h"
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/buyandopen/BarrelEffect.h"
#include "game/ui/cutscene/buyandopen/BarrelSwayLoop.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/time/DateTime.h"

namespace kiv {
class ScreenshotCropArea;
}
namespace plat {
class CanvasGroup;
class Material;
class Object;
class PlayableDirector;
class Image;
class RectTransform;
class Text;
class TimelineAsset;
class Transform;
}  // namespace plat

namespace nerolu {

class MysteryBoxFrameSequencePlayer;
class UIPointValue;
class UIRaritySymbol;
class UISkillValue;
class UITackleParts;
class UIUrlImage;
struct AppReviewData;
struct ShareSettings;

class UIBuyAndOpenCutScene : public UIGameCutScene<UIBuyAndOpenCutScene, UIBuyAndOpenCutSceneViewModel> {
 public:
  static constexpr float MaxPaddingTop = 416.0f;
  static constexpr float MiddlePaddingTop = 306.0f;
  static constexpr float MinPaddingTop = 152.0f;
  static constexpr float TackleIconMoveDurationSeconds = 0.5f;
  static constexpr float TackleIconScaleDurationSeconds = 1.0f;
  static constexpr float BonusPrerollStartScale = 0.3f;
  static constexpr float BonusToCenterDurationSeconds = 0.4f;
  static constexpr float BonusCenterHoldSeconds = 0.5f;
  static constexpr float VerticalShrinkStopSeconds = 1.5f;
  static constexpr const char* BonusUrlImageName = "BonusUrlImage";
  static constexpr int ReviewPromptDelayFrames = 30;

  UIBuyAndOpenCutScene() = default;
  /// A copy for a clone: the parts are found again in the copy; the state starts afresh.
  UIBuyAndOpenCutScene(const UIBuyAndOpenCutScene& other);
  ~UIBuyAndOpenCutScene() override;
  /// Names the view for templates under its class name, with its handlers.
  static void RegisterComponent();

  kiv::ComponentLink<plat::RectTransform> safeArea;
  kiv::ComponentLink<plat::Transform> titleObject, titleOutlineObject, sparkleObject, sphereObject, shineObject;
  kiv::ComponentLink<plat::Transform> rarityPlaceholder, tackleStatusArea, itemSkillArea, squidWeightArea,
      ticketAmountArea, recycleArea, buttonArea, effectArea, mysteryBoxObject;
  std::vector<kiv::ComponentLink<plat::Transform>> shareButtons;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIUrlImage> resultImage;
  std::vector<kiv::ComponentLink<UITackleParts>> tackleParts;
  kiv::ComponentLink<UIPointValue> lurePointValue, reelPointValue, linePointValue, rodPointValue;
  kiv::ComponentLink<UISkillValue> skillEffectValue, skillRangeValue, skillPowerValue;
  kiv::ComponentLink<plat::Text> levelText, squidWeightText, ticketAmountText, recycleValueText, usdValueText;
  kiv::ComponentLink<plat::Image> bgImage, mysteryBoxImage;
  kiv::ComponentLink<plat::CanvasGroup> bgFadeGroup, tackleStatusFadeGroup, recycleFadeGroup;
  kiv::ComponentLink<MysteryBoxFrameSequencePlayer> mysteryBoxPlayer;
  kiv::ComponentLink<kiv::ScreenshotCropArea> screenshotCropArea;
  kiv::ComponentLink<plat::Image> rainbowBgImage;
  std::shared_ptr<plat::Material> rainbowMaterial;
  std::shared_ptr<plat::TimelineAsset> barrelOpenTimeline;
  std::shared_ptr<plat::TimelineAsset> buyAndOpenTimeline;

  void Inject(plat::di::IObjectResolver& resolver) override;

  /// Prepares the scene from the view model: areas reset, the mystery box's frames loaded
  /// and its first frame shown, the barrel timeline at 0, the teaser drawn, the result's
  /// parts and texts, the recycle area, the layout, the share buttons, the invitation link;
  /// then the pattern's title tweak and binding.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The base's play (shown); with a bonus picture its pre-roll first (the mystery box
  /// hidden meanwhile); then the barrel timeline starts.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override;
  /// A kept result first flies to the tackle icon (the result image detached, the rest
  /// hidden: moved there in 0.5 s while it shrinks to nothing in 1 s); then the base's end.
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;

  // --- signals of the timelines ----------------------------------------------------------
  void OnPlayBarrelResultSE();
  void OnBarrelPause();
  void OnChangeToMainTimeline();
  void PlayRecycleValueCountUp();
  // --- buttons ------------------------------------------------------------------------------
  void OnClickCloseBtn();
  void OnClickKeepBtn();
  void OnClickRecycleBtn();
  void OnClickPostBtn();

  /// The teaser for the rank (one engine draw for RARE and above).
  [[nodiscard]] static BarrelEffect ResolveBarrelEffect(EBuyAndOpenShopItemResultRank rank);
  /// "#,##0" below one place, else "#,##0." and that many "0"; 2 places without a model.
  [[nodiscard]] static std::string GetRecycleValueFormat(const UIBuyAndOpenCutSceneViewModel* viewModel);
  [[nodiscard]] static std::string GetUsdValueFormat(const UIBuyAndOpenCutSceneViewModel* viewModel);
  /// "≈ " + value in the format + " USD".
  [[nodiscard]] static std::string UsdText(const plat::Decimal& value, std::string_view format);
  /// A review is asked for when none was stored, or one calendar month after the stored
  /// time (a UTC round-trip text) has passed by `nowUtc`.
  [[nodiscard]] static bool IsReviewDue(const std::string& lastReviewDateStr, const plat::DateTime& nowUtc);
  /// The post's text: the hashtags alone, or "FreeToPlayShareMessage", the link and the
  /// hashtags on lines of their own.
  [[nodiscard]] static std::string BuildPostText(const ShareSettings* shareSettings,
                                                 const std::optional<std::string>& invitationUrl);

  // --- inspection -----------------------------------------------------------------------------
  [[nodiscard]] const BarrelEffect& DrawnBarrelEffect() const noexcept { return drawnEffect_; }
  [[nodiscard]] const BarrelSwayLoop& SwayLoop() const noexcept { return swayLoop_; }
  [[nodiscard]] bool IsBarrelPausing() const noexcept { return isBarrelPausing_; }
  [[nodiscard]] float ResultLayoutPaddingTop() const noexcept { return resultLayoutPaddingTop_; }
  [[nodiscard]] float RecycleLayoutPaddingTop() const noexcept { return recycleLayoutPaddingTop_; }
  /// The recycle area shows (recyclable and the "recycle" feature on).
  [[nodiscard]] bool IsRecycleAreaInUse() const noexcept { return isRecycleAreaInUse_; }
  [[nodiscard]] const BuyAndOpenCountUp& CountUp() const noexcept { return countUp_; }
  /// Frames of the director: the timeline it plays now.
  [[nodiscard]] bool IsPlayingBarrelTimeline() const;
  /// The bonus picture (a copy of the result image under the detach parent, named
  /// "BonusUrlImage", made the first time a bonus is shown), or null.
  [[nodiscard]] std::shared_ptr<UIUrlImage> BonusImage() const { return bonusImage_.lock(); }
  /// The view's copy of the rainbow material (made when GRAIL first shows), or null.
  [[nodiscard]] const std::shared_ptr<plat::Material>& RainbowMaterialInstance() const noexcept {
    return rainbowMaterialInstance_;
  }

 protected:
  /// The result image to the "CutScene" sorting layer; the director never plays by itself.
  void OnCreated() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// The injected view model (the pattern's), null before injection.
  [[nodiscard]] const std::shared_ptr<UIBuyAndOpenCutSceneViewModel>& BuyAndOpenModel() const noexcept {
    return this->CutSceneViewModel();
  }
  void UpdateSwayLoop();
  /// The director is at the end of the result timeline (or of the barrel's, when it never turned).
  [[nodiscard]] bool AreTimelinesAtEnd(const plat::PlayableDirector& director) const;
  void SetTimelineSpeed(double speed);
  void UpdateShareButtonVisibility();
  void SetLayout(BuyAndOpenResultType type, bool isRecyclable);
  void SetBgImageColor(EBuyAndOpenShopItemResultRank rank);
  void ApplyRainbowBg();
  /// The parent of the content area, under which flying pictures move (the view's own
  /// transform without a content area).
  [[nodiscard]] plat::Transform* DetachParent() const;
  /// The result image back under its place in the editor (parent, sibling index, local
  /// position), as a kept result's flight leaves it elsewhere.
  void RestoreResultImagePlace();
  /// The bonus copy made (once), shown, initialised with the bonus picture, scaled to zero
  /// and hidden; without a bonus an existing copy is hidden.
  plat::Task<> InitializeBonusImageAsync(plat::CancellationToken cancelToken);
  /// From the bonus start to the centre of the detach parent (growing from 0.3 with an
  /// overshoot), a hold, then to the tackle icon while shrinking; hidden at the end.
  plat::Task<> PlayBonusPrerollAsync(plat::CancellationToken cancelToken);
  /// Moves `transform` to `target` in `moveSeconds` while it scales to `scale` in
  /// `scaleSeconds` (each with its own ease when given); done when both are.
  static plat::Task<> MoveAndScaleAsync(plat::Transform& transform, const glm::vec3& target, float moveSeconds,
                                        const glm::vec3& scale, float scaleSeconds, float (*moveEase)(float),
                                        float (*scaleEase)(float), plat::CancellationToken cancelToken);

  plat::Task<> InitializeResultPartsAsync(plat::CancellationToken cancelToken);
  static plat::Task<> PauseBarrelTimelineAsync(plat::WeakRef<UIBuyAndOpenCutScene> self, float seconds,
                                               plat::CancellationToken cancelToken);
  static plat::Task<> PlayRecycleValueCountUpAsync(plat::WeakRef<UIBuyAndOpenCutScene> self,
                                                   plat::CancellationToken cancelToken);
  static plat::Task<> ShowReviewDialogAsync(plat::WeakRef<UIBuyAndOpenCutScene> self,
                                            plat::CancellationToken cancelToken);
  static plat::Task<> PostAsync(plat::WeakRef<UIBuyAndOpenCutScene> self, plat::CancellationToken cancelToken);
  [[nodiscard]] plat::WeakRef<UIBuyAndOpenCutScene> WeakSelf();

  std::shared_ptr<ShareSettings> shareSettings_;
  std::shared_ptr<AppReviewData> appReviewData_;
  BarrelEffect drawnEffect_;
  BarrelSwayLoop swayLoop_;
  bool isBarrelPausing_ = false;
  bool isRecycleAreaInUse_ = false;
  float resultLayoutPaddingTop_ = 0.0f;
  float recycleLayoutPaddingTop_ = 0.0f;
  BuyAndOpenCountUp countUp_;
  std::shared_ptr<plat::Material> rainbowMaterialInstance_;
  /// The result image's place as the editor put it, noted when the view is created.
  std::weak_ptr<plat::Object> resultImageHomeParent_;
  int resultImageHomeSiblingIndex_ = 0;
  glm::vec3 resultImageHomeLocalPosition_{0.0f};
  std::weak_ptr<UIUrlImage> bonusImage_;
};

}  // namespace nerolu
