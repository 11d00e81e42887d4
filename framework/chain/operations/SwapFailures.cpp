// The causes a failed swap names, and the classification of a failure that no more
// specific step took: the node's refusal (an RPC error reply, found through the chain of
// nested causes) is "TxRejected"; everything else, transport failures, time-outs and
// cancellations first, is "Network".

#include "framework/chain/EvmChainController.h"
#include "framework/chain/rpc/RpcExceptions.h"

namespace kiv {

namespace {

// Whether the exception or one of its nested causes is an RPC error reply.
bool HoldsRpcResponse(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const RpcResponseException&) {
    return true;
  } catch (const std::nested_exception& nested) {
    return HoldsRpcResponse(nested.nested_ptr());
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string EvmChainController::SwapUserErrorKindName(WalletSwapUserErrorKind kind) {
  switch (kind) {
    case WalletSwapUserErrorKind::OptimalFeeNotFound: return "OptimalFeeNotFound";
    case WalletSwapUserErrorKind::QuoteFailed: return "QuoteFailed";
    case WalletSwapUserErrorKind::TxRejected: return "TxRejected";
    case WalletSwapUserErrorKind::ReceiptTimeout: return "ReceiptTimeout";
    case WalletSwapUserErrorKind::OnChainRevert: return "OnChainRevert";
    case WalletSwapUserErrorKind::Network: return "Network";
  }
  return "Network";
}

std::string EvmChainController::GetSwapLocalizedMessageOptimalFeeNotFound() {
  return SwapUserErrorKindName(WalletSwapUserErrorKind::OptimalFeeNotFound);
}
std::string EvmChainController::GetSwapLocalizedMessageQuoteFailed() {
  return SwapUserErrorKindName(WalletSwapUserErrorKind::QuoteFailed);
}
std::string EvmChainController::GetSwapLocalizedMessageTxRejected() {
  return SwapUserErrorKindName(WalletSwapUserErrorKind::TxRejected);
}
std::string EvmChainController::GetSwapLocalizedMessageReceiptTimeout() {
  return SwapUserErrorKindName(WalletSwapUserErrorKind::ReceiptTimeout);
}
std::string EvmChainController::GetSwapLocalizedMessageOnChainRevert() {
  return SwapUserErrorKindName(WalletSwapUserErrorKind::OnChainRevert);
}
std::string EvmChainController::GetSwapLocalizedMessageNetwork() {
  return SwapUserErrorKindName(WalletSwapUserErrorKind::Network);
}

std::string EvmChainController::GetSwapUserMessageForGenericSwapException(const std::exception_ptr& exception) {
  if (!exception) return GetSwapLocalizedMessageNetwork();
  try {
    std::rethrow_exception(exception);
  } catch (const RpcClientNoReplyException&) {
    return GetSwapLocalizedMessageNetwork();
  } catch (const plat::OperationCanceledException&) {
    return GetSwapLocalizedMessageNetwork();
  } catch (const RpcResponseException&) {
    return GetSwapLocalizedMessageTxRejected();
  } catch (...) {
  }
  return HoldsRpcResponse(exception) ? GetSwapLocalizedMessageTxRejected() : GetSwapLocalizedMessageNetwork();
}

}  // namespace kiv
