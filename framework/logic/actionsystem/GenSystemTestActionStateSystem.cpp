/*
 * Turns JSON setup text into a setup object, starting from the defaults so that absent members
 * keep them.
 */
#include "framework/logic/actionsystem/GenSystemTestActionStateSystem.h"

#include <nlohmann/json.hpp>

namespace kiv {

std::shared_ptr<GenSystemTestActionStateSystem::SetupData> GenSystemTestActionStateSystem::CreateSetup(
    const IActionData& entry) {
  auto setup = std::make_shared<SetupData>();
  // Empty text is not valid JSON and parsing it would throw, so the defaults are returned first.
  if (entry.StringParam().empty()) return setup;
  const nlohmann::json j = nlohmann::json::parse(entry.StringParam());
  setup->stringValue = j.value("stringValue", setup->stringValue);
  // Each channel falls back on its own: {"r": 0.5} gives (0.5, 1, 1, 1).
  if (const auto it = j.find("colorValue"); it != j.end() && it->is_object()) {
    glm::vec4& c = setup->colorValue;
    c = glm::vec4(it->value("r", c.r), it->value("g", c.g), it->value("b", c.b), it->value("a", c.a));
  }
  setup->enumId = static_cast<EProtoTypeEnum>(j.value("enumId", static_cast<std::int32_t>(setup->enumId)));
  setup->isBoolFlag = j.value("isBoolFlag", setup->isBoolFlag);
  setup->floatValue = j.value("floatValue", setup->floatValue);
  return setup;
}

}  // namespace kiv
