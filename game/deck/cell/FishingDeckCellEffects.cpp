// The cell's visual effects: the selection blink, the tackle tint, the broken land, and
// the zavo shadow drawn by the land material ("_ZavoTexture" at "_ZavoPosition", turned by
// "_ZavoRotate", tinted by "_ZavoColor", whose alpha is the shadow's visibility).

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/update/KivUpdate.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckBubble.h"
#include "game/deck/parts/FishingDeckItem.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "platform/engine/SkeletonRenderer.h"

namespace nerolu {

namespace {

using Mode = FishingDeckCellDisplayMode;
using MaterialMode = FishingDeckCellDisplayMaterialMode;

std::mt19937& EffectRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

float EffectUniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(EffectRandom()); }

bool IsThumbnailMode(Mode m) { return m == Mode::Thumbnail || m == Mode::ThumbnailBreak; }
bool IsOutGameMode(Mode m) { return m == Mode::NoTackle || IsThumbnailMode(m); }

glm::vec4 EffectColor(const plat::Color& c) { return {c.r, c.g, c.b, c.a}; }

bool EffectAlive(const std::weak_ptr<FishingDeckCell>& weak) {
  const auto cell = weak.lock();
  return cell && cell->IsAlive();
}

}  // namespace

void FishingDeckCell::SetRandomSeed(std::uint32_t seed) { EffectRandom().seed(seed); }

std::int32_t FishingDeckCell::NextSprayDelayMilliseconds() {
  return static_cast<std::int32_t>(EffectUniform(RandomDelayMin, RandomDelayMax) * 1000.0f);
}

void FishingDeckCell::EnsureMaterials() {
  if (!firstInitialize_) return;
  firstInitialize_ = false;
  if (outGameDefaultMaterial) outGameMaterialIns_ = std::make_shared<plat::Material>(*outGameDefaultMaterial);
  if (landSpriteSelectedMaterial) selectedMaterialIns_ = std::make_shared<plat::Material>(*landSpriteSelectedMaterial);
}

std::shared_ptr<plat::Material> FishingDeckCell::LandMaterial() const {
  const auto renderer = landSprite.Get(*this);
  return renderer ? renderer->material : nullptr;
}

std::string FishingDeckCell::ZavoTexture(FishingDeckZavoShadowSizeType sizeType) const {
  for (const auto& entry : zavoShadowTextureDataList)
    if (entry.sizeType == static_cast<std::int32_t>(sizeType)) return entry.texture;
  return {};
}

float FishingDeckCell::BlinkValue(float upper) const {
  if (!isBlink_) return upper;
  const float speed = deckSettings ? deckSettings->blinkingSpeed : 0.0f;
  const float lower = deckSettings ? deckSettings->blinkingLowerLimit : 0.0f;
  return kiv::ClampValue::SineCurveValue(materialUpdateTime_, 1.0f, speed, lower, upper);
}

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

void FishingDeckCell::Select() {
  const auto vm = CurrentViewModel();
  isSelected_ = true;
  if ((vm && vm->IsSelectBlinkDisable) || displayMaterialMode_ == MaterialMode::Select) return;
  isBlink_ = true;
  materialUpdateTime_ = 0;
  tackleColorCache_ = tackleColor_;
  landColor_ = deckSettings ? EffectColor(deckSettings->blinkingColor) : glm::vec4(1.0f);
  tackleColor_ = deckSettings ? EffectColor(deckSettings->blinkingTackleColor) : glm::vec4(1.0f);
  const auto renderer = landSprite.Get(*this);
  landMaterialCache_ = renderer ? renderer->material : nullptr;
  if (vm && renderer && IsOutGameMode(vm->DisplayMode) && selectedMaterialIns_) renderer->material = selectedMaterialIns_;
  if (vm && IsThumbnailMode(vm->DisplayMode))
    DisplayZavoShadowOutGame(vm->IsAppearWhale, FishingDeckZavoShadowSizeType::Whale);
  if (renderer) renderer->set_sortingLayerName("DeckSelected");
  displayMaterialMode_ = MaterialMode::Select;
  SubscribeMaterialUpdate();
}

void FishingDeckCell::UnSelect() {
  isSelected_ = false;
  const auto renderer = landSprite.Get(*this);
  const auto vm = CurrentViewModel();
  if (!renderer || !vm || vm->IsSelectBlinkDisable || displayMaterialMode_ != MaterialMode::Select) return;
  kiv::KivUpdate::UnSubscribe(updaterHandle_);
  renderer->set_sortingLayerName("Land");
  if (IsOutGameMode(vm->DisplayMode) && landMaterialCache_) renderer->material = landMaterialCache_;
  displayMaterialMode_ = MaterialMode::None;
  UnSetTackleColor();
  if (IsThumbnailMode(vm->DisplayMode)) {
    if (const auto thumb = tackleThumbnail.Get(*this)) thumb->color = glm::vec4(0, 0, 0, 1);
    return;
  }
  if (const auto m = renderer->material) {
    if (vm->DisplayMode == Mode::InGameBreak) {
      m->SetFloat("_SineCurveValue", -0.7f);
      m->SetColor("_BlinkColor", BreakColor);
    } else {
      m->SetFloat("_SineCurveValue", 0.0f);
    }
  }
}

void FishingDeckCell::ForceClearSelectionBlinkState() {
  const auto renderer = landSprite.Get(*this);
  if (!renderer) return;
  kiv::KivUpdate::UnSubscribe(updaterHandle_);
  isBlink_ = false;
  isSelected_ = false;
  displayMaterialMode_ = MaterialMode::None;
  renderer->set_sortingLayerName("Land");
  UnSetTackleColor();
  const auto vm = CurrentViewModel();
  if (vm && IsOutGameMode(vm->DisplayMode))
    renderer->material = landMaterialCache_ ? landMaterialCache_ : outGameMaterialIns_;
  if (vm && IsThumbnailMode(vm->DisplayMode))
    if (const auto thumb = tackleThumbnail.Get(*this)) thumb->color = glm::vec4(0, 0, 0, 1);
  if (const auto m = renderer->material) {
    m->SetFloat("_SineCurveValue", 0.0f);
    m->SetColor("_BlinkColor", glm::vec4(1.0f));
  }
}

void FishingDeckCell::SetSelectBlinkEnable(bool isEnable) {
  if (const auto vm = CurrentViewModel()) vm->IsSelectBlinkDisable = !isEnable;
}

void FishingDeckCell::SetTackleColor(glm::vec4 color, bool isBlink) {
  isBlink_ = isBlink;
  tackleColor_ = color;
  displayMaterialMode_ = MaterialMode::TackleOnly;
  if (!isBlink) {
    kiv::KivUpdate::UnSubscribe(updaterHandle_);
    UpdateMaterialColor(0.0f);
    return;
  }
  SubscribeMaterialUpdate();
}

void FishingDeckCell::UnSetTackleColor() {
  tackleColor_ = tackleColorCache_;
  kiv::KivUpdate::UnSubscribe(updaterHandle_);
}

void FishingDeckCell::SetLandColorBreak() {
  landColor_ = BreakColor;
  if (const auto m = LandMaterial()) {
    m->SetFloat("_SineCurveValue", -0.7f);
    m->SetColor("_BlinkColor", landColor_);
  }
}

void FishingDeckCell::UpdateMaterialColor(float deltaTime) {
  if (displayMaterialMode_ == MaterialMode::None) return;
  const auto vm = CurrentViewModel();
  if (displayMaterialMode_ == MaterialMode::Select) {
    if (const auto m = LandMaterial()) {
      m->SetFloat("_SineCurveValue", BlinkValue(deckSettings ? deckSettings->blinkingUpperLimit : 0.0f));
      m->SetColor("_BlinkColor", landColor_);
    }
  }
  const float v = BlinkValue(deckSettings ? deckSettings->blinkingTackleUpperLimit : 0.0f);
  if (vm && IsThumbnailMode(vm->DisplayMode)) {
    if (const auto thumb = tackleThumbnail.Get(*this)) {
      if (thumb->material) thumb->material->SetFloat("_SineCurveValue", v);
      const float t = std::clamp(v, 0.0f, 1.0f);
      const glm::vec4 neutral(0, 0, 0, 1);
      thumb->color = neutral + t * (0.8f * tackleColor_ - neutral);
    }
  }
  materialUpdateTime_ += deltaTime;
}

// --- zavo shadow -------------------------------------------------------------------------------

void FishingDeckCell::OnSetShadowAlpha(std::int32_t alpha) {
  shadowAlpha_ = alpha;
  if (const auto m = LandMaterial()) {
    glm::vec4 color = defaultZavoShadowColor_;
    color.a = static_cast<float>(alpha) / 255.0f;
    m->SetColor("_ZavoColor", color);
  }
}

void FishingDeckCell::OnSetShadowPosition(float x) {
  if (!landSprite.Get(*this)) return;
  zavoPosition_.x = x;
  if (const auto m = LandMaterial()) m->SetVector("_ZavoPosition", glm::vec4(zavoPosition_, 0.0f, 0.0f));
  UpdateLandPart();
}

void FishingDeckCell::OnSetShadowRotate(float angle) {
  if (const auto m = LandMaterial()) m->SetFloat("_ZavoRotate", angle);
}

void FishingDeckCell::DisplayZavoShadowOutGame(bool isDisplay, FishingDeckZavoShadowSizeType sizeType) {
  const auto m = LandMaterial();
  if (!m) return;
  m->SetTexture("_ZavoTexture", ZavoTexture(sizeType));
  glm::vec4 color = m->GetColor("_ZavoColor");
  color.a = isDisplay && !isZavoShadowHiddenForSwap_ ? 1.0f : 0.0f;
  m->SetColor("_ZavoColor", color);
  m->SetVector("_ZavoPosition", glm::vec4(defaultZavoPosition_.x - 0.13f, defaultZavoPosition_.y, 0.0f, 0.0f));
}

void FishingDeckCell::DisplayZavoShadow(FishingDeckZavoShadowSizeType sizeType, bool isDisplay) {
  const auto m = LandMaterial();
  if (m) m->SetTexture("_ZavoTexture", ZavoTexture(sizeType));
  if (isDisplay) {
    if (shadowAlpha_ == 255) return;
    OnSetShadowRotate(EffectUniform(0.0f, 2.0f * std::numbers::pi_v<float>));
    zavoPosition_.x = defaultZavoPosition_.x + EffectUniform(-ZavoPositionRange, ZavoPositionRange);
    if (m) m->SetVector("_ZavoPosition", glm::vec4(zavoPosition_, 0.0f, 0.0f));
    UpdateLandPart();
    OnSetShadowAlpha(255);
  } else if (shadowAlpha_ != 0) {
    OnSetShadowAlpha(0);
  }
}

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
  if (shadowAlpha_ == target) co_return;
  const plat::CancellationToken linked = RestartShadowAnimation(token);
  if (const auto m = LandMaterial()) m->SetTexture("_ZavoTexture", ZavoTexture(sizeType));
  if (isDisplay) {
    OnSetShadowRotate(EffectUniform(0.0f, 2.0f * std::numbers::pi_v<float>));
    zavoPosition_.x = defaultZavoPosition_.x + EffectUniform(-ZavoPositionRange, ZavoPositionRange);
    if (const auto m = LandMaterial()) m->SetVector("_ZavoPosition", glm::vec4(zavoPosition_, 0.0f, 0.0f));
    UpdateLandPart();
  }
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto tween = kiv::ClampValue::AddValueWidthEaseAsync(
      isDisplay ? 0 : 255, target, isDisplay ? EntryZavoAnimTime : LeaveZavoAnimTime, kiv::Ease::Linear,
      [weak](std::int32_t alpha) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowAlpha(alpha);
      },
      linked);
  co_await tween;
}

plat::Task<> FishingDeckCell::DisplayZavoShadowUnderTackleAsync(FishingDeckZavoShadowSizeType sizeType,
                                                                plat::CancellationToken token) {
  if (shadowAlpha_ == 255) co_return;
  (void)RestartShadowAnimation({});
  if (const auto m = LandMaterial()) m->SetTexture("_ZavoTexture", ZavoTexture(sizeType));
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto tween = kiv::ClampValue::AddValueWidthEaseAsync(
      0, 255, UnderTackleZavoAnimTime, kiv::Ease::Linear,
      [weak](std::int32_t alpha) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowAlpha(alpha);
      },
      token);
  co_await tween;
}

plat::Task<> FishingDeckCell::ApproachZavoShadowAsync(plat::CancellationToken token) {
  const float x = zavoPosition_.x;
  const float home = defaultZavoPosition_.x;
  const float scale = std::max(std::fabs(x), std::fabs(home));
  if (std::fabs(x - home) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::min())) co_return;
  const plat::CancellationToken linked = RestartShadowAnimation(token);
  const auto m = LandMaterial();
  const float current = m ? m->GetFloat("_ZavoRotate") : 0.0f;
  const float heading = std::atan2(x, zavoPosition_.y);
  const float pi = std::numbers::pi_v<float>;
  const float angle = x > home ? heading : (current < heading ? heading - pi : heading + pi);
  const std::weak_ptr<FishingDeckCell> weak = std::static_pointer_cast<FishingDeckCell>(SharedSelf());
  auto rotate = kiv::ClampValue::AddValueWidthEaseAsync(
      current, angle, RotateZavoAnimTime, kiv::Ease::Linear,
      [weak](float a) {
        if (EffectAlive(weak)) weak.lock()->OnSetShadowRotate(a);
      },
      linked);
  co_await rotate;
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
  if (outGameMaterialIns_) outGameMaterialIns_->SetColor("_ZavoColor", glm::vec4(0.0f));
  if (const auto m = LandMaterial()) {
    glm::vec4 color = m->GetColor("_ZavoColor");
    color.a = 0.0f;
    m->SetColor("_ZavoColor", color);
  }
}

void FishingDeckCell::ApplyZavoShadowForCurrentLand() {
  isZavoShadowHiddenForSwap_ = false;
  const auto vm = CurrentViewModel();
  const std::string whale = ZavoTexture(FishingDeckZavoShadowSizeType::Whale);
  if (!vm || whale.empty()) return;
  const glm::vec4 position(defaultZavoPosition_.x - 0.13f, defaultZavoPosition_.y, 0.0f, 0.0f);
  glm::vec4 color = defaultZavoShadowColor_;
  color.a = vm->IsAppearWhale ? 1.0f : 0.0f;
  for (const auto& m : {outGameMaterialIns_, LandMaterial()}) {
    if (!m) continue;
    m->SetVector("_ZavoPosition", position);
    m->SetColor("_ZavoColor", color);
    m->SetTexture("_ZavoTexture", whale);
  }
}

}  // namespace nerolu

namespace nerolu {

void FishingDeckCell::SetSortingLayer(EProjectSortLayerConst layer) {
  const std::array<std::shared_ptr<plat::SpriteRenderer>, 2> parts{landSprite.Get(*this), tackleThumbnail.Get(*this)};
  const auto bubbleImage = BubbleImage();
  const auto itemCanvas = ItemCanvas();
  if (!defaultSortingLayers_) {
    std::array<RecordedSortingLayer, 4> recorded{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i]) recorded[i] = {parts[i]->sortingLayerID(), parts[i]->sortingOrder};
    }
    if (bubbleImage) recorded[2] = {bubbleImage->sortingLayerID(), bubbleImage->sortingOrder};
    if (itemCanvas) recorded[3] = {itemCanvas->sortingLayerID(), itemCanvas->sortingOrder()};
    defaultSortingLayers_ = recorded;
  }
  const std::string name(ProjectSortLayerName(layer));
  const std::int32_t baseOrder = GetSafeDeckSortingOrder();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    parts[i]->set_sortingLayerName(name);
    parts[i]->sortingOrder = baseOrder + static_cast<std::int32_t>(i);
  }
  // The bubble and the item draw three orders above their own defaults.
  if (bubbleImage) {
    bubbleImage->set_sortingLayerName(name);
    bubbleImage->sortingOrder = (*defaultSortingLayers_)[2].order + 3;
  }
  if (itemCanvas) {
    itemCanvas->set_sortingLayerID(plat::SortingLayer::NameToID(name));
    itemCanvas->set_sortingOrder((*defaultSortingLayers_)[3].order + 3);
  }
}

void FishingDeckCell::SetDefaultSortingLayer() {
  if (!defaultSortingLayers_) return;
  const std::array<std::shared_ptr<plat::SpriteRenderer>, 2> parts{landSprite.Get(*this), tackleThumbnail.Get(*this)};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    parts[i]->set_sortingLayerID((*defaultSortingLayers_)[i].layerId);
    parts[i]->sortingOrder = (*defaultSortingLayers_)[i].order;
  }
  if (const auto bubbleImage = BubbleImage()) {
    bubbleImage->set_sortingLayerID((*defaultSortingLayers_)[2].layerId);
    bubbleImage->sortingOrder = (*defaultSortingLayers_)[2].order;
  }
  if (const auto itemCanvas = ItemCanvas()) {
    itemCanvas->set_sortingLayerID((*defaultSortingLayers_)[3].layerId);
    itemCanvas->set_sortingOrder((*defaultSortingLayers_)[3].order);
  }
}

}  // namespace nerolu
