/*
 * Routes static calls to the providers bound by the most recently constructed KivUI. The
 * constructor publishes its services in file-level weak pointers, and the static calls lock them
 * afresh, so a provider that has expired or been disposed turns a call into a no-op, null or
 * false. The instance keeps the shared references in bound_ until it is destroyed.
 */
#include "framework/ui/KivUI.h"

namespace kiv {

namespace {
std::weak_ptr<UIMainProvider> g_mainProvider;
std::weak_ptr<UILoadingProvider> g_loadingProvider;
const KivUI* g_owner = nullptr;

// A successful lock proves only that the C++ object still exists, so the provider's alive state
// and disposed mark are tested as well.
std::shared_ptr<UILoadingProvider> LiveLoading() {
  auto provider = g_loadingProvider.lock();
  return provider && provider->IsAlive() && !provider->IsDisposed() ? provider : nullptr;
}
}  // namespace

KivUI::KivUI(Services services) : bound_(std::move(services)), isBound_(true) {
  g_mainProvider = bound_.mainProvider;
  g_loadingProvider = bound_.loadingProvider;
  g_owner = this;
}

KivUI::~KivUI() { Dispose(); }

void KivUI::Dispose() noexcept {
  if (!isBound_) return;
  isBound_ = false;
  // A newer KivUI has taken over the globals, so disposing the older one must leave them as they
  // are.
  if (g_owner != this) return;
  g_mainProvider.reset();
  g_loadingProvider.reset();
  g_owner = nullptr;
}

void KivUI::SetLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
  if (auto loading = LiveLoading()) loading->SetLoadingInjectionLifeTimeScope(scope);
}

std::shared_ptr<UIMainProvider> KivUI::MainProvider() {
  auto provider = g_mainProvider.lock();
  return provider && !provider->IsDisposed() ? provider : nullptr;
}

std::shared_ptr<UILoadingProvider> KivUI::LoadingProvider() { return LiveLoading(); }

void KivUI::OpenLoading() {
  if (auto loading = LiveLoading()) loading->Open(LoadingNameHash);
}

void KivUI::CloseLoading(bool isForce) {
  if (auto loading = LiveLoading()) loading->Close(LoadingNameHash, isForce);
}

void KivUI::DisableLoading() {
  if (auto loading = LiveLoading()) loading->DisableLoading();
}

void KivUI::EnableLoading() {
  if (auto loading = LiveLoading()) loading->EnableLoading();
}

void KivUI::SetActiveCenterLoading(bool isActive) {
  if (auto loading = LiveLoading()) loading->Get(LoadingNameHash)->SetActiveCenterLoading(isActive);
}

bool KivUI::IsOpenLoading() {
  auto loading = LiveLoading();
  if (!loading) return false;
  return loading->Get(LoadingNameHash)->IsOpen();
}

}  // namespace kiv
