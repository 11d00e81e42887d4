#pragma once
// UIMarketConfirmationDialog, key "MarketConfirmation": confirms an on-chain payment that
// the game server signed (a market purchase, or a shop purchase paid on chain): what is
// bought, the amount and the network fee in NT, the receiving contract and a count-down to
// the payment's deadline less the view model's offset. The count-down is evaluated every
// frame while the dialog is shown and its line redrawn only when the second changes; the
// decision is pressable exactly while no error is stored and the count-down is above 0
// (also when the line is hidden). The decision runs the page's payment once per press:
// while it runs, presses are ignored and the decision stays off whatever the count-down
// says; an error text it returns is shown in place and keeps the decision off; an empty
// text closes with "Decision".
//
// Template fields (paths from the dialog's object), besides the dialog base's (its
// "decisionButton" is the gated button): "contentText", "priceText", "feeResultText",
// "sendAddressResultText", "errorMessageText" (UIText), "countDownObj",
// "smartContractErrorObj" (objects), "countDownText" ({"table", "key", "text"}: the
// count-down line's localised entry, one integer argument, and its UIText).

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UIMarketConfirmationDialog : public UIGameDialog<UIMarketConfirmationDialog, UIMarketConfirmationDialogViewModel> {
 public:
  UIMarketConfirmationDialog() = default;
  UIMarketConfirmationDialog(const UIMarketConfirmationDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIText> priceText;
  kiv::ComponentLink<UIText> feeResultText;
  kiv::ComponentLink<UIText> sendAddressResultText;
  kiv::ComponentLink<plat::Transform> countDownObj;
  std::shared_ptr<plat::LocalizeStringEvent> countDownString;
  kiv::ComponentLink<UIText> countDownText;
  kiv::ComponentLink<plat::Transform> smartContractErrorObj;
  kiv::ComponentLink<UIText> errorMessageText;

  /// The view model's LoadAsync, then the view model bound with a forced redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The texts, the count-down line and error group shown or hidden, then the count-down.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The count-down from now (UTC) and the decision's gate; the line is redrawn only when
  /// the shown second changes.
  void UpdateCountDown();
  /// The seconds the count-down shows at `now` for a deadline and an offset: the span to
  /// the deadline rounded up to whole seconds, less the offset, never below 0.
  [[nodiscard]] static std::int64_t CountDownSeconds(plat::DateTime expiration, std::int32_t offsetSeconds,
                                                     plat::DateTime now);
  /// The seconds shown last.
  [[nodiscard]] std::int64_t CountDown() const noexcept { return _countDown; }

  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken cancelToken);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  [[nodiscard]] bool IsDecisionOpen() const;
  void SetDecisionPressable(bool pressable);

  std::int64_t _countDown = 0;
  std::int64_t _shownCountDown = -1;
  // The model bound last, held so that the per-frame check reads it without copying a
  // shared pointer.
  std::shared_ptr<UIMarketConfirmationDialogViewModel> boundModel_;
};

/// The results UIMarketConfirmationDialog closes with.
struct UIMarketConfirmationDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
