// The cell's visual effects: the selection blink, the tackle tint, the broken land, the
// drawing order of a raised cell, the sprite mask, the thumbnail's outline, and the zavo
// shadow drawn by the land material ("_ZavoTexture" at "_ZavoPosition", turned by
// "_ZavoRotate", tinted by "_ZavoColor", whose alpha is the shadow's visibility).
//
// The land draws the cell's own material copies; a shared material it draws (the land-only
// look, the thumbnail's) is copied before an effect changes it, so one cell's blink never
// reaches the others. The tackle animation's fill and the thumbnail's outline go through
// per-renderer property blocks and leave the shared tackle materials as they are.

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/update/KivUpdate.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckBubble.h"
#include "game/deck/parts/FishingDeckIcon.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/ui/canvas/Canvas.h"

namespace nerolu {

namespace {

using Mode = FishingDeckCellDisplayMode;
using MaterialMode = FishingDeckCellDisplayMaterialMode;

// One generator, seeded from the system at first use, serves the shadow's angle and offset as well
// as the spray's pauses. After SetRandomSeed the values therefore depend on the order in which
// those draws are made, across cells too.
std::mt19937& EffectRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

float EffectUniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(EffectRandom()); }

bool IsThumbnailMode(Mode m) { return m == Mode::Thumbnail || m == Mode::ThumbnailBreak; }
// In these modes Select swaps the land renderer to the cell's selected material and UnSelect swaps
// it back. In the other modes the blink is written into the material the land already draws.
bool IsOutGameMode(Mode m) { return m == Mode::NoTackle || IsThumbnailMode(m); }

glm::vec4 EffectColor(const plat::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Asked by the tween callbacks before each write: a shared pointer may still hold the cell after
// it stopped being alive, so a successful lock alone is not enough.
bool EffectAlive(const std::weak_ptr<FishingDeckCell>& weak) {
  const auto cell = weak.lock();
  return cell && cell->IsAlive();
}

}  // namespace

void FishingDeckCell::SetRandomSeed(std::uint32_t seed) { EffectRandom().seed(seed); }

// The fraction of a millisecond is cut off: a draw of 2.3456 s gives 2345 ms.
std::int32_t FishingDeckCell::NextSprayDelayMilliseconds() {
  return static_cast<std::int32_t>(EffectUniform(RandomDelayMin, RandomDelayMax) * 1000.0f);
}

// The copies are made on the first call alone, so later calls keep the instances together with the
// blink and shadow values written into them. The flag drops before the templates are looked at: a
// template missing at that moment leaves its copy null, which the users of the copies check for.
void FishingDeckCell::EnsureMaterials() {
  if (!firstInitialize_) return;
  firstInitialize_ = false;
  if (outGameDefaultMaterial) outGameMaterialIns_ = std::make_shared<plat::Material>(*outGameDefaultMaterial);
  if (landSpriteSelectedMaterial) selectedMaterialIns_ = std::make_shared<plat::Material>(*landSpriteSelectedMaterial);
}

// Hands out the material as it is drawn now, without copying it, so it is meant for reading.
// Effects that write go through OwnLandMaterial.
std::shared_ptr<plat::Material> FishingDeckCell::LandMaterial() const {
  const auto renderer = landSprite.Get(*this);
  return renderer ? renderer->material : nullptr;
}

// The result belongs to the material drawn at the moment of the call. After a swap of
// renderer->material it has to be asked for again, or the values land in a material that is no
// longer drawn.
std::shared_ptr<plat::Material> FishingDeckCell::OwnLandMaterial() const {
  const auto renderer = landSprite.Get(*this);
  return renderer ? renderer->OwnMaterial() : nullptr;
}

std::shared_ptr<plat::SpriteRenderer> FishingDeckCell::IconSprite() const {
  const auto part = icon.Get(*this);
  const auto iconPart = part ? part->gameObject().GetComponent<FishingDeckIcon>() : nullptr;
  return iconPart ? iconPart->IconSprite() : nullptr;
}

std::shared_ptr<plat::SpriteRenderer> FishingDeckCell::SpraySprite() const {
  const auto part = spray.Get(*this);
  return part ? part->gameObject().GetComponentInChildren<plat::SpriteRenderer>(true) : nullptr;
}

// The first entry of that size wins. An empty name means no entry: ApplyZavoShadowForCurrentLand
// then changes no material, while the other shadow methods pass the empty name on to the material.
std::string FishingDeckCell::ZavoTexture(FishingDeckZavoShadowSizeType sizeType) const {
  for (const auto& entry : zavoShadowTextureDataList)
    if (entry.sizeType == static_cast<std::int32_t>(sizeType)) return entry.texture;
  return {};
}

// Without a blink the value rests at the upper limit, which gives a steady tint at full strength.
// With one it follows a sine curve between the settings' lower limit and `upper`. The land and the
// tackle read the same materialUpdateTime_, so they pulse in step even with different upper
// limits.
float FishingDeckCell::BlinkValue(float upper) const {
  if (!isBlink_) return upper;
  const float speed = deckSettings ? deckSettings->blinkingSpeed : 0.0f;
  const float lower = deckSettings ? deckSettings->blinkingLowerLimit : 0.0f;
  return kiv::ClampValue::SineCurveValue(materialUpdateTime_, 1.0f, speed, lower, upper);
}

// A valid handle means the cell is already subscribed; a second subscription would advance the
// blink's time twice per frame. The callback holds the cell weakly, so the updater does not keep
// it alive.
void FishingDeckCell::SubscribeMaterialUpdate() {
  if (updaterHandle_.IsValid()) return;
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  updaterHandle_ = kiv::KivUpdate::SubscribeMono(
      kiv::UpdatePriority::View,
      [weak](float dt) {
        if (const auto self = weak.lock()) self->UpdateMaterialColor(dt);
      },
      this);
}

// Starts the selection look: it caches the colours and the land material, swaps the material,
// raises the cell's sorting and subscribes the per-frame blink. UnSelect undoes these steps from
// the caches.
void FishingDeckCell::Select() {
  const auto vm = CurrentViewModel();
  isSelected_ = true;
  // The cell counts as selected even when its blink is disabled. A repeated Select must stop here,
  // because running on would cache the blink's colour and the selected material as the ones to
  // restore.
  if ((vm && vm->IsSelectBlinkDisable) || displayMaterialMode_ == MaterialMode::Select) return;
  isBlink_ = true;
  materialUpdateTime_ = 0;
  tackleColorCache_ = tackleColor_;
  landColor_ = deckSettings ? EffectColor(deckSettings->blinkingColor) : glm::vec4(1.0f);
  tackleColor_ = deckSettings ? EffectColor(deckSettings->blinkingTackleColor) : glm::vec4(1.0f);
  const auto renderer = landSprite.Get(*this);
  // Taken before the swap below, since this is the material UnSelect puts back.
  landMaterialCache_ = renderer ? renderer->material : nullptr;
  if (vm && renderer && IsOutGameMode(vm->DisplayMode) && selectedMaterialIns_) renderer->material = selectedMaterialIns_;
  // Comes after the swap because the shadow is written into the material drawn now, and the
  // selected material has shadow values of its own.
  if (vm && IsThumbnailMode(vm->DisplayMode))
    DisplayZavoShadowOutGame(vm->IsAppearWhale, FishingDeckZavoShadowSizeType::Whale);
  SetSortingLayer(EProjectSortLayerConst::DeckSelected);
  displayMaterialMode_ = MaterialMode::Select;
  SubscribeMaterialUpdate();
}

// isSelected_ drops in any case. The look is taken back only if a land renderer and a view model
// exist, the blink is not disabled and the cell is in the Select look, so a cell tinted by
// SetTackleColor keeps its tint.
void FishingDeckCell::UnSelect() {
  isSelected_ = false;
  const auto renderer = landSprite.Get(*this);
  const auto vm = CurrentViewModel();
  if (!renderer || !vm || vm->IsSelectBlinkDisable || displayMaterialMode_ != MaterialMode::Select) return;
  kiv::KivUpdate::UnSubscribe(updaterHandle_);
  SetDefaultSortingLayer();
  // The cached material returns before OwnMaterial is asked for below, so the blink is reset on
  // the material that stays visible and not on the selected one.
  if (IsOutGameMode(vm->DisplayMode) && landMaterialCache_) renderer->material = landMaterialCache_;
  displayMaterialMode_ = MaterialMode::None;
  UnSetTackleColor();
  if (IsThumbnailMode(vm->DisplayMode)) {
    // The blink mixed the tackle colour into the thumbnail; opaque black is the neutral tint that
    // UpdateTackleMaterial starts from.
    if (const auto thumb = tackleThumbnail.Get(*this)) thumb->color = glm::vec4(0, 0, 0, 1);
    return;
  }
  const auto m = renderer->OwnMaterial();
  // A broken land does not rest at 0: it gets back the same -0.7 and grey that SetLandColorBreak
  // writes.
  if (vm->DisplayMode == Mode::InGameBreak) {
    m->SetFloat(SineCurveValueId, BreakSineCurveValue);
    m->SetColor(BlinkColorId, BreakColor);
  } else {
    m->SetFloat(SineCurveValueId, 0.0f);
  }
}

// Resets the look without asking for the current material mode or IsSelectBlinkDisable, so it also
// ends a tint set by SetTackleColor and works for a cell that was never selected. Without a land
// renderer it changes nothing, not even the flags.
void FishingDeckCell::ForceClearSelectionBlinkState() {
  const auto renderer = landSprite.Get(*this);
  if (!renderer) return;
  kiv::KivUpdate::UnSubscribe(updaterHandle_);
  isBlink_ = false;
  isSelected_ = false;
  displayMaterialMode_ = MaterialMode::None;
  SetDefaultSortingLayer();
  UnSetTackleColor();
  const auto vm = CurrentViewModel();
  if (vm && IsOutGameMode(vm->DisplayMode))
    renderer->material = landMaterialCache_ ? landMaterialCache_ : outGameMaterialIns_;
  if (vm && IsThumbnailMode(vm->DisplayMode))
    if (const auto thumb = tackleThumbnail.Get(*this)) thumb->color = glm::vec4(0, 0, 0, 1);
  // Asked for after the material was put back, so the neutral values, 0 and white, reach the one
  // drawn from now on. They are written in InGameBreak as well; SetLandColorBreak sets the broken
  // values again.
  const auto m = renderer->OwnMaterial();
  m->SetFloat(SineCurveValueId, 0.0f);
  m->SetColor(BlinkColorId, glm::vec4(1.0f));
}

// Only stores the flag that Select and UnSelect read. A blink that is already running goes on;
// ForceClearSelectionBlinkState ends it whatever the flag says.
void FishingDeckCell::SetSelectBlinkEnable(bool isEnable) {
  if (const auto vm = CurrentViewModel()) vm->IsSelectBlinkDisable = !isEnable;
}

// TackleOnly makes UpdateMaterialColor leave the land alone. The colour is not put into
// tackleColorCache_, so UnSetTackleColor goes back to the colour cached earlier and not to this
// one.
void FishingDeckCell::SetTackleColor(glm::vec4 color, bool isBlink) {
  isBlink_ = isBlink;
  tackleColor_ = color;
  displayMaterialMode_ = MaterialMode::TackleOnly;
  if (!isBlink) {
    kiv::KivUpdate::UnSubscribe(updaterHandle_);
    // A steady tint needs no updates: with isBlink_ false this single pass writes the upper limit,
    // and a delta of 0 leaves the blink's time where it is.
    UpdateMaterialColor(0.0f);
    return;
  }
  SubscribeMaterialUpdate();
}

void FishingDeckCell::UnSetTackleColor() {
  tackleColor_ = tackleColorCache_;
  kiv::KivUpdate::UnSubscribe(updaterHandle_);
  if (!tackleMeshRenderer) return;
  const auto vm = CurrentViewModel();
  const bool broken = vm && vm->DisplayMode == Mode::InGameBreak;
  // In InGameBreak the fill stays at the upper limit, so a broken tackle remains tinted after a
  // selection; otherwise the phase goes to 0.
  SetTackleFill(broken && deckSettings ? deckSettings->blinkingTackleUpperLimit : 0.0f, tackleColor_);
}

void FishingDeckCell::SetTackleFill(float phase, const glm::vec4& color) {
  if (!tackleMeshRenderer) return;
  // The renderer's block is read first because setting a block replaces the whole of it; other
  // properties already in it would be lost.
  tackleMeshRenderer->GetPropertyBlock(materialPropertyBlock_);
  materialPropertyBlock_.SetFloat(FillPhaseId, phase);
  materialPropertyBlock_.SetColor(FillColorId, color);
  tackleMeshRenderer->SetPropertyBlock(materialPropertyBlock_);
}

void FishingDeckCell::SetLandColorBreak() {
  landColor_ = BreakColor;
  if (const auto m = OwnLandMaterial()) {
    m->SetFloat(SineCurveValueId, BreakSineCurveValue);
    m->SetColor(BlinkColorId, landColor_);
  }
}

// Runs once per frame while subscribed, and once directly for a steady tint. The values are
// computed before the time advances, so the first frame after Select shows the curve at time 0. In
// the None mode it writes nothing.
void FishingDeckCell::UpdateMaterialColor(float deltaTime) {
  if (displayMaterialMode_ == MaterialMode::None) return;
  const float tackleValue = BlinkValue(deckSettings ? deckSettings->blinkingTackleUpperLimit : 0.0f);
  if (displayMaterialMode_ == MaterialMode::Select) {
    if (const auto m = OwnLandMaterial()) {
      m->SetFloat(SineCurveValueId, BlinkValue(deckSettings ? deckSettings->blinkingUpperLimit : 0.0f));
      m->SetColor(BlinkColorId, landColor_);
    }
  }
  UpdateTackleMaterial(tackleValue);
  materialUpdateTime_ += deltaTime;
}

void FishingDeckCell::UpdateTackleMaterial(float v) {
  const auto vm = CurrentViewModel();
  if (vm && IsThumbnailMode(vm->DisplayMode)) {
    const auto thumb = tackleThumbnail.Get(*this);
    if (!thumb) return;
    // The thumbnail's material is shared by every cell: the blink goes to its own copy.
    thumb->OwnMaterial()->SetFloat(SineCurveValueId, v);
    // The shader gets v as it is, while the colour mix needs 0 to 1. With a tackle colour of (1,
    // 0.5, 0, 1) and t = 0.5 the tint is (0.4, 0.2, 0, 0.9): alpha moves too, towards 0.8 of the
    // colour's alpha.
    const float t = std::clamp(v, 0.0f, 1.0f);
    const glm::vec4 neutral(0, 0, 0, 1);
    thumb->color = neutral + t * (0.8f * tackleColor_ - neutral);
    return;
  }
  SetTackleFill(v, tackleColor_);
}

void FishingDeckCell::SetEnableMask(bool isEnable) {
  const auto interaction = isEnable ? plat::SpriteMaskInteraction::VisibleInsideMask : plat::SpriteMaskInteraction::None;
  const auto part = GetTackle();
  // The cell's own skeleton renderer stands in only when there is no tackle part. With a part that
  // has no animation, no skeleton is changed.
  if (const auto animation = part ? part->tackleAnimation.Get(*part) : tackleSkeletonRenderer)
    animation->maskInteraction = interaction;
  for (const auto& sprite : {landSprite.Get(*this), IconSprite(), BubbleImage()})
    if (sprite) sprite->maskInteraction = interaction;
}

void FishingDeckCell::SetOutlineParameter(std::int32_t deckPositionNum) {
  const auto thumb = tackleThumbnail.Get(*this);
  // The check for an empty list must come before the lookup, since GetSafeIndex returns 0 for an
  // empty list. With five entries, positions 0 and 1 both take the first one and position 7 takes
  // the last.
  if (!thumb || !deckSettings || deckSettings->outlineParameterList.empty()) return;
  const auto& list = deckSettings->outlineParameterList;
  const auto& entry = list[GetSafeIndex(list.size(), deckPositionNum)];
  thumb->GetPropertyBlock(materialPropertyBlock2_);
  materialPropertyBlock2_.SetFloat(OutLineSpreadId, entry.outlineSpread);
  materialPropertyBlock2_.SetFloat(SmoothnessId, entry.outlineSmoothness);
  thumb->SetPropertyBlock(materialPropertyBlock2_);
}

// --- zavo shadow -------------------------------------------------------------------------------

void FishingDeckCell::OnSetShadowAlpha(std::int32_t alpha) {
  // Kept even without a land material, because the display methods compare it with 0 and 255 to
  // see whether there is anything to do. Alpha runs from 0 to 255: 51 becomes 0.2 in the shader
  // colour, whose other channels come from the default shadow colour.
  shadowAlpha_ = alpha;
  if (const auto m = OwnLandMaterial()) {
    glm::vec4 color = defaultZavoShadowColor_;
    color.a = static_cast<float>(alpha) / 255.0f;
    m->SetColor(ZavoColorId, color);
  }
}

// Moves the shadow along x only and keeps its y. The land part holds a copy of the position, so it
// is refreshed with each step.
void FishingDeckCell::OnSetShadowPosition(float x) {
  if (!landSprite.Get(*this)) return;
  zavoPosition_.x = x;
  if (const auto m = OwnLandMaterial()) m->SetVector(ZavoPositionId, glm::vec4(zavoPosition_, 0.0f, 0.0f));
  UpdateLandPart();
}

void FishingDeckCell::OnSetShadowRotate(float angle) {
  if (const auto m = OwnLandMaterial()) m->SetFloat(ZavoRotateId, angle);
}

// Writes the visibility straight into the material and leaves shadowAlpha_ alone, so the in-game
// methods do not notice this shadow. The x is shifted from the default: 0.28 becomes 0.15.
void FishingDeckCell::DisplayZavoShadowOutGame(bool isDisplay, FishingDeckZavoShadowSizeType sizeType) {
  const auto m = OwnLandMaterial();
  if (!m) return;
  m->SetTexture(ZavoTextureId, ZavoTexture(sizeType));
  glm::vec4 color = m->GetColor(ZavoColorId);
  // After HideZavoShadow the alpha stays 0, even for a cell that should show the shadow, until
  // ApplyZavoShadowForCurrentLand clears the flag.
  color.a = isDisplay && !isZavoShadowHiddenForSwap_ ? 1.0f : 0.0f;
  m->SetColor(ZavoColorId, color);
  m->SetVector(ZavoPositionId, glm::vec4(defaultZavoPosition_.x - 0.13f, defaultZavoPosition_.y, 0.0f, 0.0f));
}

void FishingDeckCell::DisplayZavoShadow(FishingDeckZavoShadowSizeType sizeType, bool isDisplay) {
  const auto m = OwnLandMaterial();
  if (m) m->SetTexture(ZavoTextureId, ZavoTexture(sizeType));
  if (isDisplay) {
    // A shadow in full view keeps its angle and place; only its texture may have changed above.
    // One that is still fading counts as not shown and is placed anew.
    if (shadowAlpha_ == 255) return;
    OnSetShadowRotate(EffectUniform(0.0f, 2.0f * std::numbers::pi_v<float>));
    // With a default x of 0.28 the shadow lands between 0.10 and 0.46. Its y is not drawn at
    // random.
    zavoPosition_.x = defaultZavoPosition_.x + EffectUniform(-ZavoPositionRange, ZavoPositionRange);
    if (m) m->SetVector(ZavoPositionId, glm::vec4(zavoPosition_, 0.0f, 0.0f));
    UpdateLandPart();
    OnSetShadowAlpha(255);
  } else if (shadowAlpha_ != 0) {
    OnSetShadowAlpha(0);
  }
}

// Cancels the previous shadow animation first, so that two tweens do not write the same values in
// turn. The returned token fires for the next restart as well as for the caller's own
// cancellation. Both sources are members so that they outlive this call.
plat::CancellationToken FishingDeckCell::RestartShadowAnimation(plat::CancellationToken token) {
  if (shadowCancelTokenSource_) shadowCancelTokenSource_->Cancel();
  shadowCancelTokenSource_.emplace();
  shadowLinkedTokenSource_.emplace(
      plat::CancellationTokenSource::CreateLinkedTokenSource({shadowCancelTokenSource_->Token(), token}));
  return shadowLinkedTokenSource_->Token();
}

plat::Task<> FishingDeckCell::DisplayZavoShadowAsync(FishingDeckZavoShadowSizeType sizeType, bool isDisplay,
                                                     plat::CancellationToken token) {
  const std::int32_t target = isDisplay ? 255 : 0;
  // Returns before the restart, so a request for the state already reached does not cancel another
  // shadow animation, such as an approach.
  if (shadowAlpha_ == target) co_return;
  const plat::CancellationToken linked = RestartShadowAnimation(token);
  if (const auto m = OwnLandMaterial()) m->SetTexture(ZavoTextureId, ZavoTexture(sizeType));
  // Angle and place are set before the first alpha step, so the shadow does not jump while it
  // becomes visible.
  if (isDisplay) {
    OnSetShadowRotate(EffectUniform(0.0f, 2.0f * std::numbers::pi_v<float>));
    zavoPosition_.x = defaultZavoPosition_.x + EffectUniform(-ZavoPositionRange, ZavoPositionRange);
    if (const auto m = OwnLandMaterial()) m->SetVector(ZavoPositionId, glm::vec4(zavoPosition_, 0.0f, 0.0f));
    UpdateLandPart();
  }
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  // The fade starts from the opposite end and not from the current alpha: hiding a shadow that
  // stands at 100 begins at 255 and takes the full 0.8 s.
  auto tween = kiv::ClampValue::AddValueWidthEaseAsync(
      isDisplay ? 0 : 255, target, isDisplay ? EntryZavoAnimTime : LeaveZavoAnimTime, kiv::Ease::Linear,
      [weak](std::int32_t alpha) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowAlpha(alpha);
      },
      linked);
  // No member is read after the await, so the coroutine can resume when the cell is already gone;
  // the callback checks that for itself.
  co_await tween;
}

// Fades the shadow in where it stands, without drawing a new angle or place. The restart serves
// only to cancel the previous animation; the tween itself follows the caller's token.
plat::Task<> FishingDeckCell::DisplayZavoShadowUnderTackleAsync(FishingDeckZavoShadowSizeType sizeType,
                                                                plat::CancellationToken token) {
  if (shadowAlpha_ == 255) co_return;
  (void)RestartShadowAnimation({});
  if (const auto m = OwnLandMaterial()) m->SetTexture(ZavoTextureId, ZavoTexture(sizeType));
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto tween = kiv::ClampValue::AddValueWidthEaseAsync(
      0, 255, UnderTackleZavoAnimTime, kiv::Ease::Linear,
      [weak](std::int32_t alpha) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowAlpha(alpha);
      },
      token);
  co_await tween;
}

// Turns the shadow towards its default x and then moves it there, one tween after the other. Both
// share one linked token, so a single cancellation covers the turn and the move.
plat::Task<> FishingDeckCell::ApproachZavoShadowAsync(plat::CancellationToken token) {
  const float x = zavoPosition_.x;
  const float home = defaultZavoPosition_.x;
  const float scale = std::max(std::fabs(x), std::fabs(home));
  // Nearly equal floats count as arrived, measured relative to the larger value. The tiny floor
  // matters when both are 0: the relative bound would be 0 as well, and a difference of 0 is not
  // below it.
  if (std::fabs(x - home) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::min())) co_return;
  const plat::CancellationToken linked = RestartShadowAnimation(token);
  const auto m = OwnLandMaterial();
  // The cell keeps no field for the angle, so the turn starts from the value in the material, or
  // from 0 without one.
  const float current = m ? m->GetFloat(ZavoRotateId) : 0.0f;
  const float heading = std::atan2(x, zavoPosition_.y);
  const float pi = std::numbers::pi_v<float>;
  // The heading is measured from the y axis. With the default to the right, the shadow faces the
  // opposite way, half a turn from the heading. For x = 0.10, y = 0.17 and home = 0.28 the heading
  // is about 0.53: a current angle of 0 turns to -2.61, one of 1.0 to 3.67.
  const float angle = x > home ? heading : (current < heading ? heading - pi : heading + pi);
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto rotate = kiv::ClampValue::AddValueWidthEaseAsync(
      current, angle, RotateZavoAnimTime, kiv::Ease::Linear,
      [weak](float a) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowRotate(a);
      },
      linked);
  co_await rotate;
  // Uses only locals taken before the first await, so starting the second tween does not touch the
  // cell.
  auto move = kiv::ClampValue::AddValueWidthEaseAsync(
      x, home, ApproachZavoAnimTime, kiv::Ease::Linear,
      [weak](float v) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowPosition(v);
      },
      linked);
  co_await move;
}

void FishingDeckCell::HideZavoShadow() {
  isZavoShadowHiddenForSwap_ = true;
  // The out-game copy is cleared as well as the drawn material, because a selected cell draws
  // another one and would show the shadow again once UnSelect puts the copy back.
  if (outGameMaterialIns_) outGameMaterialIns_->SetColor(ZavoColorId, glm::vec4(0.0f));
  if (const auto m = OwnLandMaterial()) {
    glm::vec4 color = m->GetColor(ZavoColorId);
    color.a = 0.0f;
    m->SetColor(ZavoColorId, color);
  }
}

void FishingDeckCell::ApplyZavoShadowForCurrentLand() {
  // Cleared before the early return, so the swap's hiding ends even without a view model or a
  // whale texture.
  isZavoShadowHiddenForSwap_ = false;
  const auto vm = CurrentViewModel();
  const std::string whale = ZavoTexture(FishingDeckZavoShadowSizeType::Whale);
  if (!vm || whale.empty()) return;
  const glm::vec4 position(defaultZavoPosition_.x - 0.13f, defaultZavoPosition_.y, 0.0f, 0.0f);
  glm::vec4 color = defaultZavoShadowColor_;
  color.a = vm->IsAppearWhale ? 1.0f : 0.0f;
  // Both materials get the same values, so the shadow looks alike before and after a selection
  // swap. When the land draws the out-game copy itself, the second pass just repeats the first.
  for (const auto& m : {outGameMaterialIns_, OwnLandMaterial()}) {
    if (!m) continue;
    m->SetVector(ZavoPositionId, position);
    m->SetColor(ZavoColorId, color);
    m->SetTexture(ZavoTextureId, whale);
  }
}

}  // namespace nerolu

namespace nerolu {

void FishingDeckCell::RecordMissingSortingDefaults() {
  auto record = [this](SortingPart part, int layerId, int order) {
    // Fills empty slots only; a cell that is already raised would otherwise record the raised
    // layer as its default.
    if (!defaultSortingLayers_[part]) defaultSortingLayers_[part] = RecordedSortingLayer{layerId, order};
  };
  if (const auto renderer = landSprite.Get(*this)) record(LandSorting, renderer->sortingLayerID(), renderer->sortingOrder);
  // The animation and the thumbnail share one slot, and the animation's sorting takes precedence
  // when it exists.
  if (tackleMeshRenderer) {
    record(TackleSorting, tackleMeshRenderer->sortingLayerID(), tackleMeshRenderer->sortingOrder);
  } else if (const auto thumb = tackleThumbnail.Get(*this)) {
    record(TackleSorting, thumb->sortingLayerID(), thumb->sortingOrder);
  }
  if (const auto sprite = IconSprite()) record(IconSorting, sprite->sortingLayerID(), sprite->sortingOrder);
  if (const auto image = BubbleImage()) record(BubbleSorting, image->sortingLayerID(), image->sortingOrder);
  if (const auto canvas = ItemCanvas()) record(ItemSorting, canvas->sortingLayerID(), canvas->sortingOrder());
}

// Replaces the recorded default, unlike RecordMissingSortingDefaults, and moves no renderer
// itself. The new default takes effect with the next SetSortingLayer or SetDefaultSortingLayer.
void FishingDeckCell::SortTackleRenderers() {
  const std::int32_t order = GetSafeDeckSortingOrder();
  const int layerId = plat::SortingLayer::NameToID(std::string(ProjectSortLayerName(EProjectSortLayerConst::Tackle)));
  defaultSortingLayers_[TackleSorting] = RecordedSortingLayer{layerId, order};
}

void FishingDeckCell::SetSortingLayer(EProjectSortLayerConst layer) {
  // Has to run before the writes below, which overwrite the sorting it records.
  RecordMissingSortingDefaults();
  const int layerId = plat::SortingLayer::NameToID(std::string(ProjectSortLayerName(layer)));
  // Counts from the recorded default and not from the current order, so repeated calls do not add
  // up. With defaults of 10 throughout, the land gets 10, the tackle 11, the icon 12 and the
  // bubble and item 13, each time.
  auto order = [this](SortingPart part, int raise) {
    return (defaultSortingLayers_[part] ? defaultSortingLayers_[part]->order : 0) + raise;
  };
  auto put = [layerId](const std::shared_ptr<plat::SpriteRenderer>& sprite, int sortingOrder) {
    if (!sprite) return;
    sprite->set_sortingLayerID(layerId);
    sprite->sortingOrder = sortingOrder;
  };
  put(landSprite.Get(*this), order(LandSorting, 0));
  if (tackleMeshRenderer) {
    tackleMeshRenderer->set_sortingLayerID(layerId);
    tackleMeshRenderer->sortingOrder = order(TackleSorting, 1);
  }
  put(tackleThumbnail.Get(*this), order(TackleSorting, 1));
  put(IconSprite(), order(IconSorting, 2));
  put(BubbleImage(), order(BubbleSorting, 3));
  if (const auto canvas = ItemCanvas()) {
    canvas->set_sortingLayerID(layerId);
    canvas->set_sortingOrder(order(ItemSorting, 3));
  }
  // The spray rises with the item.
  put(SpraySprite(), order(ItemSorting, 3));
}

// The records are kept after the restore, so a cell can be raised and put back any number of
// times.
void FishingDeckCell::SetDefaultSortingLayer() {
  auto restore = [this](SortingPart part, const std::shared_ptr<plat::SpriteRenderer>& sprite) {
    if (!sprite || !defaultSortingLayers_[part]) return;
    sprite->set_sortingLayerID(defaultSortingLayers_[part]->layerId);
    sprite->sortingOrder = defaultSortingLayers_[part]->order;
  };
  restore(LandSorting, landSprite.Get(*this));
  if (tackleMeshRenderer && defaultSortingLayers_[TackleSorting]) {
    tackleMeshRenderer->set_sortingLayerID(defaultSortingLayers_[TackleSorting]->layerId);
    tackleMeshRenderer->sortingOrder = defaultSortingLayers_[TackleSorting]->order;
  }
  restore(TackleSorting, tackleThumbnail.Get(*this));
  restore(IconSorting, IconSprite());
  restore(BubbleSorting, BubbleImage());
  if (const auto canvas = ItemCanvas(); canvas && defaultSortingLayers_[ItemSorting]) {
    canvas->set_sortingLayerID(defaultSortingLayers_[ItemSorting]->layerId);
    canvas->set_sortingOrder(defaultSortingLayers_[ItemSorting]->order);
  }
}

}  // namespace nerolu
