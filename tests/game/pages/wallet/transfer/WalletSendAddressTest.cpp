// The send sub-pages' destination: what an address is (EIP-55's own
// checksummed vectors, the same addresses in one case, a letter's case off, a character
// too few or too many, a non-hexadecimal digit, no "0x") and what a scanned text names
// (a bare address, an "ethereum:" URI for the current chain, for another chain, or with
// more than an address).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/wallet/subpages/common/WalletSendAddress.h"

namespace nerolu::test {
namespace {

// The checksummed addresses EIP-55 lists as its test vectors.
const std::vector<std::string> kEip55Vectors = {
    "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed",
    "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
    "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB",
    "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb",
};

std::string SendAddressLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string SendAddressUpperDigits(std::string text) {
  std::transform(text.begin() + 2, text.end(), text.begin() + 2,
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The vector with the case of its first letter turned.
std::string SendAddressCaseFlipped(std::string text) {
  for (std::size_t i = 2; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c)) {
      text[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
      break;
    }
  }
  return text;
}

TEST(WalletSendAddressTest, AnAddressIsZeroXAndFortyHexDigitsInOneCaseOrChecksummed) {
  struct Case {
    std::string text;
    bool valid;
    const char* what;
  };
  std::vector<Case> cases;
  for (const auto& vector : kEip55Vectors) {
    cases.push_back({vector, true, "checksummed"});
    cases.push_back({SendAddressLower(vector), true, "lower case"});
    cases.push_back({SendAddressUpperDigits(vector), true, "upper case"});
    cases.push_back({SendAddressCaseFlipped(vector), false, "one letter's case off the checksum"});
  }
  const std::string lower = SendAddressLower(kEip55Vectors[0]);
  cases.push_back({lower.substr(0, 41), false, "41 characters"});
  cases.push_back({lower + "0", false, "43 characters"});
  cases.push_back({"0x" + lower.substr(2, 39) + "g", false, "a non-hexadecimal digit"});
  cases.push_back({"00" + lower.substr(2), false, "no 0x"});
  cases.push_back({std::string(42, 'a'), false, "any 42 characters"});
  cases.push_back({" " + lower.substr(0, 41), false, "a blank in front"});
  cases.push_back({"", false, "empty"});
  for (const Case& c : cases) EXPECT_EQ(WalletSendAddress::IsValid(c.text), c.valid) << c.what << ": " << c.text;
}

TEST(WalletSendAddressTest, AScanNamesAnAddressOnlyForTheCurrentChain) {
  const std::string address = kEip55Vectors[1];
  struct Case {
    std::string scanned;
    std::optional<std::string> named;
    const char* what;
  };
  const std::vector<Case> cases = {
      {address, address, "a bare address"},
      {SendAddressLower(address), SendAddressLower(address), "a bare lower-case address"},
      {"ethereum:" + address, address, "a URI without a chain"},
      {"ethereum:" + address + "@1337", address, "a URI for the current chain"},
      {"ethereum:" + address + "@1", std::nullopt, "a URI for another chain"},
      {"ethereum:" + address + "@13370", std::nullopt, "a URI for a chain whose id starts alike"},
      {"ethereum:" + address + "@", std::nullopt, "a URI with an empty chain"},
      {"ethereum:" + address + "?value=1e18", std::nullopt, "a URI with parameters"},
      {"ethereum:" + address + "/transfer?address=" + kEip55Vectors[2], std::nullopt, "a URI calling a function"},
      {"ethereum:" + SendAddressCaseFlipped(address), std::nullopt, "a URI whose address fails its checksum"},
      {"ethereum:pay-" + address, std::nullopt, "a URI with a prefix"},
      {"bitcoin:" + address, std::nullopt, "another scheme"},
      {address + " ", std::nullopt, "a trailing blank"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WalletSendAddress::FromScan(c.scanned, "1337"), c.named) << c.what;
    // The field shows the address named, or the text as it came, which its check refuses.
    const std::string field = WalletSendAddress::FieldTextOfScan(c.scanned, "1337");
    EXPECT_EQ(field, c.named.value_or(c.scanned)) << c.what;
    EXPECT_EQ(WalletSendAddress::IsValid(field), c.named.has_value()) << c.what;
  }
  EXPECT_EQ(WalletSendAddress::FromScan("ethereum:" + address + "@1337", ""), std::nullopt)
      << "without a known chain no chain matches";
}

}  // namespace
}  // namespace nerolu::test
