/*
 * Turns a pending chain-to-spending transfer into a credited balance by reading its transaction
 * receipt over JSON-RPC and decoding the deposit event by hand. SettleChainDeposits walks the
 * player's transfers and hands the pending ones to SettleChainDeposit, which matches a log by
 * emitter, topic, sender and user id before it scales the amount and adds it to spending. The
 * record's status guards against a second credit: work starts only from TRANSACTING, and DONE or
 * REVERTED ends it. The chain is reached through a passed-in function, and an exception from it
 * leaves the record and the balance as they were.
 */
#include "tests/peers/gameserver/ChainDeposits.h"

#include <httplib.h>

#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

// keccak256("TransferToServer(address,uint256,uint256)"): the deposit event of the game's
// token, native and NFT contracts (sender indexed; amount or token id, then the user id).
constexpr const char* kTransferToServerTopic = "0x97b2b986b2a833752236541890f45af6e1de137c2585a75db81376f1c01b0481";
// decimals()
constexpr const char* kDecimalsCall = "0x313ce567";
constexpr int kNativeDecimals = 18;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TextAt(const json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

/// The 20-byte address of a "0x" text of 40 hex digits, or of a 32-byte topic word that
/// holds one, in lower case; empty for anything else.
std::string AddressOf(const std::string& text) {
  // The length is tested first, so the two index reads stay in range; 42 is "0x" plus 40 digits.
  if (text.size() < 42 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return {};
  const std::string digits = Lower(text.substr(2));
  for (const char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
  if (digits.size() == 40) return digits;
  // A topic word carries the address in its last 40 digits, so the first 24 must be zeros. An
  // all-zero word passes too, because npos is not below 24, and gives the zero address.
  if (digits.size() != 64 || digits.find_first_not_of('0') < 24) return {};
  return digits.substr(24);
}

/// A hex word ("0x" and up to 64 digits) as a whole number; none past 40 significant digits
/// (no real amount comes near) or when malformed.
std::optional<Amount::Units> WordOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 64) return std::nullopt;
  const auto first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Amount::Units(0);
  // Padding goes before the length is judged: a 64-digit word for 1000 shrinks to "3e8", which the
  // loop reads as 3, then 3*16+14 = 62, then 62*16+8 = 1000.
  digits.remove_prefix(first);
  if (digits.size() > 40) return std::nullopt;
  Amount::Units value = 0;
  for (const char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : std::isxdigit(static_cast<unsigned char>(c))
                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                      : -1;
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
  }
  return value;
}

std::optional<Amount::Units> HexOf(const std::string& text) {
  if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return std::nullopt;
  return WordOf(std::string_view(text).substr(2));
}

/// `units` of a token with `decimals` places as a spending amount.
std::optional<Amount> AmountOf(const Amount::Units& units, int decimals) {
  if (decimals < 0 || decimals > Amount::kPlaces) return std::nullopt;
  // Each missing place multiplies by ten, so a token two places short of kPlaces has its units
  // multiplied by 100. More places than kPlaces were refused above, since they would need a
  // division that drops digits.
  Amount::Units scale = 1;
  for (int i = decimals; i < Amount::kPlaces; ++i) scale *= 10;
  return Amount{units * scale};
}

int DecimalsOf(const std::string& kind, const std::string& contract, const ChainRpc& rpc) {
  if (kind == "NT") return kNativeDecimals;
  const json answer = rpc("eth_call", json::array({json{{"to", contract}, {"data", kDecimalsCall}}, "latest"}));
  const auto value = answer.is_string() ? HexOf(answer.get<std::string>()) : std::nullopt;
  // An ERC-20 contract returns its decimals as a uint8, hence 255; the bound also keeps the cast
  // to int in range.
  if (!value || *value > 255) throw std::runtime_error("The token gave no decimals.");
  return static_cast<int>(*value);
}

}  // namespace

ChainRpc HttpChainRpc(std::string url) {
  return [url = std::move(url)](const std::string& method, const json& params) -> json {
    httplib::Client client(url);
    client.set_read_timeout(20, 0);
    const json request{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}};
    const auto answer = client.Post("/", request.dump(), "application/json");
    if (!answer || answer->status != 200) throw std::runtime_error("The chain did not answer " + method + ".");
    // With exceptions turned off, a malformed body becomes a discarded value, which is no object
    // and so ends in the refusal below.
    const json reply = json::parse(answer->body, nullptr, false);
    if (!reply.is_object() || reply.contains("error") || !reply.contains("result"))
      throw std::runtime_error("The chain refused " + method + ".");
    return reply["result"];
  };
}

bool SettleChainDeposit(const ModelState& state, PlayerState& p, TransferRecord& record, const ChainRpc& rpc) {
  if (record.direction != "CHAIN_TO_SPENDING" || record.status != "TRANSACTING" || !record.transactionHash)
    return false;
  const json receipt = rpc("eth_getTransactionReceipt", json::array({*record.transactionHash}));
  if (!receipt.is_object()) return false;  // not mined yet
  const auto revert = [&record] {
    record.status = "REVERTED";
    return true;
  };
  if (TextAt(receipt, "status") != "0x1") return revert();
  const std::string player = p.social.walletAddress ? AddressOf(*p.social.walletAddress) : std::string();
  // The empty test has to come first: an unreadable registered address and an unreadable sender
  // are both empty text and would compare equal.
  if (player.empty() || AddressOf(TextAt(receipt, "from")) != player) return revert();
  if (!receipt.contains("logs") || !receipt["logs"].is_array()) return revert();
  for (const auto& log : receipt["logs"]) {
    const std::string emitter = AddressOf(TextAt(log, "address"));
    const ContractState* contract = nullptr;
    for (const auto& known : state.contracts)
      if (!emitter.empty() && AddressOf(known.address) == emitter) {
        contract = &known;
        break;
      }
    // Two topics are the event's signature and its indexed sender; the value and the user id are
    // not indexed and stand in the data.
    if (!contract || !log.contains("topics") || !log["topics"].is_array() || log["topics"].size() != 2) continue;
    const auto& topics = log["topics"];
    if (!topics[0].is_string() || Lower(topics[0].get<std::string>()) != kTransferToServerTopic) continue;
    if (!topics[1].is_string() || AddressOf(topics[1].get<std::string>()) != player) continue;
    const std::string data = TextAt(log, "data");
    // Two words of 64 digits follow "0x": the value starts at character 2 and the user id at 66.
    if (data.size() != 2 + 128 || data.rfind("0x", 0) != 0) continue;
    const auto value = WordOf(std::string_view(data).substr(2, 64));
    const auto userId = WordOf(std::string_view(data).substr(66, 64));
    // A log that does not fit is passed over rather than reverting the move, because a later log
    // of the same receipt may still match.
    if (!value || !userId || *userId != Amount::Units(p.id)) continue;
    const std::string& kind = contract->kind;
    if (kind != "GT" && kind != "UT" && kind != "NT") return false;  // NFTs are not credited here
    // DecimalsOf may throw, so it runs before the record or the balance is touched.
    const auto amount = AmountOf(*value, DecimalsOf(kind, contract->address, rpc));
    if (!amount || *amount <= Amount{}) continue;
    record.kind = kind;
    record.decimalValue = amount->Text();
    record.status = "DONE";
    SpendingOf(p, kind) = SpendingOf(p, kind) + *amount;
    return true;
  }
  return revert();
}

void SettleChainDeposits(const ModelState& state, PlayerState& p, const ChainRpc& rpc) {
  if (!rpc) return;
  for (auto& record : p.social.transfers) {
    if (record.direction != "CHAIN_TO_SPENDING" || record.status != "TRANSACTING") continue;
    try {
      // The try sits inside the loop, so one failed call does not keep the remaining transfers
      // from being settled.
      SettleChainDeposit(state, p, record, rpc);
    } catch (const std::exception&) {
      // The chain did not answer: the move stays pending and is tried again later.
    }
  }
}

}  // namespace kiv::test::gameserver
