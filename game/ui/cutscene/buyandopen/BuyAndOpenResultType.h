#pragma once
// BuyAndOpenResultType: what a buy-and-open purchase produced; picks the result area shown.

#include <cstdint>

namespace nerolu {

enum class BuyAndOpenResultType : std::int32_t { Tackle = 0, TackleBox = 1, SkillItem = 2, Squid = 3, Ticket = 4 };

}  // namespace nerolu
