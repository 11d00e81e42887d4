#pragma once
// UIAlertZavoButtonDialog, key "AlertZavoButton": the alert of a refused purchase or mint:
// a title and the server's reasons, and the buy-UT button when the page asks for it, the
// server's features enable it and a local wallet exists (checked in that order). Pressing
// that button closes the alert with "Cancel" before the button leaves for the wallet page.
// Its decision closes with "Decision" (only the first press of a showing counts).
//
// Template fields (paths from the dialog's object), besides the dialog base's: "titleTxt",
// "contentText" (UIText), "buyZavoButton" (UIBuyZavo, optional).

#include <cstdint>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIAlertZavoButtonDialog : public UIGameDialog<UIAlertZavoButtonDialog, UIAlertZavoButtonDialogViewModel> {
 public:
  UIAlertZavoButtonDialog() = default;
  UIAlertZavoButtonDialog(const UIAlertZavoButtonDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> titleTxt;
  kiv::ComponentLink<UIText> contentText;
  kiv::ComponentLink<UIBuyZavo> buyZavoButton;

  /// The view model's LoadAsync, then the view model bound with a forced redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();
  /// Whether the buy-UT button shows: asked for by the page, enabled by the server's
  /// features, and a local wallet created (the later checks only when the earlier hold).
  [[nodiscard]] static bool IsBuyZavoButtonShown(bool isAsked);
};

/// The results UIAlertZavoButtonDialog closes with.
struct UIAlertZavoButtonDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
