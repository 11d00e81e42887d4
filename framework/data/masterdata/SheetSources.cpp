#include "framework/data/masterdata/SheetSources.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "framework/core/file/FileUtils.h"
#include "framework/data/http/HttpQueryString.h"
#include "platform/net/WebRequest.h"

namespace kiv {

namespace {

// Sends the request and blocks until it ends; the body on a 2xx success, else none.
std::optional<std::string> Send(const std::shared_ptr<plat::WebRequest>& request, std::chrono::milliseconds timeout,
                                std::int64_t* status = nullptr) {
  try {
    request->SendWebRequest();
    if (!request->Wait(timeout)) {
      request->Abort();
      return std::nullopt;
    }
    if (status != nullptr) *status = request->responseCode();
    if (request->result() != plat::WebRequestResult::Success) return std::nullopt;
    return request->text();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

const char* const kTokenFile = "token.json";

}  // namespace

std::optional<SheetRows> CsvFolderSheetSource::Fetch(const std::string& sheetName, const std::string&) {
  try {
    GoogleSpreadsheetDataApiParser::CheckPathPart(sheetName, "sheet name");
    const std::filesystem::path path = std::filesystem::path(folder_) / (sheetName + ".csv");
    if (!std::filesystem::is_regular_file(path)) return std::nullopt;
    std::string text;
    FileUtils::ReadString(text, path.string());
    return GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string CsvExportSheetSource::GetCsvUrl(std::string_view documentUrl, const std::string& sheetName,
                                            const std::string& sheetId) {
  return std::string(documentUrl) + HttpQueryString::Escape(sheetId) + "/gviz/tq?tqx=out:csv&sheet=" +
         HttpQueryString::Escape(sheetName);
}

std::string CsvExportSheetSource::GetUrl(std::string_view documentUrl, const std::string& sheetId) {
  return std::string(documentUrl) + HttpQueryString::Escape(sheetId) + "/edit";
}

std::optional<SheetRows> CsvExportSheetSource::Fetch(const std::string& sheetName, const std::string& sheetId) {
  const auto body = Send(plat::WebRequest::Get(GetCsvUrl(documentUrl_, sheetName, sheetId)), timeout_);
  if (!body) return std::nullopt;
  return GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(*body);
}

std::string SheetsApiSheetSource::DefaultTokenFolder() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / "nerolu" / "masterdata-gen" / "sheets-token").string();
}

std::optional<SheetRows> SheetsApiSheetSource::ConvertSpreadsheetToJaggedArray(std::string_view reply) {
  const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  SheetRows rows;
  const auto values = json.find("values");
  if (values == json.end() || values->is_null()) return rows;
  if (!values->is_array()) return std::nullopt;
  for (const auto& row : *values) {
    if (!row.is_array()) return std::nullopt;
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (const auto& cell : row) cells.push_back(cell.is_string() ? cell.get<std::string>() : cell.dump());
    rows.push_back(std::move(cells));
  }
  return rows;
}

void SheetsApiSheetSource::StoreGrant(const std::string& accessToken, const std::string& refreshToken) {
  const std::filesystem::path folder(settings_.TokenFolder);
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  const std::string path = (folder / kTokenFile).string();
  const nlohmann::json json = {{"access_token", accessToken}, {"refresh_token", refreshToken}};
  // Created readable by the owner only, before anything is written into it.
  const mode_t old = ::umask(077);
  try {
    FileUtils::WriteString(json.dump(), path);
  } catch (...) {
    ::umask(old);
    throw;
  }
  ::umask(old);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
}

void SheetsApiSheetSource::ClearPermission() {
  std::error_code ignored;
  if (std::filesystem::exists(settings_.TokenFolder, ignored)) std::filesystem::remove_all(settings_.TokenFolder, ignored);
}

bool SheetsApiSheetSource::Renew() {
  std::string text;
  try {
    FileUtils::ReadString(text, (std::filesystem::path(settings_.TokenFolder) / kTokenFile).string());
  } catch (const std::exception&) {
    return false;
  }
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (!stored.is_object() || !stored.contains("refresh_token") || !stored["refresh_token"].is_string()) return false;
  const std::string refresh = stored["refresh_token"];
  const auto body = Send(plat::WebRequest::PostForm(settings_.TokenUrl, {{"grant_type", "refresh_token"},
                                                                         {"client_id", settings_.ClientId},
                                                                         {"client_secret", settings_.ClientSecret},
                                                                         {"refresh_token", refresh}}),
                         settings_.Timeout);
  if (!body) return false;
  const nlohmann::json reply = nlohmann::json::parse(*body, nullptr, false);
  if (!reply.is_object() || !reply.contains("access_token") || !reply["access_token"].is_string()) return false;
  const std::string access = reply["access_token"];
  const std::string newRefresh =
      reply.contains("refresh_token") && reply["refresh_token"].is_string() ? reply["refresh_token"].get<std::string>() : refresh;
  try {
    StoreGrant(access, newRefresh);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::optional<SheetRows> SheetsApiSheetSource::Fetch(const std::string& sheetName, const std::string& sheetId) {
  if (settings_.ClientId.empty()) return std::nullopt;
  const std::string url = settings_.ValuesUrl + HttpQueryString::Escape(sheetId) + "/values/" +
                          HttpQueryString::Escape(sheetName + "!A1:Z");
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string text;
    try {
      FileUtils::ReadString(text, (std::filesystem::path(settings_.TokenFolder) / kTokenFile).string());
    } catch (const std::exception&) {
      return std::nullopt;  // no grant: the sign-in has not been made
    }
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object() || !stored.contains("access_token") || !stored["access_token"].is_string()) {
      return std::nullopt;
    }
    auto request = plat::WebRequest::Get(url);
    try {
      request->SetRequestHeader("Authorization", "Bearer " + stored["access_token"].get<std::string>());
    } catch (const std::exception&) {
      return std::nullopt;  // a stored token that is no header value
    }
    std::int64_t status = 0;
    const auto body = Send(request, settings_.Timeout, &status);
    if (body) return ConvertSpreadsheetToJaggedArray(*body);
    if (status != 401 || attempt > 0 || !Renew()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kiv
