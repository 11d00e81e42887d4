#pragma once
// IDataModel: what the data model store and the data APIs need of every data model.

#include <string>

namespace kiv {

class IDataModel {
 public:
  virtual ~IDataModel() = default;

  /// The short name of the object's run-time class, without namespace.
  [[nodiscard]] virtual const std::string& DataModelName() const = 0;
  /// Called by the store each time the object is stored (tables rebuild their lookups).
  virtual void InitializeDataModel() = 0;
  /// The object's JSON text on one line (the flag is accepted and not looked at).
  [[nodiscard]] virtual std::string SerializeJson(bool isMiniSize) const = 0;
  /// Overwrites, in place, the fields that `json` names; the rest keep their values.
  virtual void DeserializeJson(const std::string& json) = 0;
};

}  // namespace kiv
