#include "framework/page/settings/PageTransitionSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void from_json(const nlohmann::json& j, PageTransitionOutputData& data) {
  ReadOptional(j, "outPutContPath", data.outPutContPath);
  ReadOptional(j, "namespaceValue", data.namespaceValue);
  ReadOptional(j, "prefix", data.prefix);
}

void from_json(const nlohmann::json& j, PageTransitionData& data) {
  ReadOptional(j, "debugName", data.debugName);
  ReadOptional(j, "isDisable", data.isDisable);
  ReadOptional(j, "isRemote", data.isRemote);
  ReadOptional(j, "isDevelop", data.isDevelop);
  ReadOptional(j, "isSkipGenConst", data.isSkipGenConst);
  ReadOptional(j, "pageSettings", data.pageSettings);
}

void from_json(const nlohmann::json& j, PageTransitionSettings& settings) {
  ReadOptional(j, "category", settings.category);
  ReadOptional(j, "pageTransitionDataList", settings.pageTransitionDataList);
  ReadOptional(j, "outputData", settings.outputData);
}

}  // namespace kiv
