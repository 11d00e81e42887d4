#pragma once
// OpenTxhWebViewEventParameter: a history row asks the page to show a transaction in the
// web view (OpenTxhWebView). An empty ChainId means the current chain.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/event/EventParameter.h"

namespace nerolu {

class OpenTxhWebViewEventParameter final : public kiv::ParameterChain<OpenTxhWebViewEventParameter, kiv::EventParameter>,
                                           public std::enable_shared_from_this<OpenTxhWebViewEventParameter> {
 public:
  OpenTxhWebViewEventParameter(std::int64_t id, std::int64_t attribute, std::string transactionHash,
                               std::string chainId)
      : ParameterChain(id), TransactionHash(std::move(transactionHash)), ChainId(std::move(chainId)) {
    AddAttribute(attribute);
  }

  std::string TransactionHash;
  std::string ChainId;
};

}  // namespace nerolu
