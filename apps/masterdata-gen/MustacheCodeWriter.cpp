#include "apps/masterdata-gen/MustacheCodeWriter.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "framework/core/file/FileUtils.h"
#include "framework/core/util/Kiv.h"

namespace masterdata_gen {

using kainjow::mustache::data;
using kainjow::mustache::list;
using kainjow::mustache::mustache;
using kainjow::mustache::object;

namespace {

std::string Upper1(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}
std::string Lower1(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}
std::string CppNamespace(const std::string& dotted) {
  std::string out;
  for (char c : dotted) {
    if (c == '.') {
      out += "::";
    } else {
      out += c;
    }
  }
  return out;
}
std::string Quote(const std::string& text) { return "\"" + kiv::Kiv::EscapePlaneTextJsonString(text) + "\""; }
// A comment as one line: the templates put comments after "//".
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
  return out;
}
// The name of a sheet type in TypeConverter's operation names ("ulong?" is "nullable_ulong").
std::string ConverterName(const std::string& type) {
  if (!type.empty() && type.back() == '?') return "nullable_" + type.substr(0, type.size() - 1);
  return type;
}
// The framework header of a model base class.
std::string BaseHeader(const std::string& baseClassName) { return "framework/data/model/" + baseClassName + ".h"; }
std::string Header(const std::string& directory, const std::string& file) {
  return directory.empty() ? file : directory + "/" + file;
}

data Base(const kiv::IMasterDataCodeWriter::Target& target) {
  data model;
  model.set("Namespace", target.Namespace);
  model.set("NamespaceCpp", CppNamespace(target.Namespace));
  model.set("HasNamespace", data(!target.Namespace.empty()));
  model.set("SaveFileName", target.SaveFileName);
  return model;
}

}  // namespace

MustacheCodeWriter::MustacheCodeWriter(std::string templateFolder, std::string outputRoot,
                                       const kiv::GoogleSpreadsheetDataApiParser& parser)
    : templateFolder_(std::move(templateFolder)), outputRoot_(std::move(outputRoot)), parser_(parser) {}

std::string MustacheCodeWriter::CppType(const std::string& type) const {
  static const std::map<std::string, std::string> kTypes = {
      {"string", "std::string"}, {"int", "std::int32_t"},    {"long", "std::int64_t"}, {"ulong", "std::uint64_t"},
      {"float", "float"},        {"double", "double"},        {"bool", "bool"},         {"ReHash", "std::int64_t"},
      {"decimal", "double"},     {"uint", "std::uint32_t"},
  };
  if (const auto it = kTypes.find(type); it != kTypes.end()) return it->second;
  for (const auto& e : parser_.EnumDataList()) {
    if (e.Name == type) return "std::string";  // kept as text; the typed accessor parses it
  }
  return type;
}

bool MustacheCodeWriter::IsEnum(const std::string& type) const {
  return std::any_of(parser_.EnumDataList().begin(), parser_.EnumDataList().end(),
                     [&](const kiv::EnumData& e) { return e.Name == type; });
}

const kiv::ValueObjectValue* MustacheCodeWriter::FindValueObject(const std::string& type) const {
  for (const auto& block : parser_.ValueObjectDataList()) {
    for (const auto& value : block.ValueList) {
      if (value.Name == type) return &value;
    }
  }
  return nullptr;
}

std::string MustacheCodeWriter::ValueCppType(const std::string& type) const {
  if (!type.empty() && type.back() == '?') return "std::optional<" + ValueCppType(type.substr(0, type.size() - 1)) + ">";
  if (type == "decimal") return "plat::Decimal";
  if (IsEnum(type)) return "E" + type;
  return CppType(type);
}

std::string MustacheCodeWriter::HeaderOf(const std::string& type) const {
  for (const auto* headers : {&enumHeaders_, &modelHeaders_, &valueObjectHeaders_}) {
    if (const auto it = headers->find(type); it != headers->end()) return it->second;
  }
  return {};
}

std::string MustacheCodeWriter::VariableExpr(const std::string& type, const std::string& expr) const {
  if (IsEnum(type)) return "std::string(ToText(" + expr + "))";
  if (const auto* vo = FindValueObject(type)) return vo->Type == "[api type]" ? expr + ".Value" : expr + ".ApiValue()";
  return expr;
}

std::string MustacheCodeWriter::TextExpr(const std::string& type, const std::string& expr) const {
  if (type == "string") return expr;
  if (type == "bool") return "std::string(" + expr + " ? \"true\" : \"false\")";
  if (IsEnum(type)) return "std::string(ToText(" + expr + "))";
  if (const auto* vo = FindValueObject(type)) return TextExpr(vo->ApiType, VariableExpr(type, expr));
  return "kiv::TypeConverter::" + ConverterName(type) + "_to_string(" + expr + ")";
}

void MustacheCodeWriter::Render(const std::string& templateName, const std::string& relativePath, const data& model) {
  std::string text;
  kiv::FileUtils::ReadString(text, (std::filesystem::path(templateFolder_) / templateName).string());
  mustache tmpl(text);
  if (!tmpl.is_valid()) throw kiv::MasterDataScriptError(templateName + ": " + tmpl.error_message());
  const std::string rendered = tmpl.render(model);
  if (!tmpl.is_valid()) throw kiv::MasterDataScriptError(templateName + ": " + tmpl.error_message());
  kiv::FileUtils::WriteString(kiv::Kiv::DeleteEmptyLine(rendered) + "\n",
                              (std::filesystem::path(outputRoot_) / "_gen" / relativePath).string());
}

void MustacheCodeWriter::WriteEnum(const Target& target, const kiv::EnumData& enumData) {
  data model = Base(target);
  data record{data::type::object};
  record.set("Name", enumData.Name);
  record.set("Comment", OneLine(enumData.Comment));
  list values;
  for (std::size_t i = 0; i < enumData.ValueList.size(); ++i) {
    values.push_back(kainjow::mustache::object{{"Name", enumData.ValueList[i].Name},
                                               {"Comment", OneLine(enumData.ValueList[i].Comment)},
                                               {"IsLast", data(i + 1 == enumData.ValueList.size())},
                                               {"Index", std::to_string(i)}});
  }
  record.set("ValueList", values);
  model.set("DataObject", record);
  const std::string header = Header(target.Directory, "E" + enumData.Name + ".h");
  enumHeaders_[enumData.Name] = header;
  Render("EnumCodeTemplate.tpl", header, model);
}

void MustacheCodeWriter::WriteConst(const Target& target, const kiv::ConstData& constData) {
  data model = Base(target);
  data record{data::type::object};
  record.set("Name", constData.Name);
  record.set("Comment", OneLine(constData.Comment));
  list values;
  list includes;
  for (const auto& v : constData.ValueList) {
    std::string type = CppType(v.Type);
    std::string value = v.Value;
    std::string comment = OneLine(v.Comment);
    if (v.Type == "ReHash") {
      value = std::to_string(kiv::Kiv::H(v.Value));
      comment += ":Kiv.H(\"" + OneLine(v.Value) + "\")";
    } else if (v.Type == "string") {
      type = "std::string_view";
      value = Quote(v.Value);
    } else if (IsEnum(v.Type)) {
      type = "E" + v.Type;
      value = "E" + v.Type + "::" + v.Value;
      includes.push_back(HeaderOf(v.Type));
    }
    values.push_back(object{{"CppType", type}, {"Name", v.Name}, {"DecorationValue", value}, {"DecorationComment", comment}});
  }
  record.set("ValueList", values);
  model.set("DataObject", record);
  model.set("Includes", includes);
  Render("ConstCodeTemplate.tpl", Header(target.Directory, "C" + constData.Name + ".h"), model);
}

void MustacheCodeWriter::WriteValueObject(const Target& target, const kiv::ValueObjectValue& value) {
  data model = Base(target);
  const bool keptInApiType = value.Type == "[api type]";
  const std::string valueType = keptInApiType ? value.ApiType : value.Type;
  const std::string cppType = ValueCppType(valueType);
  const std::string apiCppType = ValueCppType(value.ApiType);
  std::string invalid = value.InvalidValue;
  if (valueType == "string") {
    invalid = Quote(value.InvalidValue);
  } else if (valueType == "decimal") {
    invalid = "plat::Decimal::Parse(" + Quote(value.InvalidValue) + ")";
  } else if (invalid.empty()) {
    invalid = cppType + "{}";
  }
  const bool sameType = valueType == value.ApiType;
  const std::string prefix = "kiv::TypeConverter::";
  model.set("DataObject", object{{"Name", value.Name}, {"Comment", OneLine(value.Comment)}});
  model.set("ValueCppType", cppType);
  model.set("ApiCppType", apiCppType);
  model.set("DecorationInvalidValue", invalid);
  model.set("IsConvertType", data(!keptInApiType));
  model.set("IsGenStringConvert", data(keptInApiType && value.ApiType != "string"));
  model.set("ToApi", sameType ? std::string("Value")
                              : prefix + ConverterName(valueType) + "_to_" + ConverterName(value.ApiType) + "(Value)");
  model.set("FromApi", sameType ? std::string("value")
                                : prefix + ConverterName(value.ApiType) + "_to_" + ConverterName(valueType) + "(value)");
  model.set("FromString", prefix + "string_to_" + ConverterName(value.ApiType) + "(text)");
  const std::string header = Header(target.Directory, value.Name + ".h");
  valueObjectHeaders_[value.Name] = header;
  Render("ValueObjectCodeTemplate.tpl", header, model);
}

void MustacheCodeWriter::WriteDataModel(const Target& target, const kiv::DataModelData& modelData) {
  data model = Base(target);
  data record{data::type::object};
  record.set("Name", modelData.Name);
  record.set("Comment", OneLine(modelData.Comment));
  record.set("BaseClassName", modelData.BaseClassName);
  list values;
  for (const auto& v : modelData.ValueList) {
    values.push_back(
        kainjow::mustache::object{{"CppType", CppType(v.Type)}, {"Name", v.Name}, {"Comment", OneLine(v.Comment)}});
  }
  model.set("BaseInclude", BaseHeader(modelData.BaseClassName));
  record.set("ValueList", values);
  model.set("DataObject", record);
  const std::string header = Header(target.Directory, modelData.Name + ".h");
  modelHeaders_[modelData.Name] = header;
  Render("DataModelCodeTemplate.tpl", header, model);
}

void MustacheCodeWriter::WriteTable(const Target& target, kiv::DataModelTableData& table) {
  data model = Base(target);
  data record{data::type::object};
  record.set("Name", table.Name);
  record.set("Comment", OneLine(table.Comment));
  record.set("BaseClassName", table.BaseClassName);
  model.set("BaseInclude", BaseHeader(table.BaseClassName));
  list columns;
  list includes;
  for (const auto& c : table.Columns()) {
    const auto enumHeader = enumHeaders_.find(c.Type);
    const bool isEnum = enumHeader != enumHeaders_.end();
    if (isEnum) includes.push_back(enumHeader->second);
    columns.push_back(kainjow::mustache::object{{"CppType", CppType(c.Type)},
                                                {"Name", c.Name},
                                                {"NameUpper", Upper1(c.Name)},
                                                {"Comment", OneLine(c.Comment)},
                                                {"IsEnumType", data(isEnum)},
                                                {"EnumType", c.Type}});
  }
  record.set("Columns", columns);
  auto argType = [&](const std::string& type) {
    const std::string cpp = CppType(type);
    return cpp == "std::string" ? std::string("std::string_view") : cpp;
  };
  if (table.PrimaryKey) {
    record.set("PrimaryKey", kainjow::mustache::object{{"Name", table.PrimaryKey->Name},
                                                       {"NameLower", Lower1(table.PrimaryKey->Name)},
                                                       {"RealType", argType(table.PrimaryKey->Type)}});
  }
  list indexes;
  for (const auto& index : table.IndexDataList) {
    std::string args;
    std::string hash;
    std::string fromData;
    for (const auto& key : index.KeyList) {
      if (!args.empty()) {
        args += ", ";
        hash += " + ";
        fromData += " + ";
      }
      args += argType(key.Type) + " " + Lower1(key.Name);
      hash += "kiv::MasterDataKey::Text(" + Lower1(key.Name) + ")";
      fromData += "kiv::MasterDataKey::Text(data->" + key.Name + ")";
    }
    indexes.push_back(kainjow::mustache::object{
        {"Name", index.Name()}, {"ArgList", args}, {"HashValue", hash}, {"HashValueFromData", fromData}});
  }
  record.set("IndexDataList", indexes);
  model.set("DataObject", record);
  model.set("Includes", includes);
  const std::string header = Header(target.Directory, table.Name + ".h");
  modelHeaders_[table.Name] = header;
  Render("DataModelTableCodeTemplate.tpl", header, model);
}

void MustacheCodeWriter::WriteDataApi(const Target& target, const kiv::DataApiData& api) {
  static const std::map<std::string, std::string> kTemplates = {
      {"HttpGet", "HttpGetApiCodeTemplate.tpl"},       {"SaveFileRead", "SaveFileReadApiCodeTemplate.tpl"},
      {"SaveFileWrite", "SaveFileWriteApiCodeTemplate.tpl"}, {"SaveFileDelete", "SaveFileDeleteApiCodeTemplate.tpl"},
      {"GraphQL", "GraphQLApiCodeTemplate.tpl"},       {"GraphQLMultiResult", "GraphQLMultiResultApiCodeTemplate.tpl"},
  };
  const std::string relative = Header(target.Directory, api.Name + api.ApiType + "Api.h");
  const auto it = kTemplates.find(api.ApiType);
  if (it == kTemplates.end()) {
    kiv::FileUtils::WriteString("api type not found " + api.ApiType,
                                (std::filesystem::path(outputRoot_) / "_gen" / relative).string());
    return;
  }
  if (api.DataModelList.empty()) {
    throw kiv::MasterDataScriptError("data API " + api.Name + " names no data model (a \"#data_model\" row)");
  }
  data model = Base(target);
  list includes;
  auto include = [&](const std::string& type) {
    std::string header = HeaderOf(type);
    if (header.empty() && !IsEnum(type) && ValueCppType(type) == type) header = type + ".h";  // declared elsewhere
    if (!header.empty()) includes.push_back(header);
  };
  list parameters;
  for (const auto& p : api.ParameterList) {
    const std::string nameLower = Lower1(p.Name);
    const std::string bare = !p.Type.empty() && p.Type.back() == '?' ? p.Type.substr(0, p.Type.size() - 1) : p.Type;
    if (IsEnum(bare) || FindValueObject(bare) != nullptr) include(bare);
    parameters.push_back(object{{"Name", p.Name},
                                {"NameLower", nameLower},
                                {"NameUpper", Upper1(p.Name)},
                                {"CppType", ValueCppType(p.Type)},
                                {"VariableExpr", VariableExpr(p.Type, "value")},
                                {"TextExpr", TextExpr(p.Type, "value")}});
  }
  list results;
  for (const auto& m : api.DataModelList) {
    include(m.Name);
    results.push_back(object{{"Name", m.Name}, {"Field", m.Type.empty() ? Lower1(m.Name) : m.Type}});
  }
  std::string argList;
  for (const auto& p : api.ParameterList) {
    argList += argList.empty() ? "(" : " ";
    argList += "$" + Lower1(p.Name) + ": " + p.OrgType;
  }
  if (!argList.empty()) argList += ")";
  const bool isMutation = api.ApiSubType == "mutation";
  const std::string operation = std::string(isMutation ? "mutation" : "query") + (argList.empty() ? "" : " " + argList) +
                                " { " + api.Query + " }";
  const std::string saveName = api.ApiPath.empty() ? api.Name : api.ApiPath;
  const auto version = saveFileVersions_.find(saveName);
  model.set("DataObject", object{{"Name", api.Name},
                                 {"Comment", OneLine(api.Comment)},
                                 {"DataModel", api.DataModelList.front().Name},
                                 {"ApiPath", Quote(api.ApiPath)},
                                 {"SaveName", Quote(saveName)},
                                 {"Version", std::to_string(version == saveFileVersions_.end() ? 1 : version->second)},
                                 {"QueryArgList", argList},
                                 {"Operation", Quote(operation)},
                                 {"IsMutation", isMutation ? std::string("true") : std::string("false")},
                                 {"ParameterList", parameters},
                                 {"DataModelList", results}});
  model.set("Includes", includes);
  Render(it->second, relative, model);
}

void MustacheCodeWriter::WriteReadAssetApi(const Target& target, const std::string& name, const std::string& address) {
  data model = Base(target);
  model.set("Address", address);
  model.set("DataObject", kainjow::mustache::object{{"Name", name}});
  // The model's own header is written at its block's end, in the current folder.
  model.set("ModelInclude", Header(target.Directory, name + ".h"));
  Render("ReadAssetApiCodeTemplate.tpl", "DataApi/" + name + "ReadAssetApi.h", model);
}

void MustacheCodeWriter::WriteReadAssetApiExecuter(const Target& target,
                                                   const std::vector<kiv::CreatedAssetReadApiData>& entries) {
  data model = Base(target);
  list items;
  for (const auto& e : entries) {
    const std::string ns = CppNamespace(e.NameSpace);
    items.push_back(kainjow::mustache::object{{"Name", e.Name},
                                              {"QualifiedName", ns.empty() ? "::" + e.Name : "::" + ns + "::" + e.Name},
                                              {"IsAddCommon", data(e.IsAddCommon)}});
  }
  model.set("CreatedDataModelList", items);
  Render("ReadAssetApiExecuterTemplate.tpl", "Common/ReadAssetApiExecuter.h", model);
}

void MustacheCodeWriter::WriteDataModelJsonAddressConst(const Target& target,
                                                        const std::vector<kiv::CreatedAddressConstData>& entries) {
  data model = Base(target);
  list items;
  for (const auto& e : entries) items.push_back(kainjow::mustache::object{{"Name", e.Name}, {"Address", e.Address}});
  model.set("CreatedDataModelList", items);
  model.set("LocalPath", entries.empty() ? std::string() : entries.front().Address);
  Render("DataModelJsonAddressConstCodeTemplate.tpl", "Common/DataModelJsonAddressConst.h", model);
}

}  // namespace masterdata_gen
