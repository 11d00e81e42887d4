#pragma once
// UIInGameGetCutScene, key "InGameGet": what happened to one deck cell's catch attempt during a
// fishing game, in one of eleven display modes (a zavo, whale or squid caught; a line break or
// a broken tackle; the stages of a fight). It plays its own director with the mode's timeline
// (three times as fast in quick-zavo play; the balloons' loop director keeps its speed), can
// stay on screen after its end (the facade's stay flag), tells the in-game code that it closed
// through the view model's IsSkipEnd, and its end gives back the pictures it showed. When made,
// the background area's render group moves to the "CutScene" sorting layer and the front
// area's to "CutSceneFront".
//
// Each play (InitializeAsync): the display mode's reset and its parts shown, the title tweak;
// the mode's timeline, background colour and parts (pictures, texts, balloons, yield rows and
// their layout, the lost catch's under area, the silhouettes, the whale hit count or whale
// display); then the tackle's picture, the zavo's stars, the fishing line made whole, the
// binding, and the director started from 0. The timelines call StartHeartAnim, UpdateZavoStatusLayout, UpdateWhaleStatusLayout,
// PlayGetSe and PlayLoopBaloonAnim at their signals and end with "Close", which ends the play
// without hiding anything: the play's end then hides it, unless it stays (the stay flag),
// when it stays shown until EndInGameGetCutSceneAsync(false) or another cut scene's end.
//
// Yield-row layout, n rows: the zavo cover is 64 n + 170 high at y 2 n + 214, its border at
// (0, -29 n - 112), the border particles 64 n + 180 high; the whale frame, with a = 3 for n = 1,
// 4 for 2 or 3, 5 for 4 or 5 and 0 otherwise, is 88 a + 292 high, its area at (0, 78 a - 156)
// and the whale values' bottom padding (88 a + 292) - 56 n - 430.
//
// Template fields (paths from the cut scene's object), besides the game base's (the
// "titleText" label is the outlined title): objects "bgArea", "bgCircleArea", "uiArea",
// "titleTextObject", "outlineTitleTextObject", "whaleHitCountObject", "newIcon",
// "missedZavoObject", "lineCutObject", "getZavoEffectObject", "getWhaleEffectObject",
// "getSquidEffectObject", "coinRainEffectObject", "weightArea", "zavoStatusArea",
// "whaleStatusArea", "tackleArea", "underZavoAndWhaleArea", "underZavoArea", "underWhaleArea",
// "whaleFishingArea", "allBaloon", "zavoBaloon"; "bgImage", "whaleFishingImage",
// "missedZavoSilhouetteImage", "missedWhaleSilhouetteImage" (Image), "missedZavoImages" (a
// list of Image paths); UIUrlImage "zavoUrlImage", "whaleUrlImage", "squidUrlImage",
// "brokenTackleUrlImage", "tackleUrlImage", "zavoRankUrlImage", "underZavoUrlImage",
// "underWhaleUrlImage"; UIText "breakText", "zavoNameText", "weightText", "allRankText",
// "zavoRankText", "tokenValueText", "whaleTokenValueText", "underZavoNameText",
// "underWeightText", "underWhaleNameText", "underTokenText", "underIncreaseAmountText";
// "whaleHitCountText" (RichText) and "whaleHitCountLocalize" ({"table", "key"}); rectangles
// "missedZavoParentRect", "zavoValueAreaRect", "whaleValueAreaRect", "zavoStatusImgBgRect",
// "zavoStatusValueRect", "zavoStatusCoverRect", "zavoStatusFuchiRect", "whaleStatusImgBgRect",
// "whaleStatusValueRect", "whaleStatusAreaRect", "whaleStatusFrameRect", "whaleLineRect";
// "zavoStatusBgGroup", "whaleStatusBgGroup" (CanvasGroup); "zavoStatusFuchiEffect"
// (ParticleSystem); "whaleValuesLayoutGroup" (VerticalLayoutGroup); "yieldRowTemplate" (an
// object whose view takes a UIYieldTokenValueViewModel); "drawLineObject" (UIDrawLine);
// "raritySymbolDirection",
// "whaleRaritySymbolDirection" (UIRaritySymbolDirection); "tackleHp" (UITackleHp);
// "loopDirector" (PlayableDirector); the timelines "getCutSceneTimeline",
// "lineBreakCutSceneTimeline", "fightCutSceneTimeline", "tackleBrokeCutSceneTimeline",
// "whaleFishingCutSceneTimeline", "tackleBreakingCutSceneTimeline", "fishingCutSceneTimeline",
// "lineBreakingCutSceneTimeline" (timeline objects as the director reads them).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "game/app/asset/AssetKinds.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/cutscene/UIGameCutScene.h"
#include "game/ui/cutscene/ingame/UIDrawLine.h"
#include "game/ui/cutscene/UIInGameGetCutSceneViewModel.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

class UIInGameGetCutScene : public UIGameCutScene<UIInGameGetCutScene, UIInGameGetCutSceneViewModel> {
 public:
  using Mode = UIInGameGetCutSceneDisplayMode;
  using ObjectLink = kiv::ComponentLink<plat::Transform>;
  using RectLink = kiv::ComponentLink<plat::RectTransform>;

  // Layout units.
  static constexpr int ZavoYieldValueRowHeight = 64;
  static constexpr int ZavoStatusCoverHeightOffset = 170;
  static constexpr int ZavoStatusCoverYOffset = 214;
  static constexpr int ZavoStatusFuchiRowHeight = -29;
  static constexpr int ZavoStatusFuchiHeightOffset = -112;
  static constexpr int ZavoStatusFuchiEffectOffset = 180;
  static constexpr int WhaleFrameHeightOffset = 292;
  static constexpr int WhaleFrameRowHeight = 88;
  static constexpr int WhalePaddingOffset = -430;
  static constexpr int WhaleYieldValueRowHeight = 56;
  /// The director's speed in quick-zavo play.
  static constexpr double QuickZavoSpeed = 3.0;

  UIInGameGetCutScene() = default;
  UIInGameGetCutScene(const UIInGameGetCutScene& other);
  /// Names the view for templates under its class name, with its signals' handlers.
  static void RegisterComponent();

  ObjectLink bgArea, bgCircleArea, uiArea, titleTextObject, outlineTitleTextObject, whaleHitCountObject, newIcon,
      missedZavoObject, lineCutObject, getZavoEffectObject, getWhaleEffectObject, getSquidEffectObject,
      coinRainEffectObject, weightArea, zavoStatusArea, whaleStatusArea, tackleArea, underZavoAndWhaleArea, underZavoArea,
      underWhaleArea, whaleFishingArea, allBaloon, zavoBaloon;
  kiv::ComponentLink<plat::Image> bgImage, whaleFishingImage, missedZavoSilhouetteImage, missedWhaleSilhouetteImage;
  std::vector<kiv::ComponentLink<plat::Image>> missedZavoImages;
  kiv::ComponentLink<UIUrlImage> zavoUrlImage, whaleUrlImage, squidUrlImage, brokenTackleUrlImage, tackleUrlImage,
      zavoRankUrlImage, underZavoUrlImage, underWhaleUrlImage;
  kiv::ComponentLink<UIText> breakText, zavoNameText, weightText, allRankText, zavoRankText, tokenValueText,
      whaleTokenValueText, underZavoNameText, underWeightText, underWhaleNameText, underTokenText, underIncreaseAmountText;
  kiv::ComponentLink<plat::RichText> whaleHitCountText;
  std::shared_ptr<plat::LocalizeStringEvent> whaleHitCountLocalize;
  RectLink missedZavoParentRect, zavoValueAreaRect, whaleValueAreaRect, zavoStatusImgBgRect, zavoStatusValueRect,
      zavoStatusCoverRect, zavoStatusFuchiRect, whaleStatusImgBgRect, whaleStatusValueRect, whaleStatusAreaRect,
      whaleStatusFrameRect, whaleLineRect;
  kiv::ComponentLink<plat::CanvasGroup> zavoStatusBgGroup, whaleStatusBgGroup;
  kiv::ComponentLink<plat::ParticleSystem> zavoStatusFuchiEffect;
  kiv::ComponentLink<plat::VerticalLayoutGroup> whaleValuesLayoutGroup;
  ObjectLink yieldRowTemplate;
  kiv::ComponentLink<UIRaritySymbolDirection> raritySymbolDirection, whaleRaritySymbolDirection;
  kiv::ComponentLink<UITackleHp> tackleHp;
  kiv::ComponentLink<plat::PlayableDirector> loopDirector;
  /// The fishing line of the lost catch, made whole again by every initialisation.
  kiv::ComponentLink<UIDrawLine> drawLineObject;
  std::shared_ptr<plat::TimelineAsset> getCutSceneTimeline, lineBreakCutSceneTimeline, fightCutSceneTimeline,
      tackleBrokeCutSceneTimeline, whaleFishingCutSceneTimeline, tackleBreakingCutSceneTimeline, fishingCutSceneTimeline,
      lineBreakingCutSceneTimeline;

  /// Sets the display mode and fills the view (see the header comment).
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The framework's close; then, with a view model, IsSkipEnd set and the struggle sound stopped.
  void Close(plat::GameObject* parent) override;
  /// The timelines' closing signal ("Close"): the play marked ended, then IsSkipEnd and the
  /// sound as Close does; nothing is hidden, so that the play's end hides the cut scene, or
  /// leaves it shown when it stays.
  void EndPlayByClose() override;
  /// The base's play; the play it starts is ended once.
  plat::Task<> PlayAsync(plat::CancellationToken cancelToken) override;
  /// Clears the pictures shown and forgets their web textures, then the base's end. Only the
  /// first end after a play does this: a staying cut scene ended by its own end member is
  /// ended again by the next other cut scene's end, which then finds nothing to do (the
  /// pictures it would forget may already belong to a later catch).
  plat::Task<> EndPlayAsync(plat::CancellationToken cancelToken) override;

  // The timelines' signals.
  void StartHeartAnim();
  void UpdateZavoStatusLayout();
  void UpdateWhaleStatusLayout();
  void PlayGetSe();
  void PlayLoopBaloonAnim();

  /// The mode set last.
  [[nodiscard]] Mode CurrentDisplayMode() const noexcept { return _currentDisplayMode; }
  /// The whale frame's row value for `rows` yield rows.
  [[nodiscard]] static int WhaleRowValue(std::size_t rows) noexcept;

 protected:
  void OnCreated() override;

 private:
  void SetDisplayMode(Mode mode);
  void SetText();
  plat::Task<> SetBaloonAsync(plat::CancellationToken cancelToken);
  plat::Task<> SetWhaleHitCountAsync(plat::CancellationToken cancelToken);
  plat::Task<> SetYieldTokenValueAsync(plat::CancellationToken cancelToken);
  void SetGetZavoBgColor(EZavoType zavoType);
  plat::Task<> SetWhaleDisplayModeAsync(WhaleType whaleType, plat::CancellationToken cancelToken);
  plat::Task<> SetUnderAreaAsync(bool isWhale, bool tackleBrokeForm, plat::CancellationToken cancelToken);
  void SetSilhouettes();
  void SetBgColor(const plat::Color& colour);
  plat::Task<> InitializeImageAsync(const kiv::ComponentLink<UIUrlImage>& image,
                                    const std::shared_ptr<UIUrlImageViewModel>& model, plat::CancellationToken cancelToken);
  void Show(const ObjectLink& link, bool shown) const;
  void SetLabel(const kiv::ComponentLink<UIText>& link, const std::string& text) const;
  void RebuildAndShowStatus(const RectLink& value, const RectLink& imageBg, const kiv::ComponentLink<plat::CanvasGroup>& group);
  /// With a view model: IsSkipEnd set (the in-game code moves on) and the struggle sound stopped.
  void TellClosed();

  Mode _currentDisplayMode = Mode::GetZavoMode;
  std::shared_ptr<plat::Material> hitCountMaterial_;
  /// No play runs that has not been ended (true before the first play).
  bool playEnded_ = true;
};

}  // namespace nerolu
