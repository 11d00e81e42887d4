// The app-to-asset version table over arbitrary text: it builds or fails with the JSON
// reader's error; a table that builds serialises to a JSON array that builds the same
// table again, and its lookups give an entry's asset version or report E0003.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "game/protocol/master/AssetVersionApiResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    nerolu::AssetVersionApiResult table(text);
    const nerolu::AssetVersionApiResult again(table.Serialize());
    if (again.AssetVersionApiResultDataArray != table.AssetVersionApiResultDataArray) __builtin_trap();
    for (const auto& entry : table.AssetVersionApiResultDataArray) {
      if (!entry.app) continue;
      const std::string asset = table.GetAssetVersion(*entry.app);
      if (asset.empty() && entry.asset && !entry.asset->empty()) __builtin_trap();
    }
    try {
      (void)table.GetAssetVersion("\x01 no such version");
    } catch (const kiv::KivException&) {
    }
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
