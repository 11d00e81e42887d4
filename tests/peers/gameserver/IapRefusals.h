#pragma once
// The store receipts a test has the server refuse: a code for a transaction's next sends.

#include <optional>
#include <string>

#include "tests/peers/gameserver/GameModel.h"

namespace kiv::test::gameserver {

/// The refusal code of this send of the transaction's receipt, counting it; none when the
/// transaction is not refused (any more).
std::optional<std::string> TakeIapRefusal(ModelState& state, const std::string& transactionId);

}  // namespace kiv::test::gameserver
