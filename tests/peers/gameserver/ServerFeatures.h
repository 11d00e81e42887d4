#pragma once
// The server's feature switches as the executable takes them (--features LIST): the names
// that the version query lists under `features` ("wallet", "buy_zavo_button", ...), which
// the client reads to switch its features on.

#include <string>
#include <string_view>
#include <vector>

namespace kiv::test::gameserver {

/// Reads a comma-separated list of feature names ("wallet,buy_zavo_button"), each kept once
/// in the order given. Throws std::invalid_argument naming the fault: an empty list or
/// name, or a name with characters other than lower-case letters, digits and '_'.
[[nodiscard]] std::vector<std::string> ParseFeatureList(std::string_view text);

}  // namespace kiv::test::gameserver
