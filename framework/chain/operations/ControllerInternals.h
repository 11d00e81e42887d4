#pragma once
// What the controller's operation files share: the load bracket and the small helpers of
// the failure convention.

#include <exception>
#include <optional>
#include <string>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "framework/chain/numeric/BigIntegerMath.h"
#include "platform/numeric/Exceptions.h"

#include <limits>

namespace kiv {

class EvmChainController::LoadBracket {
 public:
  explicit LoadBracket(const EvmChainController& controller) : end_(controller.EndLoadAction) {
    if (controller.BeginLoadAction) controller.BeginLoadAction();
  }
  ~LoadBracket() {
    if (end_) end_();
  }
  LoadBracket(const LoadBracket&) = delete;
  LoadBracket& operator=(const LoadBracket&) = delete;

 private:
  std::function<void()> end_;
};

namespace chain {

/// The message of the exception being handled (the failure's text of a result).
inline std::string CurrentFailureMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error.";
  }
}

/// A token's decimals as a 32-bit integer (plat::OverflowException beyond).
inline int DecimalsToInt(const BigInteger& decimals) {
  const BigInt value = ToBig(decimals);
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
    throw plat::OverflowException("Value was either too large or too small for an Int32.");
  return static_cast<int>(value);
}

/// Wipes a phrase or key text when it goes out of scope.
class WipeOnExit {
 public:
  explicit WipeOnExit(std::string& secret) noexcept : secret_(secret) {}
  ~WipeOnExit() { Wipe(secret_); }
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;

 private:
  std::string& secret_;
};

}  // namespace chain
}  // namespace kiv
