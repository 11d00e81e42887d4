#include "apps/masterdata-gen/MustacheCodeWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "framework/core/FileUtils.h"
#include "framework/core/Kiv.h"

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
  record.set("Comment", enumData.Comment);
  list values;
  for (std::size_t i = 0; i < enumData.ValueList.size(); ++i) {
    values.push_back(kainjow::mustache::object{{"Name", enumData.ValueList[i].Name},
                                               {"Comment", enumData.ValueList[i].Comment},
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
  record.set("Comment", constData.Comment);
  list values;
  for (const auto& v : constData.ValueList) {
    std::string type = CppType(v.Type);
    std::string value = v.Value;
    std::string comment = v.Comment;
    if (v.Type == "ReHash") {
      value = std::to_string(kiv::Kiv::H(v.Value));
      comment += ":Kiv.H(\"" + v.Value + "\")";
    } else if (v.Type == "string") {
      type = "std::string_view";
      value = Quote(v.Value);
    }
    values.push_back(object{{"CppType", type}, {"Name", v.Name}, {"DecorationValue", value}, {"DecorationComment", comment}});
  }
  record.set("ValueList", values);
  model.set("DataObject", record);
  Render("ConstCodeTemplate.tpl", Header(target.Directory, "C" + constData.Name + ".h"), model);
}

void MustacheCodeWriter::WriteEnumLua(const Target&, const kiv::EnumData&) {}
void MustacheCodeWriter::WriteConstLua(const Target&, const kiv::ConstData&) {}

void MustacheCodeWriter::WriteValueObject(const Target& target, const kiv::ValueObjectValue& value) {
  data model = Base(target);
  const std::string valueType = value.Type == "[api type]" ? value.ApiType : value.Type;
  const std::string cppType = CppType(valueType);
  model.set("DataObject", object{{"Name", value.Name}, {"Comment", value.Comment}});
  model.set("ValueCppType", cppType);
  model.set("DecorationInvalidValue", valueType == "string" ? Quote(value.InvalidValue) : value.InvalidValue);
  model.set("IsConvertType", data(value.Type != "[api type]"));
  Render("ValueObjectCodeTemplate.tpl", Header(target.Directory, value.Name + ".h"), model);
}

void MustacheCodeWriter::WriteDataModel(const Target& target, const kiv::DataModelData& modelData) {
  data model = Base(target);
  data record{data::type::object};
  record.set("Name", modelData.Name);
  record.set("Comment", modelData.Comment);
  record.set("BaseClassName", modelData.BaseClassName);
  list values;
  for (const auto& v : modelData.ValueList) {
    values.push_back(kainjow::mustache::object{{"CppType", CppType(v.Type)}, {"Name", v.Name}, {"Comment", v.Comment}});
  }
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
  record.set("Comment", table.Comment);
  record.set("BaseClassName", table.BaseClassName);
  list columns;
  list includes;
  for (const auto& c : table.Columns()) {
    const auto enumHeader = enumHeaders_.find(c.Type);
    const bool isEnum = enumHeader != enumHeaders_.end();
    if (isEnum) includes.push_back(enumHeader->second);
    columns.push_back(kainjow::mustache::object{{"CppType", CppType(c.Type)},
                                                {"Name", c.Name},
                                                {"NameUpper", Upper1(c.Name)},
                                                {"Comment", c.Comment},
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
  data model = Base(target);
  model.set("DataObject", kainjow::mustache::object{{"Name", api.Name}, {"Comment", api.Comment}});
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
