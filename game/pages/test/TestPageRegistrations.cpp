/*
 * Makes the test page's view and scope known to the component registry by name, so templates can
 * create them.
 */
#include "game/pages/test/TestPageRegistrations.h"

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/test/UITest.h"
#include "game/pages/test/UITestLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void TestPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UITest>(
      "UITest", [](UITest& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
  // The reader is empty because the scope takes no values from the template's JSON.
  plat::ComponentRegistry::Register<UITestLifeTimeScope>("UITestLifeTimeScope",
                                                         [](UITestLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
