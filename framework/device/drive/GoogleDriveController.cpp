/*
 * Signs in to Google Drive through the browser, then writes a text to a backup folder or reads one
 * back. Each side owns a client and a sign-in provider; its sign-in ends with a redirect, which
 * the controller matches to a side by state and hands to that side's OnAuthCallback. There the
 * code is exchanged for a token before Drive work begins, and the outcome returns through the
 * provider to the callbacks kept at the start. An Initialize call must come before a sign-in on
 * that side. Uploads can be retried by the controller, while a download is a single awaited
 * attempt.
 */
#include "framework/device/drive/GoogleDriveController.h"

#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace kiv {
namespace {

// Empty pieces are kept and the result has at least one element, so front() and back() are valid
// on it: "a//b" gives "a", "", "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// --- constants -----------------------------------------------------------------------------------

std::string GoogleDriveConst::ClientId(const std::string& configValue) {
  return configValue + "." + std::string(ClientIdSuffix);
}

// With the config value "abc" the labels apps, googleusercontent, com are walked backwards, which
// gives "com.googleusercontent.apps.abc:/oauth2redirect".
std::string GoogleDriveConst::RedirectUri(const std::string& configValue) {
  const std::vector<std::string> labels = Split(std::string(ClientIdSuffix), '.');
  std::string uri;
  for (auto it = labels.rbegin(); it != labels.rend(); ++it) uri += *it + ".";
  return uri + configValue + ":/oauth2redirect";
}

// --- both sides ----------------------------------------------------------------------------------

void GoogleDriveSide::Initialize(const GoogleDriveEndpoints& endpoints) {
  // One config value feeds both the client id and the redirect URI, so the two belong to the same
  // OAuth client. StartSignIn and Authenticate use the members set here without a null check, so
  // this has to run before them.
  const std::string value = KivConfig::String(Kiv::H(std::string(GoogleDriveConst::ConfigKey)));
  redirectUri = GoogleDriveConst::RedirectUri(value);
  oauthProvider = OAuthProviderFactory::CreateProvider();
  driveClient = std::make_unique<GoogleDriveClient>(GoogleDriveConst::ClientId(value), endpoints);
}

bool GoogleDriveSide::Owns(const std::string& redirect) const {
  // A side that has no state yet owns nothing; without this check a redirect lacking a state could
  // be compared with an empty one.
  if (!driveClient || driveClient->state().empty()) return false;
  return GoogleDriveClient::ExtractStateFromUrl(redirect) == driveClient->state();
}

void GoogleDriveSide::StartSignIn(IOAuthProvider::Callback onSuccess, IOAuthProvider::Callback onError) {
  const std::string url = driveClient->GetAuthUrl(redirectUri, GoogleDriveConst::Scope);
  // The scheme is the part before the first colon, "com.googleusercontent.apps.abc" for the value
  // "abc"; the provider needs it to recognize the redirect coming back from the browser.
  const std::string scheme = redirectUri.substr(0, redirectUri.find(':'));
  oauthProvider->StartAuthentication(url, scheme, std::move(onSuccess), std::move(onError));
}

// The redirect is taken by value because a coroutine keeps its own copy of value parameters, while
// a reference could dangle after a suspension.
plat::Task<bool> GoogleDriveSide::Authenticate(std::string redirect, plat::CancellationToken token) {
  const std::optional<std::string> code = driveClient->ExtractCodeFromUrl(redirect);
  if (!code) {
    oauthProvider->OnAuthError("Failed to extract code from callback URL");
    co_return false;
  }
  // OAuth requires the redirect URI of the exchange to equal the one in the authorization request,
  // so both use the member set by Initialize.
  const DriveResult exchange = co_await driveClient->ExchangeCodeForToken(*code, redirectUri, token);
  if (!exchange.success) {
    oauthProvider->OnAuthError("Token exchange failed: " + exchange.message);
    co_return false;
  }
  co_return true;
}

// --- upload --------------------------------------------------------------------------------------

void GoogleDriveUpload::StartAuthentication(std::string name, std::string text, std::function<void()> onStart,
                                            IOAuthProvider::Callback onSuccess, IOAuthProvider::Callback onError) {
  // The upload itself runs only when the redirect arrives, so name, text and start callback are
  // kept until then. A second call before that replaces them.
  fileName = std::move(name);
  combinedData = std::move(text);
  startUpload = std::move(onStart);
  StartSignIn(std::move(onSuccess), std::move(onError));
}

plat::Task<> GoogleDriveUpload::OnAuthCallback(std::string redirect, plat::CancellationToken token) {
  // The start callback runs once the redirect is here but before the token exchange, so it can be
  // followed by an error as well as by a success.
  if (startUpload) startUpload();
  const bool signedIn = co_await Authenticate(std::move(redirect), token);
  // Authenticate has already reported the failure. Reporting it here too would count one failed
  // attempt twice in the controller's retry logic.
  if (!signedIn) co_return;
  const bool uploaded = co_await UploadFile(token);
  if (uploaded) {
    oauthProvider->OnAuthCallback("Upload completed successfully");
  } else {
    oauthProvider->OnAuthError("Upload failed");
  }
}

plat::Task<std::optional<std::string>> GoogleDriveUpload::GetOrCreateBackupFolder(plat::CancellationToken token) {
  const std::string folderName(GoogleDriveConst::BackupFolderName);
  const DriveListResult search = co_await driveClient->SearchFolderByName(folderName, token);
  if (search.success) {
    for (const FileInfo& folder : search.files.files) {
      // The name is compared again here, so a search hit with a merely similar name is not taken
      // as the backup folder; the first exact match wins.
      if (folder.name == folderName) co_return folder.id;
    }
  }
  const DriveFolderResult created = co_await driveClient->CreateFolder(folderName, token);
  if (!created.success) co_return std::nullopt;
  co_return created.folderId;
}

// The text goes up from memory: the phrase is never written to the device.
plat::Task<bool> GoogleDriveUpload::UploadFile(plat::CancellationToken token) {
  if (!driveClient->IsAuthenticated()) co_return false;
  const std::optional<std::string> folderId = co_await GetOrCreateBackupFolder(token);
  if (!folderId) co_return false;
  const DriveListResult listing = co_await driveClient->GetFilesInFolder(*folderId, token);
  std::optional<std::string> existing;
  if (listing.success) {
    for (const FileInfo& file : listing.files.files) {
      // Drive allows several files of the same name in a folder, so a plain upload would add a
      // second copy. Finding the id of the first match lets the content be replaced under the same
      // id.
      if (file.name == fileName) {
        existing = file.id;
        break;
      }
    }
  }
  DriveResult result;
  if (existing) {
    result = co_await driveClient->UpdateFileContent(*existing, combinedData, fileName, token);
  } else {
    result = co_await driveClient->UploadContentToFolder(combinedData, fileName, *folderId, token);
  }
  co_return result.success;
}

// --- download ------------------------------------------------------------------------------------

void GoogleDriveDownload::Complete(std::string text) {
  // The first result wins: once the optional holds a value, even an empty string, later calls
  // change nothing. Without a pending download the text is dropped.
  if (pending_ && !*pending_) *pending_ = std::move(text);
}

plat::Task<std::string> GoogleDriveDownload::StartAuthenticationAndDownload(std::string name,
                                                                            IOAuthProvider::Callback onSuccess,
                                                                            IOAuthProvider::Callback onError,
                                                                            double timeoutSeconds,
                                                                            plat::CancellationToken token) {
  fileName = std::move(name);
  // A new download replaces the pending one, which ends with an empty text.
  Complete({});
  // The shared slot is both the result and the identity of this download. Comparing pending_ with
  // the local copy shows whether a newer download has taken over, and the copy keeps the slot
  // alive after that.
  const auto pending = std::make_shared<std::optional<std::string>>();
  pending_ = pending;
  // The caller's callback runs first and may itself start another download. The comparison after
  // it then fails, so the new download's slot is not ended by this old error.
  IOAuthProvider::Callback failed = [this, pending, onError](const std::string& text) {
    if (onError) onError(text);
    if (pending_ == pending) Complete({});
  };
  // The slot has to be in place before this call, since the provider can report an error from
  // inside it. The wait below then finds the empty text at once instead of running to the timeout.
  StartSignIn(std::move(onSuccess), std::move(failed));

  const double deadline = plat::Time::unscaledTime() + timeoutSeconds;
  bool timedOut = false;
  try {
    co_await plat::WaitUntil(
        [&pending, &timedOut, &deadline] {
          // A result that is already there beats the deadline: if the text arrives in the same
          // frame in which the time runs out, it is still returned.
          timedOut = !pending->has_value() && plat::Time::unscaledTime() >= deadline;
          return pending->has_value() || timedOut;
        },
        token);
  } catch (const plat::OperationCanceledException&) {
    // Cancellation returns an empty text without calling the error callback. Clearing the slot,
    // only if it is still this download's, makes a late result go nowhere.
    if (pending_ == pending) pending_.reset();
    co_return std::string();
  }
  if (timedOut) {
    // The slot is dropped before the error is reported, so the wrapped error callback passes the
    // message on but finds nothing left to complete.
    if (pending_ == pending) pending_.reset();
    oauthProvider->OnAuthError("Sign-in timed out");
    co_return std::string();
  }
  // The wait ended without a timeout, so the optional holds a value: the file's text, or an empty
  // string after a failure or a replacement by a newer download.
  co_return **pending;
}

plat::Task<std::optional<std::string>> GoogleDriveDownload::DownloadFile(std::string& text,
                                                                         plat::CancellationToken token) {
  if (!driveClient->IsAuthenticated()) co_return std::string("Not authenticated");
  // "Folder/File" gives two parts and takes the folder branch, while a name without a slash is
  // searched without a folder. Of "a/b/c" only "a" and "c" are used.
  const std::vector<std::string> parts = Split(fileName, '/');
  std::string fileId;
  if (parts.size() > 1) {
    const std::string& folderName = parts.front();
    const std::string& name = parts.back();
    const DriveListResult folders = co_await driveClient->SearchFolderByName(folderName, token);
    if (!folders.success) co_return "Folder search failed: " + folders.message;
    if (folders.files.files.empty()) co_return "Folder not found: " + folderName;
    const DriveListResult files =
        co_await driveClient->SearchFileByNameInFolder(name, folders.files.files.front().id, token);
    if (!files.success) co_return "File search failed: " + files.message;
    if (files.files.files.empty()) co_return "File not found in folder: " + name;
    fileId = files.files.files.front().id;
  } else {
    const DriveListResult files = co_await driveClient->SearchFileByName(fileName, token);
    if (!files.success) co_return "Search failed: " + files.message;
    if (files.files.files.empty()) co_return std::string("File not found");
    fileId = files.files.files.front().id;
  }
  const DriveTextResult read = co_await driveClient->ReadFileAsText(fileId, token);
  if (!read.success) co_return "Download failed: " + read.message;
  // The caller's string is written only here, after the last step that can fail, so a returned
  // failure text leaves it unchanged.
  text = read.text;
  co_return std::nullopt;
}

plat::Task<> GoogleDriveDownload::OnAuthCallback(std::string redirect, plat::CancellationToken token) {
  // The slot is remembered before the first suspension. If another download starts during the
  // network calls, the comparisons below keep this result out of the newer slot.
  const auto pending = pending_;
  const bool signedIn = co_await Authenticate(std::move(redirect), token);
  if (!signedIn) {
    if (pending_ == pending) Complete({});
    co_return;
  }
  std::string text;
  const std::optional<std::string> failure = co_await DownloadFile(text, token);
  if (failure) {
    oauthProvider->OnAuthError(*failure);
    if (pending_ == pending) Complete({});
    co_return;
  }
  // The success callback runs before the waiting coroutine gets its text. If the callback starts a
  // new download, the old wait ends with an empty text and this one is discarded.
  oauthProvider->OnAuthCallback("Download completed successfully");
  if (pending_ == pending) Complete(std::move(text));
}

// --- controller ----------------------------------------------------------------------------------

plat::Task<> GoogleDriveController::InitializeUploadAsync(plat::CancellationToken token) {
  return InitializeSide(true, std::move(token));
}

plat::Task<> GoogleDriveController::InitializeDownloadAsync(plat::CancellationToken token) {
  return InitializeSide(false, std::move(token));
}

plat::Task<> GoogleDriveController::InitializeSide(bool upload, plat::CancellationToken token) {
  // This local owner keeps the side alive through the wait below, even if another initialization
  // replaces the member meanwhile.
  std::shared_ptr<GoogleDriveSide> side;
  if (upload) {
    if (googleDriveUpload_) plat::Debug::Log("Cleaning up old GoogleDriveUpload instance");
    googleDriveUpload_ = std::make_shared<GoogleDriveUpload>();
    side = googleDriveUpload_;
  } else {
    googleDriveDownload_ = std::make_shared<GoogleDriveDownload>();
    side = googleDriveDownload_;
  }
  side->Initialize(endpoints);
  const double deadline = plat::Time::unscaledTime() + ProviderWaitSeconds;
  co_await plat::WaitUntil(
      [&side, &deadline] { return side->IsOAuthProviderAvailable() || plat::Time::unscaledTime() >= deadline; }, token);
  if (!side->IsOAuthProviderAvailable()) {
    plat::Debug::LogWarning("GoogleDriveController: sign-in is not available on this device");
    // The side stays assigned, so a later sign-in attempt reports its error through the provider
    // instead of "not initialized".
    co_return;
  }
  side->SetOAuthCallback(gameObject().name(), upload ? "OnAuthUploadCallback" : "OnAuthDownloadCallback");
}

void GoogleDriveController::StartAuthenticationAndUploadWithRetry(
    std::string fileName, std::string text, std::function<void()> onStart,
    std::function<void(const std::string&)> onFinish, std::function<void(const std::string&, std::int32_t)> onError,
    std::function<void(const std::string&, std::int32_t)> onMaxRetriesReached, bool manualRetry) {
  // Without manualRetry the count carries over. After a series that used up its three retries, the
  // next failure therefore goes straight to onMaxRetriesReached.
  if (manualRetry) googleDriveRetryCount_ = 0;
  uploadFileName_ = std::move(fileName);
  uploadEncryptedData_ = std::move(text);
  onStartUpload_ = std::move(onStart);
  onFinishUpload_ = std::move(onFinish);
  onErrorUpload_ = std::move(onError);
  onMaxRetriesReached_ = std::move(onMaxRetriesReached);
  StartUploadAttempt();
}

void GoogleDriveController::RetryLastUpload() {
  googleDriveRetryCount_ = 0;
  StartUploadAttempt();
}

void GoogleDriveController::StartUploadAttempt() {
  if (!googleDriveUpload_) {
    // This goes through the normal error path, so a missing upload side uses up retries too, and
    // an initialization finishing in between lets a later attempt proceed.
    OnUploadError("Upload is not initialized");
    return;
  }
  // Name, text and start callback are passed as copies, not moved, because the next attempt needs
  // the members again.
  googleDriveUpload_->StartAuthentication(
      uploadFileName_, uploadEncryptedData_, onStartUpload_, [this](const std::string& t) { OnUploadFinished(t); },
      [this](const std::string& t) { OnUploadError(t); });
}

void GoogleDriveController::OnUploadFinished(const std::string& text) {
  googleDriveRetryCount_ = 0;
  if (onFinishUpload_) onFinishUpload_(text);
}

void GoogleDriveController::OnUploadError(const std::string& text) {
  // The count n is the number of retries already granted. Failures one to three see 0, 1, 2 and
  // report 1, 2, 3 to the error callback, each followed by another attempt; the fourth sees 3 and
  // ends the series, so there are at most four attempts.
  const std::int32_t n = googleDriveRetryCount_;
  if (n >= GoogleDriveRetryMaxCount) {
    if (onMaxRetriesReached_) onMaxRetriesReached_(text, n);
    return;
  }
  // The count is raised before the callback runs, so retryCount() read inside it agrees with the
  // number passed.
  googleDriveRetryCount_ = n + 1;
  if (onErrorUpload_) onErrorUpload_(text, n + 1);
  // The lambda captures nothing and gets its values as parameters: those live in the coroutine's
  // frame, whereas captures would die with the lambda object.
  Tasks().Start(
      [](plat::CancellationToken scope, GoogleDriveController* self, plat::CancellationToken destroyed) -> plat::Task<> {
        // The scope ends with the component, so `self` is alive at every resumption.
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, destroyed});
        co_await plat::Delay(RetryDelaySeconds, plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update,
                             linked.Token());
        self->StartUploadAttempt();
      },
      this, GetCancellationTokenOnDestroy());
}

void GoogleDriveController::StartAuthenticationAndUpload(std::string fileName, std::string text,
                                                         std::function<void()> onStart,
                                                         IOAuthProvider::Callback onSuccess,
                                                         IOAuthProvider::Callback onError) {
  // This path bypasses the retry fields and the count; the outcome goes directly to the caller's
  // callbacks, and a failure is final.
  if (!googleDriveUpload_) {
    if (onError) onError("Upload is not initialized");
    return;
  }
  googleDriveUpload_->StartAuthentication(std::move(fileName), std::move(text), std::move(onStart),
                                          std::move(onSuccess), std::move(onError));
}

plat::Task<std::string> GoogleDriveController::StartAuthenticationAndDownload(std::string fileName,
                                                                              IOAuthProvider::Callback onSuccess,
                                                                              IOAuthProvider::Callback onError,
                                                                              plat::CancellationToken token) {
  // The local owner keeps this side alive until the wait ends, even if a new initialization
  // replaces the member.
  const std::shared_ptr<GoogleDriveDownload> download = googleDriveDownload_;
  if (!download) {
    if (onError) onError("Download is not initialized");
    co_return std::string();
  }
  auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
  // The task is awaited here rather than returned, so the linked token source stays alive in this
  // frame for as long as the wait uses its token.
  co_return co_await download->StartAuthenticationAndDownload(std::move(fileName), std::move(onSuccess),
                                                              std::move(onError), DownloadTimeoutSeconds,
                                                              linked.Token());
}

void GoogleDriveController::OnAuthUploadCallback(const std::string& redirect) { Route(redirect); }
void GoogleDriveController::OnAuthDownloadCallback(const std::string& redirect) { Route(redirect); }

// A redirect goes to the side whose sign-in carries its state, whichever entry received it.
void GoogleDriveController::Route(const std::string& redirect) {
  std::shared_ptr<GoogleDriveSide> side;
  if (googleDriveUpload_ && googleDriveUpload_->Owns(redirect)) {
    side = googleDriveUpload_;
  } else if (googleDriveDownload_ && googleDriveDownload_->Owns(redirect)) {
    side = googleDriveDownload_;
  }
  if (!side) {
    plat::Debug::LogWarning("GoogleDriveController: a sign-in redirect of no pending sign-in was dropped");
    return;
  }
  // The side is handed over as a shared owner, so it outlives a replacement of the member while
  // its network calls run. Destroying the component cancels the work through the linked token.
  Tasks().Start(
      [](plat::CancellationToken scope, std::shared_ptr<GoogleDriveSide> side, std::string redirect,
         plat::CancellationToken destroyed) -> plat::Task<> {
        auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, destroyed});
        co_await side->OnAuthCallback(std::move(redirect), linked.Token());
      },
      side, redirect, GetCancellationTokenOnDestroy());
}

void GoogleDriveController::OnNativeMessage(std::string_view method, const std::string& text) {
  // These strings must equal the method names registered in InitializeSide; a message with another
  // name is ignored.
  if (method == "OnAuthUploadCallback") {
    OnAuthUploadCallback(text);
  } else if (method == "OnAuthDownloadCallback") {
    OnAuthDownloadCallback(text);
  }
}

}  // namespace kiv
