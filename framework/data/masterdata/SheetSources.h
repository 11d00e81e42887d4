#pragma once
// Sheet sources of the master-data generator: CSV files in a folder, a spreadsheet's CSV
// export over HTTP, and the Sheets API (v4) values endpoint with a bearer token kept in a
// token store and renewed at a token endpoint. Every failure yields no rows. The HTTP
// sources block the calling (main) thread on the engine's web request until the reply is
// in, which suits the editor tool that runs them; names and ids are percent-encoded.
// Tokens and the client secret never reach a log.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"

namespace kiv {

/// One CSV file per sheet in a folder: <folder>/<sheet name>.csv; the spreadsheet id is not used.
class CsvFolderSheetSource : public ISheetSource {
 public:
  explicit CsvFolderSheetSource(std::string folder) : folder_(std::move(folder)) {}
  /// No rows when the file is missing or unreadable, or the name is not one path part.
  [[nodiscard]] std::optional<SheetRows> Fetch(const std::string& sheetName, const std::string& sheetId) override;

 private:
  std::string folder_;
};

/// The CSV export: documentUrl (ending in "/spreadsheets/d/") + id + "/gviz/tq?tqx=out:csv&sheet=" + name.
class CsvExportSheetSource : public ISheetSource {
 public:
  explicit CsvExportSheetSource(std::string documentUrl, std::chrono::milliseconds timeout = std::chrono::seconds(30))
      : documentUrl_(std::move(documentUrl)), timeout_(timeout) {}
  /// The export address, id and sheet name percent-encoded.
  [[nodiscard]] static std::string GetCsvUrl(std::string_view documentUrl, const std::string& sheetName,
                                             const std::string& sheetId);
  /// The edit page: documentUrl + id + "/edit".
  [[nodiscard]] static std::string GetUrl(std::string_view documentUrl, const std::string& sheetId);
  [[nodiscard]] std::optional<SheetRows> Fetch(const std::string& sheetName, const std::string& sheetId) override;

 private:
  std::string documentUrl_;
  std::chrono::milliseconds timeout_;
};

/// The Sheets API settings: the values endpoint (ending in "/spreadsheets/"), the token
/// endpoint, the OAuth client and the token store's folder.
struct SheetsApiSettings {
  std::string ValuesUrl;
  std::string TokenUrl;
  std::string ClientId;
  std::string ClientSecret;
  std::string TokenFolder;
  std::chrono::milliseconds Timeout = std::chrono::seconds(30);
};

class SheetsApiSheetSource : public ISheetSource {
 public:
  explicit SheetsApiSheetSource(SheetsApiSettings settings) : settings_(std::move(settings)) {}

  /// The token store's folder under the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
  [[nodiscard]] static std::string DefaultTokenFolder();
  /// Rows of a values reply {"range", "majorDimension", "values"}: each value's text form
  /// (texts as they are, numbers and flags as JSON writes them); none when the reply is not
  /// such an object. Missing or empty "values" gives no rows.
  [[nodiscard]] static std::optional<SheetRows> ConvertSpreadsheetToJaggedArray(std::string_view reply);

  /// The values of the range name + "!A1:Z". No client id, no stored grant, a refused token
  /// or any HTTP failure: no rows. A 401 renews the access token once with the stored
  /// refresh token and retries.
  [[nodiscard]] std::optional<SheetRows> Fetch(const std::string& sheetName, const std::string& sheetId) override;
  /// Stores a grant (the interactive sign-in that obtains one is not built here).
  void StoreGrant(const std::string& accessToken, const std::string& refreshToken);
  /// Deletes the token store with everything in it; nothing when there is none.
  void ClearPermission();

 private:
  bool Renew();
  SheetsApiSettings settings_;
};

}  // namespace kiv
