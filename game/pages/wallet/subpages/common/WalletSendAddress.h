#pragma once
// WalletSendAddress: the destination of a send from the wallet, as the send sub-pages
// read it from their address field and from a scanned QR code.
//
// An address is "0x" and 40 hexadecimal digits, all in lower case, all in upper case, or
// in mixed case matching its EIP-55 checksum (a letter whose case is off is a typo, not
// another address). A scanned text is either such an address or an "ethereum:" payment
// URI holding one and, at most, "@" and the id of the chain the wallet is on; anything
// else in a URI (another chain, a function, parameters) is not taken as an address.
//
//   field->set_text(WalletSendAddress::FieldTextOfScan(scan.Value, chainId));
//   if (!WalletSendAddress::IsValid(field->text())) validator->CheckFlag(false, message);

#include <optional>
#include <string>
#include <string_view>

namespace nerolu {

class WalletSendAddress {
 public:
  static constexpr std::string_view UriScheme = "ethereum:";

  /// Whether `text` is an address a send may go to.
  [[nodiscard]] static bool IsValid(std::string_view text);
  /// The address a scanned text names: the text itself when it is an address, the URI's
  /// address when it is an "ethereum:" URI for `currentChainId` (or for no chain); none
  /// otherwise.
  [[nodiscard]] static std::optional<std::string> FromScan(std::string_view scanned, std::string_view currentChainId);
  /// What the address field shows after a scan: the scan's address, else the scanned
  /// text unchanged (which the field's check then refuses).
  [[nodiscard]] static std::string FieldTextOfScan(std::string_view scanned, std::string_view currentChainId);
};

}  // namespace nerolu
