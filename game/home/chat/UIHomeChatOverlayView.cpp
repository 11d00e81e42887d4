/*
 * Joins the chat overlay's logic to scene objects. Setup builds the overlay with hooks that switch
 * this object, the shared header and footer, and the news dialog. The factory for the chat page is
 * shared by all views and is read during Setup, so it must be installed earlier to have an effect.
 */
#include "game/home/chat/UIHomeChatOverlayView.h"

#include <utility>

#include "game/home/chat/UIHomeChatOverlay.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/GameObject.h"

namespace nerolu {
namespace {

// A local static is created at first use, so installing the factory does not depend on the order
// in which globals are initialised.
UIHomeChatOverlayView::ChatPageFactory& HomeChatPageFactory() {
  static UIHomeChatOverlayView::ChatPageFactory factory;
  return factory;
}

}  // namespace

void UIHomeChatOverlayView::SetChatPageFactory(ChatPageFactory factory) { HomeChatPageFactory() = std::move(factory); }

void UIHomeChatOverlayView::SetSharedHeaderFooterRootsActive(bool active) {
  // Header and footer are looked up at each call and may be missing independently.
  if (const auto header = UIUtil::GetPageHeader()) header->gameObject().SetActive(active);
  if (const auto footer = UIUtil::GetPageFooter()) footer->gameObject().SetActive(active);
}

void UIHomeChatOverlayView::Setup(std::string chatSiteHost, std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel) {
  newsDialogViewModel_ = std::move(newsDialogViewModel);
  // The view owns the overlay and the overlay owns the hooks; a strong pointer here would close a
  // cycle and neither would be freed.
  const std::weak_ptr<UIHomeChatOverlayView> weak = WeakSelfOf(*this);
  UIHomeChatOverlay::Hooks hooks;
  hooks.openPlainWebView = [weak](const std::string& url) {
    if (auto self = weak.lock()) self->OpenPlainWebView(url);
  };
  hooks.setSharedHeaderFooterActive = &UIHomeChatOverlayView::SetSharedHeaderFooterRootsActive;
  hooks.setOverlayActive = [weak](bool active) {
    if (auto self = weak.lock()) self->gameObject().SetActive(active);
  };
  // The chat page calls back its host, so the overlay is made first and the page given after.
  auto overlay = std::make_shared<UIHomeChatOverlay>(std::move(hooks), std::move(chatSiteHost));
  if (const auto& factory = HomeChatPageFactory()) overlay->SetChatPage(factory(overlay));
  overlay_ = std::move(overlay);
  // Starts hidden; the overlay's hook shows the object when a chat page opens.
  gameObject().SetActive(false);
}

void UIHomeChatOverlayView::OpenPlainWebView(const std::string& url) {
  if (!newsDialogViewModel_ || url.empty()) return;
  // The open call takes no address, so it is put in the view model first.
  newsDialogViewModel_->WebViewUrl = url;
  // Not awaited by the caller; the task belongs to this view's scope and the dialog's result is
  // ignored.
  tasks_.Start([](plat::CancellationToken token) -> plat::Task<> {
    const std::int64_t result = co_await UIUtil::OpenNewsDialogAsync(token);
    (void)result;
  });
}

}  // namespace nerolu
