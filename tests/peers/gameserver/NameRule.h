#pragma once
// The rule by which the local game server judges a new user name. Without a rule set, a
// name is refused when it is empty or longer than 64 bytes. A test sets its own rule on
// the model (LocalGameServer::EditState): each check gives its own reason, so one name can
// be refused for several reasons at once (too long and holding a forbidden word, say).

#include <cstddef>
#include <string>
#include <vector>

namespace kiv::test::gameserver {

struct ModelState;

struct PeerNameRule {
  /// Most characters (UTF-8 code points) a name may have.
  std::size_t maxCharacters = 12;
  /// Texts a name may not contain (compared byte for byte), one reason each.
  std::vector<std::string> forbiddenWords;
};

/// The reasons the server refuses `name` for, in a fixed order; empty: accepted.
[[nodiscard]] std::vector<std::string> NameRefusals(const ModelState& state, const std::string& name);

}  // namespace kiv::test::gameserver
