#pragma once
// InGameYieldParameter: one yield row of a catch (the amount, the rate and the yield kind as
// the server gives them), built by the in-game catch command and shown by the catch cut scene.

#include <string>

namespace nerolu {

/// One part of a catch's yield.
struct InGameYieldParameter {
  std::string amount;
  std::string rate;
  std::string type;
};

}  // namespace nerolu
