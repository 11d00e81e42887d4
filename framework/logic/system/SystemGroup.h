#pragma once
// SystemGroup: the ordinary system group of a game-system world.

#include <cstdint>

#include "framework/logic/system/SystemGroupBase.h"

namespace kiv {

/// The ordinary group.
class SystemGroup : public SystemGroupBase {
 public:
  explicit SystemGroup(std::int64_t groupId) noexcept : SystemGroupBase(groupId) {}
};

}  // namespace kiv
