#include "framework/data/model/KivDataModel.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<DataModelContainer> g_container{"KivDataModel"};

}  // namespace

KivDataModel::KivDataModel(std::shared_ptr<DataModelContainer> container) : bound_(std::move(container)) {
  g_container.Bind(bound_, this);
}

KivDataModel::~KivDataModel() { Dispose(); }

void KivDataModel::Dispose() noexcept {
  g_container.Unbind(this);
  bound_.reset();
}

std::shared_ptr<DataModelContainer> KivDataModel::Container() noexcept { return g_container.Get(); }

std::shared_ptr<DataModelContainer> KivDataModel::ContainerOrNew() {
  if (auto container = g_container.Get()) return container;
  auto container = std::make_shared<DataModelContainer>();
  g_container.BindOwned(container);
  return container;
}

std::shared_ptr<DataModelContainer> KivDataModel::Required() {
  auto container = g_container.Get();
  if (!container) throw std::logic_error("KivDataModel: no data model store is bound");
  return container;
}

}  // namespace kiv
