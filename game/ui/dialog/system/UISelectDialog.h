#pragma once
// UISelectDialog, a system dialog: two options and no cancel of its own. The view (named for
// templates under its class name), the results it closes with, and its registrations.
//
// Template fields (paths from the dialog's object), besides the dialog base's: "titleTxt"
// and "contentText" (UIText), "option1Button" and "option2Button" (UIButton); handlers
// "OnClickOption1Button" and "OnClickOption2Button".

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/system/UISelectDialogViewModel.h"
#include "platform/di/Container.h"

namespace nerolu {

class UISelectDialog : public UIGameDialog<UISelectDialog, UISelectDialogViewModel> {
 public:
  UISelectDialog() = default;
  UISelectDialog(const UISelectDialog& other);
  /// Names the view for templates under its class name, with its fields and handlers.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> titleTxt;
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIButton> option1Button;
  kiv::ComponentLink<UIButton> option2Button;

  /// Awaits the view model's LoadAsync, then binds it.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The title, the content (without the typing effect) and the two options' labels.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The first press of a showing closes with "Option1" (not awaited); later presses of
  /// either option do nothing.
  void OnClickOption1Button();
  /// The same with "Option2".
  void OnClickOption2Button();

 private:
  void Choose(std::int64_t result);
};

/// The results UISelectDialog closes with.
struct UISelectDialogResult {
  static constexpr std::int64_t Option1 = kiv::Kiv::H("Option1");
  static constexpr std::int64_t Option2 = kiv::Kiv::H("Option2");
};

}  // namespace nerolu
