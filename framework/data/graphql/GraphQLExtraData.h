#pragma once
// GraphQLExtraData: the per-request options of a GraphQL data API, beside the base's
// IsSkipParse and IsDisableLoading. The game extends it with options of its own for its
// error-classification hook.
//
//   auto extra = std::make_shared<GraphQLExtraData>();
//   extra->IsDisableFatalError = true;     // a transport failure ends the request as Error at once
//   api->SetExtraData(extra);

#include <cstdint>
#include <optional>

#include "framework/data/api/DataApiExtraDataBase.h"

namespace kiv {

class GraphQLExtraData : public DataApiExtraDataBase {
 public:
  /// A transport failure ends the request at once with the outcome Error: no retry, no
  /// dialog and no error report.
  bool IsDisableFatalError = false;
  /// Replaces the configured time-out (seconds) of the first attempt of this request.
  std::optional<std::int32_t> TimeOutSecOverride;
};

}  // namespace kiv
