/*
 * Shows the chat site in a web view on a scene object made for it, and passes the web view's
 * events on to the overlay. Opening builds the object, sets the headers, subscribes the handlers
 * and then loads; closing or destruction tears the object down. The overlay is held only weakly,
 * so an event that comes after it is gone does nothing.
 */
#include "game/home/chat/HomeChatPageStandIn.h"

#include <utility>

#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/home/chat/UIHomeChatOverlayView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/native/WebView.h"

namespace nerolu {

// An empty setter is replaced here, so OpenAsync can call setHeaders_ without a check.
HomeChatPageStandIn::HomeChatPageStandIn(std::weak_ptr<UIHomeChatOverlay> host, HeaderSetter setHeaders)
    : host_(std::move(host)), setHeaders_(setHeaders ? std::move(setHeaders) : HeaderSetter(&PlayerHeaders)) {}

HomeChatPageStandIn::~HomeChatPageStandIn() { DestroyView(); }

void HomeChatPageStandIn::PlayerHeaders(plat::native::WebView& view) {
  EnvUtil::SetWebViewAuthorization(view);
  view.SetHeaderField(TokenHeader, LocalUserDataUtil::GetAccessToken());  // empty: no field
}

void HomeChatPageStandIn::Install() {
  UIHomeChatOverlayView::SetChatPageFactory([](const std::shared_ptr<UIHomeChatOverlay>& host) {
    return std::make_shared<HomeChatPageStandIn>(host);
  });
}

plat::Task<> HomeChatPageStandIn::OpenAsync(std::string url, plat::CancellationToken) {
  // Opening twice in a row replaces the first view, so at most one object is owned.
  DestroyView();
  object_ = plat::GameObject::Create("HomeChatWebView");
  auto view = object_->AddComponent<plat::native::WebView>();
  view_ = view;
  view->AddUrlScheme(UrlScheme);
  // Headers and handlers are in place before Load, so the first request carries the headers and
  // its events are heard.
  setHeaders_(*view);
  const std::weak_ptr<UIHomeChatOverlay> host = host_;
  // The handler is stored on the view itself; a strong pointer in it would keep the view alive
  // through its own event.
  const std::weak_ptr<plat::native::WebView> weakView = view;
  view->OnPageFinished.Add([host, weakView](std::int64_t, const std::string&) {
    const auto shown = weakView.lock();
    // Later page loads in the same view end here, so it is shown only once.
    if (!shown || shown->shown()) return;
    shown->Show(false, false, 0.0f, [host] {
      if (const auto overlay = host.lock()) overlay->HideSharedHeaderFooterOnceWebViewShown();
    });
  });
  view->OnMessageReceived.Add([host](const plat::native::WebView::Message& message) {
    if (message.scheme != UrlScheme || message.path != "Close") return;
    if (const auto overlay = host.lock()) overlay->CloseFromWebView();
  });
  view->Load(url);
  return plat::Task<>::CompletedTask();
}

plat::Task<> HomeChatPageStandIn::CloseAsync(plat::CancellationToken) {
  DestroyView();
  return plat::Task<>::CompletedTask();
}

std::shared_ptr<plat::native::WebView> HomeChatPageStandIn::WebView() const { return view_.lock(); }

// May be called at any time, also when nothing is open; the destructor relies on that.
void HomeChatPageStandIn::DestroyView() {
  view_.reset();
  if (!object_) return;
  plat::Object::Destroy(object_.get());
  object_.reset();
}

}  // namespace nerolu
