// The sheet CSV splitter: any text splits; quoting every field of the result and splitting
// again gives the same rows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kiv::SheetRows rows = kiv::GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(text);
  std::string again;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) again += '\n';
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (c > 0) again += ',';
      again += '"';
      for (char ch : rows[r][c]) {
        if (ch == '"') again += '"';
        again += ch;
      }
      again += '"';
    }
  }
  if (kiv::GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(again) != rows) std::abort();
  return 0;
}
