#pragma once
// WalletPartChainColor: the pick of a wallet part's chain colour entry. Each part lists
// entries keyed by `chainEnum`; the one in use is the first entry of the chain asked for.
// A list without one falls back to its first NoChain entry and warns once per part (the
// caller keeps the flag); null only when neither is listed.

#include <cstdint>
#include <string>
#include <vector>

#include "game/app/util/ChangeColorDefine.h"
#include "platform/engine/Application.h"

namespace nerolu {

class WalletPartChainColor {
 public:
  template <class Entry>
  [[nodiscard]] static const Entry* Pick(const std::vector<Entry>& entries, ChangeColorChainEnum chain,
                                         const char* owner, bool& warned) {
    for (const Entry& entry : entries)
      if (entry.chainEnum == chain) return &entry;
    const Entry* fallback = nullptr;
    for (const Entry& entry : entries)
      if (entry.chainEnum == ChangeColorChainEnum::NoChain) {
        fallback = &entry;
        break;
      }
    if (!warned) {
      warned = true;
      plat::Debug::LogWarning(std::string(owner) + " has no colour entry for chain " +
                              std::to_string(static_cast<std::int32_t>(chain)) +
                              (fallback ? "; it uses its NoChain entry." : " nor a NoChain entry; it keeps its looks."));
    }
    return fallback;
  }
};

}  // namespace nerolu
