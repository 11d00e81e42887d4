/*
 * Replaces data models in the store with the contents of a spreadsheet. Start-up reads the sheet
 * settings, prepares the parser and creates a sheet source unless one was set. UpdateMasterAsync
 * then runs the parser, whose hook passes a model name and its JSON text to OverrideJsonDataModel,
 * where the registry supplies the function that swaps the model. Start-up must therefore come
 * before an update.
 */
#include "framework/data/masterdata/GoogleSpreadsheetDataApiController.h"

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"

namespace kiv {

MasterDataModelRegistry& MasterDataModelRegistry::Shared() {
  // Created on the first call and shared from then on; the language makes this initialisation
  // thread-safe.
  static MasterDataModelRegistry registry;
  return registry;
}

GoogleSpreadsheetDataApiController::GoogleSpreadsheetDataApiController(
    std::shared_ptr<DataModelContainer> dataModelContainer, MasterDataModelRegistry* registry)
    : dataModelContainer_(std::move(dataModelContainer)),
      registry_(registry != nullptr ? registry : &MasterDataModelRegistry::Shared()) {
  parser_.SetFileWriter({});  // this mode writes no file
  // The hook captures this, so the controller must stay at the same address for as long as the
  // parser may call it.
  parser_.SetOverrideHook([this](const std::string& name, const std::string& json) { OverrideJsonDataModel(name, json); });
}

void GoogleSpreadsheetDataApiController::SetSheetSource(std::shared_ptr<ISheetSource> source) {
  source_ = std::move(source);
  // The parser gets only a raw pointer; source_ is what keeps the source alive.
  parser_.SetSheetSource(source_.get());
}

// Only stores the addresses. They are read when start-up creates its own source, so a later call
// does not reach a source that already exists.
void GoogleSpreadsheetDataApiController::SetEndpoints(std::string valuesUrl, std::string tokenUrl) {
  valuesUrl_ = std::move(valuesUrl);
  tokenUrl_ = std::move(tokenUrl);
}

plat::Task<> GoogleSpreadsheetDataApiController::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  plat::Task<> base = ServiceBase::OnAllServiceInitializedAsync(std::move(token));
  // If the base phase fails, the exception leaves here and neither the settings nor the source are
  // set up.
  co_await base;
  _googleApiClientId = KivConfig::String(Kiv::H("GoogleApiClientId"), DefaultGoogleApiClientId);
  _googleApiClientSecret = KivConfig::String(Kiv::H("GoogleApiClientSecret"), DefaultGoogleApiClientSecret);
  _masterDataSheetId = KivConfig::String(Kiv::H("MasterDataSheetId"), DefaultMasterDataSheetId);
  _masterDataSheetName = KivConfig::String(Kiv::H("MasterDataSheetName"), DefaultMasterDataSheetName);
  MasterDataSettings settings;
  settings.ApiDefOutPutPath = "dummy";
  settings.ApiLuaDefOutPutPath = "dummy";
  settings.MasterDataOutPutPath = "dummy";
  settings.MasterDataReadAddress = "dummy";
  settings.SaveFileName = "dummy";
  settings.IsSkipEditCheck = true;
  parser_.Initialize(settings);
  // A source set beforehand is kept, and the addresses and client settings then go unused.
  if (!source_) {
    SheetsApiSettings api;
    api.ValuesUrl = valuesUrl_;
    api.TokenUrl = tokenUrl_;
    api.ClientId = _googleApiClientId;
    api.ClientSecret = _googleApiClientSecret;
    api.TokenFolder = SheetsApiSheetSource::DefaultTokenFolder();
    SetSheetSource(std::make_shared<SheetsApiSheetSource>(std::move(api)));
  }
}

plat::Task<> GoogleSpreadsheetDataApiController::UpdateMasterAsync(plat::CancellationToken) {
  // Runs to its end without suspending, and the token is not looked at. As this is a coroutine, an
  // exception from the parser or the hook reaches the caller through the task.
  parser_.OverrideDataDataModel(_masterDataSheetId, _masterDataSheetName);
  co_return;
}

void GoogleSpreadsheetDataApiController::OverrideJsonDataModel(const std::string& name, const std::string& json) {
  // A model can only be replaced, not added: the store must already hold one under this name.
  if (!dataModelContainer_ || !dataModelContainer_->Get(name)) {
    throw MasterDataScriptError("the data model store holds no model " + name);
  }
  const MasterDataModelRegistry::Replace* replace = registry_->Find(name);
  if (replace == nullptr) throw MasterDataScriptError("no model type is registered as " + name);
  // Only JSON errors are absorbed, so one malformed text does not stop the update; other
  // exceptions pass on to the parser.
  try {
    (*replace)(*dataModelContainer_, json);
  } catch (const nlohmann::json::exception&) {
    // The text is no model: nothing is stored.
  }
}

}  // namespace kiv
