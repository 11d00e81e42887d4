// The chain client's readers of outside bytes: the JSON-RPC reply reader and the ABI
// decoder. The first byte picks the reader (0: a reply body; else the ABI decoder with
// one of the type lists below); the rest is the input. Only the readers' documented
// failures are caught; anything else (a crash, a sanitizer report, an allocation beyond
// the limit, any other escaping exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/chain/abi/AbiCodec.h"
#include "framework/chain/rpc/RpcReply.h"

namespace {

const std::vector<std::vector<kiv::chain::AbiType>>& TypeLists() {
  static const auto lists = [] {
    const std::vector<std::vector<const char*>> texts = {
        {"uint256"},
        {"string"},
        {"bytes", "bool", "uint256[]"},
        {"address", "int24", "bytes32"},
        {"(uint256,uint160,uint32,uint256)"},
        {"uint256[][]", "string[]"},
        {"(address,(uint256,bytes)[])[2]", "int256"},
        {"bytes[]", "(string,string)[]"},
    };
    std::vector<std::vector<kiv::chain::AbiType>> out;
    for (const auto& list : texts) {
      std::vector<kiv::chain::AbiType> types;
      for (const char* t : list) types.push_back(kiv::chain::AbiType::Parse(t));
      out.push_back(std::move(types));
    }
    return out;
  }();
  return lists;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  try {
    if (data[0] == 0) {
      const auto reply = kiv::chain::ReadRpcReply(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
      (void)reply;
    } else {
      const auto& lists = TypeLists();
      const auto values = kiv::chain::Decode(lists[data[0] % lists.size()], input);
      (void)values;
    }
  } catch (const kiv::chain::AbiException&) {  // the readers' own failures; anything else escapes
    return 0;
  } catch (const std::runtime_error&) {
    return 0;
  }
  return 0;
}
