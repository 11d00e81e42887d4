#include "framework/device/drive/GoogleDriveClient.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Application.h"
#include "platform/net/WebRequest.h"

namespace kiv {
namespace {

using Request = std::shared_ptr<plat::WebRequest>;

constexpr std::string_view kFolderMimeType = "application/vnd.google-apps.folder";
constexpr std::string_view kFolderFields = "files(id,name,mimeType,createdTime,modifiedTime)";
constexpr std::string_view kFileFields = "files(id,name,mimeType,createdTime,modifiedTime,size)";

// Sends the request; true when its transfer completed with a status below 400. A failed
// transfer leaves its error text on the request.
plat::Task<bool> Send(Request request, plat::CancellationToken token) {
  try {
    co_await request->SendAsync(token);
  } catch (const plat::WebRequestException&) {
    // The outcome stays readable on the request.
  }
  const std::int64_t status = request->responseCode();
  co_return status > 0 && status < 400;
}

std::string ErrorText(const plat::WebRequest& request) {
  return request.error().empty() ? "HTTP " + std::to_string(request.responseCode()) : request.error();
}

void Authorize(plat::WebRequest& request, const std::string& accessToken) {
  request.SetRequestHeader("Authorization", "Bearer " + accessToken);
}

// A JSON string value as the metadata writes it.
std::string JsonString(const std::string& text) { return nlohmann::json(text).dump(); }

std::string Field(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return it->get<std::string>();
}

FileListResponse ReadFileList(const std::string& body) {
  const nlohmann::json json = nlohmann::json::parse(body);
  FileListResponse list;
  const auto files = json.find("files");
  if (files == json.end() || files->is_null()) return list;
  for (const nlohmann::json& file : *files) {
    list.files.push_back(FileInfo{Field(file, "id"), Field(file, "name"), Field(file, "mimeType"),
                                  Field(file, "createdTime"), Field(file, "modifiedTime"), Field(file, "size")});
  }
  return list;
}

TokenResponse ReadTokenResponse(const std::string& body) {
  const nlohmann::json json = nlohmann::json::parse(body);
  TokenResponse token;
  token.access_token = Field(json, "access_token");
  token.refresh_token = Field(json, "refresh_token");
  if (const auto it = json.find("expires_in"); it != json.end() && !it->is_null()) token.expires_in = it->get<std::int32_t>();
  token.token_type = Field(json, "token_type");
  return token;
}

// 100-nanosecond ticks of the current local date and time since 0001-01-01.
std::int64_t LocalTicks() {
  constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  return kUnixEpochTicks + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// The query of a URI text (without "?", up to any "#"); throws for a text without a
// scheme, which is no URI.
std::string_view UriQuery(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(uri[0])))
    throw std::invalid_argument("Invalid URI: The format of the URI could not be determined.");
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(uri[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      throw std::invalid_argument("Invalid URI: The URI scheme is not valid.");
  }
  if (std::any_of(uri.begin(), uri.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
    throw std::invalid_argument("Invalid URI: The URI contains a space or control character.");
  std::string_view rest = uri.substr(colon + 1);
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const std::size_t question = rest.find('?');
  return question == std::string_view::npos ? std::string_view{} : rest.substr(question + 1);
}

// The value of the first query piece that splits on "=" into exactly `name` and a value.
std::optional<std::string> QueryValue(std::string_view query, std::string_view name) {
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view piece = query.substr(start, end - start);
    const std::size_t eq = piece.find('=');
    if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos &&
        piece.substr(0, eq) == name)
      return GoogleDriveClient::FormDecode(piece.substr(eq + 1));
    start = end + 1;
  }
  return std::nullopt;
}

std::string Base64UrlEncode(std::span<const std::uint8_t> bytes) {
  std::string text = plat::Base64Encode(bytes);
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  text.erase(std::remove(text.begin(), text.end(), '='), text.end());
  return text;
}

}  // namespace

GoogleDriveClient::GoogleDriveClient(std::string clientId, GoogleDriveEndpoints endpoints)
    : clientId_(std::move(clientId)), endpoints_(std::move(endpoints)) {}

// --- formats -------------------------------------------------------------------------------------

std::string GoogleDriveClient::GetMimeType(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string extension(fileName.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".txt") return "text/plain";
  if (extension == ".json") return "application/json";
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".pdf") return "application/pdf";
  return "application/octet-stream";
}

std::string GoogleDriveClient::FormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string GoogleDriveClient::FormDecode(std::string_view text) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string GoogleDriveClient::QuoteQueryValue(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out;
}

std::string GoogleDriveClient::MultipartBody(std::string_view boundary, std::string_view metadata,
                                             std::string_view mediaType, std::string_view content) {
  std::string body;
  body.reserve(content.size() + metadata.size() + 3 * boundary.size() + 128);
  body.append("--").append(boundary).append("\r\n");
  body.append("Content-Type: application/json; charset=UTF-8\r\n\r\n");
  body.append(metadata).append("\r\n");
  body.append("--").append(boundary).append("\r\n");
  body.append("Content-Type: ").append(mediaType).append("\r\n\r\n");
  body.append(content);
  body.append("\r\n--").append(boundary).append("--");
  return body;
}

// --- OAuth ---------------------------------------------------------------------------------------

std::string GoogleDriveClient::CodeChallengeOf(std::string_view verifier) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(verifier.data());
  return Base64UrlEncode(plat::ComputeHash(plat::HashAlgorithm::Sha256, {bytes, verifier.size()}));
}

void GoogleDriveClient::GeneratePKCE() {
  codeVerifier_ = plat::RandomText(VerifierLength, VerifierAlphabet);
  codeChallenge_ = CodeChallengeOf(codeVerifier_);
}

std::string GoogleDriveClient::GetAuthUrl(const std::string& redirectUri, std::string_view scope) {
  GeneratePKCE();
  state_ = plat::RandomText(StateLength, VerifierAlphabet);
  std::string url = endpoints_.authHost + "/o/oauth2/v2/auth";
  url += "?client_id=" + clientId_;
  url += "&redirect_uri=" + FormEncode(redirectUri);
  url += "&response_type=code&scope=" + FormEncode(scope);
  url += "&code_challenge=" + codeChallenge_;
  url += "&code_challenge_method=S256&access_type=offline&prompt=consent";
  url += "&state=" + FormEncode(state_);
  return url;
}

std::optional<std::string> GoogleDriveClient::ExtractStateFromUrl(std::string_view redirect) {
  try {
    return QueryValue(UriQuery(redirect), "state");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> GoogleDriveClient::ExtractCodeFromUrl(std::string_view redirect) const {
  std::string_view query;
  try {
    query = UriQuery(redirect);
  } catch (const std::exception& e) {
    plat::Debug::LogError(std::string("Failed to parse callback URL: ") + e.what());
    return std::nullopt;
  }
  // Only a redirect of the current sign-in counts.
  const std::optional<std::string> state = QueryValue(query, "state");
  if (state_.empty() || state != state_) return std::nullopt;
  return QueryValue(query, "code");
}

plat::Task<DriveResult> GoogleDriveClient::ExchangeCodeForToken(std::string code, std::string redirectUri,
                                                                plat::CancellationToken token) {
  const Request request = plat::WebRequest::PostForm(TOKEN_URL(), {{"code", code},
                                                                   {"client_id", clientId_},
                                                                   {"redirect_uri", redirectUri},
                                                                   {"grant_type", "authorization_code"},
                                                                   {"code_verifier", codeVerifier_}});
  if (!co_await Send(request, token)) co_return DriveResult{false, ErrorText(*request)};
  try {
    TokenResponse response = ReadTokenResponse(request->text());
    accessToken_ = std::move(response.access_token);
  } catch (const std::exception& e) {
    co_return DriveResult{false, std::string("Parse error: ") + e.what()};
  }
  co_return DriveResult{true, "Authentication successful"};
}

// --- Drive ---------------------------------------------------------------------------------------

plat::Task<DriveFolderResult> GoogleDriveClient::CreateFolder(std::string folderName, plat::CancellationToken token) {
  if (accessToken_.empty()) co_return DriveFolderResult{false, {}, "Not authenticated"};
  const std::string body =
      "{\"name\": " + JsonString(folderName) + ", \"mimeType\": " + JsonString(std::string(kFolderMimeType)) + "}";
  const Request request = plat::WebRequest::Post(FILES_LIST_URL(), body, "application/json");
  Authorize(*request, accessToken_);
  if (!co_await Send(request, token)) co_return DriveFolderResult{false, {}, ErrorText(*request)};
  try {
    const nlohmann::json json = nlohmann::json::parse(request->text());
    co_return DriveFolderResult{true, Field(json, "id"), "Folder created successfully"};
  } catch (const std::exception& e) {
    co_return DriveFolderResult{false, {}, std::string("Parse error: ") + e.what()};
  }
}

plat::Task<DriveListResult> GoogleDriveClient::Search(std::string query, std::string_view fields,
                                                      plat::CancellationToken token) {
  if (accessToken_.empty()) co_return DriveListResult{false, {}, "Not authenticated"};
  const Request request =
      plat::WebRequest::Get(FILES_LIST_URL() + "?q=" + FormEncode(query) + "&fields=" + std::string(fields));
  Authorize(*request, accessToken_);
  if (!co_await Send(request, token)) co_return DriveListResult{false, {}, ErrorText(*request)};
  try {
    co_return DriveListResult{true, ReadFileList(request->text()), "Success"};
  } catch (const std::exception& e) {
    co_return DriveListResult{false, {}, std::string("Parse error: ") + e.what()};
  }
}

plat::Task<DriveListResult> GoogleDriveClient::SearchFolderByName(std::string folderName,
                                                                  plat::CancellationToken token) {
  return Search("name='" + QuoteQueryValue(folderName) + "' and mimeType='" + std::string(kFolderMimeType) +
                    "' and trashed=false",
                kFolderFields, token);
}

plat::Task<DriveListResult> GoogleDriveClient::SearchFileByName(std::string fileName, plat::CancellationToken token) {
  return Search("name='" + QuoteQueryValue(fileName) + "' and trashed=false", kFileFields, token);
}

plat::Task<DriveListResult> GoogleDriveClient::SearchFileByNameInFolder(std::string fileName, std::string folderId,
                                                                        plat::CancellationToken token) {
  return Search("name='" + QuoteQueryValue(fileName) + "' and '" + QuoteQueryValue(folderId) +
                    "' in parents and trashed=false",
                kFileFields, token);
}

plat::Task<DriveListResult> GoogleDriveClient::GetFilesInFolder(std::string folderId, plat::CancellationToken token) {
  return Search("'" + QuoteQueryValue(folderId) + "' in parents and trashed=false", kFileFields, token);
}

plat::Task<DriveResult> GoogleDriveClient::SendUpload(std::string method, std::string url, std::string localPath,
                                                      std::string metadata, std::string fileName,
                                                      plat::CancellationToken token) {
  if (accessToken_.empty()) co_return DriveResult{false, "Not authenticated"};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(localPath, ec)) co_return DriveResult{false, "File not found: " + localPath};
  std::string content;
  try {
    std::ifstream in(localPath, std::ios::binary);
    in.exceptions(std::ios::badbit);
    if (!in) throw std::runtime_error("the file could not be opened");
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception& e) {
    co_return DriveResult{false, std::string("Failed to read file: ") + e.what()};
  }
  co_return co_await SendContent(std::move(method), std::move(url), std::move(content), std::move(metadata),
                                 std::move(fileName), token);
}

plat::Task<DriveResult> GoogleDriveClient::SendContent(std::string method, std::string url, std::string content,
                                                       std::string metadata, std::string fileName,
                                                       plat::CancellationToken token) {
  if (accessToken_.empty()) co_return DriveResult{false, "Not authenticated"};
  const std::string boundary = "----NeroluDriveBoundary" + std::to_string(LocalTicks());
  std::string body = MultipartBody(boundary, metadata, GetMimeType(fileName), content);
  const std::string contentType = "multipart/related; boundary=" + boundary;
  const Request request = method == "POST" ? plat::WebRequest::Post(std::move(url), std::move(body), contentType)
                                           : plat::WebRequest::Custom(method, std::move(url), std::move(body), contentType);
  Authorize(*request, accessToken_);
  if (!co_await Send(request, token)) co_return DriveResult{false, ErrorText(*request)};
  co_return DriveResult{true, request->text()};
}

plat::Task<DriveResult> GoogleDriveClient::UploadFile(std::string localPath, std::string fileName,
                                                      plat::CancellationToken token) {
  std::string metadata = "{\"name\": " + JsonString(fileName) + "}";
  // The server's reply is the message.
  return SendUpload("POST", UPLOAD_URL(), std::move(localPath), std::move(metadata), std::move(fileName), token);
}

plat::Task<DriveResult> GoogleDriveClient::UploadFileToFolder(std::string localPath, std::string fileName,
                                                              std::string folderId, plat::CancellationToken token) {
  std::string metadata = "{\"name\": " + JsonString(fileName) + ", \"parents\": [" + JsonString(folderId) + "]}";
  DriveResult result =
      co_await SendUpload("POST", UPLOAD_URL(), std::move(localPath), std::move(metadata), std::move(fileName), token);
  if (result.success) result.message = "File uploaded successfully to folder";
  co_return result;
}

std::string GoogleDriveClient::UpdateUrl(const std::string& fileId) const {
  return endpoints_.driveHost + "/upload/drive/v3/files/" + FormEncode(fileId) + "?uploadType=multipart";
}

plat::Task<DriveResult> GoogleDriveClient::UpdateFile(std::string fileId, std::string localPath, std::string fileName,
                                                      plat::CancellationToken token) {
  std::string metadata = "{\"name\": " + JsonString(fileName) + "}";
  DriveResult result = co_await SendUpload("PATCH", UpdateUrl(fileId), std::move(localPath), std::move(metadata),
                                           std::move(fileName), token);
  if (result.success) result.message = "File updated successfully";
  co_return result;
}

plat::Task<DriveResult> GoogleDriveClient::UploadContentToFolder(std::string content, std::string fileName,
                                                                 std::string folderId, plat::CancellationToken token) {
  std::string metadata = "{\"name\": " + JsonString(fileName) + ", \"parents\": [" + JsonString(folderId) + "]}";
  DriveResult result =
      co_await SendContent("POST", UPLOAD_URL(), std::move(content), std::move(metadata), std::move(fileName), token);
  if (result.success) result.message = "File uploaded successfully to folder";
  co_return result;
}

plat::Task<DriveResult> GoogleDriveClient::UpdateFileContent(std::string fileId, std::string content,
                                                             std::string fileName, plat::CancellationToken token) {
  std::string metadata = "{\"name\": " + JsonString(fileName) + "}";
  DriveResult result = co_await SendContent("PATCH", UpdateUrl(fileId), std::move(content), std::move(metadata),
                                            std::move(fileName), token);
  if (result.success) result.message = "File updated successfully";
  co_return result;
}

plat::Task<DriveBytesResult> GoogleDriveClient::DownloadFile(std::string fileId, plat::CancellationToken token) {
  if (accessToken_.empty()) co_return DriveBytesResult{false, {}, "Not authenticated"};
  const Request request = plat::WebRequest::Get(FILES_LIST_URL() + "/" + FormEncode(fileId) + "?alt=media");
  Authorize(*request, accessToken_);
  if (!co_await Send(request, token)) co_return DriveBytesResult{false, {}, ErrorText(*request)};
  const auto data = request->data();
  co_return DriveBytesResult{true, std::vector<std::uint8_t>(data.begin(), data.end()), "Success"};
}

plat::Task<DriveTextResult> GoogleDriveClient::ReadFileAsText(std::string fileId, plat::CancellationToken token) {
  DriveBytesResult download = co_await DownloadFile(std::move(fileId), token);
  if (!download.success) co_return DriveTextResult{false, {}, std::move(download.message)};
  std::string text(download.bytes.begin(), download.bytes.end());
  if (!IsValidUtf8(text)) co_return DriveTextResult{false, {}, "Failed to decode text: the content is not valid UTF-8"};
  co_return DriveTextResult{true, std::move(text), "Success"};
}

plat::Task<DriveResult> GoogleDriveClient::DeleteFile(std::string fileId, plat::CancellationToken token) {
  // Sent even without a token (the service refuses it).
  const Request request = plat::WebRequest::Custom("DELETE", FILES_LIST_URL() + "/" + FormEncode(fileId));
  Authorize(*request, accessToken_);
  const bool sent = co_await Send(request, token);
  if (!sent && request->responseCode() != 204)
    co_return DriveResult{false, "Delete failed: " + ErrorText(*request) + " (" +
                                     std::to_string(request->responseCode()) + ")"};
  co_return DriveResult{true, "File deleted successfully"};
}

}  // namespace kiv
