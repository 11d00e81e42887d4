#pragma once
// EnvUtil: the game's server environment. One instance is made by the root scope; it binds
// the facade slot from its constructor and unbinds it in Dispose, and every operation is
// static and reads the bound instance (empty answers while none is bound).
//
// It knows the build's version data (BuildData), composes the version text and the
// support id shown with errors, keeps the default headers of the game-server requests,
// joins the server addresses from the runtime configuration, deciphers the web views'
// basic-auth credentials and converts server times to local time. The classification of
// the game server's "APP_" errors is the other half of this class (ServerErrorCheck.cpp).
//
// Services are held weakly: once one is gone, the operations that need it do nothing
// and answer empty. So does the support-id source once its target is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/time/DateTime.h"

namespace plat::native {
class WebView;
}

namespace kiv {
class DataModelContainer;
class GraphQLRequestSender;
class HttpRequestSender;
class IDataApiExtraData;
class MessagePackData;
class WebTextureLoader;
class CrashlyticsController;
enum class GraphQLRequestSenderCheckProjectErrorType : std::int32_t;
}  // namespace kiv

namespace nerolu {

/// What the environment reads of the device-local user record.
class IUserEnvironmentSource {
 public:
  virtual ~IUserEnvironmentSource() = default;
  /// The stored access token; empty when nobody is signed in.
  [[nodiscard]] virtual std::string AccessToken() const = 0;
  /// The asset version last downloaded; empty when none is stored.
  [[nodiscard]] virtual std::string DownloadAssetVersion() const = 0;
  /// The client version the server environment names for this platform (memory only).
  [[nodiscard]] virtual std::string EnvironmentVersion() const = 0;
};

/// The answer of the exception classification (the exception handler's pre-exception hook).
enum class ExceptionHandlerResultType : std::int32_t { ShowErrorDialog = 0, RebootOnly = 1, AppCustom = 2 };

struct ExceptionClassification {
  ExceptionClassification() = default;
  explicit ExceptionClassification(std::string line) : logString(std::move(line)) {}
  ExceptionHandlerResultType result = ExceptionHandlerResultType::ShowErrorDialog;
  std::function<void()> action;
  std::string logString;
};

/// What the classification does to the game (installed by the root; tests install fakes).
/// Every member may be empty: that reaction is then skipped.
struct ServerErrorReactions {
  /// Closes the counted loading overlay by force.
  std::function<void()> forceCloseLoading;
  /// An alert with one button; completes when it closes. `cancellable` ties it to the page.
  std::function<plat::Task<>(std::string title, std::string message, std::string button, bool cancellable)> alertAsync;
  /// The maintenance dialog with its window; completes when it closes.
  std::function<plat::Task<>(std::optional<plat::DateTime> begin, std::optional<plat::DateTime> end,
                             bool isEndTimeDetermined)>
      maintenanceDialogAsync;
  /// The forced-update dialog with the download address (https or empty).
  std::function<plat::Task<>(std::string downloadUrl)> forcedUpdateDialogAsync;
  /// The name of the current page ("Title" and the like).
  std::function<std::string()> currentPageName;
  /// Ends the out-of-game lifetime.
  std::function<void()> publishOutGameEnd;
  /// Makes sure the game-play scope runs, then changes to the in-game page.
  std::function<plat::Task<>()> returnToInGameAsync;
  /// Clears the request headers, forgets the stored sign-in (the user record's id and token)
  /// and then reboots, also when forgetting it failed.
  std::function<void()> signOutAndReboot;
  /// A text of the common localisation table.
  std::function<std::string(const std::string& key)> commonText;
};

class EnvUtil final : public plat::IDisposable {
 public:
  static constexpr const char* BuildDataFileName = "ProjectBuildData";
  static constexpr const char* BuildDataFileExt = ".json";
  static constexpr const char* MessagePackAccept = "application/vnd.msgpack";

  struct Services {
    std::weak_ptr<kiv::DataModelContainer> dataModels;
    std::weak_ptr<kiv::GraphQLRequestSender> graphQl;
    std::weak_ptr<kiv::HttpRequestSender> http;
    std::weak_ptr<kiv::WebTextureLoader> webTextures;
    std::weak_ptr<IUserEnvironmentSource> user;
  };

  explicit EnvUtil(Services services);
  ~EnvUtil() override;
  EnvUtil(const EnvUtil&) = delete;
  EnvUtil& operator=(const EnvUtil&) = delete;
  /// Clears the services and the error record and unbinds the facade. The support-id
  /// source and the reactions stay.
  void Dispose() override;

  /// The crash reporter that SetCrashlyticsToSupportId gives the support id (held weakly;
  /// without one the id goes to no reporter). Dispose forgets it.
  void SetCrashReporter(std::weak_ptr<kiv::CrashlyticsController> crashlytics) { crashlytics_ = std::move(crashlytics); }

  // --- build settings (given at start-up, never in code, never logged) ------------------------
  /// The web views' basic-auth user name and password, each AES-256-CBC under the
  /// framework's key and `iv`, as Base64 text.
  static void SetBasicAuthSettings(std::string encUser, std::string encPass, std::string iv);

  // --- build data and versions -----------------------------------------------------------------
  /// Reads "ProjectBuildData.json" from the application's built-in resources (the streaming
  /// assets folder) into the data model store; nothing happens when it is missing or does
  /// not parse to an object.
  static void ReadProjectBuildDataToDataModel();
  /// The same from a text already read.
  static void ReadProjectBuildDataToDataModel(std::string_view json);
  [[nodiscard]] static std::string GetStoreVersion();
  [[nodiscard]] static std::string GetInnerClientVersion();
  [[nodiscard]] static std::string GetBundleNo();
  /// "Ver." store "-" asset version (or "0.0.0.0") "-" inner version, "." in review mode.
  [[nodiscard]] static std::string GetDisplayVersion();
  /// True when the environment version and the inner version read as unsigned decimal
  /// integers and the environment's is strictly lower.
  [[nodiscard]] static bool IsReviewMode();

  // --- support id ------------------------------------------------------------------------------
  /// Installs the support-id source, held weakly: once `target` is gone it answers empty.
  template <class T>
  static void SetSupportIdSource(const std::shared_ptr<T>& target, std::string (T::*get)() const) {
    SetGetSupportIdFunc([weak = std::weak_ptr<T>(target), get]() -> std::string {
      const auto t = weak.lock();
      return t ? ((*t).*get)() : std::string();
    });
  }
  static void SetGetSupportIdFunc(std::function<std::string()> func);
  /// Empty text when no source is installed or its target is gone.
  [[nodiscard]] static std::string GetSupportId();
  /// Later crash reports carry the player's support id; nothing while it is empty or no
  /// crash reporter is given.
  static void SetCrashlyticsToSupportId();

  // --- request headers -------------------------------------------------------------------------
  static void SetNetHeader(const std::string& accessToken);
  static void SetNetHeaderFromUserData();
  static void SetNetLanguageHeaderFromUserData();
  /// "540" for UTC+9, "-300" for UTC-5, "345" for UTC+5:45, "0" for UTC.
  [[nodiscard]] static std::string GetTimeZoneOffset();
  /// Removes every default header of the game-server sender (and its transport), of the
  /// plain HTTP sender and of the web image loader.
  static void ClearNetHeader();
  static void SetNetHeaderGraphQlReceiveMessagePack();

  // --- addresses -------------------------------------------------------------------------------
  [[nodiscard]] static std::string GetGameServerUrl();
  [[nodiscard]] static std::string GetMarketServerUrl();
  [[nodiscard]] static std::string GetGraphQlEndPointUrl();
  [[nodiscard]] static std::string GetMarketUrl();
  /// Joins a base address and a path with exactly one "/" between them; an empty part
  /// gives the other; an absolute second part (one with a scheme) stands alone.
  [[nodiscard]] static std::string JoinUrl(std::string_view base, std::string_view path);
  [[nodiscard]] static std::string GetBasicUser();
  [[nodiscard]] static std::string GetBasicPass();
  /// The header setter every in-app web view of the game is given: "AUTHORIZATION" set
  /// to HTTP basic authentication with the build's web-view user and password; none when
  /// the build was given neither (settings that do not decipher throw).
  static void SetWebViewAuthorization(plat::native::WebView& view);
  /// Launches the authenticator app when it is installed, else opens its store page.
  static void OpenGoogleAuthenticator();
  /// A UTC date-time in the device's local time zone.
  [[nodiscard]] static plat::DateTime ConvertUtcToLocal(const plat::DateTime& utc);

  // --- server errors (ServerErrorCheck.cpp) ------------------------------------------------------
  static void SetReactions(ServerErrorReactions reactions);
  /// The game-server sender's project-error hook.
  static kiv::GraphQLRequestSenderCheckProjectErrorType CheckServerError(
      const std::shared_ptr<const kiv::MessagePackData>& reply, bool isSkipErrorHandling,
      const std::shared_ptr<kiv::IDataApiExtraData>& extraData);
  /// The exception handler's pre-exception hook.
  [[nodiscard]] static plat::Task<ExceptionClassification> CheckExceptionAsync(std::string logString,
                                                                              std::string stackTrace);
  [[nodiscard]] static std::string DecotationErrorMessage(const std::string& message);
  /// "\n\n UTC:" and the current UTC time as "yyyy/MM/dd HH:mm:ss".
  [[nodiscard]] static std::string GetCurrentDate();
  /// Stores a reply as the last error reply.
  static void SetGraphQlResult(std::shared_ptr<const kiv::MessagePackData> reply);
  /// The error id the last aborting check recorded (diagnostics); empty when none.
  [[nodiscard]] static std::string LastErrorId();
  /// The reply stored by the last aborting check and not yet taken.
  [[nodiscard]] static std::shared_ptr<const kiv::MessagePackData> PendingErrorReply();

 private:
  struct ServerErrorData {
    std::shared_ptr<const kiv::MessagePackData> graphQlMessagePackResult;
    std::string errorId;
    std::string errorMessage;
  };

  [[nodiscard]] static EnvUtil* Instance() noexcept;
  static void SetHeader(const std::string& name, const std::string& value);

  Services services_;
  std::weak_ptr<kiv::CrashlyticsController> crashlytics_;
  ServerErrorData serverErrorData_;
  bool disposed_ = false;
};

}  // namespace nerolu
