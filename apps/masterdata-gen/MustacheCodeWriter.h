#pragma once
// The type mode's code writer: renders the templates of the templates folder with the
// mustache engine into C++ headers under <output>/_gen.

#include <map>
#include <string>

#include <kainjow/mustache.hpp>

#include "framework/data/GoogleSpreadsheetDataApiParser.h"

namespace masterdata_gen {

class MustacheCodeWriter : public kiv::IMasterDataCodeWriter {
 public:
  /// `outputRoot` is the code folder; files go below outputRoot/_gen.
  MustacheCodeWriter(std::string templateFolder, std::string outputRoot, const kiv::GoogleSpreadsheetDataApiParser& parser);

  void WriteEnum(const Target& target, const kiv::EnumData& data) override;
  void WriteConst(const Target& target, const kiv::ConstData& data) override;
  void WriteEnumLua(const Target& target, const kiv::EnumData& data) override;
  void WriteConstLua(const Target& target, const kiv::ConstData& data) override;
  void WriteValueObject(const Target& target, const kiv::ValueObjectValue& value) override;
  void WriteDataModel(const Target& target, const kiv::DataModelData& data) override;
  void WriteTable(const Target& target, kiv::DataModelTableData& data) override;
  void WriteDataApi(const Target& target, const kiv::DataApiData& data) override;
  void WriteReadAssetApi(const Target& target, const std::string& name, const std::string& address) override;
  void WriteReadAssetApiExecuter(const Target& target, const std::vector<kiv::CreatedAssetReadApiData>& list) override;
  void WriteDataModelJsonAddressConst(const Target& target,
                                      const std::vector<kiv::CreatedAddressConstData>& list) override;

  /// The C++ type of a sheet type (after conversion); enums and unknown types as they are.
  [[nodiscard]] std::string CppType(const std::string& type) const;

 private:
  void Render(const std::string& templateName, const std::string& relativePath, const kainjow::mustache::data& model);
  std::string templateFolder_;
  std::string outputRoot_;
  const kiv::GoogleSpreadsheetDataApiParser& parser_;
  std::map<std::string, std::string> enumHeaders_;   // enum name → header below _gen
  std::map<std::string, std::string> modelHeaders_;  // model name → header below _gen
};

}  // namespace masterdata_gen
