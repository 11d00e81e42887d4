/*
 * Runs the life of one embedded chat page and keeps the overlay object and the shared header and
 * footer in step with it. An address goes either to the chat page or to the plain web view.
 * Opening, closing and ending share one close routine, and the flags isOpen_ and active_ tell
 * whether there is a page to close and whether the overlay is showing.
 */
#include "game/home/chat/UIHomeChatOverlay.h"

#include <utility>

#include "game/home/chat/HomeChatSitePolicy.h"

namespace nerolu {

UIHomeChatOverlay::UIHomeChatOverlay(Hooks hooks, std::string chatSiteHost)
    : hooks_(std::move(hooks)), chatSiteHost_(std::move(chatSiteHost)) {}

void UIHomeChatOverlay::SetActive(bool active) {
  active_ = active;
  if (hooks_.setOverlayActive) hooks_.setOverlayActive(active);
}

void UIHomeChatOverlay::SetHeaderFooter(bool active) {
  if (hooks_.setSharedHeaderFooterActive) hooks_.setSharedHeaderFooterActive(active);
}

plat::Task<> UIHomeChatOverlay::OpenAsync(std::string url, plat::CancellationToken token) {
  if (url.empty()) co_return;
  // Without a chat page even the chat site's address goes to the plain web view.
  if (!HomeChatSitePolicy::IsChatSite(url, chatSiteHost_) || !hooks_.chatPage) {
    if (hooks_.openPlainWebView) hooks_.openPlainWebView(url);
    co_return;
  }
  auto self = shared_from_this();  // the page's flows may outlive a closing home page
  // The old page is closed completely, callback included, before the new one starts. If that close
  // throws, the new page is not opened.
  if (self->isOpen_) {
    plat::Task<> close = self->CloseOverlayCoreAsync(token);
    co_await close;
  }
  self->sharedHeaderFooterHiddenOnce_ = false;
  // Must come before the page opens, because the request to hide the header is ignored while the
  // overlay is inactive.
  self->SetActive(true);
  std::exception_ptr failure;
  try {
    plat::Task<> open = self->hooks_.chatPage->OpenAsync(url, token);
    co_await open;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    self->SetHeaderFooter(true);
    self->SetActive(false);
    std::rethrow_exception(failure);
  }
  // Set only after success, so a failed opening leaves nothing to close.
  self->isOpen_ = true;
}

plat::Task<> UIHomeChatOverlay::CloseAsync(plat::CancellationToken token) { return CloseOverlayCoreAsync(std::move(token)); }

void UIHomeChatOverlay::CloseFromWebView() {
  // Bound weakly, so the queued close does not by itself keep the overlay alive.
  tasks_.Start(plat::BindWeak(weak_from_this(), [](plat::WeakRef<UIHomeChatOverlay> self,
                                                   plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> close = self->CloseOverlayCoreAsync(token);
    co_await close;
  }));
}

void UIHomeChatOverlay::HideSharedHeaderFooterOnceWebViewShown() {
  // Also ignores a web view that reports itself shown after the overlay was hidden.
  if (!active_ || sharedHeaderFooterHiddenOnce_) return;
  sharedHeaderFooterHiddenOnce_ = true;
  SetHeaderFooter(false);
}

plat::Task<> UIHomeChatOverlay::CloseOverlayCoreAsync(plat::CancellationToken token) {
  if (!isOpen_) co_return;
  auto self = shared_from_this();
  self->isOpen_ = false;  // a second close while this one runs does nothing
  std::exception_ptr failure;
  try {
    plat::Task<> close = self->hooks_.chatPage->CloseAsync(token);
    co_await close;
    // Runs only if the page closed without throwing, and while the overlay is still active.
    if (self->OnChatOverlayClosedCallback) {
      plat::Task<> closed = self->OnChatOverlayClosedCallback(token);
      co_await closed;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Reached after success and failure alike; the stored exception is rethrown only once the screen
  // is restored.
  self->SetHeaderFooter(true);
  self->sharedHeaderFooterHiddenOnce_ = false;
  self->SetActive(false);
  if (failure) std::rethrow_exception(failure);
}

plat::Task<> UIHomeChatOverlay::TerminateAsync(plat::CancellationToken token) {
  if (isOpen_) {
    plat::Task<> close = CloseOverlayCoreAsync(std::move(token));
    co_await close;
    co_return;
  }
  SetActive(false);
}

}  // namespace nerolu
