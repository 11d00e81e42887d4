#pragma once
// UITackleAddPointDialog: the player distributes a tackle's remaining points over its four
// attributes (lure, reel, line, rod), each a stepper under its cap, all drawing tenths
// from one shared pool that this dialog keeps. The confirm button takes presses only once
// some points were handed out. The decision sends each attribute's added points ("F1",
// 0.0 for one that got nothing) through the page's ConsumeRemainingPointApiAction, writes
// the points left back into AvailablePoint and closes with "Decision"; without a delegate
// it closes at once; a failing delegate leaves the dialog open.
//
// Template fields, besides the dialog base's: "availablePoint" (UIText), "lurePoint",
// "reelPoint", "linePoint", "rodPoint" (UIAddPointValue), "confirmBtn" (UIButton).
// Handlers: "OnClickDecision", "OnClickCancel".

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/point/UIAddPointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UITackleAddPointDialog : public UIGameDialog<UITackleAddPointDialog, UITackleAddPointDialogViewModel> {
 public:
  UITackleAddPointDialog() = default;
  UITackleAddPointDialog(const UITackleAddPointDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> availablePoint;
  kiv::ComponentLink<UIAddPointValue> lurePoint;
  kiv::ComponentLink<UIAddPointValue> reelPoint;
  kiv::ComponentLink<UIAddPointValue> linePoint;
  kiv::ComponentLink<UIAddPointValue> rodPoint;
  kiv::ComponentLink<UIButton> confirmBtn;

  /// The four steppers together (each drawing on GetAvailableIntPoint), the confirm button
  /// off, then the view model bound with a first drawing.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Both counters reset from the points to distribute, which the label then shows (as the
  /// pool holds them, in tenths).
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The shared pool, in tenths: -1 once it is overdrawn; with `isChange`, takes `useValue`
  /// (a negative one gives back); then the view drawn again and what is left returned.
  std::int32_t GetAvailableIntPoint(std::int32_t useValue, bool isChange);
  /// The points left, the confirm button (on once some were handed out) and the steppers'
  /// plus buttons (on while the pool holds any).
  void UpdateAvailablePointView();
  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);

  /// `points` in tenths: × 10 as a 32-bit float, to the nearest whole, halves to even.
  [[nodiscard]] static std::int32_t ToTenths(float points);
  [[nodiscard]] std::int32_t AvailableIntPoint() const noexcept { return _availableIntPoint; }

 private:
  std::int32_t _initialAvailableIntPoint = 0;
  std::int32_t _availableIntPoint = 0;
};

/// The results UITackleAddPointDialog closes with.
struct UITackleAddPointDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
