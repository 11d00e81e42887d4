/*
 * Shows and hides one banner, with isPlayOpenAnimation_ telling whether an open is under way and
 * openSerial_ telling which one. An open that meets a running one becomes a close; otherwise it
 * sets the text, activates the object and awaits the base open. A finished close leaves the object
 * inactive, so a further close returns at once.
 */
#include "framework/ui/notification/UINotificationBase.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"

namespace kiv {

UINotificationBase::UINotificationBase(const UINotificationBase& other)
    : plat::Cloneable<UINotificationBase, UIBase>(other),
      text_(ComponentLink<plat::Text>::CopyFor(other.text_, other)) {}

std::shared_ptr<plat::Text> UINotificationBase::Text() const {
  auto text = text_.Get(*this);
  return text && text->IsAlive() ? text : nullptr;
}

plat::Task<> UINotificationBase::OpenAsync(std::string pText, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (isPlayOpenAnimation_) {
    plat::Task<> close = CloseAsync(true, false, std::move(cancelToken));
    co_await close;
    isPlayOpenAnimation_ = false;
    co_return;
  }
  isPlayOpenAnimation_ = true;
  const std::uint64_t serial = ++openSerial_;
  struct ClearMark {
    UINotificationBase& self;
    std::uint64_t serial;
    ~ClearMark() {
      // Suppose open 1 is still suspended when a closing call clears the mark and open 2 starts:
      // openSerial_ is now 2, so when open 1 ends it compares 2 with 1 and leaves the mark alone.
      if (self.openSerial_ == serial) self.isPlayOpenAnimation_ = false;
    }
  } clearMark{*this, serial};
  if (const auto label = Text()) label->set_text(std::move(pText));
  if (IsAlive()) gameObject().SetActive(true);
  ResetAnimation(std::string(AnimationNameOpen));
  plat::Task<> open = UIBase::OpenAsync(std::move(cancelToken));
  co_await open;
}

plat::Task<> UINotificationBase::CloseAsync(bool isHide, bool isDeActive, plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  if (!IsAlive() || !gameObject().activeSelf()) co_return;
  plat::Task<> close = UIBase::CloseAsync(isHide, isDeActive, std::move(cancelToken));
  co_await close;
  // The object may have been destroyed while the close was awaited.
  if (IsAlive()) gameObject().SetActive(false);
}

plat::Task<> UINotificationBase::InitializeNotificationAsync(plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

void UINotificationBase::ReadTemplateFields(UINotificationBase& ui, const nlohmann::json& j) {
  UIBase::ReadTemplateFields(ui, j);
  // A missing or non-string "text" leaves the label link as it was.
  if (const auto it = j.find("text"); it != j.end() && it->is_string()) ui.SetTextPath(it->get<std::string>());
}

}  // namespace kiv
