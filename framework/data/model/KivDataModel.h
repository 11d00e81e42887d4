#pragma once
// KivDataModel: the static facade of the data model store. The container builds one
// instance with the store and it binds it (held weakly by the facade's slot) until its
// Dispose or until another instance binds its own. Get and Clear need a bound, undisposed
// store (they throw std::logic_error without one); Set first binds a new empty store, kept
// by the slot until the next bind or a reboot's reset, when there is none.
//
//   KivDataModel::Set<UISettingData>(record);
//   auto settings = KivDataModel::Get<UISettingData>();

#include <memory>
#include <stdexcept>

#include "framework/data/model/DataModelContainer.h"
#include "platform/di/Container.h"

namespace kiv {

class KivDataModel : public plat::IDisposable {
 public:
  /// Binds `container` until Dispose; the instance keeps it alive.
  explicit KivDataModel(std::shared_ptr<DataModelContainer> container);
  ~KivDataModel() override;
  KivDataModel(const KivDataModel&) = delete;
  KivDataModel& operator=(const KivDataModel&) = delete;
  /// Unbinds the store if this instance bound it.
  void Dispose() noexcept override;

  /// The bound store's Get<T>.
  template <StorableDataModel T>
  [[nodiscard]] static std::shared_ptr<T> Get() {
    return Required()->Get<T>();
  }
  /// The bound store's Set<T>, binding a new empty store first when none is bound.
  template <class T>
    requires std::derived_from<T, IDataModel>
  static std::shared_ptr<T> Set(std::shared_ptr<T> dataModel) {
    return ContainerOrNew()->Set<T>(std::move(dataModel));
  }
  /// The bound store's Clear<T>.
  template <class T>
  static void Clear() {
    Required()->Clear<T>();
  }
  /// The bound store's Contains<T>; false without a store.
  template <class T>
  [[nodiscard]] static bool Contains() {
    const auto container = Container();
    return container && container->Contains<T>();
  }

  /// The bound store while it is not disposed, or null.
  [[nodiscard]] static std::shared_ptr<DataModelContainer> Container() noexcept;

 private:
  static std::shared_ptr<DataModelContainer> ContainerOrNew();
  static std::shared_ptr<DataModelContainer> Required();

  std::shared_ptr<DataModelContainer> bound_;
};

}  // namespace kiv
