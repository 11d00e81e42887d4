#pragma once
// PayRequest: a server-signed on-chain payment of the shop (from the server's
// OnChainPayArguments, to the SHOP_SERVICE contract) or of the market (from the page's
// URL-escaped JSON text, to MARKET_SERVICE). The numbers and v are hexadecimal texts (0x
// optional, empty reads as zero), r and s hexadecimal bytes. A text with a character that
// is not a hexadecimal digit throws plat::FormatException, a v above 0xff std::overflow_error,
// a market text that is not a JSON object std::invalid_argument.
//
// Validate is what the payment checks before anything is signed: R and S of 32 bytes, V 27
// or 28, both addresses 20 bytes of hexadecimal, the deadline after `now`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/chain/abi/AbiValue.h"
#include "framework/chain/numeric/BigInteger.h"
#include "game/protocol/Enums.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct OnChainPayArguments;

class PayRequest {
 public:
  /// The JSON form of a request (the market page's text), every member a text.
  struct PayRequestSource {
    std::string paymentId, amount, seller, share, shareTo, eventId, deadline, v, r, s;
  };

  PayRequest() = default;
  PayRequest(const OnChainPayArguments& arguments, EContractKind contractKind);
  PayRequest(std::string_view paymentText, EContractKind contractKind);
  explicit PayRequest(const PayRequestSource& source, EContractKind contractKind);

  kiv::BigInteger PaymentId;
  kiv::BigInteger Amount;
  std::string Seller;
  kiv::BigInteger Share;
  std::string ShareTo;
  kiv::BigInteger EventId;
  kiv::BigInteger Deadline;
  std::uint8_t V = 0;
  std::vector<std::uint8_t> R;
  std::vector<std::uint8_t> S;
  EContractKind ContractKind = EContractKind::SHOP_SERVICE;

  /// The deadline as a UTC date (std::overflow_error above 4294967295 seconds).
  [[nodiscard]] plat::DateTime GetDeadlineDateTime() const;
  /// "PaymentKey: ...\n Amount: ...\n ..." with R and S in lower-case hexadecimal.
  [[nodiscard]] std::string ToString() const;
  /// std::invalid_argument naming the first field that a payment may not carry.
  void Validate(const plat::DateTime& now) const;
  /// The ten values of the contract function "pay", in its parameter order.
  [[nodiscard]] std::vector<kiv::AbiValue> PayArguments() const;
};

}  // namespace nerolu
