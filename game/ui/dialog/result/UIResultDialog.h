#pragma once
// UIResultDialog, the dialog of a finished game's result: the view (named for templates under its
// class name), the results it closes with, and its registrations.

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/result/UIResultDialogViewModel.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace plat {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace plat

namespace nerolu {

class UIText;

/// One finished game's rows under its total weight. Template fields besides the dialog's:
/// "scrollContentRect", "scrollContentBg" (row container), "resultContentPrefab" (a row
/// template holding a "UIResultContent" view), "zavoAreaBg", "coolerBoxImage",
/// "weightTotalText", "horizontalLayoutGroup".
class UIResultDialog : public UIGameDialog<UIResultDialog, UIResultDialogViewModel> {
 public:
  UIResultDialog() = default;
  UIResultDialog(const UIResultDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::RectTransform> scrollContentRect;
  kiv::ComponentLink<plat::RectTransform> scrollContentBg;
  kiv::ComponentLink<plat::RectTransform> resultContentPrefab;
  kiv::ComponentLink<plat::RectTransform> zavoAreaBg;
  kiv::ComponentLink<plat::RectTransform> coolerBoxImage;
  kiv::ComponentLink<UIText> weightTotalText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> horizontalLayoutGroup;

  [[nodiscard]] std::shared_ptr<UIResultDialogViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIResultDialogViewModel>(ViewModel());
  }
  /// Rebuilds the rows: the old ones leave, one row per view model from the template
  /// (bound with a forced refresh, awaited together), the cooler box for none, the list
  /// height rows x 122 + 36, then the total weight. A weight that is no number ends the
  /// refresh with std::invalid_argument.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The first press of a showing starts the close with Decision (no callback, no
  /// cancellation), not awaited; later presses do nothing.
  void OnClickDecision();
  /// Reads the template fields above and the dialog's.
  static void ReadTemplateFields(UIResultDialog& dialog, const nlohmann::json& j);

 protected:
  void Awake() override;
};

/// The results UIResultDialog closes with.
struct UIResultDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
