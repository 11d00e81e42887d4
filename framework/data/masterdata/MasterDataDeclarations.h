#pragma once
// Declaration records of the master-data generator: what a sheet script declares (enums,
// constant classes, value objects, single-record models, tables, data APIs), the
// generator context they read, and the JSON and Lua texts that models and tables render.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kiv {

/// A fault of a sheet script or of a rendering: the run ends with it at its row.
class MasterDataScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Sheet type → code type. Convert gives the mapped type, else the type without any "!".
class TypeConvertData {
 public:
  void AddValue(const std::string& from, const std::string& to) { map_[from] = to; }
  [[nodiscard]] std::string Convert(const std::string& type) const;
  void Clear() { map_.clear(); }

 private:
  std::map<std::string, std::string> map_;
};

struct EnumValue {
  std::string Name;
  std::string Comment;
};

struct EnumData {
  std::string Name;
  std::string Comment;
  std::vector<EnumValue> ValueList;
};

struct ConstValue {
  std::string Type;
  std::string Name;
  std::string Value;
  std::string Comment;
};

struct ConstData {
  std::string Name;
  std::string Comment;
  std::vector<ConstValue> ValueList;
};

struct ValueObjectValue {
  std::string Name;
  std::string Type;     // as written
  std::string ApiType;  // converted
  std::string InvalidValue;
  std::string Comment;
};

struct ValueObjectData {
  std::vector<ValueObjectValue> ValueList;
};

struct DataModelValue {
  std::string Type;  // converted
  std::string Name;
  std::string Value;
  std::string Comment;
};

struct DataModelData {
  std::string Name;
  std::string Comment;
  bool IsReadWriteEnable = false;
  std::string BaseClassName = "DataModelBase";
  std::vector<DataModelValue> ValueList;
};

struct KeyData {
  std::string Name;
  std::string Type;
};

struct IndexData {
  std::vector<KeyData> KeyList;
  /// The key names joined with "And".
  [[nodiscard]] std::string Name() const;
};

struct DataModelTableValue {
  std::string Type;
  std::string Name;
  std::string Comment;
};

struct DataModelTableData {
  std::string Name;
  std::string Comment;
  bool IsReadWriteEnable = false;
  std::string BaseClassName = "DataModelBase";
  std::optional<KeyData> PrimaryKey;
  std::vector<IndexData> IndexDataList;
  std::vector<std::string> TypeList;  // header cells, types converted
  std::vector<std::string> NameList;
  std::vector<std::string> CommentList;
  /// Row number → the row's value texts, in the order rows were first added.
  std::vector<std::pair<int, std::vector<std::string>>> ValueListMap;

  void AddValue(int rowNumber, const std::string& value);
  /// The column list, built once at the first call (entries of empty type skipped);
  /// throws MasterDataScriptError when the name or comment list is shorter than the type list.
  const std::vector<DataModelTableValue>& Columns();
  [[nodiscard]] bool IsColumnsBuilt() const noexcept { return isType_; }

 private:
  std::vector<DataModelTableValue> valueTypeList_;
  bool isType_ = false;
};

struct DataApiParameter {
  std::string Type;     // converted
  std::string OrgType;  // as written
  std::string Name;
};

struct DataApiModelInfo {
  std::string Name;
  std::string Type;
};

struct DataApiData {
  std::string Name;
  std::string Comment;
  std::vector<DataApiParameter> ParameterList;
  std::vector<DataApiModelInfo> DataModelList;
  std::string ApiPath;
  std::string Query;
  std::string ApiType;
  std::string ApiSubType;
};

struct CreatedAssetReadApiData {
  std::string Name;
  std::string JsonFileName;
  std::string Address;
  std::string NameSpace;
  bool IsAddCommon = true;
};

struct CreatedAddressConstData {
  std::string Name;
  std::string JsonFileName;
  std::string Address;
  std::string NameSpace;
};

/// The generator's settings (the fields Initialize sets).
struct MasterDataSettings {
  std::string ProjectFolder;  // root that the project-relative folders below are joined to
  std::string ApiDefOutPutPath;
  std::string ApiLuaDefOutPutPath;
  std::string MasterDataOutPutPath;
  std::string MasterDataReadAddress;
  std::string SaveFileName;
  bool IsSkipEditCheck = false;
  std::string EditorName;  // kept lower-cased
  bool IsOnlyMatchEditor = false;
  bool IsOnlySetEditorSheet = false;
  bool IsSetDebugData = false;
  bool IsOutputEnumDataNumValue = false;
};

/// What the renderings read besides the record: enums declared so far, the flags and names.
struct MasterDataRenderContext {
  const std::vector<EnumData>* EnumDataList = nullptr;
  bool IsOutputEnumDataNumValue = false;
  bool IsSetDebugData = false;
  std::string SaveFileName;
  std::string SheetName;

  [[nodiscard]] bool IsEnumType(const std::string& type) const;
  /// Position of the first value of that name in the first enum of that name holding one; -1 when none.
  [[nodiscard]] int GetEnumValueIndex(const std::string& enumName, const std::string& valueName) const;
};

/// The master-data JSON text of a single-record model: {"a":1,"b":"x"}. Values of types other
/// than texts, enums and hashed names are written as they stand; an empty one throws
/// MasterDataScriptError (it would leave a member without a value), in tables too.
[[nodiscard]] std::string RenderingJson(const DataModelData& model, const MasterDataRenderContext& context);
/// The master-data JSON text of a table: {"DataList": [ one row a line ]}.
[[nodiscard]] std::string RenderingJson(DataModelTableData& table, const MasterDataRenderContext& context);
/// The Lua script data of a model or table, under the sheet's name.
[[nodiscard]] std::string RenderingLua(const DataModelData& model, const MasterDataRenderContext& context);
[[nodiscard]] std::string RenderingLua(DataModelTableData& table, const MasterDataRenderContext& context);
/// The Lua script data of an enum: the table "E" + name of value name = position, one a line.
[[nodiscard]] std::string RenderingLuaApi(const EnumData& data, const MasterDataRenderContext& context);
/// The Lua script data of a constant class: the table "C" + name of name = value, one a line
/// (texts and hashed names quoted, enum values as their Lua enum member).
[[nodiscard]] std::string RenderingLuaApi(const ConstData& data, const MasterDataRenderContext& context);

}  // namespace kiv
