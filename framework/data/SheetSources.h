#pragma once
// Sheet sources of the master-data generator.

#include <optional>
#include <string>

#include "framework/data/GoogleSpreadsheetDataApiParser.h"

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

}  // namespace kiv
