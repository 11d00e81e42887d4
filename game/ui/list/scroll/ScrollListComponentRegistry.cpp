#include "game/ui/list/scroll/ScrollListComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "game/ui/list/scroll/UICardSelectButton.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void ScrollListComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UICardSelectButton>("UICardSelectButton", [](UICardSelectButton&, const nlohmann::json&) {});
}

}  // namespace nerolu
