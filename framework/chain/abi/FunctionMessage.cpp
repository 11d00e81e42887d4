/*
 * Builds the messages for three token calls and encodes a message from its own signature text,
 * which alone supplies the parameter types.
 */
#include "framework/chain/abi/FunctionMessage.h"

#include "framework/chain/abi/AbiCodec.h"

namespace kiv {

std::vector<std::uint8_t> FunctionMessage::Encode() const {
  return chain::AbiFunction::FromSignature(Signature).EncodeCall(Arguments);
}

FunctionMessage BalanceOfFunction::ToMessage() const {
  FunctionMessage m;
  m.Signature = "balanceOf(address)";
  m.Arguments = {AbiValue(Account)};
  m.TransactionType = 2;
  return m;
}

FunctionMessage TransferFunction::ToMessage() const {
  FunctionMessage m;
  m.Signature = "transfer(address,uint256)";
  m.Arguments = {AbiValue(To), AbiValue(Value)};
  m.TransactionType = TransactionType;
  return m;
}

FunctionMessage TransferFromFunction::ToMessage() const {
  FunctionMessage m;
  m.Signature = "transferFrom(address,address,uint256)";
  // Arguments pair with the signature's parameter types by position, so swapping From and To would
  // still encode but reverse the transfer.
  m.Arguments = {AbiValue(From), AbiValue(To), AbiValue(TokenId)};
  m.TransactionType = TransactionType;
  return m;
}

}  // namespace kiv
