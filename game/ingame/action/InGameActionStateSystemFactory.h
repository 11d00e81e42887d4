#pragma once
// InGameActionStateSystemFactory: maps the ids of the fishing game's 23 presentation
// action kinds to their systems, in the order of its table, and hands every other id to
// its parent (the game's project factory, over the framework's default one). A row
// whose system has not been built yet has no create function: its id yields no system,
// and the player skips such actions.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "framework/logic/actionstate/ActionStateSystemFactoryBase.h"

namespace nerolu {

/// One in-game action kind: its system's full name ("Project." + class), the number of
/// simultaneous requests it serves, and the function that makes it (null until built).
struct InGameActionKindRow {
  const char* ActionName = "";
  std::int32_t ActionBufferSize = 0;
  std::shared_ptr<kiv::ActionStateSystemBase> (*Create)() = nullptr;
};

class InGameActionStateSystemFactory : public kiv::ActionStateSystemFactoryBase {
 public:
  /// A factory over `parent` (may be null: then only the in-game kinds are known).
  explicit InGameActionStateSystemFactory(std::shared_ptr<kiv::ActionStateSystemFactoryBase> parent);

  /// The parent every in-game factory gets when none is given: what the installed maker
  /// gives, else the framework's default factory.
  [[nodiscard]] static std::shared_ptr<kiv::ActionStateSystemFactoryBase> CreateDefaultParent();
  /// Installed by the start sequence (the project's factory lives above this layer); an
  /// empty function restores the framework's default.
  static void SetDefaultParentMaker(std::function<std::shared_ptr<kiv::ActionStateSystemFactoryBase>()> maker);
  /// The 23 kinds, in registration order.
  [[nodiscard]] static std::span<const InGameActionKindRow> Kinds() noexcept;
  /// The factory table built from Kinds(): id Kiv::H(ActionName) and the create function.
  [[nodiscard]] static std::vector<kiv::ActionSystemFactoryData> Table();
};

}  // namespace nerolu
