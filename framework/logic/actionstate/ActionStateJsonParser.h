#pragma once
// ActionStateJsonParser: a parser whose source is a JSON text; no JSON form of
// action-state data is defined, so it hands back data without states or variables,
// one frame later. It keeps no cache.

#include <memory>

#include "framework/logic/actionstate/IActionStateDataParser.h"

namespace kiv {

class ActionStateJsonParser : public IActionStateDataParser,
                              public std::enable_shared_from_this<ActionStateJsonParser> {
 public:
  /// Does nothing.
  void Initialize() override {}
  /// Empty data for `srcData` (a std::string), after one frame.
  [[nodiscard]] plat::Task<std::shared_ptr<ActionStatePlayerData>> ParseAsync(
      std::any srcData, std::string uniqId, std::string filePath, bool isForceParse,
      plat::CancellationToken cancelToken) override;
};

}  // namespace kiv
