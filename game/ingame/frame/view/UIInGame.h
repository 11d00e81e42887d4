#pragma once
// UIInGame: the page view of a fishing game, the page's main UI. It holds no game logic:
// the systems and the view model call it to change what the screen shows. This build
// carries the remaining-time text, the dollar value of the points, the quick-zavo and
// auto-fishing badges and the auto-fishing switch; the other scene parts of the page are
// not built yet.
//
// The switch starts from the runtime state's IsAutoFishingOn and is disabled while the
// player's auto-fishing level is 0 (SetQuickAndAutoZavoUI); a click flips it and hands
// the new state to OnClickAutoZavoButtonAction.
//
// Its clips: the cloud cover over the deck while an advert plays ("FadeInCloud" covers,
// "FadeOutCloud" uncovers; each plays only from the other pose, the clips switch the cloud
// object), the set display's and confirmation display's entry and exit, the badges'
// entry ("EntryAutoZavo") and the count-up badge that flies over the caught size's slot
// ("ZavoStatusCountUp", restarted by each catch).
//
// Page entry draws the time and stamina texts with blackOutlineWhiteMaterial under the
// Chinese locales ("zh-CN", "zh-Hant"), opens the stream-video area and unlocks it so
// that adverts may play, and stops the page changer's camera colours; page exit stops
// the area's video, locks it and closes it. When the page-common provider lists no such
// area (the client's build has none yet) both skip it.

#include <any>
#include <memory>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/ingame/presentation/counter/IInGameZavoCountUpDisplay.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/numeric/Decimal.h"
#include "platform/time/TimeSpan.h"

namespace plat {
class Material;
class RichText;
}  // namespace plat

namespace nerolu {

class UIInGameZavoStatus;
class UIInGameSetDisplay;
class UIInGameConfirmationDisplay;

class UIInGame final : public plat::Cloneable<UIInGame, kiv::UIMainBase>, public IInGameZavoCountUpDisplay {
 public:
  UIInGame() = default;
  UIInGame(const UIInGame& other);

  kiv::ComponentLink<UIText> timeText;
  kiv::ComponentLink<UIText> txtUsd;
  kiv::ComponentLink<plat::Transform> quickAndAutoZavoObj;
  kiv::ComponentLink<plat::Transform> quickZavoObj;
  kiv::ComponentLink<plat::Transform> autoZavoObj;
  kiv::ComponentLink<UIText> autoZavoLevelTxt;
  kiv::ComponentLink<UIInGameZavoStatus> zavoStatus;
  kiv::ComponentLink<UIInGameSetDisplay> setDisplay;
  kiv::ComponentLink<UIInGameConfirmationDisplay> confirmationDisplay;
  kiv::ComponentLink<plat::ClipAnimation> setDisplayAnimationPlayer;
  kiv::ComponentLink<plat::ClipAnimation> confirmationDisplayAnimationPlayer;
  kiv::ComponentLink<plat::ClipAnimation> autoZavoAnimationPlayer;
  kiv::ComponentLink<plat::Transform> zavoStatusCountUp;
  kiv::ComponentLink<plat::ClipAnimation> zavoStatusCountUpAnimationPlayer;
  kiv::ComponentLink<UIText> countUpAddPointText;
  kiv::ComponentLink<plat::Transform> adFadeCloudObj;
  kiv::ComponentLink<plat::ClipAnimation> adFadeCloudAnimationPlayer;
  kiv::ComponentLink<plat::Transform> popupImgObj;
  kiv::ComponentLink<plat::CanvasGroup> popupImgCanvasGroup;
  kiv::ComponentLink<plat::RectTransform> popupImgRect;
  /// The button that skips the opening skill and item effects, shown only while they play.
  kiv::ComponentLink<plat::Transform> allEffectSkipButton;
  /// The font material of the time and stamina texts under the Chinese locales.
  std::shared_ptr<plat::Material> blackOutlineWhiteMaterial;
  kiv::ComponentLink<plat::RichText> staminaTMP;
  kiv::ComponentLink<plat::RichText> timeTMP;

  static constexpr float PopupFadeInDuration = 0.25f;
  static constexpr float PopupHoldDuration = 1.6f;
  static constexpr float PopupFadeOutDuration = 0.35f;
  static constexpr float PopupSlideOffsetY = 200.0f;

  /// Set by the game phase machine at the game's start.
  std::function<void(bool)> OnClickAutoZavoButtonAction;
  /// Set by the in-game input: the skip button was clicked.
  std::function<void()> OnClickAllEffectSkipButtonAction;

  /// The in-game scope's start and end of the game, run at the end of the page's
  /// initialisation and at its termination (empty: none).
  std::function<plat::Task<>(std::string, std::string, std::any, plat::CancellationToken)> OnInitializeGameAsync;
  std::function<void()> OnTerminateGame;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Publishes StartMainUI (attribute "InGame").
  void StartMainUI() override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  /// Whether the page-common provider lists the stream-video area (a page without it
  /// skips the area rather than reporting an unknown area).
  [[nodiscard]] static bool HasStreamVideoArea();
  /// Whether the localisation system's selected locale is "zh-CN" or "zh-Hant" (false
  /// without a localisation system).
  [[nodiscard]] static bool IsChineseLocaleSelected();
  /// The time and stamina texts' material for the selected locale (see the file's comment).
  void ApplyLocaleFontMaterial();

  /// The remaining time, its seconds rounded up: "mm:ss", or "hh:mm:ss" from an hour on.
  void SetTimeText(plat::TimeSpan time);
  [[nodiscard]] static std::string TimeText(plat::TimeSpan time);
  /// "≈ <value> USD" when a value is given, else the text hidden.
  void UpdateUsdText(const std::optional<plat::Decimal>& value);
  /// The badges of the game's start; also takes the switch's state and whether it may be used.
  void SetQuickAndAutoZavoUI(bool isQuickZavo, std::int32_t autoZavoLevel, bool isAutoFishingOn);
  /// "Lv.MAX" for level 5, else "Lv.<level>".
  void SetAutoZavoLevel(std::int32_t level);
  /// Flips the switch (nothing while it is disabled).
  void OnClickAutoZavoButton();
  /// Hands the click to OnClickAllEffectSkipButtonAction when it is set.
  void OnClickAllEffectSkipButton();
  /// Shows or hides the skip button.
  void SetAllEffectSkipButtonActive(bool active) const;
  [[nodiscard]] bool IsAllEffectSkipButtonActive() const;
  /// Runs one of the page's clips (a panel's entry or exit, the pop-up) that its caller
  /// does not await; it ends with the view.
  void RunPageClip(plat::Task<> clip);

  /// Covers the deck with clouds (only when not covered yet).
  plat::Task<> PlayFadeOutCloudAnimAsync(plat::CancellationToken token);
  /// The covered pose at once (only when not covered yet).
  void PlayFadeOutCloudAnim();
  /// Removes the clouds (only when covered).
  plat::Task<> PlayFadeInCloudAnimAsync(plat::CancellationToken token);
  /// The set display's entry; nothing while it is open.
  plat::Task<> PlayEntrySetDisplayAnim(plat::CancellationToken token);
  /// The set display's exit, then its loading look; nothing while it is closed.
  plat::Task<> PlayExistSetDisplayAnim(plat::CancellationToken token);
  /// Shows the confirmation display and plays its entry.
  plat::Task<> PlayEnterConfirmationDisplayAnim(plat::CancellationToken token);
  /// The confirmation display's exit, then hides it; nothing while it is hidden.
  plat::Task<> PlayExistConfirmationDisplayAnim(plat::CancellationToken token);
  /// The badges' entry clip, whatever badges are shown.
  plat::Task<> PlayQuickAndAutoZavoAnim(plat::CancellationToken token);
  /// The count-up badge over the slot of `zavoType` (0..3; another type leaves it where it
  /// is) reading "+<points>", restarted even while it plays.
  plat::Task<> PlayZavoStatusCountUpAnim(std::int32_t zavoType, plat::Decimal yieldsAmount, plat::CancellationToken token);
  /// The same for the catch-counter kind, which finds the page view as its count-up display.
  plat::Task<> PlayZavoStatusCountUpAnim(EZavoType zavoType, plat::Decimal yieldsAmount,
                                         plat::CancellationToken cancelToken) override;
  /// The count-up badge's x over a zavo size's slot; none outside 0..3.
  [[nodiscard]] static std::optional<float> CountUpPositionX(std::int32_t zavoType) noexcept;
  /// "+<points>", the points exactly in their shortest invariant text (no trailing zeros):
  /// "+1.5", "+16777217", "+0.000000000000000001".
  [[nodiscard]] static std::string CountUpText(const plat::Decimal& yieldsAmount);
  /// The pop-up slides up and fades in, stays, then slides down and fades out; a request
  /// while one plays is dropped. However it ends (also cancelled with the page), the
  /// pop-up is left hidden at its resting place.
  plat::Task<> PlayPopupAnimAsync();
  [[nodiscard]] bool IsPlayingPopupAnim() const noexcept { return isPlayingPopupAnim_; }

  [[nodiscard]] bool IsAutoZavoOn() const noexcept { return isAutoZavoOn_; }
  [[nodiscard]] bool IsAutoZavoButtonEnabled() const noexcept { return isAutoZavoButtonEnabled_; }

 protected:
  /// Takes the pop-up's resting place and hides it.
  void Awake() override;

 private:
  void SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) const;

  void EndPopup();

  glm::vec2 popupImgBasePos_{0.0f, 0.0f};
  bool isPopupBaseCaptured_ = false;
  bool isPlayingPopupAnim_ = false;
  bool isAutoZavoOn_ = false;
  bool isAutoZavoButtonEnabled_ = false;
  kiv::OwnTaskScope pageClips_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
