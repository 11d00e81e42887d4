/*
 * Loads the root definition, then fills in its references depth first: the shared lists of its
 * states, then its parent, whose own references are resolved in turn. One session object lives for
 * the whole load and is passed by reference through each step, so that repeated list addresses are
 * loaded once and the handles are collected in one place. Parent cycles are detected by address
 * along the way.
 */
#include "framework/logic/actionstate/ActionStateSettingsLoader.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SettingsRegistry.h"

namespace kiv {
namespace {

/// The assets of one load, by address, and the handles to give back at its end.
struct LoadSession {
  std::unordered_map<std::string, std::shared_ptr<ActionStateSettings>> settings;
  std::unordered_map<std::string, std::shared_ptr<ActionListSettings>> lists;
  std::vector<plat::AsyncOperationHandle<>> handles;

  LoadSession() = default;
  LoadSession(const LoadSession&) = delete;
  LoadSession& operator=(const LoadSession&) = delete;
  // Runs when LoadAsync's frame ends, by success or by exception, so the handles are given back on
  // both paths.
  ~LoadSession() {
    for (const auto& handle : handles) AddressableController::UnLoadAsset(handle);
  }
};

template <class T>
plat::Task<std::shared_ptr<T>> LoadOne(LoadSession& session, const std::string& address,
                                       plat::CancellationToken cancelToken) {
  cancelToken.ThrowIfCancellationRequested();
  plat::AssetHandle<T> handle = co_await AddressableController::LoadAssetAsync<T>(address, cancelToken);
  // Recorded before the result is read, so the handle of a failed load is given back too.
  session.handles.emplace_back(handle);
  co_return handle.Result();  // rethrows the failure of a failed load
}

plat::Task<std::shared_ptr<ActionListSettings>> ResolveList(LoadSession& session, const std::string& address,
                                                            plat::CancellationToken cancelToken) {
  if (const auto it = session.lists.find(address); it != session.lists.end()) co_return it->second;
  std::shared_ptr<ActionListSettings> list = co_await LoadOne<ActionListSettings>(session, address, cancelToken);
  // Reached only after a successful load, so a failure leaves no entry for the address.
  session.lists.emplace(address, list);
  co_return list;
}

plat::Task<> ResolveReferences(LoadSession& session, std::shared_ptr<ActionStateSettings> settings,
                               std::unordered_set<std::string> chain, plat::CancellationToken cancelToken) {
  for (ActionStateSettingsData& state : settings->ActionStateList) {
    // A list that is already set wins over an address.
    if (!state.PreActionListSettings && !state.PreActionListSettingsAddress.empty()) {
      state.PreActionListSettings = co_await ResolveList(session, state.PreActionListSettingsAddress, cancelToken);
    }
    if (!state.PostActionListSettings && !state.PostActionListSettingsAddress.empty()) {
      state.PostActionListSettings = co_await ResolveList(session, state.PostActionListSettingsAddress, cancelToken);
    }
  }
  if (!settings->Parent && !settings->ParentAddress.empty()) {
    const std::string& address = settings->ParentAddress;
    // If a names b as its parent and b names a, the chain holds a and b when a comes up again, and
    // the load fails here.
    if (chain.contains(address)) throw std::invalid_argument("cyclic parent chain at " + address);
    std::shared_ptr<ActionStateSettings> parent;
    if (const auto it = session.settings.find(address); it != session.settings.end()) {
      parent = it->second;
    } else {
      parent = co_await LoadOne<ActionStateSettings>(session, address, cancelToken);
      session.settings.emplace(address, parent);
    }
    chain.insert(address);
    co_await ResolveReferences(session, parent, std::move(chain), cancelToken);
    // Attached only once the parent's own references are resolved, so a failure further up leaves
    // this link unset.
    settings->Parent = std::move(parent);
  } else if (settings->Parent) {
    // An inline parent has no address to add, but its own parent may have one, so the chain is
    // passed on.
    co_await ResolveReferences(session, settings->Parent, std::move(chain), cancelToken);
  }
}

}  // namespace

plat::Task<std::shared_ptr<ActionStateSettings>> ActionStateSettingsLoader::LoadAsync(
    std::string address, plat::CancellationToken cancelToken) {
  LoadSession session;
  std::shared_ptr<ActionStateSettings> settings =
      co_await LoadOne<ActionStateSettings>(session, address, cancelToken);
  session.settings.emplace(address, settings);
  std::unordered_set<std::string> chain;
  // The root counts as visited, so a parent that leads back to it is rejected.
  chain.insert(address);
  co_await ResolveReferences(session, settings, std::move(chain), cancelToken);
  co_return settings;
}

}  // namespace kiv
