#pragma once
// UITitle: the title page's view, the first page after the app-boot page. It shows the
// version text, the rights notice and a land picture chosen at random (faded and scaled
// in), fades the splash out when the page has opened, and offers six buttons: start,
// clear cache, support mail, the social-network and community-chat links and, when a
// wallet recovery phrase is stored on the device, the phrase.
//
// Start runs the start flow: it waits for the server version, handles the service-end
// mode, decides from the two sign-in flags (SetUserName, CompleteSignInUp) and the player
// record whether the login dialog must be shown, and makes the first page change:
// "asset_download" when assets are missing (after the player confirmed the size),
// "in_game" (Restart, the cloud fade's count-down off) when a game still runs on the
// server, else "home". All server work goes through the main view model
// (UITitleMainViewModel); the page handles no server error itself: a failing step ends
// its flow, the loading overlay closes and the page stays with its buttons.
//
// Every wait of the page ends with the page (its destruction token): the version wait,
// the size and catalogue steps, and the recovery path's biometric prompt, which is also
// bounded (BiometricWaitSeconds: a prompt that never answers counts as not
// authenticated, and the passcode is asked for instead).
//
// Template fields (paths from the page's object): "versionText", "copyrightText"
// (UIText); "landImage" (RawImage); "startButtonTextWidthAdjuster" (AdjustTextWidth);
// "startButtonRectTransform", "startButtonTextRectTransform"; "startButtonText" (Text);
// "serviceEndRecoveryPhrasePanel" (UIServiceEndRecoveryPhrasePanel);
// "showRecoveryPhraseButton". Buttons name their handlers ({"$type": "Button", "onClick":
// "OnStartGame"}): OnStartGame, OnClickClearCacheButton, OnClickSupportButton,
// OnClickShowRecoveryPhraseButton, OnClickXButton, OnClickDiscordButton.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/page/parameter/IPageParameter.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/text/Text.h"

namespace kiv {
class BiometricChecker;
class DataModelContainer;
class MailAppController;
class UILayer;
}  // namespace kiv

namespace nerolu {

class AdjustTextWidth;
class ProjectService;
class UICloudFadeViewModel;
class UIDownloadStartConfirmationDialogViewModel;
class UIServiceEndRecoveryPhrasePanel;
class UIText;
class UITitleMainViewModel;

class UITitle final : public plat::Cloneable<UITitle, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view UnknownSupportIdText = "--";
  static constexpr float ServiceEndStartButtonWidth = 785;
  static constexpr float ServiceEndStartButtonTextWidth = 725;
  static constexpr float ServiceEndStartButtonFontSize = 36;
  /// The longest wait for the biometric prompt's answer on the recovery path.
  static constexpr double BiometricWaitSeconds = 60;
  static constexpr std::string_view EventAssetDownload = "asset_download";
  static constexpr std::string_view EventInGame = "in_game";
  static constexpr std::string_view EventHome = "home";
  static constexpr std::string_view AssetDownloadPageName = "AssetDownload";

  struct Services {
    std::shared_ptr<UITitleMainViewModel> viewModel;
    std::shared_ptr<ProjectService> projectService;
    std::shared_ptr<UICloudFadeViewModel> cloudFadeViewModel;
    std::shared_ptr<UIDownloadStartConfirmationDialogViewModel> downloadStartConfirmationDialogViewModel;
    std::shared_ptr<kiv::DataModelContainer> dataModelContainer;
    std::shared_ptr<kiv::UILayer> uiLayer;
    std::shared_ptr<kiv::MailAppController> mailAppController;
    std::shared_ptr<kiv::BiometricChecker> biometricChecker;
  };

  UITitle() = default;
  UITitle(const UITitle& other);
  /// Names the view for templates, with its fields.
  static void RegisterComponent();

  kiv::ComponentLink<UIText> versionText, copyrightText;
  kiv::ComponentLink<plat::RawImage> landImage;
  kiv::ComponentLink<AdjustTextWidth> startButtonTextWidthAdjuster;
  kiv::ComponentLink<plat::RectTransform> startButtonRectTransform, startButtonTextRectTransform;
  kiv::ComponentLink<plat::Text> startButtonText;
  kiv::ComponentLink<UIServiceEndRecoveryPhrasePanel> serviceEndRecoveryPhrasePanel;
  kiv::ComponentLink<plat::Transform> showRecoveryPhraseButton;

  void Inject(plat::di::IObjectResolver& resolver) override;
  void Construct(Services services) { services_ = std::move(services); }
  [[nodiscard]] const Services& services() const noexcept { return services_; }

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  /// Fades the splash out.
  void StartMainUI() override;
  /// Builds the game-play scope unless the next page is the asset download.
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  /// Back on the title after a pop: the login dialog in its name form, the player read again.
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter, bool isServerUpdate,
                              plat::CancellationToken token) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  void OnStartGame();
  void OnClickClearCacheButton();
  void OnClickSupportButton();
  void OnClickShowRecoveryPhraseButton();
  void OnClickXButton();
  void OnClickDiscordButton();

  /// The last version text built, without its "Ver." prefix.
  [[nodiscard]] const std::string& version() const noexcept { return _version; }
  [[nodiscard]] bool IsServiceEndMode() const noexcept { return _isServiceEndMode; }

  // The steps (public for the page's tests, which await them).
  plat::Task<> OnStartGameImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickClearCacheButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickSupportButtonImpAsync(plat::CancellationToken token);
  plat::Task<> OpenRecoveryPhrasePanelAsync(plat::CancellationToken token);
  /// The biometric prompt's answer: true on success; false on cancel, when unavailable,
  /// or when it has not answered in BiometricWaitSeconds of frame time.
  plat::Task<bool> AuthenticateBiometricAsync(plat::CancellationToken token);
  plat::Task<> ChangeFirstPageAsync(plat::CancellationToken token);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using Work = plat::Task<> (UITitle::*)(plat::CancellationToken);
  /// Starts `work` on the view's destruction token without waiting for it.
  void StartFlow(Work work);
  static plat::Task<> RunFlowAsync(std::weak_ptr<UITitle> weak, Work work, plat::CancellationToken token);

  plat::Task<> WaitLoadVersionAsync(plat::CancellationToken token);
  plat::Task<> OpenServiceEndDialogAsync(plat::CancellationToken token);
  plat::Task<> OpenLoginDialogAsync(plat::CancellationToken token);
  plat::Task<> LoadLandImageAsync(std::string path, plat::CancellationToken token);
  void ChangePageToInGame();
  void ChangePageToHome();
  void ChangePageImpl(std::string_view eventName, std::shared_ptr<kiv::IPageParameter> parameter);
  void ResetDynamicDisplayValue();
  void ResetDownloadAssetVersion();
  void ApplyServiceEndModeDisplay();
  void ApplyServiceEndStartButtonLayout();
  void OnUpdateStartButtonText();
  void ApplyShowRecoveryPhraseButtonDisplay();
  void BindNamedButtons();

  Services services_;
  std::string _version;
  bool _isServiceEndMode = false;
  bool _isCheckedServiceEndMode = false;
  bool _isOpeningServiceEndDialog = false;
  bool _isOpeningRecoveryPhrasePanel = false;
  struct ButtonBinding {
    std::weak_ptr<plat::Button> button;
    plat::Button::ButtonClickedEvent::ListenerId id = 0;
  };
  std::vector<ButtonBinding> buttonBindings_;
};

}  // namespace nerolu
