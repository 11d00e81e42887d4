#pragma once
// UINewsDialog, the news dialog: an in-app web page (the view model's WebViewUrl, shown as it
// stands) with back, forward, reload and close buttons. Each opening sets the web view up
// again and each deactivation (closing does it) destroys it; an empty address opens the
// dialog without a page. A loading indicator covers the page while the view is hidden.
//
// Credentials and callables: the page is given the build's basic-auth "AUTHORIZATION" header
// only on loads of https pages of the game's trusted web hosts (TrustedHosts: the host of
// config "MarketServerUrl"), and the dialog is callable from the page (its close) only while
// such a page is shown; any other address shows without either.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "webViewController" (the WebViewController), "centerLoading" (object), "backBtn",
// "forwardBtn", "ReloadBtn" (UIButton).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/core/util/ObjectFuncMapper.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "platform/engine/Transform.h"
#include "platform/native/WebView.h"

namespace nerolu {

class UINewsDialog : public UIGameDialog<UINewsDialog, UINewsDialogViewModel>, public kiv::IObjectFuncMapperTarget {
 public:
  UINewsDialog() = default;
  UINewsDialog(const UINewsDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Reads the template fields above (after the dialog base's).
  static void ReadTemplateFields(UINewsDialog& dialog, const nlohmann::json& j);

  // --- template data -------------------------------------------------------------------------
  kiv::ComponentLink<kiv::WebViewController> webViewController;
  kiv::ComponentLink<plat::Transform> centerLoading;
  kiv::ComponentLink<UIButton> backBtn;
  kiv::ComponentLink<UIButton> forwardBtn;
  kiv::ComponentLink<UIButton> ReloadBtn;

  // --- operations ---------------------------------------------------------------------------------
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// The framework dialog's texts (title, description, decision, cancel) where set.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  /// The header setter handed to the web view: the build's basic authentication when the
  /// opened address is trusted, carried only by loads of trusted pages.
  void SetHttpHeaderBasicAuth(plat::native::WebView& webView) const;
  /// The first press of an opening hides the page, waits a frame and closes with Cancel.
  void OnClickDialogClose();
  void OnClickForward();
  void OnClickBack();
  void OnClickReload();
  /// The back and forward buttons after the page's history.
  void RefreshNewsNavigationButtonVisuals();
  /// The button's colour and taps after whether it can navigate (nothing without a button).
  static void ApplyNewsNavButton(const std::shared_ptr<UIButton>& button, bool canNavigate);

  /// The hosts whose https pages the game trusts with its web credentials.
  [[nodiscard]] static std::vector<std::string> TrustedHosts();
  /// True for an absolute https address on one of `hosts` (letter case aside).
  [[nodiscard]] static bool IsTrustedAddress(const std::string& url, const std::vector<std::string>& hosts);

  /// The page may close the dialog ("OnClickDialogClose"), while a trusted page is shown.
  void MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  plat::Task<> CloseAfterHideWebViewAsync(plat::CancellationToken cancelToken);
  void SetUpWebView(kiv::WebViewController& controller, const std::string& url);
  void CloseWebView();
  void OnPageAskedClose();
  void SetCenterLoadingShown(bool shown) const;

  bool isWebViewSetUp_ = false;
  std::vector<std::string> trustedHosts_;
  std::string openedUrl_;
};

/// The results UINewsDialog closes with.
struct UINewsDialogResult {
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
