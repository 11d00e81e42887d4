/*
 * Shows and hides named loading overlays by one shared count of opens and closes, so nested users
 * keep an overlay up until the last one closes it. The display flag affects only the visible part,
 * and the enable flag only whether opens are accepted.
 */
#include "framework/ui/loading/UILoadingProvider.h"

#include "framework/core/event/KivEvent.h"
#include "platform/engine/Application.h"

namespace kiv {

void UILoadingProvider::Open(std::int64_t loadingNameHash) {
  if (!isEnable_) return;
  const auto ui = FindNamed(loadingNameHash);
  if (!ui || !ui->IsAlive()) return;
  ++openCounter_;
  // Two opens bring the count to 2 and only the first shows the overlay; one close leaves 1 and it
  // stays, the next leaves 0 and hides it.
  if (openCounter_ > 1) return;
  ui->SetDisplayEnable(isDisplayEnable_);
  ui->Open();
}

void UILoadingProvider::Close(std::int64_t loadingNameHash, bool isForce) {
  // The enable flag is not consulted, so an overlay opened before DisableLoading can still be
  // closed.
  const auto ui = FindNamed(loadingNameHash);
  if (!ui || !ui->IsAlive()) return;
  --openCounter_;
  if (isForce) {
    openCounter_ = 0;
    ui->Close(true);
    return;
  }
  if (openCounter_ > 0) return;
  ui->Close(true);
}

void UILoadingProvider::SetLoadingDisplayEnableForce(bool isEnable) {
  for (const auto& [key, info] : LoadedInfoMap()) {
    auto ui = info.ui.lock();
    if (ui && ui->IsAlive() && ui->gameObject().activeSelf()) ui->SetDisplayEnable(isEnable);
  }
}

std::shared_ptr<UILoadingBase> UILoadingProvider::Get(std::int64_t loadingNameHash) const {
  auto ui = FindNamed(loadingNameHash);
  if (!ui) {
    KivEvent::OnError("F0011", ProviderName(), "", "invalid key", true, plat::CurrentStackTrace());
  }
  return ui;
}

plat::Task<> UILoadingProvider::InitializeUIAsync(UILoadingBase& ui, plat::CancellationToken token) {
  return ui.InitializeLoadingAsync(std::move(token));
}

plat::Task<> UILoadingProvider::HideCreatedAsync(UILoadingBase& ui, plat::CancellationToken token) {
  // Holding the overlay across the wait keeps the pointer valid for the IsAlive check that
  // follows, even if it is destroyed meanwhile.
  auto self = std::dynamic_pointer_cast<UILoadingBase>(ui.WeakSelf().lock());
  plat::Task<> close = ui.CloseAsync(true, false, std::move(token));
  co_await close;
  if (self && self->IsAlive()) self->gameObject().SetActive(false);
}

}  // namespace kiv
