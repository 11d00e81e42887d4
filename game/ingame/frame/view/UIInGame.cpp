/*
 * Turns calls from the game's systems and view model into changes on the in-game page's scene
 * objects, and turns the player's clicks into callbacks. Page entry resets badges and texts,
 * prepares the video area when the provider lists one, and ends by awaiting OnInitializeGameAsync,
 * so the game starts on a finished screen; page exit runs OnTerminateGame before the area is taken
 * down. Scene parts are resolved through their links at each use, and the text and object setters
 * skip a link that resolves to nothing. The cloud and panel clips take the object's active flag as
 * their state, while the pop-up, built from tweens, keeps its own playing flag and resting place.
 */
#include "game/ingame/frame/view/UIInGame.h"

#include "game/ingame/frame/panels/UIInGamePanels.h"

#include <cmath>
#include <vector>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/pagecommon/UIPageCommonProvider.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/video/UIStreamVideoPageCommon.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/ui/text/RichText.h"
#include "platform/timeline/Tween.h"
#include "platform/text/Format.h"

namespace nerolu {

// Each link is rebuilt through CopyFor with the source view, while the material pointer is simply
// shared. The callbacks, the pop-up and switch state, the task scope and the owner guard are not
// in the list, so a clone starts with their defaults: no callbacks, no pop-up playing, the switch
// off and disabled. A link added to the class must be added here too, or clones will have it
// empty.
UIInGame::UIInGame(const UIInGame& other)
    : Cloneable(other),
      IInGameZavoCountUpDisplay(other),
      timeText(kiv::ComponentLink<UIText>::CopyFor(other.timeText, other)),
      txtUsd(kiv::ComponentLink<UIText>::CopyFor(other.txtUsd, other)),
      quickAndAutoZavoObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.quickAndAutoZavoObj, other)),
      quickZavoObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.quickZavoObj, other)),
      autoZavoObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.autoZavoObj, other)),
      autoZavoLevelTxt(kiv::ComponentLink<UIText>::CopyFor(other.autoZavoLevelTxt, other)),
      zavoStatus(kiv::ComponentLink<UIInGameZavoStatus>::CopyFor(other.zavoStatus, other)),
      setDisplay(kiv::ComponentLink<UIInGameSetDisplay>::CopyFor(other.setDisplay, other)),
      confirmationDisplay(kiv::ComponentLink<UIInGameConfirmationDisplay>::CopyFor(other.confirmationDisplay, other)),
      setDisplayAnimationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.setDisplayAnimationPlayer, other)),
      confirmationDisplayAnimationPlayer(
          kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.confirmationDisplayAnimationPlayer, other)),
      autoZavoAnimationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.autoZavoAnimationPlayer, other)),
      zavoStatusCountUp(kiv::ComponentLink<plat::Transform>::CopyFor(other.zavoStatusCountUp, other)),
      zavoStatusCountUpAnimationPlayer(
          kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.zavoStatusCountUpAnimationPlayer, other)),
      countUpAddPointText(kiv::ComponentLink<UIText>::CopyFor(other.countUpAddPointText, other)),
      adFadeCloudObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.adFadeCloudObj, other)),
      adFadeCloudAnimationPlayer(kiv::ComponentLink<plat::ClipAnimation>::CopyFor(other.adFadeCloudAnimationPlayer, other)),
      popupImgObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.popupImgObj, other)),
      popupImgCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.popupImgCanvasGroup, other)),
      popupImgRect(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.popupImgRect, other)),
      allEffectSkipButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.allEffectSkipButton, other)),
      blackOutlineWhiteMaterial(other.blackOutlineWhiteMaterial),
      staminaTMP(kiv::ComponentLink<plat::RichText>::CopyFor(other.staminaTMP, other)),
      timeTMP(kiv::ComponentLink<plat::RichText>::CopyFor(other.timeTMP, other)) {}

void UIInGame::Awake() {
  Cloneable::Awake();
  // The resting place is read before any pop-up can move the rect. If the link does not resolve
  // yet, PlayPopupAnimAsync takes the place at its first run.
  if (const auto rect = popupImgRect.Get(*this)) {
    popupImgBasePos_ = rect->anchoredPosition;
    isPopupBaseCaptured_ = true;
  }
  if (const auto group = popupImgCanvasGroup.Get(*this)) group->set_alpha(0.0f);
  SetObjectActive(popupImgObj, false);
  SetObjectActive(allEffectSkipButton, false);
}

plat::Task<> UIInGame::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                             plat::CancellationToken token) {
  if (const auto footer = UIUtil::GetPageFooter()) {
    footer->PlayExistAnimation({}).Forget();  // forget: the footer's own clip, not awaited
  }
  SetObjectActive(quickAndAutoZavoObj, false);
  SetObjectActive(quickZavoObj, false);
  SetObjectActive(autoZavoObj, false);
  // The switch is drawn from the game's own state once the game starts.
  isAutoZavoOn_ = false;
  // Until SetQuickAndAutoZavoUI enables it, OnClickAutoZavoButton ignores clicks, so the switch
  // cannot flip before the game has started.
  isAutoZavoButtonEnabled_ = false;
  // A placeholder that stands until the first SetTimeText call.
  if (auto text = timeText.Get(*this)) text->SetText("--:--");
  ApplyLocaleFontMaterial();
  // Asked once and kept, so that opening and unlocking take the same decision.
  const bool hasVideoArea = HasStreamVideoArea();
  if (hasVideoArea) {
    plat::Task<std::shared_ptr<UIStreamVideoPageCommon>> open =
        kiv::KivUI::OpenPageCommonAsync<UIStreamVideoPageCommon>(PageCommonConst::StreamVideo, token);
    (void)co_await open;
  }
  kiv::KivPage::SetDisableCameraBgColor();
  if (hasVideoArea) {
    plat::Task<std::shared_ptr<UIStreamVideoPageCommon>> get =
        kiv::KivUI::GetPageCommonAsync<UIStreamVideoPageCommon>(PageCommonConst::StreamVideo, token);
    if (const auto area = co_await get) area->Unlock();
  }
  // A zero amount is still a value, so the text is shown with zero; only an empty optional would
  // hide it.
  UpdateUsdText(plat::Decimal());
  // Must stay the last step: the page names and the parameter are moved away here, and the page
  // counts as initialised only once the game's start has finished.
  if (OnInitializeGameAsync) {
    plat::Task<> game = OnInitializeGameAsync(std::move(beforePageName), std::move(pageName), std::move(parameter), token);
    co_await game;
  }
}

plat::Task<> UIInGame::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken token) {
  // The game ends first and in every case, also on a page without a video area, which returns on
  // the next line.
  if (OnTerminateGame) OnTerminateGame();
  if (!HasStreamVideoArea()) co_return;
  plat::Task<std::shared_ptr<UIStreamVideoPageCommon>> get =
      kiv::KivUI::GetPageCommonAsync<UIStreamVideoPageCommon>(PageCommonConst::StreamVideo, token);
  // The order matters: the video is stopped and awaited while the area is still unlocked, then the
  // area is locked, and only then closed. When the provider hands back no area, there is nothing
  // to stop or close.
  if (const auto area = co_await get) {
    plat::Task<> stop = area->StopAsync(token);
    co_await stop;
    area->Lock();
    plat::Task<std::shared_ptr<UIStreamVideoPageCommon>> close =
        kiv::KivUI::ClosePageCommonAsync<UIStreamVideoPageCommon>(PageCommonConst::StreamVideo, token);
    (void)co_await close;
  }
}

bool UIInGame::HasStreamVideoArea() {
  const auto provider = kiv::KivUI::PageCommonProvider();
  if (!provider) return false;
  // One matching entry in any loaded settings list is enough; null settings are passed over.
  for (const auto& settings : provider->LoadedPageCommonSettingsList()) {
    if (!settings) continue;
    for (const auto& entry : settings->pageCommonSettingsDataList) {
      if (kiv::Kiv::H(entry.name) == PageCommonConst::StreamVideo) return true;
    }
  }
  return false;
}

bool UIInGame::IsChineseLocaleSelected() {
  // Tested before the selected locale is asked for, so a client without a localisation system
  // simply gets false.
  if (!plat::LocalizationSystem::CurrentOrNull()) return false;
  const plat::Locale selected = kiv::KivLocalize::GetSelectLocale();
  for (const std::string_view code : {std::string_view("zh-CN"), std::string_view("zh-Hant")}) {
    // A code counts only if the active locale list has it, and the comparison is between locale
    // objects, not strings.
    if (const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(code); locale && *locale == selected) {
      return true;
    }
  }
  return false;
}

void UIInGame::ApplyLocaleFontMaterial() {
  // Under other locales the texts keep the material they already have; nothing here sets it back
  // after a change of locale.
  if (!blackOutlineWhiteMaterial || !IsChineseLocaleSelected()) return;
  for (const auto* link : {&timeTMP, &staminaTMP}) {
    if (const auto text = link->Get(*this)) text->set_fontSharedMaterial(blackOutlineWhiteMaterial);
  }
}

void UIInGame::StartMainUI() { kiv::KivEvent::Publish(InGameEvent::StartMainUI, InGameEvent::EventAtt); }

std::string UIInGame::TimeText(plat::TimeSpan time) {
  // Rounding up comes before the format is chosen: 59.2 s becomes 60 and reads "01:00", and 3599.5
  // s becomes 3600 and reads "01:00:00". A positive remainder therefore never reads "00:00".
  const auto total = static_cast<std::int32_t>(std::ceil(time.TotalSeconds()));
  if (total >= 3600) {
    return plat::Format("{0:D2}:{1:D2}:{2:D2}", total / 3600, (total % 3600) / 60, total % 60);
  }
  return plat::Format("{0:D2}:{1:D2}", total / 60, total % 60);
}

void UIInGame::SetTimeText(plat::TimeSpan time) {
  if (auto text = timeText.Get(*this)) text->SetText(TimeText(time));
}

void UIInGame::UpdateUsdText(const std::optional<plat::Decimal>& value) {
  auto text = txtUsd.Get(*this);
  if (!text) return;
  if (!value) {
    text->gameObject().SetActive(false);
    return;
  }
  // An earlier call without a value may have switched the object off, so it is switched on again
  // before the text is written.
  text->gameObject().SetActive(true);
  text->SetText("\u2248 " + UsdEquivalentText::Format(*value) + " USD");
}

void UIInGame::SetQuickAndAutoZavoUI(bool isQuickZavo, std::int32_t autoZavoLevel, bool isAutoFishingOn) {
  SetObjectActive(quickZavoObj, isQuickZavo);
  // At level 0 the auto badge is left alone and so keeps the hidden state that page entry gave it.
  if (autoZavoLevel > 0) SetAutoZavoLevel(autoZavoLevel);
  isAutoZavoButtonEnabled_ = autoZavoLevel > 0;
  // The level outranks the passed state: level 0 with isAutoFishingOn true still gives a switch
  // that is off and disabled, while level 3 takes the state as given.
  isAutoZavoOn_ = isAutoZavoButtonEnabled_ && isAutoFishingOn;
  SetObjectActive(quickAndAutoZavoObj, true);
  PlayQuickAndAutoZavoAnim({}).Forget();  // forget: the badges' own clip, not awaited
}

void UIInGame::SetAutoZavoLevel(std::int32_t level) {
  SetObjectActive(autoZavoObj, true);
  if (auto text = autoZavoLevelTxt.Get(*this)) {
    // Only exactly 5 reads as the maximum; 4 gives "Lv.4".
    text->SetText(level == 5 ? std::string("Lv.MAX") : plat::Format("Lv.{0}", level));
  }
}

void UIInGame::OnClickAutoZavoButton() {
  if (!isAutoZavoButtonEnabled_) return;
  // The state flips before the callback runs, so IsAutoZavoOn already agrees with the callback's
  // argument. It flips even when no callback is set.
  isAutoZavoOn_ = !isAutoZavoOn_;
  if (OnClickAutoZavoButtonAction) OnClickAutoZavoButtonAction(isAutoZavoOn_);
}

void UIInGame::OnClickAllEffectSkipButton() {
  if (OnClickAllEffectSkipButtonAction) OnClickAllEffectSkipButtonAction();
}

void UIInGame::SetAllEffectSkipButtonActive(bool active) const { SetObjectActive(allEffectSkipButton, active); }

bool UIInGame::IsAllEffectSkipButtonActive() const {
  // The object itself is asked, not a stored flag, and a link that does not resolve counts as
  // inactive.
  const auto button = allEffectSkipButton.Get(*this);
  return button && button->gameObject().activeSelf();
}

void UIInGame::RunPageClip(plat::Task<> clip) { pageClips_.Adopt(std::move(clip)); }

namespace {
bool InGameViewObjectActive(const std::shared_ptr<plat::Transform>& transform) {
  return transform && transform->gameObject().activeSelf();
}
}  // namespace

plat::Task<> UIInGame::PlayFadeOutCloudAnimAsync(plat::CancellationToken token) {
  const auto cloud = adFadeCloudObj.Get(*this);
  // Method and clip names point opposite ways: the deck fades out as the clouds fade in. An active
  // cloud object means the deck is covered, so a second call returns at once instead of replaying
  // the clip.
  if (!cloud || cloud->gameObject().activeSelf()) co_return;
  plat::Task<> play = PlayAnimationAsync(adFadeCloudAnimationPlayer.Get(*this), "FadeInCloud", false, false, token);
  co_await play;
}

void UIInGame::PlayFadeOutCloudAnim() {
  const auto cloud = adFadeCloudObj.Get(*this);
  if (!cloud || cloud->gameObject().activeSelf()) return;
  // Same guard as the awaitable version, but nothing is returned to wait on.
  PlayAnimationForce(adFadeCloudAnimationPlayer.Get(*this), "FadeInCloud");
}

plat::Task<> UIInGame::PlayFadeInCloudAnimAsync(plat::CancellationToken token) {
  // The reverse guard: a missing cloud object counts as uncovered, so there is nothing to remove.
  if (!InGameViewObjectActive(adFadeCloudObj.Get(*this))) co_return;
  plat::Task<> play = PlayAnimationAsync(adFadeCloudAnimationPlayer.Get(*this), "FadeOutCloud", false, false, token);
  co_await play;
}

plat::Task<> UIInGame::PlayEntrySetDisplayAnim(plat::CancellationToken token) {
  const auto display = setDisplay.Get(*this);
  // Only an active display stops the entry. The method does not switch the object on itself.
  if (display && display->gameObject().activeSelf()) co_return;
  plat::Task<> play = PlayAnimationAsync(setDisplayAnimationPlayer.Get(*this), "EntrySetDisplay", false, false, token);
  co_await play;
}

plat::Task<> UIInGame::PlayExistSetDisplayAnim(plat::CancellationToken token) {
  const auto display = setDisplay.Get(*this);
  if (!display || !display->gameObject().activeSelf()) co_return;
  plat::Task<> play = PlayAnimationAsync(setDisplayAnimationPlayer.Get(*this), "ExistSetDisplay", false, false, token);
  co_await play;
  // Set only after the exit clip has been awaited, so the loading look does not replace the
  // content while the panel is still leaving. The display resolved before the clip is used again
  // here.
  display->SetLoading();
}

plat::Task<> UIInGame::PlayEnterConfirmationDisplayAnim(plat::CancellationToken token) {
  // Switched on before the clip starts. There is no early return as in the set display's entry, so
  // a call while the display is open plays the entry again.
  if (const auto display = confirmationDisplay.Get(*this)) display->gameObject().SetActive(true);
  plat::Task<> play =
      PlayAnimationAsync(confirmationDisplayAnimationPlayer.Get(*this), "EntryConfirmationDisplay", false, false, token);
  co_await play;
}

plat::Task<> UIInGame::PlayExistConfirmationDisplayAnim(plat::CancellationToken token) {
  const auto display = confirmationDisplay.Get(*this);
  if (!display || !display->gameObject().activeSelf()) co_return;
  plat::Task<> play =
      PlayAnimationAsync(confirmationDisplayAnimationPlayer.Get(*this), "ExistConfirmationDisplay", false, false, token);
  co_await play;
  // Hidden after the clip, since hiding it first would cut the exit short.
  display->gameObject().SetActive(false);
}

plat::Task<> UIInGame::PlayQuickAndAutoZavoAnim(plat::CancellationToken token) {
  SetObjectActive(quickAndAutoZavoObj, true);
  plat::Task<> play = PlayAnimationAsync(autoZavoAnimationPlayer.Get(*this), "EntryAutoZavo", false, false, token);
  co_await play;
}

std::optional<float> UIInGame::CountUpPositionX(std::int32_t zavoType) noexcept {
  // The four slots lie symmetrically around the centre, x = 0. An empty result tells the caller to
  // leave the badge where it is.
  switch (zavoType) {
    case 0: return -346.0f;
    case 1: return -116.0f;
    case 2: return 116.0f;
    case 3: return 346.0f;
    default: return std::nullopt;
  }
}

std::string UIInGame::CountUpText(const plat::Decimal& yieldsAmount) {
  // Every place a decimal can hold, without the trailing zeros of the server's text.
  return "+" + plat::FormatDecimal(yieldsAmount, "0.############################");
}

plat::Task<> UIInGame::PlayZavoStatusCountUpAnim(EZavoType zavoType, plat::Decimal yieldsAmount,
                                                 plat::CancellationToken cancelToken) {
  // The enum's number picks the slot, and the other overload's task is returned as it is.
  return PlayZavoStatusCountUpAnim(static_cast<std::int32_t>(zavoType), std::move(yieldsAmount), std::move(cancelToken));
}

plat::Task<> UIInGame::PlayZavoStatusCountUpAnim(std::int32_t zavoType, plat::Decimal yieldsAmount,
                                                 plat::CancellationToken token) {
  // Position and text are set before the clip starts, so the badge flies with the new amount. Type
  // 2 puts it at (116, 0, 0); an unknown type still plays, at the place of the previous catch.
  if (const auto badge = zavoStatusCountUp.Get(*this)) {
    if (const std::optional<float> x = CountUpPositionX(zavoType)) badge->set_localPosition(glm::vec3(*x, 0.0f, 0.0f));
  }
  if (const auto text = countUpAddPointText.Get(*this)) text->SetText(CountUpText(yieldsAmount));
  plat::Task<> play =
      PlayAnimationAsync(zavoStatusCountUpAnimationPlayer.Get(*this), "ZavoStatusCountUp", true, true, token);
  co_await play;
}

namespace {
// Runs the two tweens together and waits for both; with the token cancelled both are killed.
plat::Task<> InGamePopupStepAsync(std::shared_ptr<plat::Tween> alpha, std::shared_ptr<plat::Tween> slide,
                                  plat::CancellationToken token) {
  std::vector<plat::Task<>> both;
  both.push_back(plat::TweenRunner::WaitForCompletionAsync(alpha, token));
  both.push_back(plat::TweenRunner::WaitForCompletionAsync(slide, token));
  // The step ends when both tweens have ended, so the next one starts from a settled pose.
  plat::Task<> together = plat::WhenAll(std::move(both));
  co_await together;
}
}  // namespace

plat::Task<> UIInGame::PlayPopupAnimAsync() {
  const auto object = popupImgObj.Get(*this);
  const auto group = popupImgCanvasGroup.Get(*this);
  const auto rect = popupImgRect.Get(*this);
  // Nothing suspends between this test and setting the flag below, so a second request cannot slip
  // in between them.
  if (!object || !group || !rect || isPlayingPopupAnim_) co_return;
  isPlayingPopupAnim_ = true;
  if (!isPopupBaseCaptured_) {
    popupImgBasePos_ = rect->anchoredPosition;
    isPopupBaseCaptured_ = true;
  }
  const glm::vec2 base = popupImgBasePos_;
  // With a resting place of (0, 50) the hidden place is (0, -150), 200 units lower.
  const glm::vec2 hidden = base + glm::vec2(0.0f, -PopupSlideOffsetY);
  const plat::CancellationToken token = GetCancellationTokenOnDestroy();
  // The view may be destroyed while this coroutine is suspended, so after the first await it works
  // with locals and reaches the view only through this weak pointer. The tween setters hold weak
  // pointers too and write nothing once their target is gone.
  const std::weak_ptr<UIInGame> weak = gameObject().GetComponent<UIInGame>();
  const std::weak_ptr<plat::CanvasGroup> weakGroup = group;
  const std::weak_ptr<plat::RectTransform> weakRect = rect;
  const auto setAlpha = [weakGroup](const float& value) {
    if (const auto held = weakGroup.lock()) held->set_alpha(value);
  };
  const auto setPosition = [weakRect](const glm::vec2& value) {
    if (const auto held = weakRect.lock()) held->anchoredPosition = value;
  };
  // The hidden pose is set before the object becomes active; otherwise the pop-up could flash at
  // its last pose.
  rect->anchoredPosition = hidden;
  group->set_alpha(0.0f);
  object->gameObject().SetActive(true);
  try {
    auto fadeIn = plat::TweenRunner::To<float>(setAlpha, 0.0f, 1.0f, PopupFadeInDuration);
    fadeIn->SetEase(&plat::TweenEase::OutQuad);
    auto slideIn = plat::TweenRunner::To<glm::vec2>(setPosition, hidden, base, PopupFadeInDuration);
    slideIn->SetEase(&plat::TweenEase::OutCubic);
    plat::Task<> entry = InGamePopupStepAsync(fadeIn, slideIn, token);
    co_await entry;
    // With the fades the whole pop-up lasts 0.25 + 1.6 + 0.35 = 2.2 seconds.
    co_await plat::Delay(PopupHoldDuration, plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update, token);
    auto fadeOut = plat::TweenRunner::To<float>(setAlpha, 1.0f, 0.0f, PopupFadeOutDuration);
    fadeOut->SetEase(&plat::TweenEase::InQuad);
    auto slideOut = plat::TweenRunner::To<glm::vec2>(setPosition, base, hidden, PopupFadeOutDuration);
    slideOut->SetEase(&plat::TweenEase::InCubic);
    plat::Task<> exit = InGamePopupStepAsync(fadeOut, slideOut, token);
    co_await exit;
  } catch (...) {
    // Cancellation arrives here as an exception. Without EndPopup the playing flag would stay true
    // and every later request would be dropped; the rethrow lets the awaiting code see the
    // cancellation.
    if (const auto self = weak.lock()) self->EndPopup();
    throw;
  }
  if (const auto self = weak.lock()) self->EndPopup();
}

void UIInGame::EndPopup() {
  // Hidden first, so the jump back to the resting place is not seen.
  SetObjectActive(popupImgObj, false);
  if (const auto rect = popupImgRect.Get(*this); rect && isPopupBaseCaptured_) rect->anchoredPosition = popupImgBasePos_;
  if (const auto group = popupImgCanvasGroup.Get(*this)) group->set_alpha(0.0f);
  isPlayingPopupAnim_ = false;
}

void UIInGame::SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) const {
  if (auto transform = link.Get(*this)) transform->gameObject().SetActive(active);
}

}  // namespace nerolu
