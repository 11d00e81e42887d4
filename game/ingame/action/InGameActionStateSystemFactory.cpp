#include "game/ingame/action/InGameActionStateSystemFactory.h"

#include <array>
#include <typeinfo>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionsystem/DefaultActionStateSystemFactory.h"

namespace nerolu {
namespace {

// The presentation kinds fill in their create functions here as they land.
constexpr std::array<InGameActionKindRow, 23> kInGameActionKinds{{
    {"Project.SkillEffectActionStateSystem", 8, nullptr},
    {"Project.SkillAnimActionStateSystem", 8, nullptr},
    {"Project.SkillMaterialActionStateSystem", 8, nullptr},
    {"Project.SkillSpineAnimActionStateSystem", 8, nullptr},
    {"Project.SkillDeckCellOffsetActionStateSystem", 8, nullptr},
    {"Project.TackleSpineAnimActionStateSystem", 48, nullptr},
    {"Project.TackleAnimActionStateSystem", 48, nullptr},
    {"Project.TackleMaterialActionStateSystem", 48, nullptr},
    {"Project.TackleEffectActionStateSystem", 48, nullptr},
    {"Project.DeckCellOffsetActionStateSystem", 48, nullptr},
    {"Project.TackleActionStateSystem", 48, nullptr},
    {"Project.SkillActionStateSystem", 8, nullptr},
    {"Project.PlaySkillEffectActionStateSystem", 8, nullptr},
    {"Project.SetDeckCellStateActionStateSystem", 32, nullptr},
    {"Project.SkillCancelActionStateSystem", 32, nullptr},
    {"Project.TackleCutSceneActionStateSystem", 32, nullptr},
    {"Project.TackleUIActionStateSystem", 32, nullptr},
    {"Project.SeagullActionStateSystem", 32, nullptr},
    {"Project.VibrationActionStateSystem", 32, nullptr},
    {"Project.HitSignEffectActionStateSystem", 32, nullptr},
    {"Project.TackleActionWaitActionStateSystem", 32, nullptr},
    {"Project.PlaySoundActionStateSystem", 32, nullptr},
    {"Project.PlayItemUseEffectActionStateSystem", 32, nullptr},
}};

}  // namespace

InGameActionStateSystemFactory::InGameActionStateSystemFactory(
    std::shared_ptr<kiv::ActionStateSystemFactoryBase> parent)
    : ActionStateSystemFactoryBase(typeid(InGameActionStateSystemFactory), std::move(parent), Table(), std::nullopt) {}

std::shared_ptr<kiv::ActionStateSystemFactoryBase> InGameActionStateSystemFactory::CreateDefaultParent() {
  return std::make_shared<kiv::DefaultActionStateSystemFactory>();
}

std::span<const InGameActionKindRow> InGameActionStateSystemFactory::Kinds() noexcept { return kInGameActionKinds; }

std::vector<kiv::ActionSystemFactoryData> InGameActionStateSystemFactory::Table() {
  std::vector<kiv::ActionSystemFactoryData> table;
  table.reserve(kInGameActionKinds.size());
  for (const InGameActionKindRow& row : kInGameActionKinds) {
    kiv::ActionSystemFactoryData data;
    data.ActionId = kiv::Kiv::H(row.ActionName);
    if (row.Create != nullptr) data.CreateActionSystemFunc = row.Create;
    table.push_back(std::move(data));
  }
  return table;
}

}  // namespace nerolu
