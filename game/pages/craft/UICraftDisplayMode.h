#pragma once
// UICraftDisplayMode: the craft page's four recipe lists, in tab order.

#include <cstdint>

namespace nerolu {

enum class UICraftDisplayMode : std::int32_t { TokenCraft = 0, ItemCraft = 1, CapsuleCraft = 2, AvatarCraft = 3 };

}  // namespace nerolu
