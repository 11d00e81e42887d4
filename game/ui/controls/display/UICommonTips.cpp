/*
 * Shows one picture and its message at a time from the bound view model. UpdateViewAsync chooses
 * between content and cover, records the last index and returns to page 0; the arrow handlers work
 * out the next index from currentIndex_ and lastIndex_. Both paths end in ShowPage, the one place
 * that changes the current page. The number of pages comes from SpriteList, not from MessageList.
 */
#include "game/ui/controls/display/UICommonTips.h"

#include "platform/engine/GameObject.h"

namespace nerolu {

UICommonTips::UICommonTips(const UICommonTips& other)
    : Cloneable(other),
      tipsImage(kiv::ComponentLink<plat::Image>::CopyFor(other.tipsImage, other)),
      messageText(kiv::ComponentLink<UIText>::CopyFor(other.messageText, other)),
      mainRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.mainRoot, other)),
      whiteImage(kiv::ComponentLink<plat::Transform>::CopyFor(other.whiteImage, other)) {}

std::shared_ptr<UICommonTipsViewModel> UICommonTips::Model() const {
  return std::dynamic_pointer_cast<UICommonTipsViewModel>(ViewModel());
}

plat::Task<> UICommonTips::InitializeAsync(std::shared_ptr<UICommonTipsViewModel> viewModel, plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UICommonTips::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = Model();
  if (!model) return plat::Task<>::CompletedTask();
  if (const auto root = mainRoot.Get(*this)) root->gameObject().SetActive(!model->IsWhiteImage);
  if (const auto white = whiteImage.Get(*this)) white->gameObject().SetActive(model->IsWhiteImage);
  // With no sprites the indexes and the drawn page stay as they were, and the arrow handlers
  // return early.
  if (!model->SpriteList.empty()) {
    lastIndex_ = static_cast<std::int32_t>(model->SpriteList.size()) - 1;
    ShowPage(0);
  }
  return plat::Task<>::CompletedTask();
}

void UICommonTips::ShowPage(std::int32_t index) {
  const auto model = Model();
  // lastIndex_ dates from the last update, so a list shortened since then can produce an index
  // past its end. Such a call leaves the current page in place.
  if (!model || index < 0 || index >= static_cast<std::int32_t>(model->SpriteList.size())) return;
  currentIndex_ = index;
  if (const auto image = tipsImage.Get(*this)) {
    const auto& sprite = model->SpriteList[static_cast<std::size_t>(index)];
    // A null entry still counts as a page and sets an empty sprite name.
    image->set_spriteName(sprite ? sprite->name() : std::string());
  }
  if (const auto message = messageText.Get(*this)) {
    const auto i = static_cast<std::size_t>(index);
    // A message list shorter than the sprite list gives empty text for the remaining pages, so no
    // message of an earlier page lingers.
    message->SetText(i < model->MessageList.size() ? model->MessageList[i] : std::string());
  }
}

void UICommonTips::OnClickRightBtn() {
  const auto model = Model();
  if (!model || model->SpriteList.empty()) return;
  // With three sprites lastIndex_ is 2, so right goes 0, 1, 2, 0 and left from 0 goes to 2.
  ShowPage(currentIndex_ >= lastIndex_ ? 0 : currentIndex_ + 1);
}

void UICommonTips::OnClickLeftBtn() {
  const auto model = Model();
  if (!model || model->SpriteList.empty()) return;
  ShowPage(currentIndex_ <= 0 ? lastIndex_ : currentIndex_ - 1);
}

}  // namespace nerolu
