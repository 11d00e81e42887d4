/*
 * Applies a skill's effects, tints and animations to the deck tackles it targets, through four
 * slot-based systems built on a few shared helpers. In three of them InitializeData stores the
 * target positions in the slot, UpdateData acts on those cells and DisposeData settles or undoes
 * the change. SkillAnim stores nothing and works its targets out from the player's parameter on
 * both walks. Cells and tackles are looked up again on each pass, so the slots hold positions and
 * never cell pointers. SkillEffect alone also keeps state on the system itself: the item images by
 * cell and the scope of the image loads.
 */
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/presentation/effect/Effect.h"
#include "game/app/effect/EffectUtil.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/parts/FishingDeckTackle.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/skillanim/PresentationSupport.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

namespace {

// Stand in for a slot that has no setup. They live at file level because SkillSetupOr hands out
// references to them.
const SkillEffectSetupData kSkillEffectDefaults;
const SkillMaterialSetupData kSkillMaterialDefaults;
const SkillSpineAnimSetupData kSkillSpineAnimDefaults;
const SkillAnimSetupData kSkillAnimDefaults;

// The result refers into the slot's setup or to `defaults`, without a copy: the slot must keep its
// setup while the result is in use, and `defaults` must not be a temporary.
template <class TSetup>
const TSetup& SkillSetupOr(const std::shared_ptr<TSetup>& setup, const TSetup& defaults) {
  return setup ? *setup : defaults;
}

/// The deck of a skill-effect request's player (null when the player is gone or of
/// another class; the callers log that once, at the update).
std::shared_ptr<FishingDeck> SkillDeckOf(const std::weak_ptr<kiv::IActionStatePlayer>& player) {
  // An expired player locks to null and the cast of null is null, so a player that is gone and one
  // of another class take the same path.
  const auto typed = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(player.lock());
  return typed ? typed->Owner() : nullptr;
}

/// Calls `step(position, cell, tackle)` over `positions` in order, stopping at the first
/// position whose cell is not enabled; a cell without a tackle part is skipped.
template <class F>
void WalkSkillCells(const FishingDeck& deck, const std::vector<DeckPosition>& positions, const char* kindName, F step) {
  for (const DeckPosition& position : positions) {
    // Ends the walk rather than skipping the cell: for positions 3, 7, 5 with cell 7 not enabled,
    // only 3 gets a step, even if 5 is enabled.
    if (!deck.IsEnableDeckCell(position)) break;
    const auto cell = deck.GetCell(position);
    if (!cell) break;
    const auto tackle = cell->GetTackle();
    if (!tackle) {
      kiv::KivLog::WarningLog([kindName, position] {
        return std::string(kindName) + ": the cell at " + std::to_string(position.Value) + " has no tackle part";
      });
      continue;
    }
    step(position, *cell, *tackle);
  }
}

/// The world position of the tackle part's object.
glm::vec3 SkillTacklePosition(const FishingDeckTackle& tackle) { return tackle.transform().position(); }

}  // namespace

std::shared_ptr<kiv::Effect> PlayPresentationEffect(EffectId effectId, const glm::vec3& position,
                                                    const char* sortingLayerName, std::int64_t offsetId,
                                                    float offsetScale, const char* kindName) {
  if (!EffectUtil::HasPlayer()) {
    kiv::KivLog::WarningLog([kindName] { return std::string(kindName) + ": no effect player; nothing is played"; });
    return nullptr;
  }
  return EffectUtil::Play(effectId, position, sortingLayerName, offsetId, offsetScale);
}

// The coroutine keeps `kindName` as a bare pointer, so the text must outlive the task; the caller
// here passes its constant ActionName.
plat::Task<> LoadPresentationEffectAsync(EffectId effectId, const char* kindName, plat::CancellationToken token) {
  if (!EffectUtil::HasPlayer()) {
    kiv::KivLog::WarningLog([kindName] { return std::string(kindName) + ": no effect player; nothing is loaded"; });
    co_return;
  }
  co_await EffectUtil::LoadEffectTemplateAsync(effectId, 1, false, std::move(token));
}

// --- SkillEffect ---------------------------------------------------------------------------

SkillEffectActionStateSystem::~SkillEffectActionStateSystem() { images_.Dispose(); }

std::shared_ptr<kiv::ActionStateSystemBase> SkillEffectActionStateSystem::Create() {
  return std::make_shared<SkillEffectActionStateSystem>();
}

std::shared_ptr<SkillEffectSetupData> SkillEffectActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

plat::Task<> SkillEffectActionStateSystem::SetupSystemAsync(std::shared_ptr<kiv::IActionData> srcData,
                                                            plat::CancellationToken cancelToken) {
  if (!srcData) co_return;
  auto setup = CreateSetup(*srcData);
  // The setup is attached before the load is awaited, so the entry already carries it while the
  // load runs or if the load fails. A null entry gets neither setup nor load.
  srcData->SetActionSetup(setup);
  co_await LoadPresentationEffectAsync(setup->effectId, Const::ActionName, std::move(cancelToken));
}

// Clears what an earlier request left in the slot before anything can return, so a request without
// a usable player has an empty target list and starts in Create.
void SkillEffectActionStateSystem::InitializeData(Slot& slot) {
  slot.PlayedEffectMap.clear();
  slot.EffectDeckCellPositionArray.clear();
  slot.UpdateState = SkillEffectUpdateState::Create;
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  if (!player) return;  // the update logs it and ends the request
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillEffectDefaults);
  slot.EffectDeckCellPositionArray = SkillTargetPositions(player->Parameter, setup.targetType);
  // The create pass adds at most one effect per target position, so this capacity is enough.
  slot.PlayedEffectMap.reserve(slot.EffectDeckCellPositionArray.size());
  if (setup.effectId == EffectId::ef_DeckItem && !player->Parameter.InGameItemUseEffectDataArray.empty()) {
    // Built aside and then moved over the old map, so cells of an earlier request do not linger.
    // When two items name the same cell the later one wins. The map belongs to the system, so all
    // its slots read the same one.
    std::unordered_map<std::int32_t, std::string> images;
    for (const InGameItemUseEffectData& item : player->Parameter.InGameItemUseEffectDataArray) {
      images[item.DeckPosition.Value] = item.ImageUrl;
    }
    _itemImageUrlMap = std::move(images);
  }
}

// Works in two phases over successive updates. Create plays the effects at the tackles' object
// positions and returns; only the next update, in Sync, moves them to the bone. Without a bone
// name Sync is never entered.
void SkillEffectActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  if (!player) {
    CompleteData(slot);
    return;
  }
  const FishingDeck& deck = *player->Owner();
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillEffectDefaults);
  if (slot.UpdateState == SkillEffectUpdateState::Create) {
    // For example, 5 enabled cells with a list of 3 scales give index 4, clamped to 2, the last
    // entry. The value serves both as the offset's scale and as the effect's own local scale.
    const float scale = PresentationDeckScale(deck.deckSettings.get(), deck.EnableCellNum());
    // A string of its own, so that the c_str() passed below stays valid for the whole walk.
    const std::string layer(ProjectSortLayerName(setup.sortLayer));
    WalkSkillCells(deck, slot.EffectDeckCellPositionArray, Const::ActionName,
                   [&](DeckPosition position, FishingDeckCell&, FishingDeckTackle& tackle) {
                     auto effect = PlayPresentationEffect(setup.effectId, SkillTacklePosition(tackle),
                                                          layer.c_str(), setup.effectOffsetKeyHash, scale,
                                                          Const::ActionName);
                     // Null is an ordinary result, as when there is no effect player. The cell
                     // then gets no entry in PlayedEffectMap, so the later passes have nothing to
                     // move or release for it.
                     if (!effect) return;
                     effect->transform().set_localScale({scale, scale, scale});
                     if (setup.effectId == EffectId::ef_DeckItem) {
                       const auto url = _itemImageUrlMap.find(position.Value);
                       // The canvas is looked up only when the cell has an image address. Each
                       // lookup passes null on, so a missing child or component means just that no
                       // image is set and the effect still plays.
                       plat::Transform* canvas =
                           url == _itemImageUrlMap.end() ? nullptr : effect->transform().Find("Canvas");
                       plat::Transform* image = canvas ? canvas->Find("UrlImage") : nullptr;
                       if (const auto view = image ? image->gameObject().GetComponent<UIUrlImage>() : nullptr) {
                         auto model = std::make_shared<UIUrlImageViewModel>();
                         model->ImageUrl = url->second;
                         // The update does not wait for the image. The load is handed to the
                         // system's scope, not the slot's, and the destructor disposes that scope.
                         images_.Adopt(view->InitializeAsync(std::move(model), {}));
                       }
                     }
                     slot.PlayedEffectMap.emplace_back(position, std::move(effect));
                   });
    if (setup.attachBoneName.empty()) {
      UpdateEnd(slot);
    } else {
      slot.UpdateState = SkillEffectUpdateState::Sync;
    }
    return;
  }
  WalkSkillCells(deck, slot.EffectDeckCellPositionArray, Const::ActionName,
                 [&](DeckPosition position, FishingDeckCell&, FishingDeckTackle& tackle) {
                   // Matched by position and not by index, since the lists can differ in length:
                   // targets 1, 2, 3 with no tackle at 2 leave entries for 1 and 3 only.
                   for (auto& [played, effect] : slot.PlayedEffectMap) {
                     if (played == position && effect) {
                       effect->transform().set_position(tackle.GetTackleBonePosition(setup.attachBoneName));
                     }
                   }
                 });
  if (!setup.isAlwaysSync) UpdateEnd(slot);
}

void SkillEffectActionStateSystem::DisposeData(Slot& slot) {
  // A slot without a setup counts as not forced, which agrees with the default of isForceStop.
  const bool releaseNow = slot.IsCanceled || (slot.ActionSetup && slot.ActionSetup->isForceStop);
  for (auto& [position, effect] : slot.PlayedEffectMap) {
    if (!effect || !effect->IsLive()) break;
    if (releaseNow) {
      effect->Release();
    } else {
      effect->StopAndRelease();
    }
  }
  // Drops the slot's references, so disposing again would find nothing to release.
  slot.PlayedEffectMap.clear();
}

// --- SkillMaterial -------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> SkillMaterialActionStateSystem::Create() {
  return std::make_shared<SkillMaterialActionStateSystem>();
}

std::shared_ptr<SkillMaterialSetupData> SkillMaterialActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

// The targets are fixed here, and both the tint and its end walk this same list. Without a player
// it stays empty.
void SkillMaterialActionStateSystem::InitializeData(Slot& slot) {
  slot.EffectDeckCellPositionArray.clear();
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  if (!player) return;
  slot.EffectDeckCellPositionArray =
      SkillTargetPositions(player->Parameter, SkillSetupOr(slot.ActionSetup, kSkillMaterialDefaults).TargetType);
}

// Sets the tint in a single pass and then calls UpdateEnd; pulsing is left to the cell through the
// IsBlink argument.
void SkillMaterialActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  if (!player) {
    CompleteData(slot);
    return;
  }
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillMaterialDefaults);
  // The tint is the cell's own: no tackle part is needed.
  for (const DeckPosition& position : slot.EffectDeckCellPositionArray) {
    if (!player->Owner()->IsEnableDeckCell(position)) break;
    const auto cell = player->Owner()->GetCell(position);
    if (!cell) break;
    cell->SetTackleColor(setup.Color, setup.IsBlink);
  }
  UpdateEnd(slot);
}

void SkillMaterialActionStateSystem::DisposeData(Slot& slot) {
  const auto deck = SkillDeckOf(slot.Player);
  if (!deck) return;
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillMaterialDefaults);
  for (const DeckPosition& position : slot.EffectDeckCellPositionArray) {
    if (!deck->IsEnableDeckCell(position)) break;
    const auto cell = deck->GetCell(position);
    if (!cell) break;
    // With the default setup the targets pulse in opaque red while the request lasts and then stay
    // red without pulsing, since IsKeep is true and the blink argument here is false.
    if (setup.IsKeep) {
      cell->SetTackleColor(setup.Color, false);
    } else {
      cell->UnSetTackleColor();
    }
  }
}

// --- SkillSpineAnim ------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> SkillSpineAnimActionStateSystem::Create() {
  return std::make_shared<SkillSpineAnimActionStateSystem>();
}

std::shared_ptr<SkillSpineAnimSetupData> SkillSpineAnimActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void SkillSpineAnimActionStateSystem::InitializeData(Slot& slot) {
  slot.BackAnimInfoMap.clear();
  slot.EffectDeckCellPositionArray.clear();
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  if (!player) return;
  slot.EffectDeckCellPositionArray =
      SkillTargetPositions(player->Parameter, SkillSetupOr(slot.ActionSetup, kSkillSpineAnimDefaults).targetType);
  slot.BackAnimInfoMap.reserve(slot.EffectDeckCellPositionArray.size());
}

void SkillSpineAnimActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  if (!player) {
    CompleteData(slot);
    return;
  }
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillSpineAnimDefaults);
  // Only a request with a life time has a later moment to put the old animation back, so only then
  // is it recorded. DisposeData makes the same test.
  const bool remember = slot.LifeTimeSec > 0.0f;
  WalkSkillCells(*player->Owner(), slot.EffectDeckCellPositionArray, Const::ActionName,
                 [&](DeckPosition position, FishingDeckCell&, FishingDeckTackle& tackle) {
                   if (remember) {
                     const auto& state = tackle.TackleAnimation();
                     // Read before PlayTackleAnimation, which would replace what the tackle is
                     // showing. If track 0 is empty nothing is recorded, and nothing is played
                     // back for that cell at the end.
                     if (const plat::SkeletonTrackEntry* current = state ? state->GetCurrent(0) : nullptr) {
                       slot.BackAnimInfoMap.emplace_back(position,
                                                         SpineAnimBackInfo{current->animationName, current->loop});
                     }
                   }
                   tackle.PlayTackleAnimation(setup.animKind, setup.isLoop, 0.0f, MixDuration);
                 });
  if (remember) {
    UpdateEnd(slot);
  } else {
    CompleteData(slot);
  }
}

void SkillSpineAnimActionStateSystem::DisposeData(Slot& slot) {
  if (slot.LifeTimeSec > 0.0f) {
    if (const auto deck = SkillDeckOf(slot.Player)) {
      // Whether the cell is still enabled plays no part in putting its animation back.
      for (const auto& [position, back] : slot.BackAnimInfoMap) {
        const auto cell = deck->GetCell(position);
        const auto tackle = cell ? cell->GetTackle() : nullptr;
        // Only the name and the loop flag were recorded, so the animation is played again and not
        // resumed from where it was.
        if (tackle) tackle->PlayTackleAnimation(back.AnimKind(), back.IsLoop, 0.0f, MixDuration);
      }
    }
  }
  slot.BackAnimInfoMap.clear();
}

// --- SkillAnim -----------------------------------------------------------------------------

std::shared_ptr<kiv::ActionStateSystemBase> SkillAnimActionStateSystem::Create() {
  return std::make_shared<SkillAnimActionStateSystem>();
}

std::shared_ptr<SkillAnimSetupData> SkillAnimActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

namespace {

/// SkillAnim's walk: the effect positions in order, stopping at the first cell that is
/// not enabled, acting on those that `targetType` counts.
template <class F>
void WalkSkillAnimCells(const InGameSkillEffectActionPlayer& player, SkillTackleTargetType targetType, F step) {
  const InGameSkillEffectParameter& parameter = player.Parameter;
  const auto& own = parameter.SkillTackleDeckPositionArray;
  for (const DeckPosition& position : parameter.EffectDeckCellPositionArray) {
    const FishingDeck& deck = *player.Owner();
    // Tested before the target type, so a disabled cell ends the walk even if `targetType` would
    // not have counted it.
    if (!deck.IsEnableDeckCell(position)) break;
    const bool isOwn = std::find(own.begin(), own.end(), position) != own.end();
    // With effect cells 2, 3, 5 and own cell 3, All acts on all three, SkillTackle on 3, and any
    // other value on 2 and 5.
    const bool counts = targetType == SkillTackleTargetType::All ||
                        (targetType == SkillTackleTargetType::SkillTackle ? isOwn : !isOwn);
    if (!counts) continue;
    const auto cell = deck.GetCell(position);
    if (!cell) break;
    const auto tackle = cell->GetTackle();
    const auto clips = tackle ? tackle->TransAnimation() : nullptr;
    // A cell without a tackle or clip animation is passed over without a log, unlike in
    // WalkSkillCells.
    if (clips) step(*clips);
  }
}

}  // namespace

void SkillAnimActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameSkillEffectActionPlayer>(slot.Player, Const::ActionName);
  if (!player) {
    CompleteData(slot);
    return;
  }
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillAnimDefaults);
  WalkSkillAnimCells(*player, setup.targetType,
                     [&](plat::ClipAnimation& clips) { (void)clips.CrossFade(setup.animName, FadeLength); });
  UpdateEnd(slot);
}

// Returns the targets to "Default" whatever clip they showed before, since UpdateData records
// none. The targets are worked out again from the player, so without one nothing happens.
void SkillAnimActionStateSystem::DisposeData(Slot& slot) {
  const SetupData& setup = SkillSetupOr(slot.ActionSetup, kSkillAnimDefaults);
  if (!setup.isReturnDefault) return;
  const auto player = std::dynamic_pointer_cast<InGameSkillEffectActionPlayer>(slot.Player.lock());
  // WalkSkillAnimCells dereferences the owner unchecked, so the deck has to be tested here.
  if (!player || !player->Owner()) return;
  WalkSkillAnimCells(*player, setup.targetType,
                     [](plat::ClipAnimation& clips) { (void)clips.CrossFade("Default", FadeLength); });
}

}  // namespace nerolu
