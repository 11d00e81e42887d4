#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "framework/core/file/FileUtils.h"

namespace kiv {

namespace {

const std::string& Cell(const std::vector<std::string>& row, std::size_t index) {
  static const std::string empty;
  return index < row.size() ? row[index] : empty;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
  return text;
}

// Joins non-empty parts with "/".
std::string PathOf(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty() && out.back() != '/') out += '/';
    out += part;
  }
  return out;
}

bool IsValueRow(const std::vector<std::string>& row) { return row[0].empty() || row[0] == "#"; }

}  // namespace

GoogleSpreadsheetDataApiParser::GoogleSpreadsheetDataApiParser()
    : fileWriter_([](const std::string& path, const std::string& text) { FileUtils::WriteString(text, path); }) {}

void GoogleSpreadsheetDataApiParser::Initialize(MasterDataSettings settings) {
  settings.EditorName = Lower(std::move(settings.EditorName));
  settings_ = std::move(settings);
}

void GoogleSpreadsheetDataApiParser::WriteTypeFile(const std::string& sheetId, const std::string& sheetName,
                                                   const std::function<void()>& onEnd) {
  if (isGeneratingCode_) throw std::logic_error("a master-data run is already under way");
  execType_ = ExecType::WriteTypeToFile;
  Clear();
  GenerateDataCode(sheetId, sheetName, onEnd);
}

void GoogleSpreadsheetDataApiParser::WriteDataFile(const std::string& sheetId, const std::string& sheetName,
                                                   const std::function<void()>& onEnd) {
  if (isGeneratingCode_) throw std::logic_error("a master-data run is already under way");
  execType_ = ExecType::WriteDataToFile;
  Clear();
  GenerateDataCode(sheetId, sheetName, onEnd);
}

void GoogleSpreadsheetDataApiParser::OverrideDataDataModel(const std::string& sheetId, const std::string& sheetName,
                                                           const std::function<void()>& onEnd) {
  if (isGeneratingCode_) throw std::logic_error("a master-data run is already under way");
  execType_ = ExecType::OverrideDataToDataModel;
  Clear();
  GenerateDataCode(sheetId, sheetName, onEnd);
}

void GoogleSpreadsheetDataApiParser::GenerateDataCode(const std::string& sheetId, const std::string& sheetName,
                                                      const std::function<void()>& onEnd) {
  if (isGeneratingCode_) throw std::logic_error("a master-data run is already under way");
  isGeneratingCode_ = true;
  try {
    if (!sheetId.empty() && !settings_.ApiDefOutPutPath.empty() && source_ != nullptr) {
      CheckPathPart(sheetName, "sheet name");
      if (auto rows = source_->Fetch(sheetName, sheetId); rows && !rows->empty()) {
        ParseSheetScript(*rows, sheetName, sheetId);
      }
    }
  } catch (...) {
    if (onEnd) onEnd();
    isGeneratingCode_ = false;
    throw;
  }
  if (onEnd) onEnd();
  isGeneratingCode_ = false;
}

void GoogleSpreadsheetDataApiParser::Clear() {
  typeConvert_.Clear();
  enumTypeNameList_.clear();
  enumDataList_.clear();
  valueObjectDataList_.clear();
  namespaceStack_.clear();
  directoryStack_.clear();
  createdReadAssetApiDataModelList_.clear();
  createdAddressConstList_.clear();
}

std::string GoogleSpreadsheetDataApiParser::CurrentNamespace() const { return Join(namespaceStack_, "."); }
std::string GoogleSpreadsheetDataApiParser::CurrentDirectory() const { return Join(directoryStack_, "/"); }

std::string GoogleSpreadsheetDataApiParser::JsonAddress() const {
  return settings_.MasterDataReadAddress + "/" + currentSheetName_ + ".json";
}

std::vector<std::string> GoogleSpreadsheetDataApiParser::JsonPaths() const {
  const std::string local = PathOf({settings_.ProjectFolder, settings_.MasterDataOutPutPath, currentSheetName_ + ".json"});
  return {local, ReplaceAll(local, "Local", "Remote")};
}

std::string GoogleSpreadsheetDataApiParser::LuaPath() const {
  return PathOf({settings_.ProjectFolder, settings_.ApiLuaDefOutPutPath, "_gen", CurrentDirectory(),
                 currentSheetName_ + ".lua"});
}

std::string GoogleSpreadsheetDataApiParser::LuaApiPath(const std::string& prefix, const std::string& name,
                                                       std::size_t headRow) const {
  try {
    CheckPathPart(prefix + name, "name");
  } catch (const MasterDataScriptError& e) {
    Fail(headRow, e.what());
  }
  return PathOf({settings_.ProjectFolder, settings_.ApiLuaDefOutPutPath, "_gen", CurrentDirectory(),
                 prefix + name + ".lua"});
}

void GoogleSpreadsheetDataApiParser::CheckCodeFileName(const std::string& fileName, std::size_t rowIndex) const {
  if (execType_ != ExecType::WriteTypeToFile) return;
  try {
    CheckPathPart(fileName, "name");
  } catch (const MasterDataScriptError& e) {
    Fail(rowIndex, e.what());
  }
}

void GoogleSpreadsheetDataApiParser::CheckPathPart(const std::string& part, const std::string& what) {
  const std::filesystem::path path(part);
  if (part.find('/') != std::string::npos || part.find('\\') != std::string::npos || part == "." || part == ".." ||
      path.is_absolute() || path.has_root_name() || part.find('\0') != std::string::npos) {
    throw MasterDataScriptError(what + " \"" + part + "\" is not a single path part");
  }
}

void GoogleSpreadsheetDataApiParser::Fail(std::size_t rowIndex, const std::string& message) const {
  throw MasterDataScriptError("sheet " + walkingSheet_ + ", row " + std::to_string(rowIndex + 1) + ": " + message);
}

void GoogleSpreadsheetDataApiParser::Require(const std::vector<std::string>& row, std::size_t cells,
                                             std::size_t rowIndex) const {
  if (row.size() < cells) {
    Fail(rowIndex, "\"" + (row.empty() ? std::string() : row[0]) + "\" needs " + std::to_string(cells) + " cells");
  }
}

MasterDataRenderContext GoogleSpreadsheetDataApiParser::RenderContext() const {
  MasterDataRenderContext context;
  context.EnumDataList = &enumDataList_;
  context.IsOutputEnumDataNumValue = settings_.IsOutputEnumDataNumValue;
  context.IsSetDebugData = settings_.IsSetDebugData;
  context.SaveFileName = settings_.SaveFileName;
  context.SheetName = currentSheetName_;
  return context;
}

IMasterDataCodeWriter::Target GoogleSpreadsheetDataApiParser::CodeTarget() const {
  return {CurrentNamespace(), CurrentDirectory(), settings_.SaveFileName};
}

void GoogleSpreadsheetDataApiParser::WriteText(const std::string& path, const std::string& text) {
  if (fileWriter_) fileWriter_(path, text);
}

void GoogleSpreadsheetDataApiParser::WriteJson(const std::string& name, const std::string& json) {
  if (execType_ == ExecType::WriteDataToFile) {
    for (const std::string& path : JsonPaths()) WriteText(path, json);
  } else if (execType_ == ExecType::OverrideDataToDataModel && overrideHook_) {
    overrideHook_(name, json);
  }
}

void GoogleSpreadsheetDataApiParser::ParseSheetScript(const SheetRows& rows, const std::string& sheetName,
                                                      const std::string& sheetId) {
  if (rows.empty()) return;
  currentSheetName_ = sheetName;
  currentSheetId_ = sheetId;
  const std::string outer = std::exchange(walkingSheet_, sheetName);
  openSheets_.emplace_back(sheetName, sheetId);
  try {
    WalkRows(rows);
  } catch (...) {
    openSheets_.pop_back();
    walkingSheet_ = outer;
    throw;
  }
  openSheets_.pop_back();
  walkingSheet_ = outer;
}

void GoogleSpreadsheetDataApiParser::ReadNestedSheet(const std::string& sheetName, const std::string& sheetId,
                                                     std::size_t rowIndex) {
  if (source_ == nullptr) return;
  const auto sheet = std::make_pair(sheetName, sheetId);
  if (std::find(openSheets_.begin(), openSheets_.end(), sheet) != openSheets_.end()) {
    Fail(rowIndex, "sheet " + sheetName + " is already being read: the sheets include each other");
  }
  auto rows = source_->Fetch(sheetName, sheetId);
  if (rows) ParseSheetScript(*rows, sheetName, sheetId);
}

void GoogleSpreadsheetDataApiParser::WalkRows(const SheetRows& rows) {
  const bool typeMode = execType_ == ExecType::WriteTypeToFile;
  std::size_t i = 0;
  while (i < rows.size()) {
    const auto& row = rows[i];
    if (row.empty() || row[0].find("//") != std::string::npos) {
      ++i;
      continue;
    }
    const std::string& kind = row[0];
    if (kind == "#edit") {
      if (Cell(row, 1) == "TRUE") {
        if (!settings_.IsSkipEditCheck) return;
        if (settings_.IsOnlyMatchEditor && !Cell(row, 2).empty() && Lower(Cell(row, 2)) != settings_.EditorName) return;
      }
    } else if (kind == "#type_output") {
      if (typeMode && Cell(row, 1) == "FALSE") return;
    } else if (kind == "#push_ns") {
      Require(row, 2, i);
      namespaceStack_.push_back(row[1]);
    } else if (kind == "#pop_ns") {
      if (namespaceStack_.empty()) Fail(i, "#pop_ns on an empty namespace stack");
      namespaceStack_.pop_back();
    } else if (kind == "#push_dir") {
      Require(row, 2, i);
      try {
        CheckPathPart(row[1], "folder");
      } catch (const MasterDataScriptError& e) {
        Fail(i, e.what());
      }
      directoryStack_.push_back(row[1]);
    } else if (kind == "#pop_dir") {
      if (directoryStack_.empty()) Fail(i, "#pop_dir on an empty directory stack");
      directoryStack_.pop_back();
    } else if (kind == "#parse_sheet" || kind == "#parse_sheet_file") {
      const bool other = kind == "#parse_sheet_file";
      Require(row, other ? 3 : 2, i);
      try {
        CheckPathPart(row[1], "sheet name");
      } catch (const MasterDataScriptError& e) {
        Fail(i, e.what());
      }
      const std::string& editor = Cell(row, 2);
      if (!other && settings_.IsOnlySetEditorSheet && editor != "required" && Lower(editor) != settings_.EditorName) {
        ++i;
        continue;
      }
      ReadNestedSheet(row[1], other ? row[2] : currentSheetId_, i);
    } else if (kind == "#type_convert") {
      i = ReadTypeConvert(rows, i);
      continue;
    } else if (kind == "#enum") {
      i = ReadEnum(rows, i);
      continue;
    } else if (kind == "#const") {
      i = ReadConst(rows, i);
      continue;
    } else if (kind == "#value_object") {
      i = ReadValueObject(rows, i);
      continue;
    } else if (kind == "#data_model") {
      i = ReadDataModel(rows, i);
      continue;
    } else if (kind == "#data_model_table") {
      i = ReadTable(rows, i);
      continue;
    } else if (kind == "#data_api") {
      i = ReadDataApi(rows, i);
      continue;
    } else if (kind == "#create_read_asset_api_executer") {
      if (typeMode && !settings_.IsOnlyMatchEditor && codeWriter_ != nullptr &&
          !createdReadAssetApiDataModelList_.empty()) {
        codeWriter_->WriteReadAssetApiExecuter(CodeTarget(), createdReadAssetApiDataModelList_);
      }
    } else if (kind == "#create_datamodel_const") {
      if (typeMode && !settings_.IsOnlyMatchEditor && codeWriter_ != nullptr && !createdAddressConstList_.empty()) {
        codeWriter_->WriteDataModelJsonAddressConst(CodeTarget(), createdAddressConstList_);
      }
    }
    ++i;
  }
}

// Each block reader walks the rows after its head and returns the index after its "#end";
// visit(row, index) handles one row inside the block.
namespace {
template <typename Visit>
std::size_t WalkBlock(const SheetRows& rows, std::size_t head, Visit&& visit,
                      const std::function<void(std::size_t, const std::string&)>& fail) {
  for (std::size_t i = head + 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (row.empty()) fail(i, "a row inside a block needs at least one cell");
    if (row[0] == "#end") return i + 1;
    visit(row, i);
  }
  fail(head, "\"" + rows[head][0] + "\" has no #end row");
  return rows.size();
}
}  // namespace

#define KIV_FAIL_FN [this](std::size_t index, const std::string& message) { Fail(index, message); }

std::size_t GoogleSpreadsheetDataApiParser::ReadTypeConvert(const SheetRows& rows, std::size_t head) {
  return WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        if (!IsValueRow(row)) return;
        Require(row, 3, i);
        typeConvert_.AddValue(row[1], row[2]);
      },
      KIV_FAIL_FN);
}

std::size_t GoogleSpreadsheetDataApiParser::ReadEnum(const SheetRows& rows, std::size_t head) {
  Require(rows[head], 3, head);
  CheckCodeFileName("E" + rows[head][1], head);
  enumTypeNameList_.push_back(rows[head][1]);
  enumDataList_.push_back(EnumData{rows[head][1], ReplaceAll(rows[head][2], "//", ""), {}});
  const std::size_t slot = enumDataList_.size() - 1;
  const std::size_t next = WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        if (row[0] == "#create_lua_file") {
          if (execType_ != ExecType::OverrideDataToDataModel) {
            const EnumData& data = enumDataList_[slot];
            WriteText(LuaApiPath("E", data.Name, head), RenderingLuaApi(data, RenderContext()));
          }
          return;
        }
        if (!IsValueRow(row)) return;
        Require(row, 2, i);
        const std::string comment = row.size() == 3 ? row[2] : row[1];
        enumDataList_[slot].ValueList.push_back({row[1], ReplaceAll(comment, "//", "")});
      },
      KIV_FAIL_FN);
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) {
    codeWriter_->WriteEnum(CodeTarget(), enumDataList_[slot]);
  }
  return next;
}

std::size_t GoogleSpreadsheetDataApiParser::ReadConst(const SheetRows& rows, std::size_t head) {
  Require(rows[head], 2, head);
  CheckCodeFileName("C" + rows[head][1], head);
  ConstData data{rows[head][1], ReplaceAll(Cell(rows[head], 2), "//", ""), {}};
  const std::size_t next = WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        if (row[0] == "#create_lua_file") {
          if (execType_ != ExecType::OverrideDataToDataModel) {
            WriteText(LuaApiPath("C", data.Name, head), RenderingLuaApi(data, RenderContext()));
          }
          return;
        }
        if (!IsValueRow(row)) return;
        Require(row, 5, i);
        data.ValueList.push_back({typeConvert_.Convert(row[2]), row[1], row[3], ReplaceAll(row[4], "//", "")});
      },
      KIV_FAIL_FN);
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) codeWriter_->WriteConst(CodeTarget(), data);
  return next;
}

std::size_t GoogleSpreadsheetDataApiParser::ReadValueObject(const SheetRows& rows, std::size_t head) {
  valueObjectDataList_.emplace_back();
  const std::size_t slot = valueObjectDataList_.size() - 1;
  const std::size_t next = WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        if (!IsValueRow(row)) return;
        Require(row, 5, i);
        CheckCodeFileName(row[1], i);
        valueObjectDataList_[slot].ValueList.push_back(
            {row[1], row[2], typeConvert_.Convert(row[3]), row[4], ReplaceAll(Cell(row, 5), "//", "")});
      },
      KIV_FAIL_FN);
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) {
    for (const auto& value : valueObjectDataList_[slot].ValueList) codeWriter_->WriteValueObject(CodeTarget(), value);
  }
  return next;
}

void GoogleSpreadsheetDataApiParser::ListReadAsset(const std::string& name, const std::vector<std::string>& row,
                                                   std::size_t) {
  const bool isAddCommon = row.size() < 2 || row[1] == "true";
  createdReadAssetApiDataModelList_.push_back({name, currentSheetName_, JsonAddress(), CurrentNamespace(), isAddCommon});
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) {
    codeWriter_->WriteReadAssetApi(CodeTarget(), name, JsonAddress());
  }
}

void GoogleSpreadsheetDataApiParser::ListAddressConst(const std::string& name) {
  createdAddressConstList_.push_back({name, currentSheetName_, JsonAddress(), CurrentNamespace()});
}

std::size_t GoogleSpreadsheetDataApiParser::ReadDataModel(const SheetRows& rows, std::size_t head) {
  Require(rows[head], 3, head);
  CheckCodeFileName(rows[head][1], head);
  DataModelData data;
  data.Name = rows[head][1];
  data.Comment = ReplaceAll(rows[head][2], "//", "");
  data.IsReadWriteEnable = Cell(rows[head], 3) == "true";
  const std::size_t next = WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        const std::string& kind = row[0];
        if (IsValueRow(row)) {
          Require(row, 3, i);
          data.ValueList.push_back(
              {typeConvert_.Convert(row[2]), row[1], Cell(row, 4), ReplaceAll(Cell(row, 3), "//", "")});
        } else if (kind == "#base_class") {
          Require(row, 2, i);
          data.BaseClassName = row[1];
        } else if (kind == "#create_lua_file") {
          if (execType_ != ExecType::OverrideDataToDataModel) WriteText(LuaPath(), RenderingLua(data, RenderContext()));
        } else if (kind == "#create_json_file") {
          if (execType_ != ExecType::WriteTypeToFile) {
            try {
              WriteJson(data.Name, RenderingJson(data, RenderContext()));
            } catch (const MasterDataScriptError& e) {
              Fail(i, e.what());
            }
          }
        } else if (kind == "#create_read_asset_api") {
          ListReadAsset(data.Name, row, i);
        } else if (kind == "#create_read_address_const") {
          ListAddressConst(data.Name);
        }
      },
      KIV_FAIL_FN);
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) codeWriter_->WriteDataModel(CodeTarget(), data);
  return next;
}

std::size_t GoogleSpreadsheetDataApiParser::ReadTable(const SheetRows& rows, std::size_t head) {
  Require(rows[head], 2, head);
  CheckCodeFileName(rows[head][1], head);
  DataModelTableData data;
  data.Name = rows[head][1];
  data.Comment = ReplaceAll(Cell(rows[head], 2), "//", "");
  data.IsReadWriteEnable = Cell(rows[head], 3) == "true";
  int rowNumber = 0;
  auto addValueRow = [&](const std::vector<std::string>& row) {
    const int number = rowNumber++;
    for (std::size_t c = 1; c < row.size(); ++c) data.AddValue(number, row[c]);
  };
  auto guarded = [&](std::size_t i, auto&& render) {
    try {
      render();
    } catch (const MasterDataScriptError& e) {
      Fail(i, e.what());
    }
  };
  const std::size_t next = WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        const std::string& kind = row[0];
        if (IsValueRow(row)) {
          addValueRow(row);
        } else if (kind == "#type") {
          for (std::size_t c = 1; c < row.size(); ++c) data.TypeList.push_back(typeConvert_.Convert(row[c]));
        } else if (kind == "#name") {
          for (std::size_t c = 1; c < row.size(); ++c) data.NameList.push_back(row[c]);
        } else if (kind == "#comment") {
          for (std::size_t c = 1; c < row.size(); ++c) data.CommentList.push_back(ReplaceAll(row[c], "//", ""));
        } else if (kind == "#unique_key") {
          Require(row, 2, i);
          data.PrimaryKey = KeyData{row[1], ""};
        } else if (kind == "#index") {
          IndexData index;
          for (std::size_t c = 1; c < row.size(); ++c) {
            if (!row[c].empty()) index.KeyList.push_back({row[c], ""});
          }
          data.IndexDataList.push_back(std::move(index));
        } else if (kind == "#base_class") {
          Require(row, 2, i);
          data.BaseClassName = row[1];
        } else if (kind == "#include") {
          Require(row, 2, i);
          try {
            CheckPathPart(row[1], "sheet name");
          } catch (const MasterDataScriptError& e) {
            Fail(i, e.what());
          }
          if (execType_ == ExecType::WriteTypeToFile || source_ == nullptr) return;
          if (auto included = source_->Fetch(row[1], currentSheetId_)) {
            for (const auto& r : *included) {
              if (!r.empty() && r[0] == "#") addValueRow(r);
            }
          }
        } else if (kind == "#create_lua_file") {
          if (execType_ != ExecType::OverrideDataToDataModel) {
            guarded(i, [&] { WriteText(LuaPath(), RenderingLua(data, RenderContext())); });
          }
        } else if (kind == "#create_json_file") {
          if (execType_ != ExecType::WriteTypeToFile) {
            guarded(i, [&] { WriteJson(data.Name, RenderingJson(data, RenderContext())); });
          }
        } else if (kind == "#create_read_asset_api") {
          ListReadAsset(data.Name, row, i);
        } else if (kind == "#create_read_address_const") {
          ListAddressConst(data.Name);
        }
      },
      KIV_FAIL_FN);
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) {
    guarded(next - 1, [&] {
      const auto& columns = data.Columns();
      auto typeOf = [&](const std::string& name) {
        for (const auto& c : columns) {
          if (c.Name == name) return c.Type;
        }
        return std::string();
      };
      if (data.PrimaryKey) data.PrimaryKey->Type = typeOf(data.PrimaryKey->Name);
      for (auto& index : data.IndexDataList) {
        for (auto& key : index.KeyList) key.Type = typeOf(key.Name);
      }
      codeWriter_->WriteTable(CodeTarget(), data);
    });
  }
  return next;
}

std::size_t GoogleSpreadsheetDataApiParser::ReadDataApi(const SheetRows& rows, std::size_t head) {
  Require(rows[head], 2, head);
  CheckCodeFileName(rows[head][1], head);
  DataApiData data;
  data.Name = rows[head][1];
  data.Comment = rows[head].size() > 2 ? rows[head][2] : rows[head][1];
  const std::size_t next = WalkBlock(
      rows, head,
      [&](const std::vector<std::string>& row, std::size_t i) {
        const std::string& kind = row[0];
        if (kind == "#type") {
          Require(row, 2, i);
          CheckCodeFileName(data.Name + row[1] + "Api", i);
          data.ApiType = row[1];
          data.ApiSubType = Cell(row, 2);
        } else if (kind == "#query") {
          Require(row, 2, i);
          data.Query = row[1];
        } else if (kind == "#api_path") {
          Require(row, 2, i);
          data.ApiPath = row[1];
        } else if (kind == "#param") {
          Require(row, 3, i);
          data.ParameterList.push_back({typeConvert_.Convert(row[2]), row[2], row[1]});
        } else if (kind == "#data_model") {
          Require(row, 2, i);
          data.DataModelList.push_back({row[1], typeConvert_.Convert(Cell(row, 2))});
        }
      },
      KIV_FAIL_FN);
  if (execType_ == ExecType::WriteTypeToFile && codeWriter_ != nullptr) codeWriter_->WriteDataApi(CodeTarget(), data);
  return next;
}

#undef KIV_FAIL_FN

SheetRows GoogleSpreadsheetDataApiParser::ConvertCsvToJaggedArray(std::string_view csv) {
  SheetRows rows;
  if (csv.empty()) return rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  std::size_t i = 0;
  const std::size_t n = csv.size();
  while (i < n) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < n && csv[i + 1] == '"') {
          field.push_back('"');
          i += 2;
          continue;
        }
        quoted = false;
      } else {
        field.push_back(c);
      }
      ++i;
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\n' || c == '\r') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      if (c == '\r' && i + 1 < n && csv[i + 1] == '\n') ++i;
    } else {
      field.push_back(c);
    }
    ++i;
  }
  // A line end at the very end adds no row.
  const char last = csv.back();
  if (quoted || (last != '\n' && last != '\r')) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kiv
