#include "framework/data/masterdata/MasterDataDeclarations.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/util/Kiv.h"

namespace kiv {

namespace {

std::string Quoted(const std::string& text) { return "\"" + Kiv::EscapePlaneTextJsonString(text) + "\""; }

// A Lua string literal: escaped as for JSON, except the control characters that JSON writes
// as four hexadecimal digits, which Lua does not read; they become Lua's decimal escapes.
std::string LuaQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 && ch != '\b' && ch != '\t' && ch != '\n' && ch != '\f' && ch != '\r') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(byte));
      out += buf;
    } else {
      out += Kiv::EscapePlaneTextJsonString(std::string_view(&ch, 1));
    }
  }
  return out + "\"";
}

std::string EnumTypeOf(const std::string& type) {
  std::string out;
  for (char c : type) {
    if (c != '[' && c != ']') out.push_back(c);
  }
  return out;
}

// One JSON member: "name":value by the value's type.
void AppendJsonMember(std::string& out, const std::string& type, const std::string& name, const std::string& text,
                      const MasterDataRenderContext& context) {
  out += '"';
  out += name;
  out += "\":";
  const bool isEnum = context.IsEnumType(type);
  if (context.IsOutputEnumDataNumValue && isEnum) {
    out += std::to_string(context.GetEnumValueIndex(EnumTypeOf(type), text));
  } else if (type == "string" || isEnum) {
    out += Quoted(text);
  } else if (type == "ReHash") {
    out += std::to_string(Kiv::H(text));
    if (context.IsSetDebugData) {
      out += ",\"" + name + "String\":" + Quoted(text);
    }
  } else if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    // Taken literally, an empty text would leave the member without a value: JSON that no
    // reader accepts.
    throw MasterDataScriptError("\"" + name + "\" of type " + type + " has no value");
  } else {
    out += text;
  }
}

std::string LuaHeader(const MasterDataRenderContext& context, const std::string& tableName) {
  return "-- このコードはKiv/DataApi/DataApiGeneratorによる自動生成です。手動での編集は禁止です。（ 設定ファイル " +
         context.SaveFileName + ".json ）\n" + tableName + " = {\n";
}
std::string LuaHeader(const MasterDataRenderContext& context) { return LuaHeader(context, context.SheetName); }

// A Lua line comment after a value: one line, nothing when there is no comment.
std::string LuaComment(const std::string& comment) {
  if (comment.empty()) return {};
  std::string line = " -- ";
  for (char c : comment) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
  return line;
}

const std::vector<std::string>& RowValues(const DataModelTableData& table, std::size_t index) {
  return table.ValueListMap[index].second;
}

void CheckRowLength(const DataModelTableData& table, std::size_t index, std::size_t columns) {
  if (RowValues(table, index).size() < columns) {
    throw MasterDataScriptError("table " + table.Name + ": row " + std::to_string(table.ValueListMap[index].first) +
                                " has " + std::to_string(RowValues(table, index).size()) + " values for " +
                                std::to_string(columns) + " columns");
  }
}

}  // namespace

std::string TypeConvertData::Convert(const std::string& type) const {
  if (const auto it = map_.find(type); it != map_.end()) return it->second;
  std::string out;
  for (char c : type) {
    if (c != '!') out.push_back(c);
  }
  return out;
}

std::string IndexData::Name() const {
  std::string out;
  for (std::size_t i = 0; i < KeyList.size(); ++i) {
    if (i > 0) out += "And";
    out += KeyList[i].Name;
  }
  return out;
}

void DataModelTableData::AddValue(int rowNumber, const std::string& value) {
  auto it = std::find_if(ValueListMap.begin(), ValueListMap.end(), [&](const auto& e) { return e.first == rowNumber; });
  if (it == ValueListMap.end()) {
    ValueListMap.emplace_back(rowNumber, std::vector<std::string>{value});
  } else {
    it->second.push_back(value);
  }
}

const std::vector<DataModelTableValue>& DataModelTableData::Columns() {
  if (isType_) return valueTypeList_;
  if (NameList.size() < TypeList.size() || CommentList.size() < TypeList.size()) {
    throw MasterDataScriptError("table " + Name + ": the #name and #comment rows must cover every #type column");
  }
  for (std::size_t i = 0; i < TypeList.size(); ++i) {
    if (TypeList[i].empty()) continue;
    valueTypeList_.push_back({TypeList[i], NameList[i], CommentList[i]});
  }
  isType_ = true;
  return valueTypeList_;
}

bool MasterDataRenderContext::IsEnumType(const std::string& type) const {
  if (EnumDataList == nullptr) return false;
  return std::any_of(EnumDataList->begin(), EnumDataList->end(), [&](const EnumData& e) { return e.Name == type; });
}

int MasterDataRenderContext::GetEnumValueIndex(const std::string& enumName, const std::string& valueName) const {
  if (EnumDataList == nullptr) return -1;
  for (const EnumData& e : *EnumDataList) {
    if (e.Name != enumName) continue;
    for (std::size_t i = 0; i < e.ValueList.size(); ++i) {
      if (e.ValueList[i].Name == valueName) return static_cast<int>(i);
    }
  }
  return -1;
}

std::string RenderingJson(const DataModelData& model, const MasterDataRenderContext& context) {
  std::string out = "{";
  for (std::size_t i = 0; i < model.ValueList.size(); ++i) {
    if (i > 0) out += ',';
    const DataModelValue& v = model.ValueList[i];
    AppendJsonMember(out, v.Type, v.Name, v.Value, context);
  }
  out += '}';
  return Kiv::DeleteEmptyLine(out);
}

std::string RenderingJson(DataModelTableData& table, const MasterDataRenderContext& context) {
  const auto& columns = table.Columns();
  std::string out = "{\"DataList\": [\n";
  for (std::size_t r = 0; r < table.ValueListMap.size(); ++r) {
    CheckRowLength(table, r, columns.size());
    if (r > 0) out += ',';
    out += '{';
    const auto& values = RowValues(table, r);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) out += ',';
      AppendJsonMember(out, columns[c].Type, columns[c].Name, values[c], context);
    }
    out += "}\n";
  }
  out += "\n]}";
  return Kiv::DeleteEmptyLine(out);
}

std::string RenderingLua(const DataModelData& model, const MasterDataRenderContext& context) {
  std::string out = LuaHeader(context);
  for (std::size_t i = 0; i < model.ValueList.size(); ++i) {
    if (i > 0) out += ",\n";
    const DataModelValue& v = model.ValueList[i];
    const bool isEnum = context.IsEnumType(v.Type);
    out += "    " + v.Name;
    if (context.IsOutputEnumDataNumValue && isEnum) {
      out += " = E" + v.Type + "." + v.Value;
    } else if (v.Type == "string" || isEnum || v.Type == "ReHash") {
      out += " = " + LuaQuoted(v.Value);
    } else {
      out += " = " + v.Value + "\n";
    }
  }
  out += "\n}";
  return Kiv::DeleteEmptyLine(out);
}

std::string RenderingLua(DataModelTableData& table, const MasterDataRenderContext& context) {
  const auto& columns = table.Columns();
  std::string out = LuaHeader(context);
  for (std::size_t r = 0; r < table.ValueListMap.size(); ++r) {
    CheckRowLength(table, r, columns.size());
    if (r > 0) out += ",\n";
    out += "    {";
    const auto& values = RowValues(table, r);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) out += ',';
      const auto& col = columns[c];
      const bool isEnum = context.IsEnumType(col.Type);
      if (context.IsOutputEnumDataNumValue && isEnum) {
        out += "    " + col.Name + " = E" + col.Type + "." + values[c];
      } else if (col.Type == "string" || isEnum || col.Type == "ReHash") {
        out += col.Name + " = " + LuaQuoted(values[c]);
      } else {
        out += col.Name + " = " + values[c];
      }
    }
    out += '}';
  }
  out += "\n}";
  return Kiv::DeleteEmptyLine(out);
}

std::string RenderingLuaApi(const EnumData& data, const MasterDataRenderContext& context) {
  std::string out = LuaHeader(context, "E" + data.Name);
  for (std::size_t i = 0; i < data.ValueList.size(); ++i) {
    const EnumValue& v = data.ValueList[i];
    out += "    " + v.Name + " = " + std::to_string(i) + "," + LuaComment(v.Comment) + "\n";
  }
  out += "}";
  return Kiv::DeleteEmptyLine(out);
}

std::string RenderingLuaApi(const ConstData& data, const MasterDataRenderContext& context) {
  std::string out = LuaHeader(context, "C" + data.Name);
  for (const ConstValue& v : data.ValueList) {
    out += "    " + v.Name + " = ";
    if (context.IsEnumType(v.Type)) {
      out += "E" + v.Type + "." + v.Value;
    } else if (v.Type == "string" || v.Type == "ReHash") {
      out += LuaQuoted(v.Value);
    } else {
      out += v.Value;
    }
    out += "," + LuaComment(v.Comment) + "\n";
  }
  out += "}";
  return Kiv::DeleteEmptyLine(out);
}

}  // namespace kiv
