/*
 * Binds each in-game presentation kind to the function that creates its system, and supplies the
 * factory that sits beneath them in the chain. A constant array holds the rows; Table() turns them
 * into the entries that the constructor hands to the base class, and the lookup itself is left to
 * that base. Separately, one process-wide maker function decides what CreateDefaultParent()
 * returns. That maker has to be installed before the first parent is requested, because a parent
 * already handed out is not revisited.
 */
#include "game/ingame/action/InGameActionStateSystemFactory.h"

#include <array>
#include <typeinfo>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"
#include "game/ingame/presentation/cell/DeckCellActionStateSystems.h"
#include "game/ingame/presentation/counter/TackleUIActionStateSystem.h"
#include "game/ingame/presentation/cutscene/TackleCutSceneActionStateSystem.h"
#include "game/ingame/presentation/hitsign/HitSignEffectActionStateSystem.h"
#include "game/ingame/presentation/seagull/SeagullActionStateSystem.h"
#include "game/ingame/presentation/skill/SkillActionStateSystem.h"
#include "game/ingame/presentation/skill/SkillEffectStartActionStateSystems.h"
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"
#include "game/ingame/presentation/sound/PlaySoundActionStateSystem.h"
#include "game/ingame/presentation/tackle/TackleActionStateSystem.h"
#include "game/ingame/presentation/tackle/TackleActionWaitActionStateSystem.h"
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"
#include "game/ingame/presentation/tint/TackleMaterialActionStateSystem.h"
#include "game/ingame/presentation/vibration/VibrationActionStateSystem.h"

namespace nerolu {
namespace {

// The presentation kinds fill in their create functions here as they land.
constexpr std::array<InGameActionKindRow, 23> kInGameActionKinds{{
    {"Project.SkillEffectActionStateSystem", 8, &SkillEffectActionStateSystem::Create},
    {"Project.SkillAnimActionStateSystem", 8, &SkillAnimActionStateSystem::Create},
    {"Project.SkillMaterialActionStateSystem", 8, &SkillMaterialActionStateSystem::Create},
    {"Project.SkillSpineAnimActionStateSystem", 8, &SkillSpineAnimActionStateSystem::Create},
    {"Project.SkillDeckCellOffsetActionStateSystem", 8, &SkillDeckCellOffsetActionStateSystem::Create},
    {"Project.TackleSpineAnimActionStateSystem", 48, &TackleSpineAnimActionStateSystem::Create},
    {"Project.TackleAnimActionStateSystem", 48, &TackleAnimActionStateSystem::Create},
    {"Project.TackleMaterialActionStateSystem", 48, &TackleMaterialActionStateSystem::Create},
    {"Project.TackleEffectActionStateSystem", 48, &TackleEffectActionStateSystem::Create},
    {"Project.DeckCellOffsetActionStateSystem", 48, &DeckCellOffsetActionStateSystem::Create},
    {"Project.TackleActionStateSystem", 48, &TackleActionStateSystem::Create},
    {"Project.SkillActionStateSystem", 8, &SkillActionStateSystem::Create},
    {"Project.PlaySkillEffectActionStateSystem", 8, &PlaySkillEffectActionStateSystem::Create},
    {"Project.SetDeckCellStateActionStateSystem", 32, &SetDeckCellStateActionStateSystem::Create},
    {"Project.SkillCancelActionStateSystem", 32, &SkillCancelActionStateSystem::Create},
    {"Project.TackleCutSceneActionStateSystem", 32, &TackleCutSceneActionStateSystem::Create},
    {"Project.TackleUIActionStateSystem", 32, &TackleUIActionStateSystem::Create},
    {"Project.SeagullActionStateSystem", 32, &SeagullActionStateSystem::Create},
    {"Project.VibrationActionStateSystem", 32, &VibrationActionStateSystem::Create},
    {"Project.HitSignEffectActionStateSystem", 32, &HitSignEffectActionStateSystem::Create},
    {"Project.TackleActionWaitActionStateSystem", 32, &TackleActionWaitActionStateSystem::Create},
    {"Project.PlaySoundActionStateSystem", 32, &PlaySoundActionStateSystem::Create},
    {"Project.PlayItemUseEffectActionStateSystem", 32, &PlayItemUseEffectActionStateSystem::Create},
}};

}  // namespace

// A null `parent` is passed on as it is, not swapped for the default, so a caller that wants the
// fallback chain must pass CreateDefaultParent() itself. Table() runs for every construction,
// giving each factory its own entries.
InGameActionStateSystemFactory::InGameActionStateSystemFactory(
    std::shared_ptr<kiv::ActionStateSystemFactoryBase> parent)
    : ActionStateSystemFactoryBase(typeid(InGameActionStateSystemFactory), std::move(parent), Table(), std::nullopt) {}

namespace {
// Holds the maker in a function-local static, so it is constructed on first use and can be reached
// even during static initialisation. The language guards only that construction: installing a
// maker must not overlap with a call that reads it.
std::function<std::shared_ptr<kiv::ActionStateSystemFactoryBase>()>& InGameDefaultParentMaker() {
  static std::function<std::shared_ptr<kiv::ActionStateSystemFactoryBase>()> maker;
  return maker;
}
}  // namespace

std::shared_ptr<kiv::ActionStateSystemFactoryBase> InGameActionStateSystemFactory::CreateDefaultParent() {
  // An empty std::function tests false, so with no maker installed this goes straight to the
  // framework's default.
  if (const auto& maker = InGameDefaultParentMaker()) {
    // A maker may also decline by returning null; the default is then used, so callers get a
    // non-null parent either way.
    if (auto parent = maker()) return parent;
  }
  return std::make_shared<kiv::DefaultActionStateSystemFactory>();
}

void InGameActionStateSystemFactory::SetDefaultParentMaker(
    std::function<std::shared_ptr<kiv::ActionStateSystemFactoryBase>()> maker) {
  // Replaces any earlier maker, affecting only later CreateDefaultParent() calls.
  InGameDefaultParentMaker() = std::move(maker);
}

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const InGameActionKindRow> InGameActionStateSystemFactory::Kinds() noexcept { return kInGameActionKinds; }

std::vector<kiv::ActionSystemFactoryData> InGameActionStateSystemFactory::Table() {
  std::vector<kiv::ActionSystemFactoryData> table;
  table.reserve(kInGameActionKinds.size());
  for (const InGameActionKindRow& row : kInGameActionKinds) {
    kiv::ActionSystemFactoryData data;
    // The id derives from the name string alone: editing that text changes the id, while renaming
    // the C++ class does not.
    data.ActionId = kiv::Kiv::H(row.ActionName);
    // A row without a create function still gets its entry, so the table keeps one entry per row,
    // in row order.
    if (row.Create != nullptr) data.CreateActionSystemFunc = row.Create;
    table.push_back(std::move(data));
  }
  return table;
}

}  // namespace nerolu
