#pragma once
// DataModelContainer: the data model store, at most one model per model type for the whole
// application. Models are keyed by the type argument of Set/Get (not by the stored object's
// run-time type) and shared with every caller; nobody copies them. Main thread only.
//
//   auto settings = store->Get<UISettingData>();       // a default one when none is stored
//   store->Set<MasterTable>(std::make_shared<RemoteMasterTable>());

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/core/service/ServiceBase.h"
#include "framework/data/model/IDataModel.h"

namespace kiv {

/// A type the store can keep and make: a data model with a public parameterless constructor.
template <class T>
concept StorableDataModel = std::derived_from<T, IDataModel> && std::default_initializable<T>;

class DataModelContainer : public ServiceBase {
 public:
  /// The model stored under T; when none is, makes a T, stores it, initialises it and returns
  /// it (never null). A failing constructor adds nothing; a failing InitializeDataModel
  /// propagates and leaves the new model stored.
  template <StorableDataModel T>
  [[nodiscard]] std::shared_ptr<T> Get() {
    const std::type_index key(typeid(T));
    if (const auto it = table_.find(key); it != table_.end()) return std::static_pointer_cast<T>(it->second);
    auto model = std::make_shared<T>();
    table_.emplace(key, model);
    model->InitializeDataModel();
    return model;
  }

  /// Stores `dataModel` under T, replacing any earlier model of T, initialises it (also when
  /// it was stored already) and returns it. Null changes nothing and returns null.
  template <class T>
    requires std::derived_from<T, IDataModel>
  std::shared_ptr<T> Set(std::shared_ptr<T> dataModel) {
    if (!dataModel) return nullptr;
    table_[std::type_index(typeid(T))] = dataModel;
    dataModel->InitializeDataModel();
    return dataModel;
  }

  /// Whether a model is stored under T.
  template <class T>
  [[nodiscard]] bool Contains() const {
    return table_.contains(std::type_index(typeid(T)));
  }

  /// Removes the model stored under T, if any.
  template <class T>
  void Clear() {
    table_.erase(std::type_index(typeid(T)));
  }

  /// The first stored model (in the table's order) whose DataModelName equals `dataModelName`
  /// exactly; null when none does.
  [[nodiscard]] std::shared_ptr<IDataModel> Get(const std::string& dataModelName) const;

  /// The count of stored models.
  [[nodiscard]] std::size_t Count() const noexcept { return table_.size(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<IDataModel>> table_;
};

}  // namespace kiv
