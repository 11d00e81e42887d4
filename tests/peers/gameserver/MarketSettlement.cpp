/*
 * Turns a registered transaction hash into a change of ownership inside the server's model. The
 * receipt is fetched over JSON-RPC, its Paid logs are decoded word by word, and each log is held
 * against the payment stored in the model under the same payment id. Only when every field agrees
 * does the holding leave the seller's map for the payer's. A log that fails a check is skipped
 * without an error, so the caller learns the outcome from the state alone.
 */
#include "tests/peers/gameserver/MarketSettlement.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include <cryptopp/keccak.h>
#include <nlohmann/json.hpp>

#include "tests/peers/gameserver/ShopSettlement.h"

namespace kiv::test::gameserver {

namespace {

using json = nlohmann::json;

// Addresses and hex words are compared as text, and the same address may be written with mixed
// case, so both sides pass through here first. The unsigned char parameter matters: std::tolower
// is undefined for negative char values.
std::string SettlementLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// "0x" and the Keccak-256 of the event's signature: the Paid event's first topic.
std::string PaidTopic() {
  // Computed once, on the first call, and then shared. Each byte gives its high half first, so
  // 0xa5 is written "a5".
  static const std::string topic = [] {
    const std::string signature = "Paid(uint256,address,uint256,uint256)";
    unsigned char digest[32];
    CryptoPP::Keccak_256 keccak;
    keccak.CalculateDigest(digest, reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "0x";
    for (const unsigned char b : digest) {
      out.push_back(kDigits[b >> 4]);
      out.push_back(kDigits[b & 15]);
    }
    return out;
  }();
  return topic;
}

/// A 32-byte word ("0x" + 64 hexadecimal digits) as a number; false when it does not fit 64 bits.
bool WordNumber(std::string_view word, std::uint64_t& out) {
  // Both checks come before `out` is touched. After a later failure `out` may hold 0 or part of a
  // number, so use it only when the result is true.
  if (word.size() != 66 || word.substr(0, 2) != "0x") return false;
  out = 0;
  for (std::size_t i = 2; i < word.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    // The 64 digits sit at indexes 2 to 65, and the last 16 of them, from index 50, make up the
    // low 64 bits. A word ending in "ff" after zeros gives 255, while 2 to the power 64 puts its 1
    // at index 49 and is refused.
    if (i < 50 && digit != 0) return false;  // above 64 bits
    if (i >= 50) out = out * 16 + static_cast<std::uint64_t>(digit);
  }
  return true;
}

/// A whole number of 0 or more as the 64 hexadecimal digits of its 32-byte word.
std::string WordDigits(Amount::Units n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits(64, '0');
  // Fills from the right, one digit per 4 bits, and leaves the leading zeros in place: 255 becomes
  // 62 zeros and "ff", and 0 stays 64 zeros.
  for (std::size_t i = digits.size(); i > 0 && n > 0; --i) {
    digits[i - 1] = kDigits[(n & 15).convert_to<unsigned>()];
    n >>= 4;
  }
  return digits;
}

// Gives null for no connection, a status other than 200, a body that is no JSON object or a reply
// without a result, so the caller needs a single is_object check for all of them.
json ReceiptOf(const std::string& upstream, const std::string& hash) {
  httplib::Client client(upstream);
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(5, 0);  // the server's lock is held meanwhile
  const json request = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "eth_getTransactionReceipt"}, {"params", {hash}}};
  const auto answer = client.Post("/", request.dump(), "application/json");
  if (!answer || answer->status != 200) return nullptr;
  // With exceptions off, broken JSON parses to a discarded value, which the is_object check below
  // turns away.
  const json reply = json::parse(answer->body, nullptr, false);
  if (!reply.is_object() || !reply.contains("result")) return nullptr;
  return reply["result"];
}

// The member pointer picks the map, so tackles, boxes and items share this code. False means that
// no other player has the id listed for sale, and nothing has changed.
template <class Holding>
bool MoveSettledHolding(std::map<std::uint64_t, Holding> PlayerState::*holdings, ModelState& state, PlayerState& buyer,
                        std::uint64_t id) {
  for (auto& [playerId, seller] : state.players) {
    if (&seller == &buyer) continue;
    auto& map = seller.*holdings;
    const auto it = map.find(id);
    if (it == map.end() || !it->second.listPrice) continue;
    // The map node itself changes hands, so the holding keeps its id and its other fields. The
    // listing is cleared before the insert, or the buyer would own something still on sale.
    auto node = map.extract(it);
    node.mapped().listPrice.reset();
    node.mapped().listedAtMs = 0;
    (buyer.*holdings).insert(std::move(node));
    return true;
  }
  return false;
}

}  // namespace

void SettleMarketPaymentHash(ModelState& state, PlayerState& payer, const std::string& hash, std::int64_t nowMs) {
  if (state.chainRelayUpstream.empty() || !payer.social.walletAddress) return;
  std::string contract;
  // The loop runs to the end, so with several MARKET_SERVICE entries the last one counts.
  for (const auto& c : state.contracts)
    if (c.kind == "MARKET_SERVICE") contract = SettlementLower(c.address);
  if (contract.empty()) return;
  const json receipt = ReceiptOf(state.chainRelayUpstream, hash);
  if (!receipt.is_object() || receipt.value("status", "") != "0x1") return;  // missing or reverted
  if (SettlementLower(receipt.value("from", "")) != SettlementLower(*payer.social.walletAddress)) return;
  if (!receipt.contains("logs") || !receipt["logs"].is_array()) return;
  // One transaction may carry several Paid events. Each is judged alone, so a mismatch moves on to
  // the next log instead of ending the search.
  for (const auto& log : receipt["logs"]) {
    if (SettlementLower(log.value("address", "")) != contract) continue;
    const auto& topics = log.value("topics", json::array());
    if (topics.size() < 3 || SettlementLower(topics[0].get<std::string>()) != PaidTopic()) continue;
    std::uint64_t paymentId = 0;
    if (!WordNumber(topics[1].get<std::string>(), paymentId)) continue;
    const auto paid = state.marketPayments.find(paymentId);
    // The settled flag makes a second registration of the same hash harmless: the payment is found
    // again but moves nothing.
    if (paid == state.marketPayments.end() || paid->second.settled || paid->second.buyerId != payer.id) continue;
    const std::string payerWord = SettlementLower(topics[2].get<std::string>());
    // An address fills only the last 40 digits of its word. After "0x" and 24 digits of padding it
    // starts at index 26.
    if (payerWord.size() != 66 || "0x" + payerWord.substr(26) != SettlementLower(*payer.social.walletAddress)) continue;
    const std::string data = log.value("data", "");
    std::uint64_t eventId = 0;
    // The data is "0x" and two words of 64 digits: the amount at index 2 and the listing's id at
    // index 66.
    if (data.size() != 2 + 128 || !WordNumber("0x" + data.substr(66, 64), eventId)) continue;
    // The signed amount: the listing price in the native coin's smallest unit.
    const auto wei = ShopPriceInWei(paid->second.listPrice);
    // The amount is compared as hex text, because WordNumber would refuse a value above 64 bits.
    if (!wei || SettlementLower(data.substr(2, 64)) != WordDigits(Amount::Units(*wei)) ||
        eventId != paid->second.holdingId)
      continue;
    // The deadline is in seconds and the clock in milliseconds: a deadline of 100 still passes at
    // 100000 and fails at 100001. The time that counts is the caller's `nowMs`, not the block's.
    if (paid->second.deadlineSec * 1000 < nowMs) continue;
    const std::string& kind = paid->second.kind;
    const bool moved = kind == "tackle"      ? MoveSettledHolding(&PlayerState::tackles, state, payer, eventId)
                       : kind == "tackleBox" ? MoveSettledHolding(&PlayerState::tackleBoxes, state, payer, eventId)
                                             : MoveSettledHolding(&PlayerState::items, state, payer, eventId);
    // Set only after a real move, so a payment whose listing is gone stays unsettled.
    if (moved) paid->second.settled = true;
  }
}

}  // namespace kiv::test::gameserver
