/*
 * Builds a payment from the shop's argument record or the market's escaped JSON, checks it and
 * lays it out as contract arguments. Both sources are first reduced to the same ten texts, and one
 * constructor parses these, so the two kinds follow the same number rules. Construction rejects
 * only unreadable text; signature lengths, addresses and the deadline wait for Validate, which has
 * to run before PayArguments is used for a transaction.
 */
#include "game/wallet/chain/PayRequest.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <limits>
#include <stdexcept>
#include <utility>

#include "framework/chain/crypto/Address.h"
#include "game/protocol/AllRecords.h"
#include "platform/numeric/Exceptions.h"
#include "platform/text/UriEscape.h"

namespace nerolu {

namespace {

std::string_view WithoutPrefix(std::string_view hex) {
  if (hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex.remove_prefix(2);
  return hex;
}

// The whole original text is passed along only for the error message. The cast to unsigned char is
// needed because isxdigit is undefined for negative char values.
void RequireHexDigits(std::string_view digits, std::string_view text) {
  for (char c : digits)
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      throw plat::FormatException("The text \"" + std::string(text) + "\" is not hexadecimal.");
}

kiv::BigInteger HexNumber(std::string_view text) {
  const std::string_view digits = WithoutPrefix(text);
  // Both an empty text and a bare "0x" end here as zero.
  if (digits.empty()) return {};
  RequireHexDigits(digits, text);
  return kiv::BigInteger::FromHex(digits);
}

// An empty text gives no bytes rather than an error; Validate later refuses it by its length.
std::vector<std::uint8_t> HexBytes(std::string_view text) {
  std::string digits(WithoutPrefix(text));
  RequireHexDigits(digits, text);
  // An odd count gets a leading zero so that the digits pair up from the right: "abc" becomes
  // "0abc" and then the bytes 0x0a and 0xbc.
  if (digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::uint8_t HexByte(std::string_view text) {
  const kiv::BigInteger value = HexNumber(text);
  // The range is tested before the conversion, so "0x1b" gives 27 while "0x100" throws instead of
  // being cut to 0.
  if (value > kiv::BigInteger(255)) throw std::overflow_error("The signature value v does not fit in 8 bits.");
  return static_cast<std::uint8_t>(std::stoi(value.ToString()));
}

std::string LowerHex(const std::vector<std::uint8_t>& bytes) {
  static const char* const digits = "0123456789abcdef";
  std::string out;
  for (const auto b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}

// An absent argument becomes an empty text. The order must follow the fields of PayRequestSource:
// all ten are strings, so a swapped pair would still compile.
PayRequest::PayRequestSource SourceOf(const OnChainPayArguments& a) {
  return {a.paymentId.value_or(""), a.amount.value_or(""), a.seller.value_or(""),  a.share.value_or(""),
          a.shareTo.value_or(""),   a.eventId.value_or(""), a.deadline.value_or(""), a.v.value_or(""),
          a.r.value_or(""),         a.s.value_or("")};
}

PayRequest::PayRequestSource SourceOfText(std::string_view paymentText) {
  // Unescaping comes first, as the JSON quotes and braces may be escaped. With exceptions turned
  // off, malformed JSON yields a discarded value, which is not an object and so meets the same
  // error as an array.
  const nlohmann::json json = nlohmann::json::parse(plat::UnescapeDataString(paymentText), nullptr, false);
  if (!json.is_object()) throw std::invalid_argument("The payment text is not a JSON object.");
  const auto member = [&](const char* name) {
    const auto it = json.find(name);
    // A missing or null member counts as empty, so a number reads as zero and an address is left
    // for Validate to refuse.
    if (it == json.end() || it->is_null()) return std::string();
    // A bare JSON number is refused rather than converted, because the texts are read as
    // hexadecimal: "10" means 16.
    if (!it->is_string()) throw std::invalid_argument(std::string("The payment member ") + name + " is not a text.");
    return it->get<std::string>();
  };
  return {member("paymentId"), member("amount"), member("seller"), member("share"), member("shareTo"),
          member("eventId"),   member("deadline"), member("v"),    member("r"),     member("s")};
}

}  // namespace

PayRequest::PayRequest(const PayRequestSource& source, EContractKind contractKind)
    : PaymentId(HexNumber(source.paymentId)),
      Amount(HexNumber(source.amount)),
      Seller(source.seller),
      Share(HexNumber(source.share)),
      ShareTo(source.shareTo),
      EventId(HexNumber(source.eventId)),
      Deadline(HexNumber(source.deadline)),
      V(HexByte(source.v)),
      R(HexBytes(source.r)),
      S(HexBytes(source.s)),
      ContractKind(contractKind) {}

PayRequest::PayRequest(const OnChainPayArguments& arguments, EContractKind contractKind)
    : PayRequest(SourceOf(arguments), contractKind) {}

PayRequest::PayRequest(std::string_view paymentText, EContractKind contractKind)
    : PayRequest(SourceOfText(paymentText), contractKind) {}

plat::DateTime PayRequest::GetDeadlineDateTime() const {
  // This check keeps the text short enough for stoll below, which would throw its own error for a
  // huge deadline.
  if (Deadline > kiv::BigInteger(static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max())))
    throw std::overflow_error("The deadline does not fit in 32 bits.");
  return plat::DateTime::FromUnixTimeSeconds(std::stoll(Deadline.ToString()));
}

// Two labels differ from the field names: PaymentId prints as PaymentKey and Share as Fee.
std::string PayRequest::ToString() const {
  return "PaymentKey: " + PaymentId.ToString() + "\n Amount: " + Amount.ToString() + "\n Seller: " + Seller +
         "\n Fee: " + Share.ToString() + "\n ShareTo: " + ShareTo + "\n EventId: " + EventId.ToString() +
         "\n Deadline: " + Deadline.ToString() + "\n V: " + std::to_string(V) + "\n R: 0x" + LowerHex(R) + "\n S: 0x" +
         LowerHex(S) + "\n";
}

void PayRequest::Validate(const plat::DateTime& now) const {
  if (R.size() != 32) throw std::invalid_argument("The payment's signature value r is not 32 bytes.");
  if (S.size() != 32) throw std::invalid_argument("The payment's signature value s is not 32 bytes.");
  if (V != 27 && V != 28) throw std::invalid_argument("The payment's signature value v is neither 27 nor 28.");
  // The server's addresses are checked as every address from outside is (a checksummed
  // text must match its checksum), naming the one refused.
  try {
    kiv::chain::RequireAddressText(Seller);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("The payment's seller is not an address: ") + e.what());
  }
  try {
    kiv::chain::RequireAddressText(ShareTo);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("The payment's share recipient is not an address: ") + e.what());
  }
  // A deadline equal to the current second already counts as passed: at 1000, a deadline of 1000
  // is refused and 1001 is accepted.
  if (Deadline <= kiv::BigInteger(now.ToUnixTimeSeconds()))
    throw std::invalid_argument("The payment's deadline has passed.");
}

// The values carry no names, so their position alone ties them to the contract's parameters;
// reordering them would change what is paid.
std::vector<kiv::AbiValue> PayRequest::PayArguments() const {
  return {kiv::AbiValue(PaymentId), kiv::AbiValue(Amount),   kiv::AbiValue(Seller),
          kiv::AbiValue(Share),     kiv::AbiValue(ShareTo),  kiv::AbiValue(EventId),
          kiv::AbiValue(Deadline),  kiv::AbiValue(static_cast<int>(V)), kiv::AbiValue(R),
          kiv::AbiValue(S)};
}

}  // namespace nerolu
