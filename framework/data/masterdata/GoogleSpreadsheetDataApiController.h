#pragma once
// GoogleSpreadsheetDataApiController: replaces master-data models in the data model store
// with the values of the master-data spreadsheet, when KivDataApi::UpdateMasterAsync is
// awaited. Its second start phase only reads its four settings ("GoogleApiClientId",
// "GoogleApiClientSecret", "MasterDataSheetId", "MasterDataSheetName") and prepares its
// parser; with an empty sheet id an update does nothing and contacts no server. Models are
// rebuilt through the types registered in MasterDataModelRegistry.

#include <memory>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/masterdata/MasterDataModelRegistry.h"
#include "framework/data/masterdata/SheetSources.h"

namespace kiv {

class GoogleSpreadsheetDataApiController : public ServiceBase, public IMasterDataUpdater {
 public:
  static constexpr const char* DefaultGoogleApiClientId = "";
  static constexpr const char* DefaultGoogleApiClientSecret = "";
  static constexpr const char* DefaultMasterDataSheetId = "";
  static constexpr const char* DefaultMasterDataSheetName = "";
  static constexpr const char* DefaultValuesUrl = "https://sheets.googleapis.com/v4/spreadsheets/";
  static constexpr const char* DefaultTokenUrl = "https://oauth2.googleapis.com/token";

  /// `registry` defaults to the shared one.
  explicit GoogleSpreadsheetDataApiController(std::shared_ptr<DataModelContainer> dataModelContainer,
                                              MasterDataModelRegistry* registry = nullptr);

  /// Reads the four settings and initialises the parser.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken token) override;
  /// Runs the sheet script in the override mode; its error reaches the caller.
  plat::Task<> UpdateMasterAsync(plat::CancellationToken token) override;

  /// Replaces the Sheets API source (the values and token addresses, or a test's own source).
  void SetSheetSource(std::shared_ptr<ISheetSource> source);
  /// The values and token endpoints of the default source (set before the second start phase).
  void SetEndpoints(std::string valuesUrl, std::string tokenUrl);

  [[nodiscard]] GoogleSpreadsheetDataApiParser& Parser() noexcept { return parser_; }

 private:
  void OverrideJsonDataModel(const std::string& name, const std::string& json);

  GoogleSpreadsheetDataApiParser parser_;
  std::shared_ptr<DataModelContainer> dataModelContainer_;
  MasterDataModelRegistry* registry_;
  std::shared_ptr<ISheetSource> source_;
  std::string valuesUrl_ = DefaultValuesUrl;
  std::string tokenUrl_ = DefaultTokenUrl;
  std::string _googleApiClientId;
  std::string _googleApiClientSecret;
  std::string _masterDataSheetId;
  std::string _masterDataSheetName;
};

}  // namespace kiv
