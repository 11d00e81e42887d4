#pragma once
// The UT dollar rate both tabs of the wallet page show their UT rows' dollar values with,
// read from the game server one way for both.

#include <optional>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

/// The server's UT dollar rate: its text read in any number form (thousands, exponent,
/// spaces) and kept only above 0. None when the call fails, answers no rate, or the rate
/// is no positive number. A cancelled read throws.
[[nodiscard]] plat::Task<std::optional<plat::Decimal>> ReadUtUsdRateAsync(plat::CancellationToken cancel);

}  // namespace nerolu
