#pragma once
// UIWalletV2TopColorData: one chain's images of the wallet page's buttons, and the pick of
// the entry for the current chain. A list without an entry for the chain falls back to
// its NoChain entry (then to none) and says so once per picker.

#include <string>
#include <vector>

#include "game/app/util/ChangeColorDefine.h"

namespace nerolu {

struct UIWalletV2TopColorData {
  ChangeColorChainEnum chainEnum = ChangeColorChainEnum::NoChain;
  /// The image of every button of the page's button list.
  std::string buttonSprite;
  /// The image of the wallet-settings button.
  std::string settingButtonSprite;
};

class UIWalletV2TopColorPicker {
 public:
  /// The first entry for `chain`; else the first NoChain entry, with one warning naming
  /// `owner` and the chain for the picker's life; null when neither is listed.
  [[nodiscard]] const UIWalletV2TopColorData* Pick(const std::vector<UIWalletV2TopColorData>& entries,
                                                   ChangeColorChainEnum chain, const std::string& owner);
  /// Whether the fallback was reported.
  [[nodiscard]] bool HasWarned() const noexcept { return warned_; }

 private:
  bool warned_ = false;
};

}  // namespace nerolu
