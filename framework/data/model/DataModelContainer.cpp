#include "framework/data/model/DataModelContainer.h"

namespace kiv {

std::shared_ptr<IDataModel> DataModelContainer::Get(const std::string& dataModelName) const {
  for (const auto& [type, model] : table_) {
    if (model->DataModelName() == dataModelName) return model;
  }
  return nullptr;
}

}  // namespace kiv
