#pragma once
// UIChatOverlayPage: the chat page as the home page's chat overlay embeds it. It owns a
// scene object of its own carrying the web-view controller and the UIChat view; opening
// runs the page's set-up as the overlay ("Home" to "Chat" with IsHomeWebOverlay), closing
// its close (the web view is destroyed; the next opening makes a new one). Install makes
// it the page every home chat overlay embeds (the client's start).

#include <memory>
#include <string>

#include "game/home/chat/UIHomeChatOverlay.h"

namespace plat {
class GameObject;
}

namespace nerolu {

class UIChat;

class UIChatOverlayPage final : public IHomeChatOverlayPage {
 public:
  explicit UIChatOverlayPage(std::weak_ptr<UIHomeChatOverlay> host);
  ~UIChatOverlayPage() override;
  UIChatOverlayPage(const UIChatOverlayPage&) = delete;
  UIChatOverlayPage& operator=(const UIChatOverlayPage&) = delete;

  /// Makes this page the one every home chat overlay embeds.
  static void Install();

  plat::Task<> OpenAsync(std::string url, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(plat::CancellationToken token) override;

  /// The page view (for what a test sets on it).
  [[nodiscard]] const std::shared_ptr<UIChat>& Page() const noexcept { return page_; }

 private:
  std::shared_ptr<plat::GameObject> object_;
  std::shared_ptr<UIChat> page_;
};

}  // namespace nerolu
