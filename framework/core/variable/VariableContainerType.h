#pragma once
// VariableContainerType: the seven typed tables of a VariableContainer, numbered as the
// variable settings store them.

#include <array>
#include <cstdint>

#include "framework/core/util/EnumStr.h"

namespace kiv {

enum class VariableContainerType : std::int32_t {
  String = 0,
  Float = 1,
  Int = 2,
  Bool = 3,
  Hash = 4,
  Vector3 = 5,
  Object = 6,
};

[[nodiscard]] constexpr std::array<EnumEntry<VariableContainerType>, 7> EnumEntries(VariableContainerType) noexcept {
  return {{{VariableContainerType::String, "String"},
           {VariableContainerType::Float, "Float"},
           {VariableContainerType::Int, "Int"},
           {VariableContainerType::Bool, "Bool"},
           {VariableContainerType::Hash, "Hash"},
           {VariableContainerType::Vector3, "Vector3"},
           {VariableContainerType::Object, "Object"}}};
}

}  // namespace kiv
