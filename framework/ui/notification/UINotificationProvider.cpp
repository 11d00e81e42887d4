/*
 * Adds the banner-specific steps to the overlay provider base: what is created at start, how a new
 * banner is initialised and hidden, and how one is opened or closed by name hash. OpenAsync and
 * CloseAsync both look the banner up through Get, which also turns a destroyed banner into null,
 * so it is reported just like an unregistered name.
 */
#include "framework/ui/notification/UINotificationProvider.h"

#include "framework/core/event/KivEvent.h"
#include "platform/engine/Application.h"

namespace kiv {

plat::Task<> UINotificationProvider::OnAllServiceInitializedAsync(plat::CancellationToken token) {
  // True selects the framework banners; the game's need a call of their own with false.
  plat::Task<> load = LoadSettingsUIAsync(true, std::move(token));
  co_await load;
}

plat::Task<> UINotificationProvider::LoadSettingsUIAsync(bool isFrameworkUI, plat::CancellationToken token) {
  if (!GetUILayer()) return plat::Task<>::CompletedTask();
  return UIOverlayProviderBase::LoadSettingsUIAsync(isFrameworkUI, std::move(token));
}

plat::Task<> UINotificationProvider::OpenAsync(std::int64_t notificationNameHash, std::string text,
                                               plat::CancellationToken token) {
  // This local shared_ptr keeps the banner object in memory until its open has finished.
  const auto banner = Get(notificationNameHash);
  if (!banner) {
    KivEvent::OnError("F0020", ProviderName(), "", "invalid ui handle", true, plat::CurrentStackTrace());
  }
  plat::Task<> open = banner->OpenAsync(std::move(text), std::move(token));
  co_await open;
}

plat::Task<> UINotificationProvider::CloseAsync(std::int64_t notificationNameHash, plat::CancellationToken token) {
  const auto banner = Get(notificationNameHash);
  if (!banner) {
    KivEvent::OnError("F0024", ProviderName(), "", "invalid ui handle", true, plat::CurrentStackTrace());
  }
  plat::Task<> close = banner->CloseAsync(true, false, std::move(token));
  co_await close;
}

std::shared_ptr<UINotificationBase> UINotificationProvider::Get(std::int64_t notificationNameHash) const {
  auto banner = FindNamed(notificationNameHash);
  return banner && banner->IsAlive() ? banner : nullptr;
}

plat::Task<> UINotificationProvider::InitializeUIAsync(UINotificationBase& ui, plat::CancellationToken token) {
  return ui.InitializeNotificationAsync(std::move(token));
}

plat::Task<> UINotificationProvider::HideCreatedAsync(UINotificationBase& ui, plat::CancellationToken token) {
  auto self = std::dynamic_pointer_cast<UINotificationBase>(ui.WeakSelf().lock());
  // Deactivating first makes UINotificationBase::CloseAsync return at its activeSelf check, so no
  // closing animation plays for a banner that was not yet shown.
  if (self && self->IsAlive()) self->gameObject().SetActive(false);
  plat::Task<> close = ui.CloseAsync(true, false, std::move(token));
  co_await close;
}

}  // namespace kiv
