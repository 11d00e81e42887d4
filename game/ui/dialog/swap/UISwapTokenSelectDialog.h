#pragma once
// UISwapTokenSelectDialog, a swap dialog: the wallet's tokens, from which the player picks the
// token to swap from, to swap to, or (on "Transfer") to send. On "Swap" a token may be picked
// as from-token when a pair of the chain holds it (its partner is the other token of the
// first such pair; a name that is no token reads as NUM), and as to-token when it pairs with
// the from-token either way round; the to-token list leaves the from-token out. A pick closes
// the dialog with "Decision" 50 ms of frame time later. A press held on the guard panel
// closes it with "Cancel".
//
// Template fields, besides the dialog base's: "listFrame" (UICommonListFrame, optional).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/list/base/UICommonListBase.h"
#include "platform/di/Container.h"

namespace nerolu {

class UICommonListFrame;
class UISwapTokenSelectDetailInfoViewModel;

class UISwapTokenSelectDialog : public UIGameDialog<UISwapTokenSelectDialog, UISwapTokenSelectDialogViewModel> {
 public:
  static constexpr int CloseDelayMilliseconds = 50;

  UISwapTokenSelectDialog() = default;
  UISwapTokenSelectDialog(const UISwapTokenSelectDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UICommonListFrame> listFrame;

  /// Whether a pair holds (from, to) either way round.
  [[nodiscard]] static bool IsValidTokenPair(const std::vector<kiv::EvmChainSettingsSwappableTokenData>& pairs,
                                             ETokenType from, ETokenType to);
  /// The other token of the first pair that holds `from`; NUM when none does.
  [[nodiscard]] static ETokenType GetValidToTokenType(const std::vector<kiv::EvmChainSettingsSwappableTokenData>& pairs,
                                                      ETokenType from);

  /// Marks every entry's IsSelected and IsEnableSelect and rebuilds the list shown.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The list's select action: only a swap-token card counts.
  plat::Task<> OnSelectToken(UICommonListBase::CardPtr selected, bool isLongPress, UICommonListBase::CardPtr previous);
  /// Picks the entry of `detail` (what a tap on its card does).
  void SelectToken(const std::shared_ptr<UISwapTokenSelectDetailInfoViewModel>& detail);

  /// The entries the last rebuild showed, in order.
  [[nodiscard]] const std::vector<std::shared_ptr<UICommonSwapTokenSelectListItemViewModel>>& DisplayList() const noexcept {
    return displayList_;
  }

 private:
  [[nodiscard]] ETokenType CurrentChoice() const;
  std::vector<std::shared_ptr<UICommonSwapTokenSelectListItemViewModel>> displayList_;
};

/// The results UISwapTokenSelectDialog closes with.
struct UISwapTokenSelectDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
