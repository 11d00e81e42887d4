/*
 * Loads a sheet from its CSV file and reports any standard exception along the way, parsing
 * included, as no rows.
 */
#include "framework/data/SheetSources.h"

#include <filesystem>

#include "framework/core/FileUtils.h"

namespace kiv {

std::optional<SheetRows> CsvFolderSheetSource::Fetch(const std::string& sheetName, const std::string&) {
  try {
    // The name is checked before it is joined to the folder, since it becomes part of the path.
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

}  // namespace kiv
