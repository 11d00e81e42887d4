#pragma once
// BuyAndOpenUserAction: what the player chose on the buy-and-open result; the shop sets
// None before playing and reads it afterwards (Recycle: it sends the recycle request).

#include <cstdint>

namespace nerolu {

enum class BuyAndOpenUserAction : std::int32_t { None = 0, Keep = 1, Recycle = 2 };

}  // namespace nerolu
