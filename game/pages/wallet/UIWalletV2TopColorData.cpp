/*
 * Picks a chain's button images in one pass over the list, remembering a fallback on the way.
 */
#include "game/pages/wallet/UIWalletV2TopColorData.h"

#include "framework/core/log/KivLog.h"

namespace nerolu {

const UIWalletV2TopColorData* UIWalletV2TopColorPicker::Pick(const std::vector<UIWalletV2TopColorData>& entries,
                                                             ChangeColorChainEnum chain, const std::string& owner) {
  const UIWalletV2TopColorData* fallback = nullptr;
  for (const auto& entry : entries) {
    // An exact match wins even after a NoChain entry: for [NoChain, X] and chain X, the first
    // entry becomes the fallback, then X is returned. The pointer refers into `entries`, so it
    // holds only while that list is unchanged.
    if (entry.chainEnum == chain) return &entry;
    if (fallback == nullptr && entry.chainEnum == ChangeColorChainEnum::NoChain) fallback = &entry;
  }
  if (!warned_) {
    warned_ = true;
    kiv::KivLog::WarningLog(owner + ": no colour entry for chain " + std::to_string(static_cast<int>(chain)) +
                            (fallback ? ", using the NoChain entry" : ", and no NoChain entry"));
  }
  return fallback;
}

}  // namespace nerolu
