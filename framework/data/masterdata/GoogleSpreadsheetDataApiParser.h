#pragma once
// The master-data generator: reads a sheet script (rows of cell texts whose first cell is a
// directive) and, by its mode, writes code through a code writer (type mode), writes the
// master-data JSON (Local and Remote copies) and Lua script data (data mode), or hands the
// rendered JSON of each model to a replacement hook (override mode). Enums and constant
// classes write their Lua script data at their "#create_lua_file" row in the type and data
// modes. Sheets come from an ISheetSource; nested sheets ("#parse_sheet", "#include") are
// fetched through it as well.
//
// Sheet names, "#push_dir" folders and the names of declarations (which name their code and
// Lua files) become parts of output paths: a part holding a path separator, one that is "."
// or "..", or an absolute one fails the run at its row. A sheet
// that is reached again while it is being read (sheets including each other) fails too.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/masterdata/MasterDataDeclarations.h"

namespace kiv {

using SheetRows = std::vector<std::vector<std::string>>;

/// Where sheets come from: the rows of one sheet, or none when it can't be read.
class ISheetSource {
 public:
  virtual ~ISheetSource() = default;
  [[nodiscard]] virtual std::optional<SheetRows> Fetch(const std::string& sheetName, const std::string& sheetId) = 0;
};

/// Where the type mode's code goes (the editor tool renders templates behind it).
class IMasterDataCodeWriter {
 public:
  struct Target {
    std::string Namespace;  // current namespace, parts joined with "."
    std::string Directory;  // current directory, parts joined with "/"
    std::string SaveFileName;
  };
  virtual ~IMasterDataCodeWriter() = default;
  virtual void WriteEnum(const Target& target, const EnumData& data) = 0;
  virtual void WriteConst(const Target& target, const ConstData& data) = 0;
  virtual void WriteValueObject(const Target& target, const ValueObjectValue& value) = 0;
  virtual void WriteDataModel(const Target& target, const DataModelData& data) = 0;
  virtual void WriteTable(const Target& target, DataModelTableData& data) = 0;
  virtual void WriteDataApi(const Target& target, const DataApiData& data) = 0;
  virtual void WriteReadAssetApi(const Target& target, const std::string& name, const std::string& address) = 0;
  virtual void WriteReadAssetApiExecuter(const Target& target, const std::vector<CreatedAssetReadApiData>& list) = 0;
  virtual void WriteDataModelJsonAddressConst(const Target& target, const std::vector<CreatedAddressConstData>& list) = 0;
};

class GoogleSpreadsheetDataApiParser {
 public:
  enum class ExecType { WriteTypeToFile = 0, WriteDataToFile = 1, OverrideDataToDataModel = 2 };

  /// Writes one output file (path, text); FileUtils::WriteString unless replaced.
  using FileWriter = std::function<void(const std::string& path, const std::string& text)>;
  /// Override mode: the model or table name and its freshly rendered JSON text.
  using OverrideHook = std::function<void(const std::string& name, const std::string& json)>;

  GoogleSpreadsheetDataApiParser();

  /// The settings; the editor name is kept lower-cased.
  void Initialize(MasterDataSettings settings);
  [[nodiscard]] const MasterDataSettings& Settings() const noexcept { return settings_; }
  void SetSheetSource(ISheetSource* source) noexcept { source_ = source; }
  void SetCodeWriter(IMasterDataCodeWriter* writer) noexcept { codeWriter_ = writer; }
  void SetFileWriter(FileWriter writer) { fileWriter_ = std::move(writer); }
  void SetOverrideHook(OverrideHook hook) { overrideHook_ = std::move(hook); }

  /// Type mode and data mode runs: set the mode, Clear, run. onEnd is called however the run ends.
  void WriteTypeFile(const std::string& sheetId, const std::string& sheetName, const std::function<void()>& onEnd = {});
  void WriteDataFile(const std::string& sheetId, const std::string& sheetName, const std::function<void()>& onEnd = {});
  /// Override mode run.
  void OverrideDataDataModel(const std::string& sheetId, const std::string& sheetName,
                             const std::function<void()>& onEnd = {});

  /// One run of the current mode on the root sheet. A run started while another is under way
  /// throws std::logic_error and leaves that run's state alone.
  void GenerateDataCode(const std::string& sheetId, const std::string& sheetName, const std::function<void()>& onEnd);
  /// Reads one sheet's rows (nested sheets through the source).
  void ParseSheetScript(const SheetRows& rows, const std::string& sheetName, const std::string& sheetId);
  void Clear();

  [[nodiscard]] bool IsGeneratingCode() const noexcept { return isGeneratingCode_; }
  void CancelGeneratingCode() noexcept { isGeneratingCode_ = false; }
  void SetExecType(ExecType type) noexcept { execType_ = type; }
  [[nodiscard]] ExecType GetExecType() const noexcept { return execType_; }

  /// RFC 4180 CSV as sheet exports write it: quoted fields keep commas, line breaks and
  /// doubled quotes (one quote each); lines end at "\n", "\r\n" or "\r".
  [[nodiscard]] static SheetRows ConvertCsvToJaggedArray(std::string_view csv);
  /// Throws MasterDataScriptError unless the text is usable as one part of a path.
  static void CheckPathPart(const std::string& part, const std::string& what);

  [[nodiscard]] std::string CurrentNamespace() const;
  [[nodiscard]] std::string CurrentDirectory() const;
  [[nodiscard]] const std::string& CurrentSheetName() const noexcept { return currentSheetName_; }
  [[nodiscard]] const std::string& CurrentSheetId() const noexcept { return currentSheetId_; }
  [[nodiscard]] const std::vector<EnumData>& EnumDataList() const noexcept { return enumDataList_; }
  [[nodiscard]] const std::vector<ValueObjectData>& ValueObjectDataList() const noexcept { return valueObjectDataList_; }
  [[nodiscard]] const TypeConvertData& TypeConvert() const noexcept { return typeConvert_; }
  [[nodiscard]] const std::vector<CreatedAssetReadApiData>& CreatedReadAssetApiList() const noexcept {
    return createdReadAssetApiDataModelList_;
  }
  [[nodiscard]] const std::vector<CreatedAddressConstData>& CreatedAddressConstList() const noexcept {
    return createdAddressConstList_;
  }
  /// The JSON address given to templates and lists: read address + "/" + sheet + ".json".
  [[nodiscard]] std::string JsonAddress() const;
  /// The two JSON paths (Local, then Remote) and the Lua path of the current sheet.
  [[nodiscard]] std::vector<std::string> JsonPaths() const;
  [[nodiscard]] std::string LuaPath() const;
  /// The Lua path of an enum ("E") or constant class ("C"); a name that is no single path
  /// part fails the run at the block's head row.
  /// In the type mode, fails the run at the row unless the code file name is one path part.
  void CheckCodeFileName(const std::string& fileName, std::size_t rowIndex) const;
  [[nodiscard]] std::string LuaApiPath(const std::string& prefix, const std::string& name, std::size_t headRow) const;

 private:
  void WalkRows(const SheetRows& rows);
  std::size_t ReadTypeConvert(const SheetRows& rows, std::size_t head);
  std::size_t ReadEnum(const SheetRows& rows, std::size_t head);
  std::size_t ReadConst(const SheetRows& rows, std::size_t head);
  std::size_t ReadValueObject(const SheetRows& rows, std::size_t head);
  std::size_t ReadDataModel(const SheetRows& rows, std::size_t head);
  std::size_t ReadTable(const SheetRows& rows, std::size_t head);
  std::size_t ReadDataApi(const SheetRows& rows, std::size_t head);
  void ReadNestedSheet(const std::string& sheetName, const std::string& sheetId, std::size_t rowIndex);
  void ListReadAsset(const std::string& name, const std::vector<std::string>& row, std::size_t index);
  void ListAddressConst(const std::string& name);
  [[nodiscard]] MasterDataRenderContext RenderContext() const;
  [[nodiscard]] IMasterDataCodeWriter::Target CodeTarget() const;
  void WriteJson(const std::string& name, const std::string& json);
  void WriteText(const std::string& path, const std::string& text);
  [[noreturn]] void Fail(std::size_t rowIndex, const std::string& message) const;
  void Require(const std::vector<std::string>& row, std::size_t cells, std::size_t rowIndex) const;

  MasterDataSettings settings_;
  ISheetSource* source_ = nullptr;
  IMasterDataCodeWriter* codeWriter_ = nullptr;
  FileWriter fileWriter_;
  OverrideHook overrideHook_;
  ExecType execType_ = ExecType::WriteTypeToFile;
  bool isGeneratingCode_ = false;

  std::vector<std::string> namespaceStack_;
  std::vector<std::string> directoryStack_;
  std::string currentSheetName_;
  std::string currentSheetId_;
  std::vector<std::string> enumTypeNameList_;
  std::vector<EnumData> enumDataList_;
  std::vector<ValueObjectData> valueObjectDataList_;
  TypeConvertData typeConvert_;
  std::vector<CreatedAssetReadApiData> createdReadAssetApiDataModelList_;
  std::vector<CreatedAddressConstData> createdAddressConstList_;
  std::string walkingSheet_;
  std::vector<std::pair<std::string, std::string>> openSheets_;  // sheets being read, outermost first  // sheet whose rows are being walked, for error messages
};

}  // namespace kiv
