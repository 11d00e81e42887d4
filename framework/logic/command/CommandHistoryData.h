#pragma once
// CommandHistoryData: the saved record of a command history: its version and the JSON
// form of a CommandHistoryList, kept by save name in an ICommandHistoryStore.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

/// The conventional save name and version of the history record.
struct SavaDataConst {
  static constexpr const char* SaveFileName = "CommandHistoryData";
  static constexpr std::int32_t SaveFileVersion = 1;
};

struct CommandHistoryData {
  static constexpr const char* DefaultSaveFileName = "CommandHistoryData";

  /// The version the record was stored with.
  std::int32_t version = 0;
  /// The JSON form of a CommandHistoryList (a JSON array text).
  std::string CommandListJson;

  friend bool operator==(const CommandHistoryData&, const CommandHistoryData&) = default;
};

/// JSON: {"version": ..., "CommandListJson": "..."}; missing fields keep their defaults.
void to_json(nlohmann::json& j, const CommandHistoryData& value);
void from_json(const nlohmann::json& j, CommandHistoryData& value);

}  // namespace kiv
