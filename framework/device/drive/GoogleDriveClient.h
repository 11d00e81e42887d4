#pragma once
// GoogleDriveClient: the client of the Google Drive REST API (version 3) used by the cloud
// backup of the recovery phrase, and the OAuth state and operations of one sign-in
// (authorization-code flow for installed apps with PKCE S256, no client secret).
//
// One sign-in:
//   auto url = client.GetAuthUrl(redirectUri, GoogleDriveClient::DriveFileScope);
//   ... the browser opens `url`; its redirect comes back as a text ...
//   if (auto code = client.ExtractCodeFromUrl(redirect)) co_await client.ExchangeCodeForToken(*code, redirectUri);
//   co_await client.SearchFolderByName("Nerolu Backup"); ...
//
// Every operation sends at most one HTTP request (WebRequest) and reports a result record
// (success flag, payload, message); HTTP and transport failures never throw. A request
// succeeds when its transfer completes with a status below 400. A cancelled token ends
// the operation with OperationCanceledException.
//
// Safety: every sign-in carries a fresh random `state`, and a redirect whose state is not
// the current sign-in's gives no code, so a redirect meant for another sign-in (or forged
// by another app) is never exchanged. Names in Drive queries are escaped (\ and '), so a
// name cannot change the query. The access token lives in memory only and is never logged.
//
// Main thread only; one flow uses a client at a time.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

/// The token endpoint's answer. Only access_token is used.
struct TokenResponse {
  std::string access_token;
  std::string refresh_token;
  std::int32_t expires_in = 0;
  std::string token_type;
};

/// One file (or folder) of a listing.
struct FileInfo {
  std::string id;
  std::string name;
  std::string mimeType;
  std::string createdTime;
  std::string modifiedTime;
  std::string size;
};

/// A listing; a missing "files" key reads as no files.
struct FileListResponse {
  std::vector<FileInfo> files;
};

/// (flag, message): uploads, update, delete, token exchange.
struct DriveResult {
  bool success = false;
  std::string message;
};

/// (flag, folder id, message): CreateFolder.
struct DriveFolderResult {
  bool success = false;
  std::string folderId;
  std::string message;
};

/// (flag, listing, message): the searches and GetFilesInFolder.
struct DriveListResult {
  bool success = false;
  FileListResponse files;
  std::string message;
};

/// (flag, bytes, message): DownloadFile.
struct DriveBytesResult {
  bool success = false;
  std::vector<std::uint8_t> bytes;
  std::string message;
};

/// (flag, text, message): ReadFileAsText.
struct DriveTextResult {
  bool success = false;
  std::string text;
  std::string message;
};

/// Where the client sends its requests: settings of the build (tests point them at a
/// loopback server). Each is a scheme and host (and port), without a trailing "/".
struct GoogleDriveEndpoints {
  std::string driveHost = "https://www.googleapis.com";
  std::string authHost = "https://accounts.google.com";
  std::string tokenHost = "https://oauth2.googleapis.com";
};

class GoogleDriveClient {
 public:
  /// The scope of files this app created.
  static constexpr std::string_view DriveFileScope = "https://www.googleapis.com/auth/drive.file";
  /// The 66 characters a PKCE verifier is drawn from.
  static constexpr std::string_view VerifierAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  static constexpr std::size_t VerifierLength = 128;
  static constexpr std::size_t StateLength = 32;

  explicit GoogleDriveClient(std::string clientId, GoogleDriveEndpoints endpoints = {});

  // --- endpoints ---------------------------------------------------------------------------------
  [[nodiscard]] std::string TOKEN_URL() const { return endpoints_.tokenHost + "/token"; }
  [[nodiscard]] std::string UPLOAD_URL() const { return endpoints_.driveHost + "/upload/drive/v3/files?uploadType=multipart"; }
  [[nodiscard]] std::string FILES_LIST_URL() const { return endpoints_.driveHost + "/drive/v3/files"; }

  // --- OAuth -------------------------------------------------------------------------------------
  [[nodiscard]] bool IsAuthenticated() const noexcept { return !accessToken_.empty(); }
  [[nodiscard]] const std::string& clientId() const noexcept { return clientId_; }
  [[nodiscard]] const std::string& codeVerifier() const noexcept { return codeVerifier_; }
  [[nodiscard]] const std::string& codeChallenge() const noexcept { return codeChallenge_; }
  /// The `state` of the current sign-in; empty before the first GetAuthUrl.
  [[nodiscard]] const std::string& state() const noexcept { return state_; }

  /// The authorization URL of a new sign-in: makes a new PKCE pair and state first (so
  /// only the latest sign-in's code can be exchanged).
  [[nodiscard]] std::string GetAuthUrl(const std::string& redirectUri, std::string_view scope);
  /// The authorization code of a redirect of the current sign-in: the first query piece
  /// "code=VALUE", URL-decoded. None when there is no such piece, when the redirect's
  /// state is not the current sign-in's, or when the text is not a URI (logged).
  [[nodiscard]] std::optional<std::string> ExtractCodeFromUrl(std::string_view redirect) const;
  /// The `state` a redirect carries (first "state=" piece, URL-decoded), for routing it.
  [[nodiscard]] static std::optional<std::string> ExtractStateFromUrl(std::string_view redirect);
  /// Exchanges the code for the access token (five form fields, no client secret).
  [[nodiscard]] plat::Task<DriveResult> ExchangeCodeForToken(std::string code, std::string redirectUri,
                                                             plat::CancellationToken token = {});

  // --- Drive -------------------------------------------------------------------------------------
  [[nodiscard]] plat::Task<DriveFolderResult> CreateFolder(std::string folderName, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveListResult> SearchFolderByName(std::string folderName,
                                                              plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveListResult> SearchFileByName(std::string fileName, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveListResult> SearchFileByNameInFolder(std::string fileName, std::string folderId,
                                                                    plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveListResult> GetFilesInFolder(std::string folderId, plat::CancellationToken token = {});
  /// Creates a file at the top of the Drive; the server's reply is the message.
  [[nodiscard]] plat::Task<DriveResult> UploadFile(std::string localPath, std::string fileName,
                                                   plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveResult> UploadFileToFolder(std::string localPath, std::string fileName,
                                                           std::string folderId, plat::CancellationToken token = {});
  /// Replaces the content and name of an existing file in place (same id).
  [[nodiscard]] plat::Task<DriveResult> UpdateFile(std::string fileId, std::string localPath, std::string fileName,
                                                   plat::CancellationToken token = {});
  /// UploadFileToFolder and UpdateFile of content held in memory (nothing is written to
  /// the device), with the same requests and results.
  [[nodiscard]] plat::Task<DriveResult> UploadContentToFolder(std::string content, std::string fileName,
                                                              std::string folderId, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveResult> UpdateFileContent(std::string fileId, std::string content, std::string fileName,
                                                          plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveBytesResult> DownloadFile(std::string fileId, plat::CancellationToken token = {});
  /// DownloadFile, the bytes read as UTF-8 (invalid UTF-8 is a failure, never altered text).
  [[nodiscard]] plat::Task<DriveTextResult> ReadFileAsText(std::string fileId, plat::CancellationToken token = {});
  [[nodiscard]] plat::Task<DriveResult> DeleteFile(std::string fileId, plat::CancellationToken token = {});

  // --- formats (public for their callers and tests) ----------------------------------------------
  /// The media type of a file name by its extension, compared without case.
  [[nodiscard]] static std::string GetMimeType(std::string_view fileName);
  /// Form-value encoding: RFC 3986 unreserved characters kept, a space as "+", the rest %XX.
  [[nodiscard]] static std::string FormEncode(std::string_view text);
  /// The inverse of FormEncode ("+" is a space); a broken %-escape is kept as written.
  [[nodiscard]] static std::string FormDecode(std::string_view text);
  /// A text placed between single quotes in a Drive query: \ and ' escaped with \.
  [[nodiscard]] static std::string QuoteQueryValue(std::string_view text);
  /// The PKCE S256 challenge of a verifier: SHA-256 of its bytes in base64url without "=".
  [[nodiscard]] static std::string CodeChallengeOf(std::string_view verifier);
  /// The multipart/related body of an upload with boundary `boundary`.
  [[nodiscard]] static std::string MultipartBody(std::string_view boundary, std::string_view metadata,
                                                 std::string_view mediaType, std::string_view content);

 private:
  plat::Task<DriveListResult> Search(std::string query, std::string_view fields, plat::CancellationToken token);
  plat::Task<DriveResult> SendUpload(std::string method, std::string url, std::string localPath,
                                     std::string metadata, std::string fileName, plat::CancellationToken token);
  plat::Task<DriveResult> SendContent(std::string method, std::string url, std::string content, std::string metadata,
                                      std::string fileName, plat::CancellationToken token);
  [[nodiscard]] std::string UpdateUrl(const std::string& fileId) const;
  void GeneratePKCE();

  std::string accessToken_;
  std::string clientId_;
  std::string codeVerifier_;
  std::string codeChallenge_;
  std::string state_;
  GoogleDriveEndpoints endpoints_;
};

}  // namespace kiv
