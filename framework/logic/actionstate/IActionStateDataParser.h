#pragma once
// IActionStateDataParser: turns a source object (a settings asset, a JSON text) into
// parsed ActionStatePlayerData.

#include <any>
#include <memory>
#include <string>

#include "framework/logic/actionstate/ActionStatePlayerData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class IActionStateDataParser {
 public:
  virtual ~IActionStateDataParser() = default;
  /// Prepares the parser; called once at start-up.
  virtual void Initialize() = 0;
  /// The parsed form of `srcData` under `uniqId`; `isForceParse` bypasses any cache.
  [[nodiscard]] virtual plat::Task<std::shared_ptr<ActionStatePlayerData>> ParseAsync(
      std::any srcData, std::string uniqId, std::string filePath, bool isForceParse,
      plat::CancellationToken cancelToken) = 0;
};

}  // namespace kiv
