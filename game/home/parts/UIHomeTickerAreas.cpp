/*
 * Runs two scrolling one-line tickers, chat and news, on the same pattern. Initializing stores the
 * view model, subscribes a per-frame step and binds, and each draw starts again at the first
 * entry. The frame step advances the ticker, moves the label and loads the next entry's text when
 * the ticker asks for it. The ticker's index ties the parts together: the frame step moves it on,
 * and a tap uses it to find the entry being shown.
 */
#include "game/home/parts/UIHomeTickerAreas.h"

#include <utility>

#include "framework/core/update/KivUpdate.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace nerolu {

namespace {

// The rectangle's third component is its width. An unresolved link counts as width 0.
float TickerAreaWidth(const plat::Component& owner, const kiv::ComponentLink<plat::RectTransform>& link) {
  const auto rect = link.Get(owner);
  return rect ? rect->rect().z : 0.0f;
}

}  // namespace

// --- chat line -------------------------------------------------------------------------------------------

UIChatArea::UIChatArea(const UIChatArea& other)
    : Cloneable(other),
      chatText(other.chatText),
      rectMySelf(other.rectMySelf),
      newChatBadge(other.newChatBadge),
      moveSpeed(other.moveSpeed),
      endOffset(other.endOffset) {}

plat::Task<> UIChatArea::InitializeAsync(std::shared_ptr<UIChatAreaViewModel> viewModel, plat::CancellationToken token) {
  viewModel_ = viewModel;
  // A second InitializeAsync call must drop the earlier subscription, or the line would advance
  // twice per frame.
  kiv::KivUpdate::UnSubscribe(updateHandle_);
  updateHandle_ = kiv::KivUpdate::SubscribeMono(
      kiv::UpdatePriority::View, [this](float dt) { UpdateAnimation(dt); }, this);
  co_await SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIChatArea::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (!viewModel_) co_return;
  // The placeholder goes into the model's own list, so front() below, the frame step and the tap
  // all find an entry. It carries no address, which makes a tap on it do nothing.
  if (viewModel_->ChatList.empty()) viewModel_->ChatList.push_back(UIChatData{NoChatTitle, std::nullopt});
  ticker_.Start(0, TickerAreaWidth(*this, rectMySelf));
  InitText(viewModel_->ChatList.front().Title);
  if (const auto badge = newChatBadge.Get(*this)) badge->gameObject().SetActive(viewModel_->IsNew);
}

void UIChatArea::InitText(const std::string& text) {
  // Restarting with the current index keeps the entry and resets only the scroll position. The
  // offset is applied right away, so the new text does not show for a frame where the old one
  // ended.
  ticker_.Start(ticker_.index(), TickerAreaWidth(*this, rectMySelf));
  if (const auto label = chatText.Get(*this)) {
    label->SetText(text);
    label->SetOffsetX(ticker_.offset());
  }
}

void UIChatArea::UpdateAnimation(float deltaTime) {
  const auto label = chatText.Get(*this);
  if (!viewModel_ || viewModel_->ChatList.empty() || !label) return;
  const auto frame = ticker_.Advance(deltaTime, moveSpeed, label->GetTextWidth(), endOffset, viewModel_->ChatList.size(),
                                     TickerAreaWidth(*this, rectMySelf));
  label->SetOffsetX(frame.appliedOffset);
  // The index already points at the new entry when nextEntry is set. InitText has to come last, so
  // that the new line's start offset replaces the one applied above.
  if (frame.nextEntry) InitText(viewModel_->ChatList[ticker_.index()].Title);
}

void UIChatArea::OnClickChat() {
  // The list may have been replaced by a shorter one since the last draw, so the index is checked
  // again before use.
  if (!viewModel_ || ticker_.index() >= viewModel_->ChatList.size()) return;
  const auto& url = viewModel_->ChatList[ticker_.index()].Url;
  if (url && OnHomeChatOpenRequested) OnHomeChatOpenRequested(*url);
}

// --- news line -------------------------------------------------------------------------------------------

UINewsArea::UINewsArea(const UINewsArea& other)
    : Cloneable(other),
      newsText(other.newsText),
      rectMySelf(other.rectMySelf),
      moveSpeed(other.moveSpeed),
      endOffset(other.endOffset) {}

plat::Task<> UINewsArea::InitializeAsync(std::shared_ptr<UINewsAreaViewModel> viewModel,
                                         std::shared_ptr<UINewsDialogViewModel> newsDialogViewModel,
                                         plat::CancellationToken token) {
  viewModel_ = viewModel;
  newsDialogViewModel_ = std::move(newsDialogViewModel);
  kiv::KivUpdate::UnSubscribe(updateHandle_);
  updateHandle_ = kiv::KivUpdate::SubscribeMono(
      kiv::UpdatePriority::View, [this](float dt) { UpdateAnimation(dt); }, this);
  co_await SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UINewsArea::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  if (!viewModel_) co_return;
  // The localized text becomes an entry without an address, which OnClickNews ignores.
  if (viewModel_->NewsList.empty())
    viewModel_->NewsList.push_back(UINewsData{kiv::KivLocalize::Str("HomeString", "NoneNews"), std::nullopt, {}});
  ticker_.Start(0, TickerAreaWidth(*this, rectMySelf));
  InitText(viewModel_->NewsList.front().Title);
}

void UINewsArea::InitText(const std::string& text) {
  ticker_.Start(ticker_.index(), TickerAreaWidth(*this, rectMySelf));
  if (const auto label = newsText.Get(*this)) {
    label->SetText(text);
    label->SetOffsetX(ticker_.offset());
  }
}

void UINewsArea::UpdateAnimation(float deltaTime) {
  const auto label = newsText.Get(*this);
  if (!viewModel_ || viewModel_->NewsList.empty() || !label) return;
  const auto frame = ticker_.Advance(deltaTime, moveSpeed, label->GetTextWidth(), endOffset, viewModel_->NewsList.size(),
                                     TickerAreaWidth(*this, rectMySelf));
  label->SetOffsetX(frame.appliedOffset);
  if (frame.nextEntry) InitText(viewModel_->NewsList[ticker_.index()].Title);
}

void UINewsArea::OnClickNews() {
  if (!viewModel_ || ticker_.index() >= viewModel_->NewsList.size()) return;
  // A copy, not a reference: OnClickNewsCallback may change NewsList, and the item has to outlast
  // that.
  const UINewsData news = viewModel_->NewsList[ticker_.index()];
  OnClickNews(news);
}

void UINewsArea::OnClickNews(const UINewsData& news) {
  if (!news.Url) return;
  // Written before the dialog is started, so the address is in the model by the time the dialog
  // opens.
  if (newsDialogViewModel_) newsDialogViewModel_->WebViewUrl = *news.Url;
  // In the view's scope: the dialog's wait ends with the area.
  ViewTasks().Start([](plat::CancellationToken token) -> plat::Task<> {
    const std::int64_t result = co_await UIUtil::OpenNewsDialogAsync(token);
    (void)result;
  });
  // Called once the dialog has been started, without waiting for it to close.
  if (viewModel_ && viewModel_->OnClickNewsCallback) viewModel_->OnClickNewsCallback(news);
}

}  // namespace nerolu
