/*
 * Turns a report's texts into one colon-separated code and fills the lookup tables from JSON. The
 * from_json overloads load the tables; generateErrorCode then searches them without changing them,
 * using Lookup for the three exact-name parts and its own substring scan for the keywords. An
 * empty errorCode argument stays empty, as only the four looked-up parts have a default.
 */
#include "framework/page/error/ErrorControlSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "platform/text/Format.h"
#include "platform/text/TextCase.h"

namespace kiv {

namespace {

// Returns a reference into `list` or to `fallback`, not a copy, so both must outlive the result.
// The first equal name decides even when its code is empty: later duplicates are not tried.
const std::string& Lookup(const std::vector<ErrorNameAndCodeData>& list, const std::string& name,
                          const std::string& fallback) {
  for (const auto& entry : list) {
    if (entry.errorName == name) return entry.errorCode.empty() ? fallback : entry.errorCode;
  }
  return fallback;
}

}  // namespace

std::string ErrorControlSettings::generateErrorCode(const std::string& errorCode, const std::string& pageName,
                                                    const std::string& systemName,
                                                    const std::string& walletErrorKeyword,
                                                    const std::string& errorMessage, bool) const {
  const std::string& pagePart = Lookup(pageErrorNameAndCodeDataList, pageName, defaultErrorCode);
  const std::string& systemPart = Lookup(systemErrorNameAndCodeDataList, systemName, defaultErrorCode);
  const std::string& walletPart = Lookup(walletErrorNameAndCodeDataList, walletErrorKeyword, defaultErrorCode);

  const std::string message = plat::ToLowerInvariant(errorMessage);
  std::string keywordPart;
  // Kept apart from the text because a matching entry may have an empty code, which leaves the
  // part empty instead of defaultErrorCode. With the entries timeout=T1 and net=N2 in that order,
  // the message "Net Timeout" gives "T1N2".
  bool matched = false;
  for (const auto& entry : keyWordErrorNameAndCodeDataList) {
    if (message.find(plat::ToLowerInvariant(entry.errorName)) == std::string::npos) continue;
    keywordPart += entry.errorCode;
    matched = true;
  }
  if (!matched) keywordPart = defaultErrorCode;

  return plat::Format("{0}:{1}:{2}:{3}:{4}", errorCode, pagePart, systemPart, walletPart, keywordPart);
}

void from_json(const nlohmann::json& json, ErrorNameAndCodeData& data) {
  ReadOptional(json, "errorName", data.errorName);
  ReadOptional(json, "errorCode", data.errorCode);
}

void from_json(const nlohmann::json& json, ErrorControlSettings& settings) {
  ReadOptional(json, "isBaseMessageUseLocalizeKey", settings.isBaseMessageUseLocalizeKey);
  ReadOptional(json, "defaultErrorCode", settings.defaultErrorCode);
  ReadOptional(json, "pageErrorNameAndCodeDataList", settings.pageErrorNameAndCodeDataList);
  ReadOptional(json, "systemErrorNameAndCodeDataList", settings.systemErrorNameAndCodeDataList);
  ReadOptional(json, "walletErrorNameAndCodeDataList", settings.walletErrorNameAndCodeDataList);
  ReadOptional(json, "keyWordErrorNameAndCodeDataList", settings.keyWordErrorNameAndCodeDataList);
}

}  // namespace kiv
