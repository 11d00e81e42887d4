#pragma once
// UISlippageToleranceDialog, a swap dialog: the player types the slippage tolerance in
// percent. The confirm button is usable only while the field holds a finite number s with
// 0 < s <= maxSlippageTolerance (digits with at most one point); each such text is stored
// in SlippageTolerance at once, any other text leaves the stored value as it was.
//
// Template fields, besides the dialog base's: "bgImage" (Image), "inputField" (InputField),
// "cancelButton", "confirmButton" (UIButton), "maxSlippageTolerance" (number, percent),
// "colorDataList" (UISlippageToleranceDialogColorData entries). Handlers: "OnClickConfirm",
// "OnClickCancel".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialogColorData.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UISlippageToleranceDialog : public UIGameDialog<UISlippageToleranceDialog, UISlippageToleranceDialogViewModel> {
 public:
  static constexpr float DefaultMaxSlippageTolerance = 50.0f;

  UISlippageToleranceDialog() = default;
  UISlippageToleranceDialog(const UISlippageToleranceDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::InputField> inputField;
  kiv::ComponentLink<UIButton> cancelButton;
  kiv::ComponentLink<UIButton> confirmButton;
  float maxSlippageTolerance = DefaultMaxSlippageTolerance;
  std::vector<UISlippageToleranceDialogColorData> colorDataList;

  /// Confirm unusable, the field's changes routed to OnChangeValue, then the view model
  /// bound with an immediate redraw (the field is not filled from it).
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnChangeValue(const std::string& text);
  void OnClickConfirm();

  /// The tolerance a text stands for: a finite number of digits with at most one point, in
  /// (0, maximum]; none otherwise.
  [[nodiscard]] static std::optional<float> ParseTolerance(const std::string& text, float maximum);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<plat::InputField> listened_;
  plat::InputField::TextEvent::ListenerId listenerId_ = 0;
};

/// The results UISlippageToleranceDialog closes with.
struct UISlippageToleranceDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
