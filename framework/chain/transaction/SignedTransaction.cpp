/*
 * Builds the RLP field list of a transaction, hashes it for signing, then encodes it again with
 * the signature appended. Digest and raw bytes share one field builder per format, so what is
 * signed matches what is sent. The transaction hash is the Keccak-256 of the final raw bytes.
 */
#include "framework/chain/transaction/SignedTransaction.h"

#include "framework/chain/crypto/Secp256k1.h"
#include "framework/chain/transaction/Rlp.h"

namespace kiv::chain {

namespace {

std::vector<std::uint8_t> Int(const BigInt& value) {
  const auto bytes = ToMinimalBytes(value);
  return rlp::EncodeBytes(bytes);
}
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes) { return rlp::EncodeBytes(bytes); }
// Signature halves are RLP integers, which may not have leading zeros. A 32-byte value starting
// with one zero byte is written as 31 bytes under the prefix 0x9f.
std::vector<std::uint8_t> Word(std::span<const std::uint8_t> bytes) {
  std::size_t skip = 0;
  while (skip < bytes.size() && bytes[skip] == 0) ++skip;
  return rlp::EncodeBytes(bytes.subspan(skip));
}

// The order is fixed by EIP-1559; the last item is the empty access list, encoded as the single
// byte 0xc0.
std::vector<std::vector<std::uint8_t>> Eip1559Fields(const UnsignedTransaction& tx) {
  return {Int(tx.chainId),  Int(tx.nonce), Int(tx.maxPriorityFeePerGas), Int(tx.maxFeePerGas),
          Int(tx.gasLimit), Bytes(tx.to),  Int(tx.value),                Bytes(tx.data),
          rlp::EncodeList({})};
}

std::vector<std::vector<std::uint8_t>> LegacyFields(const UnsignedTransaction& tx) {
  return {Int(tx.nonce), Int(tx.gasPrice), Int(tx.gasLimit), Bytes(tx.to), Int(tx.value), Bytes(tx.data)};
}

// The type byte stands before the RLP list, not inside it, and is covered by both hashes.
std::vector<std::uint8_t> Typed(std::uint8_t type, std::vector<std::uint8_t> payload) {
  payload.insert(payload.begin(), type);
  return payload;
}

}  // namespace

Hash32 Eip1559SigningHash(const UnsignedTransaction& tx) {
  return Keccak256(Typed(0x02, rlp::EncodeList(Eip1559Fields(tx))));
}

SignedTransaction SignEip1559(const UnsignedTransaction& tx, std::span<const std::uint8_t> privateKey) {
  const RecoverableSignature signature = SignRecoverable(Eip1559SigningHash(tx), privateKey);
  auto fields = Eip1559Fields(tx);
  // Type 2 carries the bare recovery id, since the chain id is already a field of its own.
  fields.push_back(Int(signature.recoveryId));
  fields.push_back(Word(signature.r));
  fields.push_back(Word(signature.s));
  SignedTransaction out;
  out.raw = Typed(0x02, rlp::EncodeList(fields));
  out.hash = Keccak256(out.raw);
  return out;
}

Hash32 LegacySigningHash(const UnsignedTransaction& tx) {
  auto fields = LegacyFields(tx);
  // EIP-155 puts the chain id and two zeros where v, r and s will go, binding the signature to one
  // chain.
  fields.push_back(Int(tx.chainId));
  fields.push_back(Int(0));
  fields.push_back(Int(0));
  return Keccak256(rlp::EncodeList(fields));
}

SignedTransaction SignLegacy(const UnsignedTransaction& tx, std::span<const std::uint8_t> privateKey) {
  const RecoverableSignature signature = SignRecoverable(LegacySigningHash(tx), privateKey);
  auto fields = LegacyFields(tx);
  // For chain id 1, recovery ids 0 and 1 give v = 37 and 38. The sum is done in BigInt, so a large
  // chain id cannot overflow.
  fields.push_back(Int(BigInt(signature.recoveryId) + tx.chainId * 2 + 35));
  fields.push_back(Word(signature.r));
  fields.push_back(Word(signature.s));
  SignedTransaction out;
  out.raw = rlp::EncodeList(fields);
  out.hash = Keccak256(out.raw);
  return out;
}

}  // namespace kiv::chain
