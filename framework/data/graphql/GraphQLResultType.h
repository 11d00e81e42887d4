#pragma once
// GraphQLResultType: the outcome recorded in a GraphQLResponse.

#include <array>
#include <cstdint>

#include "framework/core/util/EnumStr.h"

namespace kiv {

enum class GraphQLResultType : std::int32_t {
  Success = 0,          ///< a reply the data API may decode
  Cancel = 1,           ///< server errors that the game's hook answered Cancel
  Error = 2,            ///< a failed request, or errors the game's hook answered Error
  AlreadyExecuted = 3,  ///< never set by the sender
};

constexpr std::array<EnumEntry<GraphQLResultType>, 4> EnumEntries(GraphQLResultType) noexcept {
  return {{{GraphQLResultType::Success, "Success"},
           {GraphQLResultType::Cancel, "Cancel"},
           {GraphQLResultType::Error, "Error"},
           {GraphQLResultType::AlreadyExecuted, "AlreadyExecuted"}}};
}

}  // namespace kiv
