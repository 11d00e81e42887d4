#pragma once
// The model types that the run-time master-data replacement can rebuild, by DataModelName:
// each entry reads a JSON text into a new object of its type and stores it under that type.
// Registered next to each model:
//
//   MasterDataModelRegistry::Shared().Register<FishTable>();

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/data/model/DataModelContainer.h"

namespace kiv {

class MasterDataModelRegistry {
 public:
  /// Reads `json` into a new model and stores it; throws when the text is not such a model.
  using Replace = std::function<void(DataModelContainer& store, const std::string& json)>;

  /// The process's registry.
  [[nodiscard]] static MasterDataModelRegistry& Shared();

  template <StorableDataModel T>
  void Register() {
    const std::string name = T().DataModelName();
    entries_[name] = [](DataModelContainer& store, const std::string& json) {
      auto model = std::make_shared<T>();
      model->DeserializeJson(json);
      store.Set<T>(std::move(model));
    };
  }

  /// The entry of that name, or null.
  [[nodiscard]] const Replace* Find(const std::string& dataModelName) const {
    const auto it = entries_.find(dataModelName);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Replace> entries_;
};

}  // namespace kiv
