#pragma once
// ErrorControlSettings: the editor-made settings from which the error display builds a
// report's composite code "{code}:{page}:{system}:{wallet}:{keywords}". The page, system
// and wallet parts come from the first entry whose name equals the report's text
// (ordinal); the keyword part joins the codes of every keyword entry whose name occurs
// in the message (ignoring case), in list order, without separators. A part that nothing
// matched is `defaultErrorCode` ("ZZ9"). As JSON (a settings asset), the members below
// under their own names, each list an array of {"errorName", "errorCode"}.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

/// A text to match and the code it stands for.
struct ErrorNameAndCodeData {
  std::string errorName;
  std::string errorCode;
};

class ErrorControlSettings {
 public:
  /// Read by nothing; kept for the asset.
  bool isBaseMessageUseLocalizeKey = false;
  /// The code of a part that no entry matched (or whose entry has no code).
  std::string defaultErrorCode = "ZZ9";
  std::vector<ErrorNameAndCodeData> pageErrorNameAndCodeDataList;
  std::vector<ErrorNameAndCodeData> systemErrorNameAndCodeDataList;
  std::vector<ErrorNameAndCodeData> walletErrorNameAndCodeDataList;
  std::vector<ErrorNameAndCodeData> keyWordErrorNameAndCodeDataList;

  /// The composite code; the return-to-title flag does not change it.
  [[nodiscard]] std::string generateErrorCode(const std::string& errorCode, const std::string& pageName,
                                              const std::string& systemName, const std::string& walletErrorKeyword,
                                              const std::string& errorMessage, bool isReturnToTitle) const;
};

void from_json(const nlohmann::json& json, ErrorNameAndCodeData& data);
void from_json(const nlohmann::json& json, ErrorControlSettings& settings);

}  // namespace kiv
