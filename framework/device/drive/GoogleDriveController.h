#pragma once
// GoogleDriveController: the cloud backup of the wallet's recovery phrase, a component of
// the framework scene. The upload side writes a text into the Drive folder "Nerolu Backup"
// (found, or created at the top of the Drive), replacing a file of the same name in place;
// the download side reads a file back by name ("Folder/File" looks only in the first
// folder of that name). Each backup or restore starts with a new browser sign-in.
//
//   co_await drive->InitializeUploadAsync(token);         when the backup page opens
//   drive->StartAuthenticationAndUploadWithRetry(name, text, onStart, onFinish, onError, onMaxRetries, false);
//   co_await drive->InitializeDownloadAsync(token);       when the restore dialog opens
//   std::string text = co_await drive->StartAuthenticationAndDownload("Nerolu Backup/" + name, onOk, onError);
//
// A failed upload is retried automatically up to three times, one second of game time
// apart, each with a new sign-in; RetryLastUpload (or a request with manualRetry) starts a
// fresh series.
//
// Redirects: the plug-in delivers the sign-in's redirect URI to OnAuthUploadCallback or
// OnAuthDownloadCallback, whichever side registered last. Every sign-in carries its own
// `state`, and a redirect goes to the side whose sign-in it belongs to (whichever method
// received it); a redirect of no pending sign-in is dropped. The text is uploaded from
// memory, so the phrase is never written to the device. The waits are bounded: the
// provider's availability (ProviderWaitSeconds) and a restore's sign-in
// (DownloadTimeoutSeconds, then on-error with "Sign-in timed out" and an empty text),
// and both end with the caller's token.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/drive/GoogleDriveClient.h"
#include "framework/device/drive/OAuthProvider.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/native/NativeMessage.h"

namespace kiv {

/// The framework's backup constants.
struct GoogleDriveConst {
  static constexpr std::string_view Scope = GoogleDriveClient::DriveFileScope;
  /// Google's domain suffix of installed-app client ids.
  static constexpr std::string_view ClientIdSuffix = "apps.googleusercontent.com";
  static constexpr std::string_view FileName = "DO_NOT_DELETE_wallet_recovery_{0}.txt";
  static constexpr std::string_view BackupFolderName = "Nerolu Backup";
  static constexpr std::string_view ConfigKey = "GoogleDrive.ApkClientId";

  /// The OAuth client id of a config value: value + "." + suffix.
  [[nodiscard]] static std::string ClientId(const std::string& configValue);
  /// The redirect URI: the suffix's labels reversed, the value, ":/oauth2redirect".
  [[nodiscard]] static std::string RedirectUri(const std::string& configValue);
};

/// The state shared by the upload and the download side.
class GoogleDriveSide {
 public:
  virtual ~GoogleDriveSide() = default;
  /// Reads the config and makes the client and the provider.
  void Initialize(const GoogleDriveEndpoints& endpoints);
  [[nodiscard]] bool IsOAuthProviderAvailable() const { return oauthProvider && oauthProvider->IsAvailable(); }
  void SetOAuthCallback(const std::string& objectName, const std::string& methodName) {
    if (oauthProvider) oauthProvider->SetCallback(objectName, methodName);
  }
  /// True when `redirect` belongs to this side's current sign-in.
  [[nodiscard]] bool Owns(const std::string& redirect) const;
  /// Handles a redirect: code, token exchange, then the side's Drive work.
  virtual plat::Task<> OnAuthCallback(std::string redirect, plat::CancellationToken token) = 0;

  std::unique_ptr<GoogleDriveClient> driveClient;
  std::unique_ptr<IOAuthProvider> oauthProvider;
  std::string redirectUri;

 protected:
  /// Starts the browser sign-in with the given result callbacks.
  void StartSignIn(IOAuthProvider::Callback onSuccess, IOAuthProvider::Callback onError);
  /// Exchanges the code of the redirect; false after reporting the failure to the provider.
  plat::Task<bool> Authenticate(std::string redirect, plat::CancellationToken token);
};

class GoogleDriveUpload final : public GoogleDriveSide {
 public:
  void StartAuthentication(std::string fileName, std::string text, std::function<void()> onStart,
                           IOAuthProvider::Callback onSuccess, IOAuthProvider::Callback onError);
  plat::Task<> OnAuthCallback(std::string redirect, plat::CancellationToken token) override;
  /// Uploads the kept text into the backup folder; true on success.
  plat::Task<bool> UploadFile(plat::CancellationToken token);

  std::string combinedData;
  std::string fileName;
  std::function<void()> startUpload;

 private:
  plat::Task<std::optional<std::string>> GetOrCreateBackupFolder(plat::CancellationToken token);
};

class GoogleDriveDownload final : public GoogleDriveSide {
 public:
  /// Starts sign-in and waits (bounded by `timeoutSeconds` of unscaled time and by
  /// `token`) for the download's text; empty on any failure.
  plat::Task<std::string> StartAuthenticationAndDownload(std::string fileName, IOAuthProvider::Callback onSuccess,
                                                         IOAuthProvider::Callback onError, double timeoutSeconds,
                                                         plat::CancellationToken token);
  plat::Task<> OnAuthCallback(std::string redirect, plat::CancellationToken token) override;

  std::string fileName;

 private:
  // The failure text, or none with `text` set.
  plat::Task<std::optional<std::string>> DownloadFile(std::string& text, plat::CancellationToken token);
  void Complete(std::string text);

  std::shared_ptr<std::optional<std::string>> pending_;
};

class GoogleDriveController final : public plat::Cloneable<GoogleDriveController, ServiceMonoBehaviourBase>,
                                    public plat::NativeMessageReceiver {
 public:
  static constexpr std::int32_t GoogleDriveRetryMaxCount = 3;
  static constexpr double RetryDelaySeconds = 1.0;
  static constexpr double ProviderWaitSeconds = 10.0;
  static constexpr double DownloadTimeoutSeconds = 300.0;

  GoogleDriveController() = default;
  GoogleDriveController(const GoogleDriveController& other) : Cloneable(other), endpoints(other.endpoints) {}

  /// Where the client's requests go (a setting of the build).
  GoogleDriveEndpoints endpoints;

  plat::Task<> InitializeUploadAsync(plat::CancellationToken token);
  plat::Task<> InitializeDownloadAsync(plat::CancellationToken token);

  void StartAuthenticationAndUploadWithRetry(std::string fileName, std::string text, std::function<void()> onStart,
                                             std::function<void(const std::string&)> onFinish,
                                             std::function<void(const std::string&, std::int32_t)> onError,
                                             std::function<void(const std::string&, std::int32_t)> onMaxRetriesReached,
                                             bool manualRetry);
  void RetryLastUpload();
  void StartAuthenticationAndUpload(std::string fileName, std::string text, std::function<void()> onStart,
                                    IOAuthProvider::Callback onSuccess, IOAuthProvider::Callback onError);
  plat::Task<std::string> StartAuthenticationAndDownload(std::string fileName, IOAuthProvider::Callback onSuccess,
                                                         IOAuthProvider::Callback onError,
                                                         plat::CancellationToken token = {});

  void OnAuthUploadCallback(const std::string& redirect);
  void OnAuthDownloadCallback(const std::string& redirect);
  void OnNativeMessage(std::string_view method, const std::string& text) override;

  [[nodiscard]] std::int32_t retryCount() const noexcept { return googleDriveRetryCount_; }
  [[nodiscard]] GoogleDriveUpload* upload() const noexcept { return googleDriveUpload_.get(); }
  [[nodiscard]] GoogleDriveDownload* download() const noexcept { return googleDriveDownload_.get(); }

 private:
  plat::Task<> InitializeSide(bool upload, plat::CancellationToken token);
  void StartUploadAttempt();
  void OnUploadFinished(const std::string& text);
  void OnUploadError(const std::string& text);
  void Route(const std::string& redirect);

  std::shared_ptr<GoogleDriveUpload> googleDriveUpload_;
  std::shared_ptr<GoogleDriveDownload> googleDriveDownload_;
  std::int32_t googleDriveRetryCount_ = 0;
  std::string uploadFileName_;
  std::string uploadEncryptedData_;
  std::function<void()> onStartUpload_;
  std::function<void(const std::string&)> onFinishUpload_;
  std::function<void(const std::string&, std::int32_t)> onErrorUpload_;
  std::function<void(const std::string&, std::int32_t)> onMaxRetriesReached_;
  OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace kiv
