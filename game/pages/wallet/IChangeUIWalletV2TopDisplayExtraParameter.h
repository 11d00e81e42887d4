#pragma once
// IChangeUIWalletV2TopDisplayExtraParameter: marks the optional extra parameter of a
// display-state change; only the two tabs receive one.

namespace nerolu {

class IChangeUIWalletV2TopDisplayExtraParameter {
 public:
  virtual ~IChangeUIWalletV2TopDisplayExtraParameter() = default;
};

}  // namespace nerolu
