// The amount reading of the wallet's sub-pages: what a field's text counts as (nothing,
// refused, zero, an amount), and the whole balance's text, which is cut toward zero and
// always reads back as at most the balance.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pages/wallet/subpages/common/WalletAmountInput.h"

namespace nerolu {
namespace {

const char* AmountKindName(WalletAmountInputKind kind) {
  switch (kind) {
    case WalletAmountInputKind::Empty: return "empty";
    case WalletAmountInputKind::Refused: return "refused";
    case WalletAmountInputKind::NotAboveZero: return "zero";
    case WalletAmountInputKind::AboveZero: return "amount";
  }
  return "?";
}

TEST(WalletAmountInputTest, AFieldsTextIsNothingRefusedZeroOrAnAmount) {
  struct Case {
    const char* text;
    int places;
    const char* kind;
    const char* amount;
  };
  const std::vector<Case> cases = {
      {"", 4, "empty", "0"},
      {".", 4, "refused", "0"},  // a lone point
      {"-", 4, "refused", "0"},  // a lone sign
      {"+", 4, "refused", "0"},
      {"-1", 4, "refused", "0"},
      {"+1", 4, "refused", "0"},
      {"abc", 4, "refused", "0"},
      {"1.2.3", 4, "refused", "0"},
      {" 1", 4, "refused", "0"},
      {"1,5", 4, "refused", "0"},
      {"1e3", 4, "refused", "0"},
      {"0.12345", 4, "refused", "0"},  // more decimals than the token has
      {"1.5", 0, "refused", "0"},
      {"0", 4, "zero", "0"},
      {"0.0000", 4, "zero", "0"},
      {"000", 4, "zero", "0"},
      {"0.0001", 4, "amount", "0.0001"},
      {".5", 4, "amount", "0.5"},
      {"5.", 4, "amount", "5"},
      {"12.3456", 4, "amount", "12.3456"},
      {"7", 0, "amount", "7"},
  };
  for (const Case& c : cases) {
    const auto reading = WalletAmountInput::ReadWithPlaces(c.text, c.places);
    EXPECT_STREQ(AmountKindName(reading.kind), c.kind) << "\"" << c.text << "\" with " << c.places;
    EXPECT_EQ(reading.amount, plat::Decimal::Parse(c.amount)) << "\"" << c.text << "\"";
    EXPECT_EQ(reading.IsAboveZero(), std::string(c.kind) == "amount") << "\"" << c.text << "\"";
  }
}

// A typed amount is not held to the places its token's balance is shown with: any amount
// the decimal holds exactly is read as typed (the chain checks the token's own decimals).
TEST(WalletAmountInputTest, ATypedAmountMayHaveMorePlacesThanTheBalanceShows) {
  struct Case {
    const char* text;
    const char* kind;
    const char* amount;
  };
  const std::vector<Case> cases = {
      {"1.123456", "amount", "1.123456"},
      {"0.000000000000000001", "amount", "0.000000000000000001"},  // one wei
      {"16777217", "amount", "16777217"},
      {"12345678901.123456789012345678", "amount", "12345678901.123456789012345678"},
      {"0.0000000000000000000000000001", "amount", "0.0000000000000000000000000001"},  // 28 places
      {"0.00000000000000000000000000001", "refused", "0"},  // 29: no decimal holds it
      {"123456789012345.123456789012345678", "refused", "0"},  // beyond 96 bits: it would be rounded
      {"0.000000000000000000", "zero", "0"},
  };
  for (const Case& c : cases) {
    const auto reading = WalletAmountInput::Read(c.text);
    EXPECT_STREQ(AmountKindName(reading.kind), c.kind) << "\"" << c.text << "\"";
    EXPECT_EQ(reading.amount, plat::Decimal::Parse(c.amount)) << "\"" << c.text << "\"";
    if (std::string(c.kind) == "amount") EXPECT_EQ(reading.amount.ToString(), c.amount) << "every digit as typed";
  }
}

TEST(WalletAmountInputTest, TheWholeBalanceIsCutTowardZeroAndReadsBack) {
  struct Case {
    const char* balance;
    int places;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"1.23456789", 4, "1.2345"},  // rounding would give 1.2346, more than is held
      {"0.99999", 2, "0.99"},
      {"9.99995", 4, "9.9999"},
      {"0.00009", 4, "0.0000"},  // less than the smallest step: nothing to send
      {"25", 4, "25"},
      {"3.5", 0, "3"},
      {"0", 4, "0"},
      {"-1", 4, "0"},  // an unread balance
  };
  for (const Case& c : cases) {
    const auto balance = plat::Decimal::Parse(c.balance);
    const std::string text = WalletAmountInput::AllTextWithPlaces(balance, c.places);
    EXPECT_EQ(text, c.text) << c.balance << " to " << c.places;
    const auto back = WalletAmountInput::ReadWithPlaces(text, c.places);
    EXPECT_NE(back.kind, WalletAmountInputKind::Refused) << text;
    if (balance > plat::Decimal::Zero) EXPECT_LE(back.amount, balance) << text;
  }
}

}  // namespace
}  // namespace nerolu
