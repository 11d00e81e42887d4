/*
 * Ties two type names to the legal page's components, each with a reader for its JSON: the view
 * takes its template fields through kiv::UIBase, while the scope has nothing to read and ignores
 * its JSON.
 */
#include "game/pages/settings/legal/LegalPageRegistrations.h"

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/settings/legal/UILegal.h"
#include "game/pages/settings/legal/UILegalLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void LegalPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UILegal>("UILegal",
                                            [](UILegal& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UILegalLifeTimeScope>("UILegalLifeTimeScope",
                                                         [](UILegalLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
