/*
 * Stands in for a market site's backend on top of the local server's model. One function puts a
 * priced tackle up for sale under a fixed seller, the other looks a player up by wallet and
 * answers with the signed payment for a listing. The id from the first can be passed as the `id`
 * of the second, with kind "tackle".
 */
#include "tests/peers/gameserver/MarketSitePayments.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

constexpr const char* kSellerEmail = "seller@market.invalid";

std::string SiteLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The price is parsed before the state is edited, so a bad text throws without creating a seller
// or a tackle.
std::uint64_t SeedMarketListing(LocalGameServer& server, std::string_view price) {
  const auto amount = Amount::Parse(price);
  if (!amount || amount->units <= 0) throw std::invalid_argument("the price is no amount above 0: " + std::string(price));
  std::uint64_t tackleId = 0;
  server.EditState([&](ModelState& s) {
    PlayerState* seller = nullptr;
    // Looked up by e-mail first, so later calls add their tackles to the same seller.
    if (const auto it = s.byEmail.find(kSellerEmail); it != s.byEmail.end()) seller = &s.players.at(it->second);
    if (!seller) seller = &NewPlayer(s, 0, kSellerEmail, false);
    tackleId = AddTackleTo(s, *seller, 0, "RARE");
    seller->tackles.at(tackleId).listPrice = amount->Text();
  });
  return tackleId;
}

void AnswerMarketSitePayment(ModelState& state, std::int64_t nowMs, const httplib::Request& req, httplib::Response& res) {
  const std::string wallet = SiteLower(req.get_param_value("wallet"));
  const std::string kind = req.get_param_value("kind");
  const std::string idText = req.get_param_value("id");
  std::uint64_t id = 0;
  const bool known = kind == "tackle" || kind == "tackleBox" || kind == "item";
  // Digits are checked here because std::stoull would also take leading spaces and a sign, and
  // would wrap "-1" to a huge number.
  if (!known || idText.empty() || !std::all_of(idText.begin(), idText.end(), [](unsigned char c) { return std::isdigit(c); })) {
    res.status = 400;
    res.set_content("wallet, kind (tackle, tackleBox or item) and a decimal id are needed", "text/plain");
    return;
  }
  try {
    // With digits only, what remains to fail is the range: 18446744073709551616 is one too many
    // for 64 bits.
    id = std::stoull(idText);
  } catch (const std::exception&) {
    res.status = 400;
    res.set_content("the id is too large", "text/plain");
    return;
  }
  for (auto& [playerId, player] : state.players) {
    // An empty wallet parameter matches nobody and ends in the 404 below. The first player with
    // the wallet decides the answer, even when signing is refused.
    if (wallet.empty() || !player.social.walletAddress || SiteLower(*player.social.walletAddress) != wallet) continue;
    try {
      res.set_content(SignMarketPayment(state, nowMs, playerId, kind, id), "text/plain");
    } catch (const AppError& e) {
      res.status = 409;
      res.set_content(e.what(), "text/plain");
    }
    return;
  }
  res.status = 404;
  res.set_content("no player has registered this wallet", "text/plain");
}

}  // namespace kiv::test::gameserver
