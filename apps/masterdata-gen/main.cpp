// masterdata-gen: runs a master-data sheet script in the type mode (C++ headers from the
// templates) or the data mode (master-data JSON and Lua script data).
//
//   masterdata-gen --mode type|data --sheet Root --sheet-id ID --settings gen.json
//                  [--csv-folder DIR | --csv-export URL | --values URL]
//                  [--project DIR] [--templates DIR]
//
// The settings file (kept outside the sources) is a JSON object whose members set the
// generator: "apiDefOutPutPath", "apiLuaDefOutPutPath", "masterDataOutPutPath",
// "masterDataReadAddress", "isSkipEditCheck", "editorName", "isOnlyMatchEditor",
// "isOnlySetEditorSheet", "isSetDebugData", "isOutputEnumDataNumValue", the record versions
// of the save-file APIs ("saveFileVersionList": [{"saveName", "comment", "version"}], 1 for a
// save name not listed), and for the values endpoint "googleApiClientId",
// "googleApiClientSecret", "tokenUrl". Its name without extension is the settings name
// written into generated files.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/masterdata-gen/MustacheCodeWriter.h"
#include "framework/core/file/FileUtils.h"
#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"
#include "framework/data/save/SaveFileVersionSettings.h"
#include "framework/data/masterdata/SheetSources.h"
#include "platform/engine/Engine.h"

namespace {

int Usage() {
  std::cerr << "usage: masterdata-gen --mode type|data --sheet NAME --sheet-id ID --settings FILE.json\n"
               "       [--csv-folder DIR | --csv-export URL | --values URL] [--project DIR] [--templates DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key.rfind("--", 0) != 0) return Usage();
    args[key.substr(2)] = argv[i + 1];
  }
  if ((argc - 1) % 2 != 0 || !args.contains("mode") || !args.contains("sheet") || !args.contains("settings")) {
    return Usage();
  }
  try {
    std::string text;
    kiv::FileUtils::ReadString(text, args["settings"]);
    const nlohmann::json json = nlohmann::json::parse(text);
    auto str = [&](const char* name) { return json.value(name, std::string()); };
    auto flag = [&](const char* name) { return json.value(name, false); };

    kiv::MasterDataSettings settings;
    settings.ProjectFolder = args.contains("project") ? args["project"] : std::filesystem::current_path().string();
    settings.ApiDefOutPutPath = str("apiDefOutPutPath");
    settings.ApiLuaDefOutPutPath = str("apiLuaDefOutPutPath");
    settings.MasterDataOutPutPath = str("masterDataOutPutPath");
    settings.MasterDataReadAddress = str("masterDataReadAddress");
    settings.SaveFileName = std::filesystem::path(args["settings"]).stem().string();
    settings.IsSkipEditCheck = flag("isSkipEditCheck");
    settings.EditorName = str("editorName");
    settings.IsOnlyMatchEditor = flag("isOnlyMatchEditor");
    settings.IsOnlySetEditorSheet = flag("isOnlySetEditorSheet");
    settings.IsSetDebugData = flag("isSetDebugData");
    settings.IsOutputEnumDataNumValue = flag("isOutputEnumDataNumValue");

    plat::Engine engine;  // the web requests of the HTTP sources run on its player loop
    std::unique_ptr<kiv::ISheetSource> source;
    if (args.contains("csv-export")) {
      source = std::make_unique<kiv::CsvExportSheetSource>(args["csv-export"]);
    } else if (args.contains("values")) {
      kiv::SheetsApiSettings api;
      api.ValuesUrl = args["values"];
      api.TokenUrl = str("tokenUrl");
      api.ClientId = str("googleApiClientId");
      api.ClientSecret = str("googleApiClientSecret");
      api.TokenFolder = kiv::SheetsApiSheetSource::DefaultTokenFolder();
      source = std::make_unique<kiv::SheetsApiSheetSource>(api);
    } else {
      source = std::make_unique<kiv::CsvFolderSheetSource>(args.contains("csv-folder") ? args["csv-folder"] : ".");
    }

    kiv::GoogleSpreadsheetDataApiParser parser;
    parser.Initialize(settings);
    parser.SetSheetSource(source.get());
    const std::string templates = args.contains("templates")
                                      ? args["templates"]
                                      : (std::filesystem::path(argv[0]).parent_path() / "templates").string();
    masterdata_gen::MustacheCodeWriter writer(
        templates, (std::filesystem::path(settings.ProjectFolder) / settings.ApiDefOutPutPath).string(), parser);
    if (json.contains("saveFileVersionList")) {
      const auto versions = json.get<kiv::SaveFileVersionSettings>();
      std::map<std::string, std::int32_t> byName;
      for (const auto& row : versions.saveFileVersionList) byName.emplace(row.saveName, row.version);
      writer.SetSaveFileVersions(std::move(byName));
    }
    parser.SetCodeWriter(&writer);
    const std::string sheetId = args.contains("sheet-id") ? args["sheet-id"] : "local";
    if (args["mode"] == "type") {
      parser.WriteTypeFile(sheetId, args["sheet"]);
    } else if (args["mode"] == "data") {
      parser.WriteDataFile(sheetId, args["sheet"]);
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "masterdata-gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
