/*
 * Converts the history record to and from a JSON object, where the command list travels as one
 * string value rather than as a nested array.
 */
#include "framework/logic/command/CommandHistoryData.h"

#include <nlohmann/json.hpp>

namespace kiv {

void to_json(nlohmann::json& j, const CommandHistoryData& value) {
  j = nlohmann::json{{"version", value.version}, {"CommandListJson", value.CommandListJson}};
}

void from_json(const nlohmann::json& j, CommandHistoryData& value) {
  value.version = j.value("version", value.version);
  value.CommandListJson = j.value("CommandListJson", value.CommandListJson);
}

}  // namespace kiv
