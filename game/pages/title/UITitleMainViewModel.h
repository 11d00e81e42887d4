#pragma once
// UITitleMainViewModel: the title page's main view model. It holds what the title shows
// (the build label, the asset version, the download size, a land picture), makes every
// game-server call of the title and of its login dialog, stores the sign-in record on the
// device, and binds its calls into the login dialog's view model, which decides when each
// runs. Made once per title page by the title scope's factory (Create): online this class,
// offline its twin UIOfflineTitleViewModel, which answers without a server.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "platform/async/TaskScope.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}
namespace kiv {
class DataModelContainer;
class PasskeyController;
}

namespace nerolu {

class LocalUserDataRepository;
class PageCommonInfoService;
class UIAvatarSelectDialogViewModel;
class UILoginDialogViewModel;
class UIPrivacyPolicyDialogViewModel;
class UITermsOfUseDialogViewModel;
class VersionInfoService;
struct SignInUpData;

class UITitleMainViewModel : public kiv::UIMainViewModelBase,
                             public std::enable_shared_from_this<UITitleMainViewModel> {
 public:
  /// The online model when the application is online, else the offline one; injected by
  /// `resolver`.
  [[nodiscard]] static std::shared_ptr<UITitleMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITitleMainViewModel();
  ~UITitleMainViewModel() override;
  UITitleMainViewModel(const UITitleMainViewModel&) = delete;
  UITitleMainViewModel& operator=(const UITitleMainViewModel&) = delete;

  /// Takes the shared view models and services from `resolver` (each may be absent).
  void Inject(plat::di::IObjectResolver& resolver);

  /// The build label the view shows once: the build number and "-apk", or "-android" when
  /// no version record could be loaded. The view sets it back to null after showing it.
  std::optional<std::string> Version;
  /// The asset catalogue version the server gives this app version; null until known.
  std::optional<std::string> AssetsVersion;
  /// Bytes still to download of the whole remote catalogue.
  float DownloadAssetsSize = 0;
  /// The version load has ended (with or without a version record).
  bool IsLoadVersionAndDisplayCompleted = false;
  /// The land picture to show once; the view sets it back to null after showing it.
  std::optional<std::string> LandomSelectLandImagePath;
  /// Set by the view: clears the version text and hides the land picture.
  std::function<void()> ResetDynamicDisplayValueAction;
  /// The player's support id; empty until a player record names one.
  std::string SupportId;

  std::shared_ptr<UILoginDialogViewModel> LoginDialogViewModel;
  std::shared_ptr<UIAvatarSelectDialogViewModel> AvatarSelectDialogViewModel;
  std::shared_ptr<UITermsOfUseDialogViewModel> TermsOfUseDialogViewModel;
  std::shared_ptr<UIPrivacyPolicyDialogViewModel> PrivacyPolicyDialogViewModel;
  std::shared_ptr<kiv::DataModelContainer> DataModelRepository;
  std::shared_ptr<::nerolu::LocalUserDataRepository> LocalUserDataRepository;

  // --- what the title and the offline twin override ----------------------------------------
  /// Starts the version load (not awaited), sets the login dialog to SignInUp, binds its
  /// server steps, clears its messages, fills the terms and privacy texts, sends "Login".
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The version query (fatal errors off): the build label, the environment version, the
  /// asset version and a land picture; IsLoadVersionAndDisplayCompleted at the end.
  virtual plat::Task<> LoadServerVersionAndLandImageUrlAndDisplayApiAsync(plat::CancellationToken token);
  /// Loads the remote content catalogue of AssetsVersion (fetching that first when unknown).
  virtual plat::Task<> LoadAssetsVersionAsync(plat::CancellationToken token);
  /// Runs the version query and ignores the reply.
  virtual plat::Task<> OnCheckServerStateApiAsync(plat::CancellationToken token);
  /// The guest sign-in; true when a sign-in record was stored.
  virtual plat::Task<bool> StartAsGuestAsync(plat::CancellationToken token);
  /// The player query: IsInitialized, the avatar, SupportId and whether a game runs.
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// The player query for the support mail (fatal errors off): SupportId only.
  virtual plat::Task<> OnGetMeApiForSupportIdAsync(plat::CancellationToken token);
  /// The avatar choices, into the avatar selection dialog's view model.
  virtual plat::Task<> OnGetAvatarsApiAsync(plat::CancellationToken token);
  /// Stores the chosen avatar; the login dialog's avatar follows.
  virtual plat::Task<> OnUpdateMyAvatarApiAsync(std::int32_t avatarId, plat::CancellationToken token);
  /// Stores the last signInUp reply's sign-in record (when it carries a token).
  virtual plat::Task<> SaveUserIdAndAccessTokenAsync(plat::CancellationToken token);
  /// Whether the last player query reported a running game; when it did, the page-common
  /// information is reloaded first.
  virtual plat::Task<bool> CheckPlayInGame(plat::CancellationToken token);
  /// Measures DownloadAssetsSize.
  virtual plat::Task<> GetAllDownLodAssetsSizeAsync(plat::CancellationToken token);

  // --- the login dialog's other steps --------------------------------------------------------
  plat::Task<> RequestSignInUpEmail(plat::CancellationToken token);
  plat::Task<> SignInUp(plat::CancellationToken token);
  plat::Task<bool> SignInUpWithPasskey(plat::CancellationToken token);
  plat::Task<> SignInUpWithOpt(plat::CancellationToken token);
  /// Stores `data`'s user id and token (a record without a token leaves the stored one),
  /// points the request headers at it and logs the push service in.
  plat::Task<> SaveSignInUpDataAsync(std::shared_ptr<SignInUpData> data, plat::CancellationToken token);
  plat::Task<> SetUserNameAsync(plat::CancellationToken token);
  plat::Task<> InitializeAsync(plat::CancellationToken token);

  /// Whether the last player query reported a running game.
  [[nodiscard]] bool IsInGame() const noexcept { return _isInGame; }

 protected:
  /// Binds the login dialog's nine step slots to this model (weakly; virtual steps through
  /// their slots, so an override runs).
  void BindLoginDialogFunctions();

  std::shared_ptr<kiv::PasskeyController> _passkeyController;
  std::shared_ptr<VersionInfoService> _versionInfoService;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;
  bool _isInGame = false;
  /// The last signInUp reply (null before any).
  std::shared_ptr<SignInUpData> _lastSignInUp;
  /// The version load started by the page load; cancelled with the model.
  plat::TaskScope _tasks;
};

}  // namespace nerolu
