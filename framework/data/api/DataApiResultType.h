#pragma once
// DataApiResultType: the result state of a data API. Setting it away from Executing is the
// one completion signal the data-API executor watches.

#include <cstdint>

namespace kiv {

enum class DataApiResultType : std::int32_t {
  /// Set by the executor when a run starts; also the state of a data API never run.
  Executing = 0,
  /// The run finished; the data API's result (if it has one) is available.
  Success = 1,
  /// The run finished with an error (or failed before it set a result).
  Error = 2,
};

}  // namespace kiv
