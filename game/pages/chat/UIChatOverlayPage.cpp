/*
 * Hosts the chat page inside the home overlay without a page scope: the constructor builds a scene
 * object with the web-view controller and the UIChat view, and Install sets a factory that makes
 * such a page for an overlay host. Opening and closing run UIChat's own set-up and close with
 * fixed page names.
 */
#include "game/pages/chat/UIChatOverlayPage.h"

#include <any>
#include <utility>

#include "framework/device/webview/WebViewController.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/home/chat/UIHomeChatOverlayView.h"
#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatMainViewModel.h"
#include "game/pages/chat/UIChatPageParameter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace nerolu {

UIChatOverlayPage::UIChatOverlayPage(std::weak_ptr<UIHomeChatOverlay> host) {
  object_ = plat::GameObject::CreateUI("HomeChat");
  object_->AddComponent<kiv::WebViewController>();
  page_ = object_->AddComponent<UIChat>();
  page_->webViewController.SetPath(".");
  page_->homeChatOverlayHost = std::move(host);
  // Made directly and not through Create, so this code injects no header or footer model into it.
  page_->UsePageViewModel(std::make_shared<UIChatMainViewModel>());
}

UIChatOverlayPage::~UIChatOverlayPage() {
  // The view reference is dropped before the object that carries the view is destroyed.
  page_.reset();
  if (object_) plat::Object::Destroy(object_.get());
}

void UIChatOverlayPage::Install() {
  UIHomeChatOverlayView::SetChatPageFactory([](const std::shared_ptr<UIHomeChatOverlay>& host) {
    return std::make_shared<UIChatOverlayPage>(host);
  });
}

plat::Task<> UIChatOverlayPage::OpenAsync(std::string url, plat::CancellationToken token) {
  // The local copy keeps the view alive through the wait even if this object goes away meanwhile.
  const auto page = page_;
  auto parameter = std::make_shared<UIChatPageParameter>();
  parameter->WebViewUrl = std::move(url);
  parameter->IsHomeWebOverlay = true;
  plat::Task<> open = page->InitializeMainUIAsync("Home", "Chat", std::any(std::static_pointer_cast<kiv::IPageParameter>(parameter)),
                                                  std::move(token));
  co_await open;
}

plat::Task<> UIChatOverlayPage::CloseAsync(plat::CancellationToken token) {
  const auto page = page_;
  plat::Task<> close = page->CloseOverlayAsync("Home", "Chat", std::move(token));
  co_await close;
}

}  // namespace nerolu
