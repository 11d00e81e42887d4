#pragma once
// What the market site's own backend does for the development run and the client cases:
// a listing of another player to buy, and the server-signed payment of it that the site
// hands to the page. The signed payment is answered on GET /site/market-payment?wallet=
// ADDRESS&kind=tackle|tackleBox|item&id=ID (only while SetMarketSitePayments is on), for
// the player whose registered wallet is ADDRESS: the URL-escaped JSON text of its
// arguments (SignMarketPayment), or 404 (no such player), 409 (not buyable) with the reason.

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/peers/gameserver/GameModel.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace kiv::test::gameserver {

/// A seller ("seller@market.invalid", made once) lists a new tackle at `price`; its id.
/// std::invalid_argument for a text that is no amount above 0.
std::uint64_t SeedMarketListing(LocalGameServer& server, std::string_view price);

/// Answers a /site/market-payment request from `state` (the server's lock held).
void AnswerMarketSitePayment(ModelState& state, std::int64_t nowMs, const httplib::Request& req, httplib::Response& res);

}  // namespace kiv::test::gameserver
