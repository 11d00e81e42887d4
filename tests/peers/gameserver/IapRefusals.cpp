#include "tests/peers/gameserver/IapRefusals.h"

#include <utility>

#include "tests/peers/gameserver/LocalGameServer.h"

namespace kiv::test {

namespace gameserver {

std::optional<std::string> TakeIapRefusal(ModelState& state, const std::string& transactionId) {
  const auto it = state.iapRefusals.find(transactionId);
  if (it == state.iapRefusals.end()) return std::nullopt;
  std::string code = it->second.first;
  if (--it->second.second <= 0) state.iapRefusals.erase(it);
  return code;
}

}  // namespace gameserver

void LocalGameServer::RefuseIapReceipt(const std::string& transactionId, std::string code, int sends) {
  EditState([&](gameserver::ModelState& state) {
    if (sends <= 0) {
      state.iapRefusals.erase(transactionId);
    } else {
      state.iapRefusals[transactionId] = {std::move(code), sends};
    }
  });
}

std::vector<std::string> LocalGameServer::GrantedIapTransactions(std::uint64_t userId) const {
  std::vector<std::string> granted;
  ReadState([&](const gameserver::ModelState& state) {
    const auto player = state.players.find(userId);
    if (player == state.players.end()) return;
    for (const auto& key : player->second.social.registeredHashes)
      if (key.rfind("iap:", 0) == 0) granted.push_back(key.substr(4));
  });
  return granted;
}

}  // namespace kiv::test
