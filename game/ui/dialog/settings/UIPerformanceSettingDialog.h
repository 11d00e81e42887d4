#pragma once
// UIPerformanceSettingDialog, a settings dialog: one radio option per frame rate, keyed by
// the option's object name ("60Fps", "30Fps"). Drawing selects the first option whose key is
// the view model's Fps (none when no key matches); a press on an option clears every
// selected option (OnClickSortDisplayOrder) before the option selects itself. The decision
// takes the selected key into Fps (kept when none is selected), applies it with
// ProjectUtil::ChangeFps and closes with "Decision"; cancel applies nothing.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "sortDisplayButtons" [UISortDisplayButton options]. Handlers: "OnClickDecision",
// "OnClickSortDisplayOrder", "OnClickCancel".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/settings/UIPerformanceSettingDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISortDisplayButton;

class UIPerformanceSettingDialog
    : public UIGameDialog<UIPerformanceSettingDialog, UIPerformanceSettingDialogViewModel> {
 public:
  UIPerformanceSettingDialog() = default;
  UIPerformanceSettingDialog(const UIPerformanceSettingDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  std::vector<kiv::ComponentLink<UISortDisplayButton>> sortDisplayButtons;

  /// Every option cleared, then the first whose key is Fps selected.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// Clears every selected option (an option's press then selects its own).
  void OnClickSortDisplayOrder();
  /// Starts the decision (OnClickDecisionImplAsync) on the dialog's destruction token.
  void OnClickDecision();
  /// Fps from the first selected option, ProjectUtil::ChangeFps, then the close with "Decision".
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken token);

  /// The live options in layout order.
  [[nodiscard]] std::vector<std::shared_ptr<UISortDisplayButton>> Options() const;

 protected:
  /// Each option's press runs OnClickSortDisplayOrder before the option's own selection.
  void Awake() override;
};

/// The results UIPerformanceSettingDialog closes with.
struct UIPerformanceSettingDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
