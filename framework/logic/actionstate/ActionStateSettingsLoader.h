#pragma once
// ActionStateSettingsLoader: loads an action-state definition by address through the
// AddressableController, with every asset it refers to by address (its chain of
// parents and the shared action lists of its states). An address met twice in one load
// yields the same object, so states that name the same list share its entries. A chain
// of parents that comes back to an address already on it is rejected.

#include <memory>
#include <string>

#include "framework/logic/actionstate/ActionStateSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class ActionStateSettingsLoader {
 public:
  /// The definition at `address` with its references resolved; fails with the store's
  /// AssetException for a missing or unreadable asset and with std::invalid_argument
  /// for a cyclic chain of parents. The asset handles are given back once it is built.
  [[nodiscard]] static plat::Task<std::shared_ptr<ActionStateSettings>> LoadAsync(std::string address,
                                                                                  plat::CancellationToken cancelToken);
};

}  // namespace kiv
