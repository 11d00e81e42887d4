/*
 * Drives one cell of the fishing deck, from loading its land and tackle to its display mode,
 * gauges and touch events. InitializeAsync loads both pictures side by side, binds the view model
 * and then starts the spray loop. The loaders record the wanted id before they wait and compare it
 * afterwards, so a slow answer cannot overwrite a newer choice. After a wait the cell is checked
 * for being alive before its members are used. Taps, long taps and the add button end in Publish,
 * which sends an event carrying the cell's deck position.
 */
#include "game/deck/cell/FishingDeckCell.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/asset/AssetUtil.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "game/deck/FishingDeckConst.h"
#include "game/deck/cell/FishingDeckCellTouchTrigger.h"
#include "game/deck/parts/FishingDeckBubble.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/parts/FishingDeckLand.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/parts/FishingDeckTapGauge.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/tutorial/TutorialTapOverlay.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/image/SkeletonAtlas.h"
#include "platform/assets/TextAsset.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace nerolu {

namespace {

using Mode = FishingDeckCellDisplayMode;

template <class T>
kiv::ComponentLink<T> CellCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// A null part is skipped, so callers can pass an unset link's result without a test of their own.
void CellShow(const std::shared_ptr<plat::Transform>& part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

// A cell's own coroutines check after each wait that the cell still exists.
bool CellAlive(const std::weak_ptr<FishingDeckCell>& weak) {
  // Locking fails once the last owner has gone. IsAlive also catches a cell that was destroyed
  // while something still holds a pointer to it.
  const auto cell = weak.lock();
  return cell && cell->IsAlive();
}

// An absent text gives false. The prefix test matches "https" addresses as well as "http" ones.
bool StartsWithHttp(const OptionalText& url) { return url && url->rfind("http", 0) == 0; }

// Downloads a web image for the application's lifetime; null when cancelled or failed.
plat::Task<std::shared_ptr<plat::Texture2D>> CellWebTexture(std::string url, std::optional<std::string> tag,
                                                            plat::CancellationToken token) {
  auto create = kiv::KivWebTexture::CreateAsync(std::move(url),
                                                std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Application),
                                                true, false, std::move(tag), token);
  const std::int64_t handle = co_await create;
  // Cancellation can show on the token or on the handle, so both are tested before the texture is
  // fetched.
  if (token.IsCancellationRequested() || kiv::KivWebTexture::IsCanceled(handle)) co_return nullptr;
  co_return kiv::KivWebTexture::Get(handle);
}

}  // namespace

// Copies the links and configured assets, with the links rebuilt for the copy. Loaded ids,
// textures, material instances, cancellation sources and running tasks are left out of the list,
// so a clone does not believe it has already loaded the original's land or tackle.
FishingDeckCell::FishingDeckCell(const FishingDeckCell& other)
    : Cloneable(other),
      deckSettings(other.deckSettings),
      addCell(CellCopy(other.addCell, other)),
      emptyCell(CellCopy(other.emptyCell, other)),
      tackle(CellCopy(other.tackle, other)),
      tackleThumbnail(CellCopy(other.tackleThumbnail, other)),
      land(CellCopy(other.land, other)),
      landSprite(CellCopy(other.landSprite, other)),
      item(CellCopy(other.item, other)),
      icon(CellCopy(other.icon, other)),
      bubble(CellCopy(other.bubble, other)),
      hitRate(CellCopy(other.hitRate, other)),
      tapGauge(CellCopy(other.tapGauge, other)),
      loading(CellCopy(other.loading, other)),
      spray(CellCopy(other.spray, other)),
      spriteSprayAnimator(CellCopy(other.spriteSprayAnimator, other)),
      deckPosition(other.deckPosition),
      outGameDefaultMaterial(other.outGameDefaultMaterial),
      landSpriteSelectedMaterial(other.landSpriteSelectedMaterial),
      tackleSpriteDefaultMaterial(other.tackleSpriteDefaultMaterial),
      zavoShadowTextureDataList(other.zavoShadowTextureDataList) {}

// False without a view model too, so a cell that is not bound counts as disabled.
bool FishingDeckCell::IsEnableCell() const {
  const auto vm = CurrentViewModel();
  return vm && vm->HasTackle();
}

bool FishingDeckCell::IsInGameLandOnly() const {
  const auto vm = CurrentViewModel();
  return vm && vm->DisplayMode == Mode::InGameLandOnly;
}

// Turns a deck position counted from 1 into a list index and clamps it. For a list of 5, position
// 3 gives 2, position 0 gives 0 and position 9 gives 4. An empty list also gives 0, which is no
// valid index, so the caller has to test for that first, as GetSafeDeckSortingOrder does.
std::size_t FishingDeckCell::GetSafeIndex(std::size_t listSize, std::int32_t position) {
  if (listSize == 0 || position < 1) return 0;
  if (static_cast<std::size_t>(position) > listSize) return listSize - 1;
  return static_cast<std::size_t>(position - 1);
}

// Without settings or with an empty list the order is 0. Land, icon, thumbnail and tackle mesh
// take their order from here, so they stay at the same one within the cell.
std::int32_t FishingDeckCell::GetSafeDeckSortingOrder() const {
  if (!deckSettings || deckSettings->deckSortingOrder.empty()) return 0;
  return deckSettings->deckSortingOrder[GetSafeIndex(deckSettings->deckSortingOrder.size(), deckPosition)];
}

// Loads and binds a view model. The land and tackle loads run together, and binding waits for
// both. Calls may overlap: each takes a new generation number, and a call that finds a newer
// number after loading stops without binding. With keepCurrentLayout the cell stays where it is;
// otherwise it returns to the saved position. With forceReloadLand the land is fetched again even
// when its id is unchanged.
plat::Task<> FishingDeckCell::InitializeAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel,
                                              plat::CancellationToken cancelToken, bool keepCurrentLayout,
                                              bool forceReloadLand) {
  // Raised before any early return, so that even a call with a null view model stops an older load
  // from binding.
  const std::uint64_t generation = ++initializeGeneration_;
  if (firstInitialize_) {
    // The bubble's and the item's own sorting, which a raised cell lifts them above.
    if (const auto image = BubbleImage())
      defaultSortingLayers_[BubbleSorting] = RecordedSortingLayer{image->sortingLayerID(), image->sortingOrder};
    if (const auto canvas = ItemCanvas())
      defaultSortingLayers_[ItemSorting] = RecordedSortingLayer{canvas->sortingLayerID(), canvas->sortingOrder()};
    EnsureMaterials();
  } else {
    SetDefaultSortingLayer();
  }
  // A null view model clears the cell: it is hidden and unbound, and nothing is loaded.
  if (!viewModel) {
    gameObject().SetActive(false);
    RemoveViewModel();
    co_return;
  }
  if (!keepCurrentLayout) LoadDefaultPosition();
  // LoadLandAsync returns early when the recorded id equals the wanted one. Putting the
  // placeholder id there makes that test fail for a real land.
  if (forceReloadLand) loadedLandId_ = FishingDeckCellViewModel::NoTackleId;
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto landLoad = LoadLandAsync(viewModel, cancelToken);
  auto tackleLoad = LoadTackleAsync(viewModel, cancelToken);
  // The two loads touch separate parts of the cell, so neither has to wait for the other. Binding
  // needs both results and therefore comes after.
  co_await plat::WhenAll(std::move(landLoad), std::move(tackleLoad));
  if (!CellAlive(weak)) co_return;
  // A later initialisation started while this one loaded: the newest binds.
  if (generation != initializeGeneration_ || cancelToken.IsCancellationRequested()) co_return;
  auto bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
  if (!CellAlive(weak)) co_return;
  // Has to follow the binding, because it reads the display mode and image address from the
  // current view model.
  ShowDeckItem();
  if ((viewModel->DisplayMode == Mode::Thumbnail || viewModel->DisplayMode == Mode::ThumbnailBreak) &&
      landSprite.Get(*this))
    ApplyZavoShadowForCurrentLand();
  // A new spray loop for this binding; the previous one ends.
  if (animateAndDelayCancelTokenSource_) animateAndDelayCancelTokenSource_->Cancel();
  // The old source is cancelled before it is replaced. The loop holds its own token, so it sees
  // that cancellation even though the member now holds a new source.
  animateAndDelayCancelTokenSource_.emplace();
  const plat::CancellationToken sprayToken = animateAndDelayCancelTokenSource_->Token();
  tasks_.Start([weak, sprayToken](plat::CancellationToken) -> plat::Task<> {
    const auto cell = weak.lock();
    if (!cell) co_return;
    auto loop = cell->AnimateAndDelay(sprayToken);
    co_await loop;
  });
}

// Repeats one spray animation, a wait for its length and a varying pause until the token is
// cancelled. Cancelling usually ends a wait by exception, which is caught here as the normal end
// of the loop.
plat::Task<> FishingDeckCell::AnimateAndDelay(plat::CancellationToken token) {
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  try {
    while (!token.IsCancellationRequested()) {
      PlaySingleAnimation();
      // The length is cut to whole milliseconds before it becomes seconds again: 1.2345 s would
      // wait 1.234 s.
      co_await plat::Delay(static_cast<std::int32_t>(AnimationDuration * 1000.0f) / 1000.0, token);
      if (!CellAlive(weak)) co_return;
      co_await plat::Delay(NextSprayDelayMilliseconds() / 1000.0, token);
      if (!CellAlive(weak)) co_return;
    }
  } catch (const plat::OperationCanceledException&) {
  }
}

// An inactive animator is skipped, not switched on. The loop keeps its rhythm, so a spray that
// becomes visible later starts with the next round.
void FishingDeckCell::PlaySingleAnimation() {
  const auto animator = spriteSprayAnimator.Get(*this);
  if (animator && animator->gameObject().activeInHierarchy()) animator->TryPlay("PlayAnimation");
}

// Reapplies the look from the view model; both parameters are ignored.
plat::Task<> FishingDeckCell::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto vm = CurrentViewModel();
  if (!vm) co_return;
  SetDisplayMode(vm->DisplayMode);
  // The add button look has just hidden the icon, and applying the land mode could bring it back.
  if (vm->DisplayMode != Mode::AddButton) ChangeLandDisplayMode(vm->LandDisplayMode);
}

// Applies a display mode by switching parts and materials, and writes the mode into the view model
// so that later updates agree with it. The add button is handled first because it needs no land.
// The other modes need the land part and its renderer; without them the mode is stored but nothing
// on screen changes.
void FishingDeckCell::SetDisplayMode(FishingDeckCellDisplayMode mode) {
  const auto vm = CurrentViewModel();
  if (vm) vm->DisplayMode = mode;
  const auto tacklePart = tackle.Get(*this);
  if (mode == Mode::AddButton) {
    gameObject().SetActive(true);
    CellShow(addCell.Get(*this), true);
    // The add button replaces the whole cell, so the other parts are hidden whatever the previous
    // mode had shown.
    for (const auto* part : {&tackle, &land, &item, &icon, &bubble, &spray, &loading, &hitRate, &tapGauge})
      CellShow(part->Get(*this), false);
    return;
  }
  const auto landPart = land.Get(*this);
  const auto landRenderer = landSprite.Get(*this);
  if (!landPart || !landRenderer) return;
  gameObject().SetActive(true);
  const bool whale = vm && vm->IsAppearWhale;
  switch (mode) {
    case Mode::NoTackle:
      CellShow(addCell.Get(*this), false);
      CellShow(tacklePart, false);
      CellShow(landPart, true);
      CellShow(bubble.Get(*this), true);
      CellShow(spray.Get(*this), false);
      if (outGameMaterialIns_) landRenderer->material = outGameMaterialIns_;
      break;
    case Mode::Thumbnail:
    case Mode::ThumbnailBreak:
      CellShow(addCell.Get(*this), false);
      // The tackle part itself is not switched in this case. LoadTackleSpriteAsync hides it during
      // the download and shows it at the end, so after a failed download the tackle stays hidden
      // behind the loading indicator.
      if (const auto thumb = tackleThumbnail.Get(*this)) thumb->gameObject().SetActive(true);
      CellShow(landPart, true);
      CellShow(bubble.Get(*this), false);
      // The spray accompanies the whale: it is visible just when the view model reports one, and
      // the shadow call below gets the same flag.
      CellShow(spray.Get(*this), whale);
      if (const auto thumb = tackleThumbnail.Get(*this); thumb && tackleSpriteDefaultMaterial)
        thumb->set_sharedMaterial(tackleSpriteDefaultMaterial);
      if (outGameMaterialIns_) landRenderer->material = outGameMaterialIns_;
      DisplayZavoShadowOutGame(whale, static_cast<FishingDeckZavoShadowSizeType>(3));
      UnSetTackleColor();
      displayMaterialMode_ = FishingDeckCellDisplayMaterialMode::None;
      break;
    case Mode::InGameActive:
      CellShow(addCell.Get(*this), false);
      CellShow(tacklePart, true);
      // The still picture gives way to the animated tackle, which is switched on, set to its
      // default offset and started on the default animation.
      if (const auto thumb = tackleThumbnail.Get(*this)) thumb->gameObject().SetActive(false);
      if (const auto part = GetTackle()) {
        if (const auto animation = part->tackleAnimation.Get(*part)) animation->gameObject().SetActive(true);
        part->SetDefaultOffset();
        part->PlayTackleAnimation(FishingDeckConst::DefaultTackleAnimation, true, 1.0f, 0.0f);
      }
      CellShow(landPart, true);
      CellShow(item.Get(*this), false);
      CellShow(bubble.Get(*this), false);
      CellShow(spray.Get(*this), false);
      // Back to the cell's own in-game copy of the land material, since a thumbnail mode may have
      // put the out-game one on the renderer.
      if (defaultLandMaterial_) landRenderer->material = defaultLandMaterial_;
      UnSetTackleColor();
      displayMaterialMode_ = FishingDeckCellDisplayMaterialMode::None;
      OnSetShadowAlpha(0);
      landRenderer->color = glm::vec4(1.0f);
      // Values written to a material stay until they are overwritten, so the curve value and blink
      // colour are put back to 0 and white for a fresh start.
      if (const auto m = landRenderer->OwnMaterial()) {
        m->SetFloat(SineCurveValueId, 0.0f);
        m->SetColor(BlinkColorId, glm::vec4(1.0f));
      }
      break;
    case Mode::InGameLandOnly:
      CellShow(addCell.Get(*this), false);
      CellShow(tacklePart, false);
      CellShow(landPart, true);
      CellShow(item.Get(*this), false);
      CellShow(bubble.Get(*this), false);
      CellShow(spray.Get(*this), false);
      if (outGameDefaultMaterial) landRenderer->set_sharedMaterial(outGameDefaultMaterial);
      // UpdateAlpha leaves this mode alone, so the 0.4 alpha survives fades applied to the deck.
      landRenderer->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.4f);
      break;
    default: break;  // InGameBreak: the broken look is the effects' business
  }
}

// The icon marks one state only, CapacityOver; a change to another land mode hides it.
void FishingDeckCell::ChangeLandDisplayMode(FishingDeckCellLandDisplayMode mode) {
  CellShow(icon.Get(*this), mode == FishingDeckCellLandDisplayMode::CapacityOver);
}

void FishingDeckCell::UpdateLandDisplayMode() {
  if (const auto vm = CurrentViewModel()) {
    vm->UpdateLandDisplayMode();
    // Called after the recalculation, so whatever reacts to the change reads the new land mode.
    vm->SetChanged();
  }
}

// Shows the item picture in the three modes outside play and hides it in the others. An absent
// address and an empty one are treated alike: the part is hidden.
void FishingDeckCell::ShowDeckItem() {
  const auto vm = CurrentViewModel();
  const auto part = item.Get(*this);
  if (!vm || !part) return;
  switch (vm->DisplayMode) {
    case Mode::NoTackle:
    case Mode::Thumbnail:
    case Mode::ThumbnailBreak: {
      const bool shown = vm->ItemImageUrl && !vm->ItemImageUrl->empty();
      // The part is switched before its component is asked to draw, so the picture is set on an
      // object that is already visible.
      CellShow(part, shown);
      const auto itemPart = part->gameObject().GetComponent<FishingDeckItem>();
      if (shown && itemPart) itemPart->ShowDeckItem(*vm->ItemImageUrl);
      break;
    }
    default: CellShow(part, false); break;
  }
}


// Ignored while the placeholder id is recorded. That covers a cell that has no tackle as well as
// one whose last load failed and forgot its id.
void FishingDeckCell::ActiveBubble(bool isActive) {
  if (loadedTackleId_ == FishingDeckCellViewModel::NoTackleId) return;
  CellShow(bubble.Get(*this), isActive);
}

// Besides switching the tackle, this puts the land and the tackle mesh back on their recorded
// sorting layers, whether isActive is true or false. A layer that was never recorded is left
// untouched.
void FishingDeckCell::ActiveTackle(bool isActive) {
  if (loadedTackleId_ == FishingDeckCellViewModel::NoTackleId) return;
  if (const auto landRenderer = landSprite.Get(*this); landRenderer && defaultSortingLayers_[LandSorting])
    landRenderer->set_sortingLayerID(defaultSortingLayers_[LandSorting]->layerId);
  if (tackleMeshRenderer && defaultSortingLayers_[TackleSorting])
    tackleMeshRenderer->set_sortingLayerID(defaultSortingLayers_[TackleSorting]->layerId);
  if (const auto thumb = tackleThumbnail.Get(*this)) thumb->color = glm::vec4(0, 0, 0, 1);
  CellShow(tackle.Get(*this), isActive);
}

// Changes the alpha channel alone, so a tint on the land stays.
void FishingDeckCell::UpdateAlpha(float alpha) {
  if (IsInGameLandOnly()) return;
  if (const auto renderer = landSprite.Get(*this)) renderer->color.a = alpha;
}

// Starts the gauge through its component, or merely shows the part when it has none. The tutorial
// overlay appears only for a tutorial hit with positive time and a rect to point at. Other calls
// hide it, so an overlay left from an earlier hit does not stay over an ordinary gauge.
void FishingDeckCell::DisplayTapGauge(double seconds, bool isTutorialHit) {
  tapGaugeSeconds_ = seconds;
  const auto gauge = tapGauge.Get(*this);
  if (const auto part = gauge ? gauge->gameObject().GetComponent<FishingDeckTapGauge>() : nullptr) {
    part->ShowGauge(seconds);
  } else {
    CellShow(gauge, true);
  }
  if (const auto overlay = TutorialTapOverlay::Instance()) {
    const auto target = gauge ? gauge->gameObject().GetComponent<plat::RectTransform>() : nullptr;
    if (seconds > 0 && isTutorialHit && target) {
      overlay->Show(target);
    } else {
      overlay->Hide();
    }
  }
}

void FishingDeckCell::HideTapGauge() {
  const auto gauge = tapGauge.Get(*this);
  if (const auto part = gauge ? gauge->gameObject().GetComponent<FishingDeckTapGauge>() : nullptr) {
    part->HideGauge();
  } else {
    CellShow(gauge, false);
  }
  // The overlay is reached through one shared instance, so it is hidden here even when this cell
  // has no gauge part.
  if (const auto overlay = TutorialTapOverlay::Instance()) overlay->Hide();
}

void FishingDeckCell::ShowHitRate(const std::string& sRate, const std::string& mRate, const std::string& lRate,
                                  const std::string& xRate) {
  // The fifth text belongs to ShowSuccessRate and is carried over, so the two calls can come in
  // either order. A rate of "25" is stored as "25%".
  hitRateTexts_ = {sRate + "%", mRate + "%", lRate + "%", xRate + "%", hitRateTexts_[4]};
  CellShow(hitRate.Get(*this), true);
}

void FishingDeckCell::ShowSuccessRate(const std::string& successRate) {
  hitRateTexts_[4] = successRate + "%";
  CellShow(hitRate.Get(*this), true);
}

void FishingDeckCell::HideHitRate() { CellShow(hitRate.Get(*this), false); }

// Records the cell's position and its parent's as the layout that LoadDefaultPosition and
// SetLandDistanceRate work from. It should run once the cell is laid out and before either of them
// is used.
void FishingDeckCell::SaveDefaultPosition() {
  defaultPosition_ = transform().localPosition();
  if (const auto* parent = transform().parent()) defaultParentPosition_ = parent->localPosition();
}

void FishingDeckCell::LoadDefaultPosition() {
  transform().set_localPosition(defaultPosition_);
  if (auto* parent = transform().parent()) parent->set_localPosition(defaultParentPosition_);
}

// Scales the saved parent position, not the current one, so repeated calls do not add up: from a
// saved x of 200, rate 0.5 gives 100 and a following rate of 1 gives 200 again.
void FishingDeckCell::SetLandDistanceRate(float rate) {
  if (auto* parent = transform().parent()) parent->set_localPosition(defaultParentPosition_ * rate);
}

// Null when the link is unset or its object lacks the component. The callers here test for that,
// as they do with the land, bubble and item getters that follow the same pattern.
std::shared_ptr<FishingDeckTackle> FishingDeckCell::GetTackle() const {
  const auto part = tackle.Get(*this);
  return part ? part->gameObject().GetComponent<FishingDeckTackle>() : nullptr;
}

std::shared_ptr<FishingDeckLand> FishingDeckCell::GetLand() const {
  const auto part = land.Get(*this);
  return part ? part->gameObject().GetComponent<FishingDeckLand>() : nullptr;
}

std::shared_ptr<plat::SpriteRenderer> FishingDeckCell::BubbleImage() const {
  const auto part = bubble.Get(*this);
  const auto bubblePart = part ? part->gameObject().GetComponent<FishingDeckBubble>() : nullptr;
  return bubblePart ? bubblePart->BubbleImage() : nullptr;
}

std::shared_ptr<plat::Canvas> FishingDeckCell::ItemCanvas() const {
  const auto part = item.Get(*this);
  const auto itemPart = part ? part->gameObject().GetComponent<FishingDeckItem>() : nullptr;
  return itemPart ? itemPart->Canvas() : nullptr;
}

// Copies the cell's land state to the land part, so it has to be called again whenever the
// textures or the shadow position change. Without a texture the part gets a null renderer and an
// empty name.
void FishingDeckCell::UpdateLandPart() {
  const auto part = GetLand();
  if (!part) return;
  part->LandSpriteRenderer = landTexture_ ? landSprite.Get(*this) : nullptr;
  part->LandTexture = landTexture_;
  part->LandMaskTexture = landMaskTexture_;
  part->LandSprite = landTexture_ ? landTexture_->name() : std::string();
  part->ZavoPosition = zavoPosition_;
}

// The collider sits on the object of the current land renderer. The test keeps it to one there,
// while a freshly made land instance can receive its own.
void FishingDeckCell::AddLandCollider() {
  const auto renderer = landSprite.Get(*this);
  if (renderer && !renderer->gameObject().GetComponent<plat::PolygonCollider2D>())
    renderer->gameObject().AddComponent<plat::PolygonCollider2D>();
}

// Scales width and height alike and leaves depth at 1.
void FishingDeckCell::SetLandScale(float scale) {
  if (const auto part = land.Get(*this)) part->set_localScale({scale, scale, 1.0f});
}

// Loads the land in stages: first the picture object from the template, then sorting and a private
// material, then the web image and its optional mask. The textures go to the cell and its
// materials after both downloads have succeeded, so a land is not drawn with another land's mask.
// After a wait the load first checks that the cell lives and then that this land is still the
// wanted one.
plat::Task<> FishingDeckCell::LoadLandAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel,
                                            plat::CancellationToken token) {
  const std::string landId = viewModel->LandId.Value.value_or(std::string());
  // The id is recorded before the first wait. A second call for the same land therefore returns at
  // once, even while the first is still loading, and a call for another land takes over.
  if (loadedLandId_ == landId) co_return;
  loadedLandId_ = landId;
  // A load whose land is no longer the cell's applies nothing; one that failed or was
  // cancelled forgets its id so that the same land loads again next time.
  auto stillWanted = [this, &landId] { return loadedLandId_ == landId; };
  // Clears the record only while it still names this land, so a late failure does not erase the id
  // that a newer load has set.
  auto forget = [this, &landId] {
    if (loadedLandId_ == landId) loadedLandId_ = FishingDeckCellViewModel::NoTackleId;
  };
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  // The land's picture object comes from the land template, under the land's clip player.
  if (landInstance_) {
    plat::Object::Destroy(landInstance_);
    landInstance_.reset();
    // The link pointed into the instance just destroyed. It must lead back to the cell's own
    // renderer, because the template may fail to load this time and the land is then drawn with
    // that one.
    landSprite.Set(ownLandSprite_.lock());
  } else {
    ownLandSprite_ = landSprite.Get(*this);
  }
  // Without a loader or a template the cell draws the land with its own renderer.
  std::shared_ptr<plat::GameObject> landTemplate;
  try {
    auto templateLoad = AssetUtil::LoadLandTemplateTemplateAsync(token);
    landTemplate = co_await templateLoad;
  } catch (const std::logic_error&) {
    // no asset loader (scenes built in code)
  } catch (const std::exception& e) {
    const std::string what = e.what();
    kiv::KivLog::WarningLog([&what] { return "FishingDeckCell: the land template did not load: " + what; });
  }
  if (!CellAlive(weak)) co_return;
  if (!stillWanted()) co_return;
  // Reached while this land is still wanted, so its id has to be forgotten; otherwise the next
  // request for it would return without loading.
  if (token.IsCancellationRequested()) {
    forget();
    co_return;
  }
  if (landTemplate) {
    if (const auto part = land.Get(*this)) {
      const auto landPart = GetLand();
      const auto clips = landPart ? landPart->TransAnimation() : nullptr;
      // Hanging the picture under the clip player lets the land's clips move it. Without a player
      // the land part itself is the parent.
      plat::Transform& parent = clips ? clips->transform() : *part;
      landInstance_ = plat::GameObject::Instantiate(*landTemplate, &parent);
      landSprite.Set(landInstance_->GetComponentInChildren<plat::SpriteRenderer>(true));
    }
  }
  // A new land begins with plain taps; long taps have to be enabled again by a separate call.
  UpdateToucheEventTrigger(false);
  if (const auto renderer = landSprite.Get(*this)) {
    // Drawn inside the cell's sprite mask, at the cell's order; the icon at the same order.
    const std::int32_t order = GetSafeDeckSortingOrder();
    renderer->maskInteraction = plat::SpriteMaskInteraction::VisibleInsideMask;
    renderer->sortingOrder = order;
    renderer->set_sortingLayerName("Land");
    defaultSortingLayers_[LandSorting] = RecordedSortingLayer{renderer->sortingLayerID(), order};
    if (const auto sprite = IconSprite()) {
      sprite->sortingOrder = order;
      sprite->set_sortingLayerName("DeckIcon");
      defaultSortingLayers_[IconSorting] = RecordedSortingLayer{sprite->sortingLayerID(), order};
    }
    // The land's own copy of its material, and the shadow's default colour and place.
    defaultLandMaterial_ = renderer->material ? std::make_shared<plat::Material>(*renderer->material)
                                              : std::make_shared<plat::Material>("LandMaterial");
    // The renderer draws with the private copy, so textures and colours set below do not reach
    // other users of the original material.
    renderer->material = defaultLandMaterial_;
    defaultZavoShadowColor_ = defaultLandMaterial_->GetColor(ZavoColorId);
  }
  // The pool centre of the land image shifts the base offset in x and y: an offset of 0.1 with a
  // centre of 0.3 gives 0.4.
  defaultZavoPosition_ = InGameZavoPositionOffset +
                         glm::vec4(viewModel->LandImagePoolCenterX, viewModel->LandImagePoolCenterY, 0.0f, 0.0f);
  zavoPosition_ = glm::vec2(defaultZavoPosition_.x, defaultZavoPosition_.y);
  const float baseSize = deckSettings ? deckSettings->baseLandImageSize : 0.0f;
  // A land without an image is a finished result, not a failure. Its id stays recorded, the old
  // textures are dropped, and 1024 takes the place of the texture width: a base size of 512 gives
  // a scale of 0.5.
  if (!viewModel->LandImageUrl) {
    AddLandCollider();
    landTexture_.reset();
    landMaskTexture_.reset();
    UpdateLandPart();
    SetLandScale(baseSize / 1024.0f);
    co_return;
  }
  auto landLoad = CellWebTexture(*viewModel->LandImageUrl, std::string(LandImageTag), token);
  const std::shared_ptr<plat::Texture2D> landTexture = co_await landLoad;
  if (!CellAlive(weak)) co_return;
  // A null texture means that the download failed or was cancelled. Nothing of the new image has
  // been stored yet, so the cell keeps its earlier textures.
  if (!landTexture || !stillWanted()) {
    forget();
    co_return;
  }
  std::shared_ptr<plat::Texture2D> maskTexture;
  if (viewModel->LandMaskImageUrl) {
    auto maskLoad = CellWebTexture(*viewModel->LandMaskImageUrl, std::nullopt, token);
    maskTexture = co_await maskLoad;
    if (!CellAlive(weak)) co_return;
    // A mask that was asked for is required. If it is missing the whole land is given up for now,
    // although its image arrived.
    if (!maskTexture || !stillWanted()) {
      forget();
      co_return;
    }
  }
  // The land part and the materials below are given the texture by this name, so it has to be set
  // before them.
  landTexture->set_name("load web land texture");
  // Images of different widths end up at the same size on screen: with a base size of 400, a width
  // of 800 gives 0.5 and a width of 400 gives 1. A width of zero is skipped to avoid the division.
  if (landTexture->width() > 0) SetLandScale(baseSize / static_cast<float>(landTexture->width()));
  landTexture_ = landTexture;
  landMaskTexture_ = maskTexture;
  AddLandCollider();
  UpdateLandPart();
  const std::string mask = maskTexture ? maskTexture->name() : std::string();
  // The out-game and selected materials draw the shadow 0.13 further left than the in-game one:
  // 0.5 becomes 0.37.
  const glm::vec4 outGamePosition(defaultZavoPosition_.x - 0.13f, defaultZavoPosition_.y, 0.0f, 0.0f);
  if (defaultLandMaterial_) {
    defaultLandMaterial_->SetTexture(MainTexId, landTexture->name());
    defaultLandMaterial_->SetTexture(WaterMaskTextureId, mask);
    defaultLandMaterial_->SetVector(ZavoPositionId, glm::vec4(zavoPosition_, 0.0f, 0.0f));
  }
  if (outGameMaterialIns_) {
    outGameMaterialIns_->SetTexture(MainTexId, landTexture->name());
    outGameMaterialIns_->SetTexture(WaterMaskTextureId, mask);
    outGameMaterialIns_->SetVector(ZavoPositionId, outGamePosition);
    glm::vec4 color = defaultZavoShadowColor_;
    // The shadow stays in the material in both cases; alpha alone decides whether it can be seen.
    color.a = viewModel->IsAppearWhale ? 1.0f : 0.0f;
    outGameMaterialIns_->SetColor(ZavoColorId, color);
    if (const std::string whale = ZavoTexture(static_cast<FishingDeckZavoShadowSizeType>(3)); !whale.empty())
      outGameMaterialIns_->SetTexture(ZavoTextureId, whale);
  }
  if (selectedMaterialIns_) {
    selectedMaterialIns_->SetTexture(MainTexId, landTexture->name());
    selectedMaterialIns_->SetTexture(WaterMaskTextureId, mask);
    selectedMaterialIns_->SetVector(ZavoPositionId, outGamePosition);
  }
}

// Picks the loader for the display mode: a picture for thumbnails, a skeleton for active play and
// a generic template for the remaining modes. An add button loads nothing and leaves the record of
// the last tackle alone.
plat::Task<> FishingDeckCell::LoadTackleAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel,
                                              plat::CancellationToken token) {
  const Mode mode = viewModel->DisplayMode;
  const std::string tackleId = viewModel->TackleId.Value.value_or(std::string());
  if (mode == Mode::AddButton) co_return;
  // The mode belongs to the key, because the same tackle needs different content as a thumbnail
  // and in play.
  if (loadedTackleId_ == tackleId && loadedDisplayMode_ == mode) co_return;
  // Recorded before the loader starts, since the loaders compare these two values after their
  // waits to see whether they are still wanted.
  loadedTackleId_ = tackleId;
  loadedDisplayMode_ = mode;
  if (mode == Mode::Thumbnail || mode == Mode::ThumbnailBreak) {
    auto load = LoadTackleSpriteAsync(viewModel, tackleId, token);
    co_await load;
  } else if (mode == Mode::InGameActive) {
    auto load = LoadTackleSkeletonAsync(viewModel, tackleId, token);
    co_await load;
  } else if (mode == Mode::NoTackle || mode == Mode::InGameLandOnly || mode == Mode::InGameBreak) {
    auto load = LoadTackleTemplateAsync(viewModel, tackleId, token);
    co_await load;
  }
}

// Attaches a generic tackle object chosen by shape. A shape without a template or a failed load
// changes nothing on screen and is forgotten, so it can be tried again.
plat::Task<> FishingDeckCell::LoadTackleTemplateAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel,
                                                      std::string tackleId, plat::CancellationToken token) {
  const Mode mode = viewModel->DisplayMode;
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  std::shared_ptr<plat::GameObject> animationTemplate;
  bool noLoader = false;
  try {
    auto load = AssetUtil::LoadTackleSpineObjectTemplateAsync(viewModel->TackleShapeType, token);
    animationTemplate = co_await load;
  } catch (const std::out_of_range& e) {
    // std::out_of_range derives from std::logic_error, so its handler has to stand first. In the
    // other order an unknown shape would be taken for a missing loader and would not be retried.
    const std::string what = e.what();
    kiv::KivLog::WarningLog([&what] { return "FishingDeckCell: no generic tackle for the shape: " + what; });
  } catch (const std::logic_error&) {
    noLoader = true;  // scenes built in code: the tackle keeps what it has
  } catch (const std::exception& e) {
    const std::string what = e.what();
    kiv::KivLog::WarningLog([&what] { return "FishingDeckCell: the generic tackle did not load: " + what; });
  }
  if (!CellAlive(weak)) co_return;
  if (loadedTackleId_ != tackleId || loadedDisplayMode_ != mode) co_return;  // another tackle is wanted now
  // Unlike a failure, this keeps the recorded id and mode, so the same tackle does not look for a
  // loader again.
  if (noLoader) co_return;
  if (!animationTemplate || token.IsCancellationRequested()) {
    // Nothing changes; the next initialisation with this tackle and mode loads again.
    loadedTackleId_ = FishingDeckCellViewModel::NoTackleId;
    loadedDisplayMode_.reset();
    co_return;
  }
  AttachTackleAnimationObject(plat::GameObject::Instantiate(*animationTemplate, nullptr));
}

// Builds the animated tackle in code from separately loaded parts: skeleton data, atlas textures,
// the parsed skeleton and the parsed atlas. The new object is made at the very end, so a failure
// at an earlier step leaves the current tackle in place and forgets the id for a retry.
plat::Task<> FishingDeckCell::LoadTackleSkeletonAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel,
                                                      std::string tackleId, plat::CancellationToken token) {
  const Mode mode = viewModel->DisplayMode;
  // "xx-yy-aA" names its atlas variant in the third part; a shorter text is the variant.
  std::string atlasType = viewModel->AtlasType.value_or(std::string());
  {
    // "10-02-aB" splits into "10", "02" and "aB", and the third is used. "02-aB" has two parts and
    // stays whole. Parts after the third are ignored.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dash; (dash = atlasType.find('-', start)) != std::string::npos; start = dash + 1)
      parts.push_back(atlasType.substr(start, dash - start));
    parts.push_back(atlasType.substr(start));
    if (parts.size() >= 3) atlasType = parts[2];
  }
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto stillWanted = [this, &tackleId, mode] { return loadedTackleId_ == tackleId && loadedDisplayMode_ == mode; };
  // A failed load forgets the tackle, so the next initialisation with it loads again.
  auto forget = [this] {
    loadedTackleId_ = FishingDeckCellViewModel::NoTackleId;
    loadedDisplayMode_.reset();
  };
  std::shared_ptr<SpineData> data;
  try {
    auto dataLoad = AssetUtil::LoadTackleSpineDataAsync(viewModel->ReelType, viewModel->Rarity, atlasType, token);
    data = co_await dataLoad;
  } catch (const std::exception& e) {
    const std::string what = e.what();
    kiv::KivLog::WarningLog([&what] { return "FishingDeckCell: the tackle's skeleton did not load: " + what; });
  }
  // The order matters: stillWanted reads members of the cell, so the cell has to be known to be
  // alive first. When another tackle is wanted the record belongs to that load and is not
  // forgotten here.
  if (!CellAlive(weak) || !stillWanted()) co_return;
  if (!data || !data->SkeletonJson) {
    forget();
    co_return;
  }
  auto atlasLoad = GetAtlasTexture(viewModel->ReelType, viewModel->Rarity, atlasType,
                                   viewModel->AtlasImageUrl.value_or(std::string()), token);
  const auto textures = co_await atlasLoad;
  if (!CellAlive(weak) || !stillWanted()) co_return;
  // No value and an empty list are different answers from GetAtlasTexture, but both leave nothing
  // to draw with and count as failure.
  if (!textures || textures->empty()) {
    forget();
    co_return;
  }
  std::shared_ptr<plat::SkeletonData> skeleton;
  try {
    skeleton = plat::SkeletonData::FromJson(std::string(data->SkeletonJson->text()), plat::SkeletonData::DefaultScale);
  } catch (const std::exception& e) {
    const std::string what = e.what();
    kiv::KivLog::WarningLog([&what] { return "FishingDeckCell: the tackle's skeleton is not readable: " + what; });
  }
  if (!skeleton) {
    forget();
    co_return;
  }
  // The atlas text names the pages the textures are for; each bound page draws its own
  // copy of the skeleton's material. Without a text the one texture is the one page.
  std::shared_ptr<plat::SkeletonAtlas> atlas;
  try {
    atlas = plat::SkeletonAtlas::Parse(data->AtlasText ? data->AtlasText->text() : std::string_view("SpineObject"));
  } catch (const std::exception& e) {
    const std::string what = e.what();
    kiv::KivLog::WarningLog([&what] { return "FishingDeckCell: the tackle's atlas is not readable: " + what; });
  }
  if (!atlas || atlas->pages().empty() || atlas->BindTextures(*textures, data->Material) == atlas->pages().size()) {
    forget();
    co_return;
  }
  std::shared_ptr<plat::Material> material;
  // Pages without a material are passed over, and the first one found is kept as the tackle's
  // material.
  for (const auto& page : atlas->pages())
    if (page.material) {
      material = page.material;
      break;
    }
  // Carries the same two components that AttachTackleAnimationObject looks up on a template's
  // object, so both ways of loading end in the same call.
  auto object = plat::GameObject::Create("SpineObject");
  object->AddComponent<plat::MeshRenderer>();
  auto renderer = object->AddComponent<plat::SkeletonRenderer>();
  renderer->set_skeletonData(skeleton);
  tackleSkeletonMaterial_ = std::move(material);
  tackleSkeletonAtlas_ = std::move(atlas);
  AttachTackleAnimationObject(object);
}

// Fetches the single atlas texture from the web or from an asset. No value means cancelled, no
// address, or an asset that could not be loaded or decoded. An empty list means the download ended
// without a texture. Success is a list of one.
plat::Task<std::optional<std::vector<std::shared_ptr<plat::Texture2D>>>> FishingDeckCell::GetAtlasTexture(
    EReelType reelType, ETackleRarity rarity, std::string atlasType, std::string atlasUrl,
    plat::CancellationToken token) {
  using Result = std::optional<std::vector<std::shared_ptr<plat::Texture2D>>>;
  if (atlasUrl.rfind("http", 0) == 0) {
    // Held for the in-game lifetime, whereas the land and thumbnail pictures are held for the
    // application's.
    auto create = kiv::KivWebTexture::CreateAsync(std::move(atlasUrl),
                                                  std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::InGame), true,
                                                  false, std::nullopt, token);
    const std::int64_t handle = co_await create;
    if (token.IsCancellationRequested() || kiv::KivWebTexture::IsCanceled(handle)) co_return Result();
    const auto texture = kiv::KivWebTexture::Get(handle);
    if (!texture) co_return Result(std::vector<std::shared_ptr<plat::Texture2D>>());
    // A downloaded image is named after the skeleton's directory; one read from an asset takes the
    // asset's name instead.
    texture->set_name(AssetUtil::GetSpineDirectoryName(reelType, rarity, atlasType));
    co_return Result(std::vector<std::shared_ptr<plat::Texture2D>>{texture});
  }
  if (atlasUrl.empty()) co_return Result();
  auto load = kiv::AddressableController::LoadAssetAsync<plat::TextAsset>(atlasUrl, token);
  const plat::AssetHandle<plat::TextAsset> handle = co_await load;
  if (!handle.IsValid() || handle.Status() != plat::AsyncOperationStatus::Succeeded || !handle.Result())
    co_return Result();
  // The asset is a text asset whose bytes are an encoded image. LoadImage decodes them into this
  // small starting texture.
  auto texture = std::make_shared<plat::Texture2D>(1, 1);
  if (!texture->LoadImage(handle.Result()->bytes())) co_return Result();
  texture->set_name(handle.Result()->name());
  co_return Result(std::vector<std::shared_ptr<plat::Texture2D>>{texture});
}

// Takes over a new animation object and puts it in place of the old one. Without a tackle part
// there is nowhere to put it, so it is destroyed and does not stay behind in the scene.
void FishingDeckCell::AttachTackleAnimationObject(const std::shared_ptr<plat::GameObject>& object) {
  const auto part = GetTackle();
  if (!part) {
    plat::Object::Destroy(object);
    return;
  }
  const auto trans = part->TransAnimation();
  plat::Transform& parent = trans ? trans->transform() : part->transform();
  object->transform().SetParent(&parent, false);
  // SetParent keeps the local values here, so position and scale are reset to sit exactly on the
  // parent.
  object->transform().set_localPosition(glm::vec3(0.0f));
  object->transform().set_localScale(glm::vec3(1.0f));
  // The previous animation's own object goes; the tackle part's objects stay.
  if (const auto previous = part->tackleAnimation.Get(*part)) {
    plat::GameObject* old = &previous->gameObject();
    if (old != object.get() && old != &part->gameObject() && old != &parent.gameObject()) plat::Object::Destroy(old);
  }
  // Either component may be absent on a template's object. The sorting below is then skipped for
  // want of a mesh renderer.
  tackleSkeletonRenderer = object->GetComponent<plat::SkeletonRenderer>();
  tackleMeshRenderer = object->GetComponent<plat::MeshRenderer>();
  part->tackleAnimation.Set(tackleSkeletonRenderer);
  part->SetAnimationState();
  if (tackleMeshRenderer) {
    tackleMeshRenderer->sortingOrder = GetSafeDeckSortingOrder();
    tackleMeshRenderer->set_sortingLayerName("Tackle");
    SortTackleRenderers();
  }
}

// Shows the loading indicator in place of the tackle while its picture downloads. An address that
// is not a web one downloads nothing: the sorting is applied and the tackle shown again at once.
plat::Task<> FishingDeckCell::LoadTackleSpriteAsync(std::shared_ptr<FishingDeckCellViewModel> viewModel,
                                                    std::string tackleId, plat::CancellationToken token) {
  const Mode mode = viewModel->DisplayMode;
  CellShow(tackle.Get(*this), false);
  CellShow(loading.Get(*this), true);
  if (StartsWithHttp(viewModel->TackleImageUrl)) {
    const bool broken = mode == Mode::ThumbnailBreak;
    // In break mode the broken picture's address is used, and an absent one becomes an empty text.
    std::string url = broken ? viewModel->BreakTackleImageUrl.value_or(std::string()) : *viewModel->TackleImageUrl;
    const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
    auto load = CellWebTexture(std::move(url), std::nullopt, token);
    const std::shared_ptr<plat::Texture2D> texture = co_await load;
    if (!CellAlive(weak)) co_return;
    // The newer load uses the same indicator and tackle part, so this one leaves both as they are.
    if (loadedTackleId_ != tackleId || loadedDisplayMode_ != mode) co_return;  // another tackle is wanted now
    if (!texture) {
      // The indicator stays; the next initialisation with this tackle loads again.
      loadedTackleId_ = FishingDeckCellViewModel::NoTackleId;
      loadedDisplayMode_.reset();
      co_return;
    }
    tackleTexture_ = texture;
  }
  if (const auto thumb = tackleThumbnail.Get(*this)) {
    thumb->sortingOrder = GetSafeDeckSortingOrder();
    thumb->set_sortingLayerName("Tackle");
    SortTackleRenderers();
  }
  CellShow(loading.Get(*this), false);
  CellShow(tackle.Get(*this), true);
}

// Rebuilds the land's touch handlers. With plain taps a release publishes the tap. With long taps
// a press starts a timer, and a release either cancels it and counts as a tap or, after the timer
// has fired, does nothing.
void FishingDeckCell::UpdateToucheEventTrigger(bool isLongTapEnable) {
  const auto part = land.Get(*this);
  if (!part) return;
  auto trigger = part->gameObject().GetComponent<FishingDeckCellTouchTrigger>();
  if (!trigger) trigger = part->gameObject().AddComponent<FishingDeckCellTouchTrigger>();
  // The trigger component is reused, so without clearing it a second call would make one touch
  // publish several events.
  trigger->Clear();
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  using Kind = FishingDeckCellTouchTrigger::Kind;
  if (!isLongTapEnable) {
    trigger->Add(Kind::PointerUp, [weak] {
      if (const auto self = weak.lock()) self->OnToucheCell();
    });
    return;
  }
  // This handler has to be added before the other PointerDown one: it clears the flags and creates
  // the cancellation source whose token the other takes.
  trigger->Add(Kind::PointerDown, [weak] {
    const auto self = weak.lock();
    if (!self) return;
    self->isLongTapExec_ = false;
    self->isLongTapCheckExec_ = false;
    if (self->longTapCheckCancelTokenSource_) self->longTapCheckCancelTokenSource_->Cancel();
    self->longTapCheckCancelTokenSource_.emplace();
  });
  trigger->Add(Kind::PointerUp, [weak] {
    const auto self = weak.lock();
    // After a long tap the release is swallowed, so one touch does not publish both events.
    if (!self || self->isLongTapExec_) return;
    // A release before the time is up stops the waiting check, which would otherwise publish a
    // long tap after the finger has gone.
    if (self->longTapCheckCancelTokenSource_) self->longTapCheckCancelTokenSource_->Cancel();
    self->isLongTapCheckExec_ = false;
    self->OnToucheCell();
  });
  trigger->Add(Kind::PointerDown, [weak] {
    const auto self = weak.lock();
    if (!self || self->isLongTapExec_ || self->isLongTapCheckExec_) return;
    self->isLongTapCheckExec_ = true;
    const plat::CancellationToken token = self->longTapCheckCancelTokenSource_->Token();
    self->tasks_.Start(
        [weak, token](plat::CancellationToken) -> plat::Task<> {
          const auto cell = weak.lock();
          if (!cell) co_return;
          auto check = cell->CheckLongTacheAsync(token);
          co_await check;
        });
  });
}

// Waits for the configured time and then publishes the long tap: 500 ms becomes 0.5 s. Without
// settings the wait is zero. An early release cancels the wait, and the exception is the expected
// way out.
plat::Task<> FishingDeckCell::CheckLongTacheAsync(plat::CancellationToken token) {
  const double seconds = (deckSettings ? deckSettings->longTapCheckTimeMilliSeconds : 0) / 1000.0;
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  try {
    co_await plat::Delay(seconds, token);
  } catch (const plat::OperationCanceledException&) {
    co_return;
  }
  if (!CellAlive(weak)) co_return;
  if (isLongTapExec_) co_return;
  OnLongToucheCell();
  // Tells the PointerUp handler that this touch has been dealt with; the next press clears it.
  isLongTapExec_ = true;
}

// Listeners tell the cells apart by the deck position sent as a parameter, so it has to be set
// before the cell can be touched.
void FishingDeckCell::Publish(std::int64_t eventId) const {
  kiv::EventParameter ep(eventId);
  ep.AddAttribute(FishingDeckConst::EventAtt);
  ep.AddParameter(FishingDeckConst::EventParameterCellPosition, static_cast<std::int32_t>(deckPosition));
  kiv::KivEvent::Publish(ep);
}

void FishingDeckCell::OnToucheCell() { Publish(FishingDeckConst::ToucheDeckCellEventID); }
void FishingDeckCell::OnLongToucheCell() { Publish(FishingDeckConst::LongToucheDeckCellEventID); }

// Starts the button press as a task bound to the cell's destruction, so the caller does not wait
// for the press effect.
void FishingDeckCell::OnAddCell() {
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  const plat::CancellationToken destroy = GetCancellationTokenOnDestroy();
  tasks_.Start([weak, destroy](plat::CancellationToken) -> plat::Task<> {
    const auto cell = weak.lock();
    if (!cell) co_return;
    auto press = cell->OnAddCellImplAsync(destroy);
    co_await press;
  });
}

// Tints the empty cell for a moment and publishes the add event once the tint is gone. If the wait
// is cancelled the exception leaves this coroutine, and no event is sent.
plat::Task<> FishingDeckCell::OnAddCellImplAsync(plat::CancellationToken token) {
  const glm::vec4 tint = deckSettings ? glm::vec4(deckSettings->addCellPointEnterColor.r,
                                                  deckSettings->addCellPointEnterColor.g,
                                                  deckSettings->addCellPointEnterColor.b,
                                                  deckSettings->addCellPointEnterColor.a)
                                      : glm::vec4(1.0f);
  if (const auto empty = emptyCell.Get(*this)) empty->color = tint;
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  co_await plat::Delay(AddCellPressMilliseconds / 1000.0, token);
  if (!CellAlive(weak)) co_return;
  if (const auto empty = emptyCell.Get(*this)) empty->color = glm::vec4(1.0f);
  Publish(FishingDeckConst::AddDeckCellEventID);
}

// The waits are cancelled first, then the task holder is disposed, and the base class runs last,
// while the cell's own members still exist.
void FishingDeckCell::OnDestroy() {
  if (animateAndDelayCancelTokenSource_) animateAndDelayCancelTokenSource_->Cancel();
  if (longTapCheckCancelTokenSource_) longTapCheckCancelTokenSource_->Cancel();
  tasks_.Dispose();
  ViewBase::OnDestroy();
}

}  // namespace nerolu
