/*
 * Registers the two card button components under the type names used in JSON.
 */
#include "game/ui/list/scroll/ScrollListComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/ui/button/KivExpansionButton.h"
#include "game/ui/list/scroll/UICardSelectButton.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void ScrollListComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  // Both setup callbacks are empty, so no JSON fields are read here; the component's defaults, or
  // settings made elsewhere, apply.
  ComponentRegistry::Register<UICardSelectButton>("UICardSelectButton", [](UICardSelectButton&, const nlohmann::json&) {});
  // A card's select button with a long press (the cards' selectExpansionButton).
  ComponentRegistry::Register<kiv::KivExpansionButton>("KivExpansionButton",
                                                       [](kiv::KivExpansionButton&, const nlohmann::json&) {});
}

}  // namespace nerolu
