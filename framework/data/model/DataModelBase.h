#pragma once
// DataModelBase: the base of every data model. A model's JSON form comes from two hooks,
// ToJson and FromJson; JsonDataModel<Derived, Base> implements them from the ADL functions
// to_json(json&, const Derived&) and from_json(const json&, Derived&) that the record
// declares (from_json reads present fields only, see framework/core/serialize/JsonField.h, so fields
// the text lacks keep their values).
//
//   struct UISettingData : JsonDataModel<UISettingData, SaveFileDataModelBase> {
//     int BgmVolume = 7;
//     friend void to_json(nlohmann::json& j, const UISettingData& d) { ... }
//     friend void from_json(const nlohmann::json& j, UISettingData& d) { ReadOptional(j, "BgmVolume", d.BgmVolume); }
//   };
//
// Only the JSON type's declaration is included here: a file that defines or instantiates a
// JsonDataModel (its to_json and from_json need the type) includes <nlohmann/json.hpp>.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/data/model/IDataModel.h"

namespace kiv {

class DataModelBase : public IDataModel {
 public:
  DataModelBase() = default;
  DataModelBase(const DataModelBase&) = default;
  DataModelBase& operator=(const DataModelBase&) = default;
  ~DataModelBase() override = default;

  /// The short name of the run-time class ("UISettingData" for kiv::UISettingData; a
  /// template's name without its arguments), computed on first use.
  [[nodiscard]] const std::string& DataModelName() const override;
  /// Does nothing; models that keep derived lookups override it.
  void InitializeDataModel() override {}
  /// ToJson() written on one line without indentation; `isMiniSize` is not looked at.
  [[nodiscard]] std::string SerializeJson(bool isMiniSize) const override;
  /// Parses `json` and passes it to FromJson. Invalid JSON throws nlohmann::json::exception.
  void DeserializeJson(const std::string& json) override;

  /// The model's fields as a JSON object; the base has none (an empty object).
  [[nodiscard]] virtual nlohmann::json ToJson() const;
  /// Overwrites the fields that `json` names; the base has none and ignores it.
  virtual void FromJson(const nlohmann::json& json);

 private:
  mutable std::string dataModelName_;
};

/// DataModelBase's JSON hooks implemented by the record's ADL to_json and from_json. `Base`
/// is DataModelBase or a class derived from it (for instance the save-record base); the
/// record's own functions write and read the base's fields too.
template <class Derived, class Base = DataModelBase>
class JsonDataModel : public Base {
  // The JSON type named through Derived, so that it need be complete only where the model
  // is instantiated.
  template <class D, class J = nlohmann::json>
  struct JsonOf {
    using type = J;
  };

 public:
  using Base::Base;

  [[nodiscard]] typename JsonOf<Derived>::type ToJson() const override {
    using Json = typename JsonOf<Derived>::type;
    Json json = Json::object();
    to_json(json, static_cast<const Derived&>(*this));
    return json;
  }
  void FromJson(const nlohmann::json& json) override { from_json(json, static_cast<Derived&>(*this)); }
};

/// The short name of a demangled or mangled class name: namespaces and template arguments
/// removed ("kiv::Table<int>" gives "Table").
[[nodiscard]] std::string ShortTypeName(const std::string& demangledName);

}  // namespace kiv
