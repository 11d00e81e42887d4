#pragma once
// ChangeUIWalletV2TopDisplayStateEventParameter: the display-state change that the page's
// load states publish under ChangeTopDisplayState; every enabler reads it.

#include <cstdint>
#include <memory>

#include "framework/core/event/EventParameter.h"
#include "game/pages/wallet/IChangeUIWalletV2TopDisplayExtraParameter.h"
#include "game/pages/wallet/UIWalletV2TopDisplayState.h"

namespace nerolu {

class ChangeUIWalletV2TopDisplayStateEventParameter final
    : public kiv::ParameterChain<ChangeUIWalletV2TopDisplayStateEventParameter, kiv::EventParameter>,
      public std::enable_shared_from_this<ChangeUIWalletV2TopDisplayStateEventParameter> {
 public:
  ChangeUIWalletV2TopDisplayStateEventParameter(std::int64_t id, std::int64_t attribute,
                                                UIWalletV2TopDisplayState displayState,
                                                std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter> extraParameter)
      : ParameterChain(id), DisplayState(displayState), ExtraParameter(std::move(extraParameter)) {
    AddAttribute(attribute);
  }

  UIWalletV2TopDisplayState DisplayState;
  /// Null for the create and import tops.
  std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter> ExtraParameter;
};

}  // namespace nerolu
