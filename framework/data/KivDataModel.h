#pragma once
// KivDataModel: the static facade of the data model store. The container builds one
// instance with the store and it binds it until its Dispose. Get and Clear need a bound
// store (they throw std::logic_error without one); Set first binds a new empty store when
// none is bound.
//
//   KivDataModel::Set<UISettingData>(record);
//   auto settings = KivDataModel::Get<UISettingData>();

#include <memory>
#include <stdexcept>

#include "framework/data/DataModelContainer.h"

namespace kiv {

class KivDataModel {
 public:
  /// Binds `container` until Dispose.
  explicit KivDataModel(std::shared_ptr<DataModelContainer> container);
  ~KivDataModel();
  KivDataModel(const KivDataModel&) = delete;
  KivDataModel& operator=(const KivDataModel&) = delete;
  /// Unbinds the store (whatever store is bound at that moment).
  void Dispose() noexcept;

  /// The bound store's Get<T>.
  template <StorableDataModel T>
  [[nodiscard]] static std::shared_ptr<T> Get() {
    return Required().Get<T>();
  }
  /// The bound store's Set<T>, binding a new empty store first when none is bound.
  template <class T>
    requires std::derived_from<T, IDataModel>
  static std::shared_ptr<T> Set(std::shared_ptr<T> dataModel) {
    if (!Bound()) Bound() = std::make_shared<DataModelContainer>();
    return Bound()->Set<T>(std::move(dataModel));
  }
  /// The bound store's Clear<T>.
  template <class T>
  static void Clear() {
    Required().Clear<T>();
  }
  /// The bound store's Contains<T>; false without a store.
  template <class T>
  [[nodiscard]] static bool Contains() {
    return Bound() && Bound()->Contains<T>();
  }

  /// The bound store, or null.
  [[nodiscard]] static std::shared_ptr<DataModelContainer> Container() noexcept { return Bound(); }

 private:
  static std::shared_ptr<DataModelContainer>& Bound() noexcept;
  static DataModelContainer& Required();
};

}  // namespace kiv
