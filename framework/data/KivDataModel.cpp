/*
 * The constructor, Dispose and the static accessors all work on the one shared pointer inside
 * Bound(), so constructing a second instance replaces the first one's store for every caller.
 */
#include "framework/data/KivDataModel.h"

namespace kiv {

KivDataModel::KivDataModel(std::shared_ptr<DataModelContainer> container) { Bound() = std::move(container); }

KivDataModel::~KivDataModel() = default;

void KivDataModel::Dispose() noexcept { Bound().reset(); }

std::shared_ptr<DataModelContainer>& KivDataModel::Bound() noexcept {
  static std::shared_ptr<DataModelContainer> bound;
  return bound;
}

DataModelContainer& KivDataModel::Required() {
  if (!Bound()) throw std::logic_error("KivDataModel: no data model store is bound");
  return *Bound();
}

}  // namespace kiv
