/*
 * Ties the low-memory callback to the service's life: initialising registers it and keeps the
 * listener id, and Dispose uses that id to remove it.
 */
#include "framework/core/memory/MemoryController.h"

#include "platform/assets/AssetStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/GC.h"

namespace kiv {

plat::Task<> MemoryController::InitializeServiceAsync(plat::CancellationToken) {
  // A held id means already registered, so repeated initialisation adds no second listener.
  if (!_lowMemoryListener) _lowMemoryListener = plat::Application::AddLowMemoryListener(&MemoryController::OnLowMemory);
  return plat::Task<>::CompletedTask();
}

void MemoryController::Dispose() {
  if (_lowMemoryListener) {
    plat::Application::RemoveLowMemoryListener(*_lowMemoryListener);
    _lowMemoryListener.reset();
  }
  ServiceBase::Dispose();
}

void MemoryController::OnLowMemory() {
  // forget: the store's unload uses only the store
  if (auto* store = plat::AssetStore::CurrentOrNull()) store->UnloadUnusedAssets().Forget();
  plat::GC::Collect();
}

}  // namespace kiv
