#pragma once
// UITransactionHistoryDialog, a wallet dialog: a transaction's page on the chain's block
// explorer in an in-app web view, with back and open-in-browser buttons. The explorer is
// another party's site: the view sends it no credentials of the game and gives it nothing of
// the dialog to call. The buttons stay hidden until the page has loaded; back closes the web
// view and the dialog with "Decision", the browser button hands the page to the system
// browser and leaves the dialog open. A fresh web view is made at each initialisation.
//
// Template fields, besides the dialog base's: "webViewController" (WebViewController),
// "centerLoading", "backButton", "browserButton" (objects; the buttons' Images take the
// colour entry's sprites), "arrowIcon" (Image tinted in the chain's main colour),
// "colorDataList" (UITransactionHistoryDialogColorData entries). Handlers: "OnClickBack",
// "OnClickBrowser".

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialogColorData.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

class UITransactionHistoryDialog : public UIGameDialog<UITransactionHistoryDialog, UITransactionHistoryDialogViewModel> {
 public:
  UITransactionHistoryDialog() = default;
  UITransactionHistoryDialog(const UITransactionHistoryDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<kiv::WebViewController> webViewController;
  kiv::ComponentLink<plat::Transform> centerLoading;
  kiv::ComponentLink<plat::Transform> backButton;
  kiv::ComponentLink<plat::Transform> browserButton;
  kiv::ComponentLink<plat::Image> arrowIcon;
  std::vector<UITransactionHistoryDialogColorData> colorDataList;

  /// A fresh web view on WebViewUrl (buttons hidden until it has loaded), then the view
  /// model bound with an immediate redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The current chain's colours.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickBack();
  void OnClickBrowser();

  [[nodiscard]] const std::optional<UITransactionHistoryDialogColorData>& ColorData() const noexcept { return colorData_; }

 protected:
  void Awake() override;

 private:
  void SetButtonsShown(bool shown);
  std::optional<UITransactionHistoryDialogColorData> colorData_;
};

/// The results UITransactionHistoryDialog closes with.
struct UITransactionHistoryDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
