#include "framework/page/component/PageComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/page/error/ErrorDisplayController.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

void PageComponentRegistry::RegisterAll() {
  plat::ComponentRegistry::Register<ErrorDisplayController>(
      "ErrorDisplayController", [](ErrorDisplayController& controller, const nlohmann::json& j) {
        if (const auto it = j.find("errorControlSettings"); it != j.end() && it->is_object()) {
          controller.errorControlSettings = std::make_shared<ErrorControlSettings>(it->get<ErrorControlSettings>());
        }
        ReadOptional(j, "TitleMessage", controller.TitleMessage);
        ReadOptional(j, "Message", controller.Message);
      });
}

}  // namespace kiv
