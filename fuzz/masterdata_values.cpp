// The values-reply conversion of the Sheets API: any text gives rows or none, never a failure.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/data/masterdata/SheetSources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)kiv::SheetsApiSheetSource::ConvertSpreadsheetToJaggedArray(text);
  return 0;
}
