/*
 * Builds the page once at opening: the view model loads first, then the header and footer take
 * their modes, then the cards are made and the view is bound to the model. A card press runs
 * through its entry's OnButtonClicked back to the page, which fills the dialog's model and opens
 * the dialog. Opening and clicking are coroutines, so callbacks hold the page weakly.
 */
#include "game/pages/ranking/resulthistory/UIResultHistory.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/ingame/result/UICommonResultHistory.h"
#include "game/pages/ranking/resulthistory/UIResultHistoryMainViewModel.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

// The view model is not copied, so a copy has none until Inject runs on it; the card template is
// shared with the source.
UIResultHistory::UIResultHistory(const UIResultHistory& other)
    : Cloneable(other),
      scrollContentBg(kiv::ComponentLink<plat::Transform>::CopyFor(other.scrollContentBg, other)),
      resultHistoryPrefab(other.resultHistoryPrefab) {}

void UIResultHistory::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIResultHistoryMainViewModel>();
}

plat::Task<> UIResultHistory::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                    plat::CancellationToken token) {
  // A local copy keeps the view model alive across the awaits below, even if the page goes away
  // meanwhile.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the result history page has no view model");
  const std::weak_ptr<UIResultHistory> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Must follow LoadAsync, which online sets the mode read here.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  // The page may have been destroyed during the awaits, so its members are reached through this
  // pointer from here on.
  const auto self = weak.lock();
  if (!self) co_return;
  for (const auto& entry : viewModel->ResultHistoryViewModelList) {
    if (!entry) continue;
    // A strong capture would form a cycle, since the page owns the view model, which owns the
    // entry. A click after the page is gone completes at once.
    entry->OnButtonClicked = [weak](plat::CancellationToken cardToken) -> plat::Task<> {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return page->OnClickResultHistory(std::move(cardToken));
    };
  }
  std::vector<plat::Task<>> cards;
  if (const auto content = self->scrollContentBg.Get(*self)) {
    // Old children are gathered first and destroyed afterwards, because destroying them inside the
    // loop would shift the indices it walks.
    std::vector<plat::GameObject*> stale;
    plat::Transform* message = nullptr;
    for (int i = 0; i < content->childCount(); ++i) {
      auto& child = content->GetChild(i);
      if (!child.gameObject().IsAlive()) continue;
      if (child.gameObject().name() == MessageName) {
        if (!message) message = &child;
        continue;
      }
      stale.push_back(&child.gameObject());
    }
    for (auto* object : stale) plat::Object::DestroyImmediate(object);
    // Read after the old children are gone, as those before the message would count. With children
    // [old, Txt_Message, old] the message is now at 0; two new cards take 0 and 1 and push it to
    // 2. Without a message the cards start at 0.
    int position = message ? message->GetSiblingIndex() : 0;
    for (const auto& entry : viewModel->ResultHistoryViewModelList) {
      const auto card = kiv::Kiv::InstantiatePrefab<UICommonResultHistory>(self->resultHistoryPrefab);
      if (const auto button = card->gameObject().GetComponent<plat::Button>()) {
        // Held weakly so that the listener does not keep its own card alive; IsAlive also stops a
        // press on a card that is destroyed but still referenced.
        const std::weak_ptr<UICommonResultHistory> weakCard = card;
        button->onClick().AddListener([weakCard] {
          if (const auto pressed = weakCard.lock(); pressed && pressed->IsAlive()) pressed->OnClickButton();
        });
      }
      // Collected and not awaited here, so every card is placed without a suspension in the loop;
      // the single WhenAll below waits for them together.
      cards.push_back(card->InitializeAsync(entry, token));
      card->transform().SetParent(content.get(), false);
      card->transform().SetSiblingIndex(position++);
    }
  }
  plat::Task<> all = plat::WhenAll(std::move(cards));
  co_await all;
  if (const auto page = weak.lock()) {
    plat::Task<> bind = page->SetViewModelAsync(viewModel, token, true);
    co_await bind;
  }
}

// Only the base's work is done here; cards and click handlers are not cleared.
plat::Task<> UIResultHistory::TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                                   plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), token);
  co_await base;
}

plat::Task<> UIResultHistory::OnClickResultHistory(plat::CancellationToken token) {
  // Filled before the dialog opens, so it finds the sample list. Nothing uses the page after the
  // await, and the number the dialog returns is dropped.
  if (const auto viewModel = _viewModel) viewModel->SetResultDialogViewModel();
  plat::Task<std::int64_t> dialog = UIUtil::OpenResultDialogAsync(std::move(token));
  (void)co_await dialog;
}

}  // namespace nerolu
