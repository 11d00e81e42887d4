/*
 * Plays the shop's buy-and-open reveal: a barrel teaser timeline, then a result timeline with the
 * item's details, and for a kept item a flight of its picture to an icon. InitializeAsync resets
 * the view, loads the frames and fills the parts from the view model; PlayAsync starts the
 * director and waits on its clock. Meanwhile timeline signals call the handlers that pause the
 * barrel, switch to the result and start the count-up, and Update steps the sway loops. The keep
 * and recycle buttons record the choice in the view model, which EndPlayAsync reads.
 */
#include "game/ui/cutscene/buyandopen/UIBuyAndOpenCutScene.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/device/review/AppReviewBridge.h"
#include "framework/device/share/ScreenshotCropArea.h"
#include "framework/device/share/SharePlayer.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/sound/KivSound.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/effect/ShareMessage.h"
#include "game/app/style/StyleSettings.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenBarrelDraw.h"
#include "game/ui/cutscene/buyandopen/BuyAndOpenCountUp.h"
#include "game/ui/cutscene/frames/MysteryBoxFrameSequencePlayer.h"
#include "game/ui/cutscene/frames/StreamingFrameSequencePlayer.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Material.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormatter.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TransformTween.h"
#include "platform/timeline/Tween.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/RectGeometry.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

namespace {

// Goes link by link through CopyFor with the new owner, as the copy constructor does for the
// single links. The order is kept, which matters for tackleParts: its index is matched with the
// view model's list.
template <class T>
std::vector<kiv::ComponentLink<T>> CopyBuyAndOpenLinks(const std::vector<kiv::ComponentLink<T>>& links,
                                                       const plat::Component& owner) {
  std::vector<kiv::ComponentLink<T>> copy;
  copy.reserve(links.size());
  for (const auto& link : links) copy.push_back(kiv::ComponentLink<T>::CopyFor(link, owner));
  return copy;
}

// Replaces the links by the paths in the JSON array under `key`. The list is emptied first, so a
// missing key or a value that is no array leaves it empty. Entries that are not strings are
// dropped, which moves the later ones up by one index.
template <class T>
void ReadBuyAndOpenLinks(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<T>>& links) {
  links.clear();
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  for (const auto& path : *it) {
    if (!path.is_string()) continue;
    links.emplace_back().SetPath(path.get<std::string>());
  }
}

// Builds a timeline from its JSON object: a duration, a frame rate and named markers. Absent
// numbers default to 1.0, 24.0 and, for a marker's time, 0.0; a member of the wrong type makes
// value() throw instead. Null means that there is no object under the key, and the caller then
// keeps the timeline it has.
std::shared_ptr<plat::TimelineAsset> ReadBuyAndOpenTimeline(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return nullptr;
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = it->value("duration", 1.0);
  timeline->frameRate = it->value("frameRate", 24.0);
  if (const auto markers = it->find("markers"); markers != it->end() && markers->is_array()) {
    for (const auto& entry : *markers) {
      if (!entry.is_object()) continue;
      timeline->markers.push_back(
          std::make_shared<plat::Marker>(entry.value("name", std::string()), entry.value("time", 0.0)));
    }
  }
  return timeline;
}

// This helper and the two below take the result of a link lookup and ignore null, so a part that a
// template lacks is skipped.
void SetBuyAndOpenActive(const std::shared_ptr<plat::Transform>& part, bool active) {
  if (part) part->gameObject().SetActive(active);
}

void SetBuyAndOpenScaleZero(const std::shared_ptr<plat::Transform>& part) {
  if (part) part->set_localScale(glm::vec3(0.0f));
}

void SetBuyAndOpenAlpha(const std::shared_ptr<plat::CanvasGroup>& group, float alpha) {
  if (group) group->set_alpha(alpha);
}

// Builds a grouped format with a fixed number of places: 2 gives "#,##0.00", while 0 or a negative
// count gives "#,##0" without a point. These are the characters BuyAndOpenCountUp accepts as a
// plain format.
std::string BuyAndOpenDecimalFormat(std::int32_t places) {
  if (places < 1) return "#,##0";
  return "#,##0." + std::string(static_cast<std::size_t>(places), '0');
}

}  // namespace

// Copies the configuration only: each link is rebuilt for this object, while the timelines, the
// rainbow material and the share settings are shared with the source. Runtime state, such as the
// picture's home place, the bonus copy, the sway loop and the material instance, starts at its
// defaults, so two views never hold the same instance, which OnDestroy destroys. A new link field
// has to be added here as well as in RegisterComponent.
UIBuyAndOpenCutScene::UIBuyAndOpenCutScene(const UIBuyAndOpenCutScene& other)
    : UIGameCutScene(other),
      safeArea(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.safeArea, other)),
      titleObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.titleObject, other)),
      titleOutlineObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.titleOutlineObject, other)),
      sparkleObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.sparkleObject, other)),
      sphereObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.sphereObject, other)),
      shineObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.shineObject, other)),
      rarityPlaceholder(kiv::ComponentLink<plat::Transform>::CopyFor(other.rarityPlaceholder, other)),
      tackleStatusArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.tackleStatusArea, other)),
      itemSkillArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.itemSkillArea, other)),
      squidWeightArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.squidWeightArea, other)),
      ticketAmountArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.ticketAmountArea, other)),
      recycleArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.recycleArea, other)),
      buttonArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.buttonArea, other)),
      effectArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.effectArea, other)),
      mysteryBoxObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.mysteryBoxObject, other)),
      shareButtons(CopyBuyAndOpenLinks(other.shareButtons, other)),
      raritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.raritySymbol, other)),
      resultImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.resultImage, other)),
      tackleParts(CopyBuyAndOpenLinks(other.tackleParts, other)),
      lurePointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.lurePointValue, other)),
      reelPointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.reelPointValue, other)),
      linePointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.linePointValue, other)),
      rodPointValue(kiv::ComponentLink<UIPointValue>::CopyFor(other.rodPointValue, other)),
      skillEffectValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillEffectValue, other)),
      skillRangeValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillRangeValue, other)),
      skillPowerValue(kiv::ComponentLink<UISkillValue>::CopyFor(other.skillPowerValue, other)),
      levelText(kiv::ComponentLink<plat::Text>::CopyFor(other.levelText, other)),
      squidWeightText(kiv::ComponentLink<plat::Text>::CopyFor(other.squidWeightText, other)),
      ticketAmountText(kiv::ComponentLink<plat::Text>::CopyFor(other.ticketAmountText, other)),
      recycleValueText(kiv::ComponentLink<plat::Text>::CopyFor(other.recycleValueText, other)),
      usdValueText(kiv::ComponentLink<plat::Text>::CopyFor(other.usdValueText, other)),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      mysteryBoxImage(kiv::ComponentLink<plat::Image>::CopyFor(other.mysteryBoxImage, other)),
      bgFadeGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.bgFadeGroup, other)),
      tackleStatusFadeGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.tackleStatusFadeGroup, other)),
      recycleFadeGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.recycleFadeGroup, other)),
      mysteryBoxPlayer(kiv::ComponentLink<MysteryBoxFrameSequencePlayer>::CopyFor(other.mysteryBoxPlayer, other)),
      screenshotCropArea(kiv::ComponentLink<kiv::ScreenshotCropArea>::CopyFor(other.screenshotCropArea, other)),
      rainbowBgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.rainbowBgImage, other)),
      rainbowMaterial(other.rainbowMaterial),
      barrelOpenTimeline(other.barrelOpenTimeline),
      buyAndOpenTimeline(other.buyAndOpenTimeline),
      shareSettings_(other.shareSettings_) {}

UIBuyAndOpenCutScene::~UIBuyAndOpenCutScene() = default;

// Registers the component's name, its handlers by name, and the reader that fills links, materials
// and timelines from a template's JSON. The quoted names are the contract with the template data,
// so they must stay as they are when a method or field is renamed.
void UIBuyAndOpenCutScene::RegisterComponent() {
  // The frame players its template (and other templates) may hold.
  MysteryBoxFrameSequencePlayer::RegisterComponent();
  StreamingFrameSequencePlayer::RegisterComponent();
  RegisterGameCutSceneComponent<UIBuyAndOpenCutScene>(
      "UIBuyAndOpenCutScene",
      {{"OnPlayBarrelResultSE", &UIBuyAndOpenCutScene::OnPlayBarrelResultSE},
       {"OnBarrelPause", &UIBuyAndOpenCutScene::OnBarrelPause},
       {"OnChangeToMainTimeline", &UIBuyAndOpenCutScene::OnChangeToMainTimeline},
       {"PlayRecycleValueCountUp", &UIBuyAndOpenCutScene::PlayRecycleValueCountUp},
       {"OnClickCloseBtn", &UIBuyAndOpenCutScene::OnClickCloseBtn},
       {"OnClickKeepBtn", &UIBuyAndOpenCutScene::OnClickKeepBtn},
       {"OnClickRecycleBtn", &UIBuyAndOpenCutScene::OnClickRecycleBtn},
       {"OnClickPostBtn", &UIBuyAndOpenCutScene::OnClickPostBtn}},
      [](UIBuyAndOpenCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "safeArea", c.safeArea);
        GameCutSceneLink(j, "titleObject", c.titleObject);
        GameCutSceneLink(j, "titleOutlineObject", c.titleOutlineObject);
        GameCutSceneLink(j, "sparkleObject", c.sparkleObject);
        GameCutSceneLink(j, "sphereObject", c.sphereObject);
        GameCutSceneLink(j, "shineObject", c.shineObject);
        GameCutSceneLink(j, "rarityPlaceholder", c.rarityPlaceholder);
        GameCutSceneLink(j, "tackleStatusArea", c.tackleStatusArea);
        GameCutSceneLink(j, "itemSkillArea", c.itemSkillArea);
        GameCutSceneLink(j, "squidWeightArea", c.squidWeightArea);
        GameCutSceneLink(j, "ticketAmountArea", c.ticketAmountArea);
        GameCutSceneLink(j, "recycleArea", c.recycleArea);
        GameCutSceneLink(j, "buttonArea", c.buttonArea);
        GameCutSceneLink(j, "effectArea", c.effectArea);
        GameCutSceneLink(j, "mysteryBoxObject", c.mysteryBoxObject);
        ReadBuyAndOpenLinks(j, "shareButtons", c.shareButtons);
        GameCutSceneLink(j, "raritySymbol", c.raritySymbol);
        GameCutSceneLink(j, "resultImage", c.resultImage);
        ReadBuyAndOpenLinks(j, "tackleParts", c.tackleParts);
        GameCutSceneLink(j, "lurePointValue", c.lurePointValue);
        GameCutSceneLink(j, "reelPointValue", c.reelPointValue);
        GameCutSceneLink(j, "linePointValue", c.linePointValue);
        GameCutSceneLink(j, "rodPointValue", c.rodPointValue);
        GameCutSceneLink(j, "skillEffectValue", c.skillEffectValue);
        GameCutSceneLink(j, "skillRangeValue", c.skillRangeValue);
        GameCutSceneLink(j, "skillPowerValue", c.skillPowerValue);
        GameCutSceneLink(j, "levelText", c.levelText);
        GameCutSceneLink(j, "squidWeightText", c.squidWeightText);
        GameCutSceneLink(j, "ticketAmountText", c.ticketAmountText);
        GameCutSceneLink(j, "recycleValueText", c.recycleValueText);
        GameCutSceneLink(j, "usdValueText", c.usdValueText);
        GameCutSceneLink(j, "bgImage", c.bgImage);
        GameCutSceneLink(j, "mysteryBoxImage", c.mysteryBoxImage);
        GameCutSceneLink(j, "bgFadeGroup", c.bgFadeGroup);
        GameCutSceneLink(j, "tackleStatusFadeGroup", c.tackleStatusFadeGroup);
        GameCutSceneLink(j, "recycleFadeGroup", c.recycleFadeGroup);
        GameCutSceneLink(j, "mysteryBoxPlayer", c.mysteryBoxPlayer);
        GameCutSceneLink(j, "screenshotCropArea", c.screenshotCropArea);
        GameCutSceneLink(j, "rainbowBgImage", c.rainbowBgImage);
        // Materials and timelines are replaced only when the JSON supplies them; otherwise the
        // current value stays, unlike the two link lists, which become empty without their key.
        if (auto material = GameCutSceneMaterial(j, "rainbowMaterial")) c.rainbowMaterial = std::move(material);
        // The key and the field have different names here: whiteOutlineMaterial fills
        // `outlineMaterial`.
        if (auto material = GameCutSceneMaterial(j, "whiteOutlineMaterial")) c.outlineMaterial = std::move(material);
        if (auto timeline = ReadBuyAndOpenTimeline(j, "barrelOpenTimeline")) c.barrelOpenTimeline = std::move(timeline);
        if (auto timeline = ReadBuyAndOpenTimeline(j, "buyAndOpenTimeline")) c.buyAndOpenTimeline = std::move(timeline);
      });
}

// Remembers where the template put the result picture: its parent, sibling index and local
// position. A kept item takes the picture out of the content, and RestoreResultImagePlace needs
// these values to bring it back before the next play.
void UIBuyAndOpenCutScene::OnCreated() {
  if (const auto image = resultImage.Get(*this)) {
    GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
    plat::Transform& place = image->transform();
    if (plat::Transform* parent = place.parent()) resultImageHomeParent_ = parent->SharedSelf();
    resultImageHomeSiblingIndex_ = place.GetSiblingIndex();
    resultImageHomeLocalPosition_ = place.localPosition();
  }
  // PlayAsync starts the director once the timeline, time and speed are set. An automatic start
  // would run the barrel before its frames are loaded.
  if (const auto director = TimeLineDirector()) director->playOnAwake = false;
}

// The material instance was made by this view in ApplyRainbowBg, so it is destroyed here; the
// rainbowMaterial it was copied from is shared and left alone.
void UIBuyAndOpenCutScene::OnDestroy() {
  if (rainbowMaterialInstance_) plat::Material::Destroy(rainbowMaterialInstance_);
  UIGameCutScene::OnDestroy();
}

void UIBuyAndOpenCutScene::Inject(plat::di::IObjectResolver& resolver) {
  UIGameCutScene::Inject(resolver);
  shareSettings_ = resolver.TryResolve<ShareSettings>();
}

// Gives a weak handle to this view for the tasks that signals and buttons start. Such a task does
// not keep the view alive while it waits.
plat::WeakRef<UIBuyAndOpenCutScene> UIBuyAndOpenCutScene::WeakSelf() {
  return plat::WeakRef<UIBuyAndOpenCutScene>(
      std::weak_ptr<UIBuyAndOpenCutScene>(std::dynamic_pointer_cast<UIBuyAndOpenCutScene>(SharedSelf())));
}

// --- initialisation ------------------------------------------------------------------------

plat::Task<> UIBuyAndOpenCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  // The order matters: visible parts are hidden and reset first, then the barrel's frames are
  // loaded and its timeline is set to 0, then the result's parts are filled while the content area
  // is off, and the base's initialisation comes last. A cancellation that has already been
  // requested leaves the view untouched.
  cancelToken.ThrowIfCancellationRequested();
  // Held by value, so the model stays alive across the awaits below.
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel> viewModel = BuyAndOpenModel();
  SetBuyAndOpenActive(buttonArea.Get(*this), false);
  SetBuyAndOpenActive(safeArea.Get(*this), false);
  // Content off and barrel on is the opposite of what OnChangeToMainTimeline sets when the result
  // begins.
  SetBuyAndOpenActive(mysteryBoxObject.Get(*this), true);
  SetBuyAndOpenActive(effectArea.Get(*this), false);
  // Scale 0 hides these parts while they stay active, so showing them needs only a new scale.
  for (const auto* part : {&titleObject, &titleOutlineObject, &sparkleObject, &sphereObject, &shineObject}) {
    SetBuyAndOpenScaleZero(part->Get(*this));
  }
  if (const auto image = resultImage.Get(*this)) image->transform().set_localScale(glm::vec3(0.0f));
  // A play that ended with Keep left the picture under the detach parent. Without this call the
  // next result would show outside its slot.
  RestoreResultImagePlace();
  // A kept item switched the background off, and a grail result may have left the rainbow on. Both
  // return to the plain state here, and SetBgImageColor chooses again below.
  if (const auto bg = bgImage.Get(*this)) bg->gameObject().SetActive(true);
  if (const auto rainbow = rainbowBgImage.Get(*this)) rainbow->gameObject().SetActive(false);
  SetBuyAndOpenAlpha(bgFadeGroup.Get(*this), 0.0f);
  SetBuyAndOpenAlpha(tackleStatusFadeGroup.Get(*this), 0.0f);
  SetBuyAndOpenAlpha(recycleFadeGroup.Get(*this), 0.0f);

  const std::shared_ptr<plat::PlayableDirector> director = TimeLineDirector();
  if (director) {
    // EndPlayAsync disables the director when the item is kept, so it has to be enabled again
    // before another play.
    director->set_enabled(true);
    director->set_timeUpdateMode(plat::DirectorUpdateMode::GameTime);
  }
  const std::shared_ptr<MysteryBoxFrameSequencePlayer> player = mysteryBoxPlayer.Get(*this);
  if (player) {
    player->Bind(mysteryBoxImage.Get(*this), director);
    plat::Task<> load = player->LoadSpritesAsync(viewModel ? viewModel->BuyAndOpenCode : std::string(), cancelToken);
    co_await load;
  }
  if (director) {
    // Stopped first, so that asset, time and speed change on a director at rest. The speed is
    // reset too, because an earlier play may have ended while a pause held it at 0.
    director->Stop();
    director->set_playableAsset(barrelOpenTimeline);
    director->set_time(0.0);
    director->set_speed(1.0);
  }
  // The director is not playing yet, so the first frame is put on the image by hand.
  if (player) player->ApplyFrameAtTime(0.0f);

  // The teaser is drawn once for each initialisation, from the rank the purchase already has. The
  // sway loop takes its loop count and pause, and OnBarrelPause reads the stop flag later. Without
  // a model the COMMON rank gives the plain barrel.
  drawnEffect_ = ResolveBarrelEffect(viewModel ? viewModel->ResultRank : EBuyAndOpenShopItemResultRank::COMMON);
  swayLoop_.Reset(drawnEffect_);
  isBarrelPausing_ = false;

  plat::Task<> parts = InitializeResultPartsAsync(cancelToken);
  co_await parts;
  SetBgImageColor(viewModel ? viewModel->ResultRank : EBuyAndOpenShopItemResultRank::COMMON);

  // The recycle area needs a model, a recyclable result and IsRecycleEnable(). The answer is kept
  // in a field because OnChangeToMainTimeline shows the button area only when the recycle area is
  // not in use.
  isRecycleAreaInUse_ = viewModel && viewModel->IsRecyclable && VersionInfoUtil::IsRecycleEnable();
  SetBuyAndOpenActive(recycleArea.Get(*this), isRecycleAreaInUse_);
  if (isRecycleAreaInUse_) {
    if (const auto label = recycleValueText.Get(*this))
      label->set_text(plat::FormatDecimal(plat::Decimal::Zero, GetRecycleValueFormat(viewModel.get())));
    if (const auto usd = usdValueText.Get(*this)) {
      // A missing or zero dollar value hides the label, and its active state is read again later:
      // PlayRecycleValueCountUpAsync counts dollars only for an active label. The model needs no
      // null check here, as isRecycleAreaInUse_ implies one.
      const bool shown = viewModel->UsdValue && *viewModel->UsdValue > plat::Decimal::Zero;
      usd->gameObject().SetActive(shown);
      if (shown) usd->set_text(UsdText(plat::Decimal::Zero, GetUsdValueFormat(viewModel.get())));
    }
  }
  if (viewModel) SetLayout(viewModel->ResultType, viewModel->IsRecyclable);
  UpdateShareButtonVisibility();

  if (viewModel) {
    // Awaited before the reveal starts, so PostAsync can read InvitationUrl from the model without
    // a wait of its own.
    plat::Task<> invitation = viewModel->OnGetInvitationUrlAsync(cancelToken);
    co_await invitation;
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);  // title tweak, binding
  co_await pattern;
}

// Fills the views from the view model and leaves at most one detail area on. Picture, bonus and
// rarity are handled for each result type; then the four detail areas are switched off and the
// result type turns its own on again, so nothing of an earlier result stays visible. A missing
// view, or a part the model leaves null, is skipped.
plat::Task<> UIBuyAndOpenCutScene::InitializeResultPartsAsync(plat::CancellationToken cancelToken) {
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel> viewModel = BuyAndOpenModel();
  if (!viewModel) co_return;
  if (const auto image = resultImage.Get(*this); image && viewModel->UrlImageViewModel) {
    plat::Task<> init = image->InitializeAsync(viewModel->UrlImageViewModel, cancelToken);
    co_await init;
  }
  plat::Task<> bonus = InitializeBonusImageAsync(cancelToken);
  co_await bonus;

  const auto symbol = raritySymbol.Get(*this);
  // Symbol and placeholder exclude each other: a result without a rarity model shows the
  // placeholder in the symbol's stead.
  const bool hasRarity = viewModel->RaritySymbolViewModel != nullptr;
  SetBuyAndOpenActive(rarityPlaceholder.Get(*this), !hasRarity);
  if (symbol) symbol->gameObject().SetActive(hasRarity);
  if (symbol && hasRarity) {
    plat::Task<> init = symbol->InitializeAsync(viewModel->RaritySymbolViewModel, cancelToken);
    co_await init;
  }

  for (const auto* area : {&tackleStatusArea, &itemSkillArea, &squidWeightArea, &ticketAmountArea}) {
    SetBuyAndOpenActive(area->Get(*this), false);
  }
  // Only the squid and ticket cases below write another value. Without this reset a tackle shown
  // after a ticket would keep the ticket's offset.
  recycleLayoutPaddingTop_ = 0.0f;
  switch (viewModel->ResultType) {
    case BuyAndOpenResultType::Tackle: {
      SetBuyAndOpenActive(tackleStatusArea.Get(*this), true);
      if (const auto label = levelText.Get(*this); label && viewModel->Level) {
        label->set_text(plat::Format("{0} {1}", kiv::KivLocalize::CommonStr("LevelUpperCase"), *viewModel->Level));
      }
      // Models and views are matched by index and the shorter list decides: with two models and
      // three links, the third view is not touched.
      const std::size_t count = std::min(viewModel->TacklePartsViewModelList.size(), tackleParts.size());
      for (std::size_t i = 0; i < count; ++i) {
        const auto view = tackleParts[i].Get(*this);
        if (!view || !viewModel->TacklePartsViewModelList[i]) continue;
        plat::Task<> init = view->InitializeAsync(viewModel->TacklePartsViewModelList[i], cancelToken);
        co_await init;
      }
      // Unlike the parts above, which are awaited one by one, the points are collected and awaited
      // as a group. A point joins only when both its view and its model exist.
      std::vector<plat::Task<>> points;
      const std::pair<const kiv::ComponentLink<UIPointValue>*, std::shared_ptr<UIPointValueViewModel>> pointParts[] = {
          {&lurePointValue, viewModel->LureViewModel},
          {&reelPointValue, viewModel->ReelViewModel},
          {&linePointValue, viewModel->LineViewModel},
          {&rodPointValue, viewModel->RodViewModel}};
      for (const auto& [link, model] : pointParts) {
        const auto view = link->Get(*this);
        if (view && model) points.push_back(view->InitializeAsync(model, cancelToken));
      }
      plat::Task<> all = plat::WhenAll(std::move(points));
      co_await all;
      break;
    }
    // A box has no detail area, so the picture and rarity handled above are what it shows.
    case BuyAndOpenResultType::TackleBox: break;
    case BuyAndOpenResultType::SkillItem: {
      SetBuyAndOpenActive(itemSkillArea.Get(*this), true);
      std::vector<plat::Task<>> skills;
      const std::pair<const kiv::ComponentLink<UISkillValue>*, std::shared_ptr<UISkillValueViewModel>> skillParts[] = {
          {&skillEffectValue, viewModel->SkillEffectViewModel},
          {&skillRangeValue, viewModel->SkillRangeViewModel},
          {&skillPowerValue, viewModel->SkillPowerViewModel}};
      for (const auto& [link, model] : skillParts) {
        const auto view = link->Get(*this);
        if (view && model) skills.push_back(view->InitializeAsync(model, cancelToken));
      }
      plat::Task<> all = plat::WhenAll(std::move(skills));
      co_await all;
      break;
    }
    case BuyAndOpenResultType::Squid:
      SetBuyAndOpenActive(squidWeightArea.Get(*this), true);
      if (const auto label = squidWeightText.Get(*this)) {
        // At most five places, with trailing zeros dropped: 1.25 shows as "1.25kg" and 2 as "2kg".
        label->set_text(plat::Format("{0:0.#####}kg", viewModel->SquidWeight));
      }
      recycleLayoutPaddingTop_ = -MinPaddingTop;
      break;
    case BuyAndOpenResultType::Ticket:
      SetBuyAndOpenActive(ticketAmountArea.Get(*this), true);
      if (const auto label = ticketAmountText.Get(*this)) {
        label->set_text(plat::Format("× {0}", viewModel->TicketAmount));
      }
      recycleLayoutPaddingTop_ = -MinPaddingTop;
      break;
  }
}

// Gives the place for a picture that must stay visible while the content area is off: the
// content's parent, or this view's own transform when the content or its parent is missing. The
// bonus copy and a kept item's picture both go there. The method is const but hands out a mutable
// transform, hence the const_cast.
plat::Transform* UIBuyAndOpenCutScene::DetachParent() const {
  if (const auto content = safeArea.Get(*this); content && content->parent()) return content->parent();
  return &const_cast<UIBuyAndOpenCutScene*>(this)->transform();
}

// Undoes the move of a kept play with the place noted in OnCreated. Does nothing if the picture is
// missing, no home was noted, or the home parent no longer exists.
void UIBuyAndOpenCutScene::RestoreResultImagePlace() {
  const auto image = resultImage.Get(*this);
  const auto home = std::dynamic_pointer_cast<plat::Transform>(resultImageHomeParent_.lock());
  if (!image || !home || !home->IsAlive()) return;
  plat::Transform& place = image->transform();
  // The parent comes first, since the sibling index and the local position are both relative to
  // it.
  if (place.parent() != home.get()) place.SetParent(home.get(), false);
  place.SetSiblingIndex(resultImageHomeSiblingIndex_);
  place.set_localPosition(resultImageHomeLocalPosition_);
}

// Prepares the bonus picture, a copy of the result image that is made when first needed and then
// reused through bonusImage_. It ends at scale 0 and inactive, waiting for PlayBonusPrerollAsync
// to show it. When the model has no bonus, a copy from an earlier play is hidden.
plat::Task<> UIBuyAndOpenCutScene::InitializeBonusImageAsync(plat::CancellationToken cancelToken) {
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel> viewModel = BuyAndOpenModel();
  std::shared_ptr<UIUrlImage> bonus = bonusImage_.lock();
  if (!viewModel || !viewModel->BonusUrlImageViewModel) {
    if (bonus) bonus->gameObject().SetActive(false);
    co_return;
  }
  if (!bonus) {
    const auto image = resultImage.Get(*this);
    if (!image) co_return;
    // The copy goes under the detach parent because the content area is inactive during the
    // preroll, and a child of it would not be seen.
    const auto copy = plat::GameObject::Instantiate(image->gameObject(), DetachParent(), false);
    copy->set_name(BonusUrlImageName);
    if (copy->GetComponent<plat::Canvas>())
      GameCutSceneSupport::MoveToSortingLayer(copy.get(), GameCutSceneSupport::CutSceneLayer);
    bonus = copy->GetComponent<UIUrlImage>();
    if (!bonus) co_return;
    bonusImage_ = bonus;
  }
  bonus->gameObject().SetActive(true);
  plat::Task<> init = bonus->InitializeAsync(viewModel->BonusUrlImageViewModel, cancelToken);
  co_await init;
  // The object can be destroyed during the await. The local pointer keeps the component's memory
  // but not its place in the scene, so it is checked before use.
  if (!bonus->IsAlive()) co_return;
  bonus->transform().set_localScale(glm::vec3(0.0f));
  bonus->gameObject().SetActive(false);
}

// Runs a move and a scaling side by side and completes when both have ended, so it lasts as long
// as the longer of the two. A null easing function leaves the tween's default curve. Both tweens
// get the same token.
plat::Task<> UIBuyAndOpenCutScene::MoveAndScaleAsync(plat::Transform& transform, const glm::vec3& target,
                                                     float moveSeconds, const glm::vec3& scale, float scaleSeconds,
                                                     float (*moveEase)(float), float (*scaleEase)(float),
                                                     plat::CancellationToken cancelToken) {
  const std::shared_ptr<plat::Tween> move = plat::TransformTween::MoveTo(transform, target, moveSeconds);
  if (moveEase) move->SetEase(moveEase);
  const std::shared_ptr<plat::Tween> resize = plat::TransformTween::ScaleTo(transform, scale, scaleSeconds);
  if (scaleEase) resize->SetEase(scaleEase);
  std::vector<plat::Task<>> both;
  both.push_back(plat::TransformTween::PlayAsync(move, cancelToken));
  both.push_back(plat::TransformTween::PlayAsync(resize, cancelToken));
  plat::Task<> all = plat::WhenAll(std::move(both));
  co_await all;
}

// Shows the bonus before the barrel: it appears at BonusStartPosition, flies to the centre while
// scaling to full size, rests there, then flies on to the tackle icon while shrinking to nothing.
// Returns at once when there is no bonus picture or no model.
plat::Task<> UIBuyAndOpenCutScene::PlayBonusPrerollAsync(plat::CancellationToken cancelToken) {
  const std::shared_ptr<UIUrlImage> bonus = bonusImage_.lock();
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel> viewModel = BuyAndOpenModel();
  if (!bonus || !viewModel) co_return;
  // The centre of the detach parent's rectangle in the world (the origin without one).
  glm::vec3 centre(0.0f);
  if (const plat::RectTransform* area = DetachParent()->gameObject().rectTransformOrNull()) {
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (0, 0) and (10, 6)
    // give (5, 3).
    const std::array<glm::vec3, 4> corners = plat::GetWorldCorners(*area);
    centre = (corners[0] + corners[2]) * 0.5f;
  }
  plat::Transform& place = bonus->transform();
  place.set_position(viewModel->BonusStartPosition);
  place.set_localScale(glm::vec3(BonusPrerollStartScale));
  bonus->gameObject().SetActive(true);
  plat::Task<> toCentre = MoveAndScaleAsync(place, centre, BonusToCenterDurationSeconds, glm::vec3(1.0f),
                                            BonusToCenterDurationSeconds, &plat::TweenEase::OutCubic,
                                            &plat::TweenEase::OutBack, cancelToken);
  co_await toCentre;
  co_await plat::Delay(BonusCenterHoldSeconds, cancelToken);
  // The picture can be destroyed while it rests, so it is checked again before the second flight
  // touches its transform.
  if (!bonus->IsAlive()) co_return;
  plat::Task<> away = MoveAndScaleAsync(place, viewModel->TackleIconPosition, TackleIconMoveDurationSeconds,
                                        glm::vec3(0.0f), TackleIconScaleDurationSeconds, nullptr, nullptr, cancelToken);
  co_await away;
  if (bonus->IsAlive()) bonus->gameObject().SetActive(false);
}

// Picks the top padding from the result type and whether it can be recycled. A recyclable ticket
// gets MiddlePaddingTop and a recyclable squid MaxPaddingTop; without recycling both get
// MinPaddingTop, and a box gets 0 either way. There is no default case, so a new result type would
// keep the padding of the play before.
void UIBuyAndOpenCutScene::SetLayout(BuyAndOpenResultType type, bool isRecyclable) {
  switch (type) {
    case BuyAndOpenResultType::Tackle:
    case BuyAndOpenResultType::SkillItem:
    case BuyAndOpenResultType::Ticket: resultLayoutPaddingTop_ = isRecyclable ? MiddlePaddingTop : MinPaddingTop; break;
    case BuyAndOpenResultType::Squid: resultLayoutPaddingTop_ = isRecyclable ? MaxPaddingTop : MinPaddingTop; break;
    case BuyAndOpenResultType::TackleBox: resultLayoutPaddingTop_ = 0.0f; break;
  }
}

// Colours the background by rank. GRAIL takes the animated rainbow and returns early; the other
// ranks make sure that the rainbow is off and tint the plain image. A value outside the listed
// ranks keeps the present colour.
void UIBuyAndOpenCutScene::SetBgImageColor(EBuyAndOpenShopItemResultRank rank) {
  using Rank = EBuyAndOpenShopItemResultRank;
  if (rank == Rank::GRAIL) {
    ApplyRainbowBg();
    return;
  }
  if (const auto rainbow = rainbowBgImage.Get(*this)) rainbow->gameObject().SetActive(false);
  const auto bg = bgImage.Get(*this);
  if (!bg) return;
  switch (rank) {
    case Rank::COMMON: bg->set_color(Style::GetImageColor(kiv::Kiv::H("Rarity_Common_Bg"))); break;
    case Rank::UNCOMMON: bg->set_color(Style::GetImageColor(kiv::Kiv::H("Rarity_Uncommon_Bg"))); break;
    case Rank::RARE: bg->set_color(Style::GetImageColor(kiv::Kiv::H("WhaleGetColor_Bg"))); break;
    case Rank::EPIC: bg->set_color(Style::GetImageColor(kiv::Kiv::H("Rarity_Epic_Bg"))); break;
    case Rank::LEGENDARY: bg->set_color(Style::GetImageColor(kiv::Kiv::H("Rarity_Legendary_Bg"))); break;
    default: break;
  }
}

void UIBuyAndOpenCutScene::ApplyRainbowBg() {
  const auto rainbow = rainbowBgImage.Get(*this);
  if (!rainbow || !rainbowMaterial) return;  // the background keeps its colour
  if (!rainbowMaterialInstance_) {
    // The animation flag is set on a copy, so the shared rainbowMaterial keeps its own settings.
    // The copy is made once and used again for later grail results.
    rainbowMaterialInstance_ = std::make_shared<plat::Material>(*rainbowMaterial);
    rainbowMaterialInstance_->SetFloat("_UseAnimation", 1.0f);
  }
  rainbow->set_material(rainbowMaterialInstance_);
  rainbow->set_color(plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
  rainbow->gameObject().SetActive(true);
  // The plain background stays active and is only made transparent; for a lower rank
  // SetBgImageColor gives it a colour again.
  if (const auto bg = bgImage.Get(*this)) bg->set_color(Style::GetImageColor(kiv::Kiv::H("Transparent")));
}

// Only LEGENDARY and GRAIL results offer the share buttons. The alpha is set along with the active
// state: a lower rank leaves it at 0, and a button that was merely activated for the next result
// would stay invisible.
void UIBuyAndOpenCutScene::UpdateShareButtonVisibility() {
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel>& viewModel = BuyAndOpenModel();
  const bool shown = viewModel && (viewModel->ResultRank == EBuyAndOpenShopItemResultRank::LEGENDARY ||
                                   viewModel->ResultRank == EBuyAndOpenShopItemResultRank::GRAIL);
  for (const auto& link : shareButtons) {
    const auto button = link.Get(*this);
    if (!button) continue;
    button->gameObject().SetActive(shown);
    SetBuyAndOpenAlpha(button->gameObject().GetComponent<plat::CanvasGroup>(), shown ? 1.0f : 0.0f);
  }
}

// --- play ------------------------------------------------------------------------------------

plat::Task<> UIBuyAndOpenCutScene::PlayAsync(plat::CancellationToken cancelToken) {
  // Runs the bonus preroll if there is one, then the barrel timeline, and returns once the
  // timelines are at their end. The result timeline is not started here: OnChangeToMainTimeline
  // does that while this method waits.
  plat::Task<> start = UIGameCutScene::PlayAsync(cancelToken);  // notes the call, clears the end, shows
  co_await start;
  if (const auto& viewModel = BuyAndOpenModel(); viewModel && viewModel->BonusUrlImageViewModel) {
    // The barrel is hidden for the preroll and comes back after it, so that the bonus is not shown
    // over it.
    SetBuyAndOpenActive(mysteryBoxObject.Get(*this), false);
    plat::Task<> preroll = PlayBonusPrerollAsync(cancelToken);
    co_await preroll;
    // The view can be destroyed during the preroll, and its parts must not be touched after that.
    if (!IsAlive()) co_return;
    SetBuyAndOpenActive(mysteryBoxObject.Get(*this), true);
  }
  const std::shared_ptr<plat::PlayableDirector> director = TimeLineDirector();
  if (!director) co_return;
  director->Play();
  // The play lasts as long as its timelines, so that a choice made early does not cut the
  // result short; a cancelled play leaves the timeline where it is.
  try {
    // The director's asset is swapped during this wait, so the condition looks at the current
    // asset and clock on each check and not at a length taken beforehand.
    co_await plat::WaitUntil([this, &director] { return AreTimelinesAtEnd(*director); }, cancelToken);
  } catch (...) {
    director->Pause();
    throw;
  }
}

// Decides when PlayAsync may return. A destroyed view or director, or a director without an asset,
// counts as the end, so the wait cannot hang on something that is gone. On the result timeline the
// clock alone decides. On the barrel timeline that is not enough while sway loops or a pause are
// open, because those send the clock back or let it go on.
bool UIBuyAndOpenCutScene::AreTimelinesAtEnd(const plat::PlayableDirector& director) const {
  if (!IsAlive() || !director.IsAlive() || !director.playableAsset()) return true;
  const bool onResult = buyAndOpenTimeline && director.playableAsset() == buyAndOpenTimeline;
  const bool atEnd = director.time() >= director.duration();
  if (onResult) return atEnd;
  // A barrel timeline that ends without turning to the result (no such signal) ends the play too.
  return atEnd && !swayLoop_.IsSwayPausing() && swayLoop_.RemainingLoops() <= 0 && !isBarrelPausing_;
}

// The sway hold sets the speed to 0 and does not call Pause, and it relies on this test staying
// true meanwhile: if the state left Playing, the loop would not be stepped and its pause would
// never run out.
bool UIBuyAndOpenCutScene::IsPlayingBarrelTimeline() const {
  const std::shared_ptr<plat::PlayableDirector> director = TimeLineDirector();
  return director && barrelOpenTimeline && director->state() == plat::PlayState::Playing &&
         director->playableAsset() == barrelOpenTimeline;
}

void UIBuyAndOpenCutScene::Update() { UpdateSwayLoop(); }

// Steps the sway loop and plays the sounds its answer asks for: a hold pauses the sound effects,
// and a restart plays the sway sound from its beginning, in time with the clock set back to the
// section's start.
void UIBuyAndOpenCutScene::UpdateSwayLoop() {
  // Keeps the loop off the result timeline. Loops still left there would throw the result's clock
  // back as soon as it passed 35/24 s.
  if (!IsPlayingBarrelTimeline()) return;
  // No null check is needed, since the test above is true only when there is a director.
  plat::PlayableDirector* director = TimeLineDirector().get();
  switch (swayLoop_.Update(*director, plat::Time::deltaTime())) {
    case BarrelSwayLoop::Step::PauseStarted: kiv::KivSound::PauseSe(); break;
    case BarrelSwayLoop::Step::LoopRestarted:
      kiv::KivSound::PlayAsyncFromTime(CommonSoundEvent::MysteryBoxEffectSE, 0.0f).Forget();  // forget: a sound, not awaited
      break;
    case BarrelSwayLoop::Step::None: break;
  }
}

void UIBuyAndOpenCutScene::SetTimelineSpeed(double speed) {
  if (const auto director = TimeLineDirector()) director->set_speed(speed);
}

// --- signals -----------------------------------------------------------------------------------

void UIBuyAndOpenCutScene::OnPlayBarrelResultSE() {
  // The rank chooses the sound, not the drawn teaser, so it tells the player about the result
  // itself. Without a model nothing is played.
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel>& viewModel = BuyAndOpenModel();
  if (!viewModel) return;
  switch (viewModel->ResultRank) {
    case EBuyAndOpenShopItemResultRank::RARE:
      CommonSoundEvent::PlayAsync(CommonSoundEventEnum::BarrelRareSE).Forget();  // forget: a sound, not awaited
      break;
    case EBuyAndOpenShopItemResultRank::EPIC:
      CommonSoundEvent::PlayAsync(CommonSoundEventEnum::BarrelEpicSE).Forget();  // forget: a sound, not awaited
      break;
    case EBuyAndOpenShopItemResultRank::LEGENDARY:
      CommonSoundEvent::PlayAsync(CommonSoundEventEnum::BarrelLegendarySE).Forget();  // forget: a sound, not awaited
      break;
    case EBuyAndOpenShopItemResultRank::GRAIL:
      CommonSoundEvent::PlayAsync(CommonSoundEventEnum::BarrelGrailSE).Forget();  // forget: a sound, not awaited
      break;
    default: break;  // the low ranks have no barrel sound
  }
}

// The signal takes effect only when the drawn variant has the vertical stop. A signal that arrives
// during a freeze is ignored, as a second pause would set the speed back at a moment of its own.
void UIBuyAndOpenCutScene::OnBarrelPause() {
  if (!BuyAndOpenModel() || !drawnEffect_.VerticalShrinkStop || isBarrelPausing_) return;
  ViewTasks().Adopt(PauseBarrelTimelineAsync(WeakSelf(), VerticalShrinkStopSeconds, GetCancellationTokenOnDestroy()));
}

// Holds the barrel and the sound effects for `seconds`, then lets both go on. isBarrelPausing_ is
// set for that time and keeps AreTimelinesAtEnd from ending the play during the freeze. When the
// delay is cancelled, the flag is cleared and the exception passed on without restarting sound or
// speed.
plat::Task<> UIBuyAndOpenCutScene::PauseBarrelTimelineAsync(plat::WeakRef<UIBuyAndOpenCutScene> self, float seconds,
                                                            plat::CancellationToken cancelToken) {
  self->isBarrelPausing_ = true;
  self->SetTimelineSpeed(0.0);
  kiv::KivSound::PauseSe();
  // The exception is stored so that one statement clears the flag on both paths before it is
  // thrown again.
  std::exception_ptr failure;
  try {
    co_await plat::Delay(seconds, cancelToken);
  } catch (...) {
    failure = std::current_exception();
  }
  // A cancelled delay can mean that the view is gone, so the flag is cleared through a lock with a
  // null check.
  if (const auto alive = self.weak().lock()) alive->isBarrelPausing_ = false;
  if (failure) std::rethrow_exception(failure);
  kiv::KivSound::ReStartSe();
  self->SetTimelineSpeed(1.0);
}

// Turns from the barrel to the result: switches the content on and the barrel off, then starts the
// second timeline on the same director. The view model's callback runs last, when the result is
// already playing.
void UIBuyAndOpenCutScene::OnChangeToMainTimeline() {
  SetBuyAndOpenActive(buttonArea.Get(*this), !isRecycleAreaInUse_);
  UpdateShareButtonVisibility();
  SetBuyAndOpenActive(safeArea.Get(*this), true);
  SetBuyAndOpenActive(effectArea.Get(*this), false);
  SetBuyAndOpenActive(mysteryBoxObject.Get(*this), false);
  if (const auto director = TimeLineDirector()) {
    // Stopped before the asset is swapped, and played only when speed and time are set. The new
    // asset also makes IsPlayingBarrelTimeline false, so the sway loop is not stepped from here
    // on.
    director->Stop();
    director->set_speed(1.0);
    director->set_playableAsset(buyAndOpenTimeline);
    director->set_time(0.0);
    director->Play();
  }
  if (const auto& viewModel = BuyAndOpenModel(); viewModel && viewModel->OnChangeTimelineAction) {
    viewModel->OnChangeTimelineAction();
  }
}

// One signal starts two independent tasks, the count-up and the review check. Without a value
// label neither starts, so the review prompt also depends on that label being in the template.
void UIBuyAndOpenCutScene::PlayRecycleValueCountUp() {
  if (!recycleValueText.Get(*this) || !BuyAndOpenModel()) return;
  const plat::CancellationToken token = GetCancellationTokenOnDestroy();
  ViewTasks().Adopt(PlayRecycleValueCountUpAsync(WeakSelf(), token));
  ViewTasks().Adopt(ShowReviewDialogAsync(WeakSelf(), token));
}

// Runs the count-up as a task that locks the view only between waits and lets go of it before each
// one, so a running count does not keep a closed view alive.
plat::Task<> UIBuyAndOpenCutScene::PlayRecycleValueCountUpAsync(plat::WeakRef<UIBuyAndOpenCutScene> self,
                                                                plat::CancellationToken cancelToken) {
  {
    const auto me = self.Lock();
    const std::shared_ptr<UIBuyAndOpenCutSceneViewModel>& viewModel = me->BuyAndOpenModel();
    const std::shared_ptr<plat::Text> usdLabel = me->usdValueText.Get(*me);
    // Dollars are counted only when InitializeAsync left the label active and the value is above
    // zero. Otherwise Start gets no dollar target, and the label is not written.
    const bool countsUsd =
        usdLabel && usdLabel->gameObject().activeSelf() && viewModel->UsdValue && *viewModel->UsdValue > plat::Decimal::Zero;
    me->countUp_.Start(viewModel->RecycleValue, GetRecycleValueFormat(viewModel.get()),
                       countsUsd ? viewModel->UsdValue : std::nullopt, GetUsdValueFormat(viewModel.get()));
  }
  while (true) {
    // Waiting before the step leaves the zero text on screen for a frame, and the delta time that
    // is added belongs to a frame after Start.
    co_await plat::NextFrame(cancelToken);
    const auto me = self.Lock();
    if (me->countUp_.Step(plat::Time::deltaTime(), me->recycleValueText.Peek(*me), me->usdValueText.Peek(*me))) break;
  }
}

// Asks for an app review after a LEGENDARY or GRAIL result when the last request is at least a
// month old. The stored date is loaded and checked, the prompt requested, and the new date saved.
// Missing data ends the task without a prompt.
plat::Task<> UIBuyAndOpenCutScene::ShowReviewDialogAsync(plat::WeakRef<UIBuyAndOpenCutScene> self,
                                                         plat::CancellationToken cancelToken) {
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel> viewModel = self->BuyAndOpenModel();
  if (!viewModel || (viewModel->ResultRank != EBuyAndOpenShopItemResultRank::LEGENDARY &&
                     viewModel->ResultRank != EBuyAndOpenShopItemResultRank::GRAIL)) {
    co_return;
  }
  plat::Task<std::shared_ptr<AppReviewData>> load = UIUtil::LoadAppReviewDataAsync(cancelToken);
  std::shared_ptr<AppReviewData> data = co_await load;
  // The view shares this object with the code below, so its data shows the new date as well.
  self->appReviewData_ = data;
  if (!data || !IsReviewDue(data->LastReviewDateStr, plat::DateTime::UtcNow())) co_return;
  co_await plat::DelayFrame(ReviewPromptDelayFrames);  // not cancelled: the prompt comes once decided
  kiv::AppReviewBridge::RequestReviewAsync().Forget();  // forget: the platform's prompt, not awaited
  // The month counts from the request, as the outcome of the prompt is not awaited.
  data->LastReviewDateStr = UIUtil::ConvertUtcDateTimeToString(plat::DateTime::UtcNow());
  plat::Task<> save = UIUtil::SaveAppReviewDataAsync({});
  co_await save;
}

// --- buttons -------------------------------------------------------------------------------------

void UIBuyAndOpenCutScene::OnClickCloseBtn() { OnPlayEnd(); }

// The choice is written before OnPlayEnd, because EndPlayAsync reads it to decide whether the
// picture flies to the icon.
void UIBuyAndOpenCutScene::OnClickKeepBtn() {
  if (const auto& viewModel = BuyAndOpenModel()) viewModel->UserAction = BuyAndOpenUserAction::Keep;
  OnPlayEnd();
}

// Only the choice is recorded here; ending the play then skips the flight that a kept item gets.
void UIBuyAndOpenCutScene::OnClickRecycleBtn() {
  if (const auto& viewModel = BuyAndOpenModel()) viewModel->UserAction = BuyAndOpenUserAction::Recycle;
  OnPlayEnd();
}

void UIBuyAndOpenCutScene::OnClickPostBtn() {
  ViewTasks().Adopt(PostAsync(WeakSelf(), GetCancellationTokenOnDestroy()));
}

// Shares the result with its post text and opens an alert when the share reports failure. What it
// needs from the view is gathered first under a short lock, since the share may last longer than
// the view.
plat::Task<> UIBuyAndOpenCutScene::PostAsync(plat::WeakRef<UIBuyAndOpenCutScene> self,
                                             plat::CancellationToken cancelToken) {
  std::string text;
  std::vector<std::weak_ptr<plat::GameObject>> excluded;
  std::weak_ptr<kiv::ScreenshotCropArea> cropArea;
  {
    const auto me = self.Lock();
    const auto& viewModel = me->BuyAndOpenModel();
    text = BuildPostText(me->shareSettings_.get(), viewModel ? viewModel->InvitationUrl : std::nullopt);
    // The share buttons go on the excluded list, so that they do not appear in the picture that is
    // shared.
    for (const auto& link : me->shareButtons) {
      if (const auto button = link.Get(*me))
        excluded.push_back(std::static_pointer_cast<plat::GameObject>(button->gameObject().SharedSelf()));
    }
    cropArea = me->screenshotCropArea.Get(*me);
  }
  // The flag is shared with the callback, so a call that comes after this coroutine has ended
  // still writes to valid memory. It starts as true, so a share that never calls back raises no
  // alert.
  auto succeeded = std::make_shared<bool>(true);
  plat::Task<> share = kiv::SharePlayer::ShareToXAsync(
      std::move(text), std::move(excluded), std::move(cropArea), [succeeded](bool ok) { *succeeded = ok; },
      cancelToken);
  co_await share;
  if (*succeeded) co_return;
  kiv::KivUI::OpenAlertDialogAsync(kiv::KivLocalize::CommonStr("Error"),
                                   kiv::KivLocalize::Str("InGameResultString", "XNotAvailableMessage"),
                                   kiv::KivLocalize::CommonStr("Ok"), std::string(), cancelToken)
      .Forget();  // forget: the alert is not awaited
}

// --- ending ----------------------------------------------------------------------------------------

plat::Task<> UIBuyAndOpenCutScene::EndPlayAsync(plat::CancellationToken cancelToken) {
  // A kept item gets an ending of its own: its picture leaves the content, the content,
  // background, buttons and effects are switched off, and the picture flies to the tackle icon
  // while shrinking to 0. The base's ending follows after the flight, or at once for the other
  // choices.
  const std::shared_ptr<UIBuyAndOpenCutSceneViewModel>& viewModel = BuyAndOpenModel();
  if (viewModel && viewModel->UserAction == BuyAndOpenUserAction::Keep) {
    // Disabled so that the timeline does not drive the picture while the tweens move it.
    if (const auto director = TimeLineDirector()) director->set_enabled(false);
    const std::shared_ptr<UIUrlImage> image = resultImage.Get(*this);
    // Moved out before the content is switched off, because a child of an inactive object is not
    // drawn.
    if (image) image->transform().SetParent(DetachParent(), true);
    SetBuyAndOpenActive(safeArea.Get(*this), false);
    if (const auto bg = bgImage.Get(*this)) bg->gameObject().SetActive(false);
    SetBuyAndOpenActive(buttonArea.Get(*this), false);
    SetBuyAndOpenActive(effectArea.Get(*this), false);
    if (image) {
      plat::Task<> flight = MoveAndScaleAsync(image->transform(), viewModel->TackleIconPosition,
                                              TackleIconMoveDurationSeconds, glm::vec3(0.0f),
                                              TackleIconScaleDurationSeconds, nullptr, nullptr, cancelToken);
      co_await flight;
    }
  }
  plat::Task<> end = UIGameCutScene::EndPlayAsync(cancelToken);
  co_await end;
}

// --- formats and rules ----------------------------------------------------------------------------

BarrelEffect UIBuyAndOpenCutScene::ResolveBarrelEffect(EBuyAndOpenShopItemResultRank rank) {
  return BuyAndOpenBarrelDraw::ResolveBarrelEffect(rank);
}

// The places come from the model: 4 gives "#,##0.0000". Without a model two places are used.
std::string UIBuyAndOpenCutScene::GetRecycleValueFormat(const UIBuyAndOpenCutSceneViewModel* viewModel) {
  return BuyAndOpenDecimalFormat(viewModel ? viewModel->RecycleValueDecimalPlaces : 2);
}

std::string UIBuyAndOpenCutScene::GetUsdValueFormat(const UIBuyAndOpenCutSceneViewModel* viewModel) {
  return BuyAndOpenDecimalFormat(viewModel ? viewModel->UsdValueDecimalPlaces : 2);
}

// Prefix and suffix must match those BuyAndOpenCountUp writes, or the label would change its form
// between the zero text set in InitializeAsync and the first step.
std::string UIBuyAndOpenCutScene::UsdText(const plat::Decimal& value, std::string_view format) {
  return "≈ " + plat::FormatDecimal(value, format) + " USD";
}

// No stored date counts as due. Otherwise a calendar month must have passed, not a fixed number of
// days: asked on the 10th, the player is due again on the 10th of the next month at the same time,
// that moment included.
bool UIBuyAndOpenCutScene::IsReviewDue(const std::string& lastReviewDateStr, const plat::DateTime& nowUtc) {
  if (lastReviewDateStr.empty()) return true;
  return UIUtil::ConvertStringToUtcDateTime(lastReviewDateStr).AddMonths(1) <= nowUtc;
}

// With an invitation the text has three parts, each starting on a new line: the localized message,
// the address and the hashtag text. Without one, or with an empty one, only the hashtag text is
// returned, so no message is posted that lacks its address.
std::string UIBuyAndOpenCutScene::BuildPostText(const ShareSettings* shareSettings,
                                                const std::optional<std::string>& invitationUrl) {
  const std::string hashtags = ShareMessage::FormatBuyAndOpenTextForXShare(shareSettings);
  if (!invitationUrl || invitationUrl->empty()) return hashtags;
  return kiv::KivLocalize::CommonStr("FreeToPlayShareMessage") + "\n" + *invitationUrl + "\n" + hashtags;
}

}  // namespace nerolu
