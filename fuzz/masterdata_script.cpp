// The sheet-script reader in its three modes on any CSV text, writing no file: every sheet
// name the script reaches serves the same rows (so nested sheets and cycles are read), and a
// run ends normally or with the script's error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"

namespace {

class SameRows : public kiv::ISheetSource {
 public:
  explicit SameRows(kiv::SheetRows rows) : rows_(std::move(rows)) {}
  std::optional<kiv::SheetRows> Fetch(const std::string&, const std::string&) override { return rows_; }

 private:
  kiv::SheetRows rows_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SameRows source(kiv::GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(text));
  kiv::MasterDataSettings settings;
  settings.ApiDefOutPutPath = "code";
  settings.IsOutputEnumDataNumValue = size % 2 == 0;
  settings.IsSetDebugData = size % 3 == 0;
  for (int mode = 0; mode < 3; ++mode) {
    kiv::GoogleSpreadsheetDataApiParser parser;
    parser.Initialize(settings);
    parser.SetSheetSource(&source);
    parser.SetFileWriter([](const std::string&, const std::string&) {});
    parser.SetOverrideHook([](const std::string&, const std::string&) {});
    try {
      if (mode == 0) parser.WriteTypeFile("id", "Root");
      if (mode == 1) parser.WriteDataFile("id", "Root");
      if (mode == 2) parser.OverrideDataDataModel("id", "Root");
    } catch (const kiv::MasterDataScriptError&) {
    }
    if (parser.IsGeneratingCode()) std::abort();
  }
  return 0;
}
