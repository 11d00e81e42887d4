#pragma once
// The type mode's code writer: renders the templates of the templates folder with the
// mustache engine into C++ headers under <output>/_gen.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <kainjow/mustache.hpp>

#include "framework/data/masterdata/GoogleSpreadsheetDataApiParser.h"

namespace masterdata_gen {

class MustacheCodeWriter : public kiv::IMasterDataCodeWriter {
 public:
  /// `outputRoot` is the code folder; files go below outputRoot/_gen.
  MustacheCodeWriter(std::string templateFolder, std::string outputRoot, const kiv::GoogleSpreadsheetDataApiParser& parser);

  void WriteEnum(const Target& target, const kiv::EnumData& data) override;
  void WriteConst(const Target& target, const kiv::ConstData& data) override;
  void WriteValueObject(const Target& target, const kiv::ValueObjectValue& value) override;
  void WriteDataModel(const Target& target, const kiv::DataModelData& data) override;
  void WriteTable(const Target& target, kiv::DataModelTableData& data) override;
  void WriteDataApi(const Target& target, const kiv::DataApiData& data) override;
  void WriteReadAssetApi(const Target& target, const std::string& name, const std::string& address) override;
  void WriteReadAssetApiExecuter(const Target& target, const std::vector<kiv::CreatedAssetReadApiData>& list) override;
  void WriteDataModelJsonAddressConst(const Target& target,
                                      const std::vector<kiv::CreatedAddressConstData>& list) override;

  /// The C++ type of a model member of a sheet type (after conversion); enums are kept
  /// as text, unknown types as they are.
  [[nodiscard]] std::string CppType(const std::string& type) const;
  /// The C++ type of a value object's value or of a data API's parameter: enums as their
  /// enum, decimals exact, "T?" optional; value objects and records by their name.
  [[nodiscard]] std::string ValueCppType(const std::string& type) const;

  /// The record versions of the save-file APIs by save name (the generator's settings);
  /// a save name not listed gets version 1.
  void SetSaveFileVersions(std::map<std::string, std::int32_t> versions) { saveFileVersions_ = std::move(versions); }

 private:
  void Render(const std::string& templateName, const std::string& relativePath, const kainjow::mustache::data& model);
  [[nodiscard]] bool IsEnum(const std::string& type) const;
  [[nodiscard]] const kiv::ValueObjectValue* FindValueObject(const std::string& type) const;
  /// The header below _gen that declares a generated type, or none.
  [[nodiscard]] std::string HeaderOf(const std::string& type) const;
  /// The C++ expression of a parameter `expr` of that type as the server's value / as text.
  [[nodiscard]] std::string VariableExpr(const std::string& type, const std::string& expr) const;
  [[nodiscard]] std::string TextExpr(const std::string& type, const std::string& expr) const;
  std::string templateFolder_;
  std::string outputRoot_;
  const kiv::GoogleSpreadsheetDataApiParser& parser_;
  std::map<std::string, std::string> enumHeaders_;   // enum name → header below _gen
  std::map<std::string, std::string> modelHeaders_;  // model name → header below _gen
  std::map<std::string, std::string> valueObjectHeaders_;  // value object name → header below _gen
  std::map<std::string, std::int32_t> saveFileVersions_;
};

}  // namespace masterdata_gen
