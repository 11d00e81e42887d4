/*
 * Runs the reward page: it loads the season through the view model, shows either the reward area
 * or the out-of-term area, and builds a row for each entry of the view model's content list. The
 * opening initialises the tab row and the first rows together, while a tab choice starts
 * SelectTabAsync, which ends in the same UpdateListView unless the season is over. Rebuilds can
 * overlap, so each takes a number from _rowsGeneration and gives way once a later one has raised
 * it. Code that resumes after a wait reaches the page through a weak pointer.
 */
#include "game/pages/ranking/UIRankingReward.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/ranking/RankingPeriodText.h"
#include "game/pages/ranking/UIRankingRewardMainViewModel.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/ranking/UIRankingRewardContentPart.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class Link, class Owner>
void ShowRewardLinked(const Link& link, const Owner& owner, bool shown) {
  if (const auto target = link.Get(owner)) target->gameObject().SetActive(shown);
}

}  // namespace

// Only the base and the links are named here, so any other field of this class starts at its
// default in the copy. A new link field has to be added to this list, or a cloned page would have
// it unset.
UIRankingReward::UIRankingReward(const UIRankingReward& other)
    : Cloneable(other),
      seasonText(kiv::ComponentLink<UIText>::CopyFor(other.seasonText, other)),
      termText(kiv::ComponentLink<UIText>::CopyFor(other.termText, other)),
      scrollContentBg(kiv::ComponentLink<plat::Transform>::CopyFor(other.scrollContentBg, other)),
      rowTemplate(kiv::ComponentLink<UIRankingRewardContent>::CopyFor(other.rowTemplate, other)),
      rewardPartTemplate(kiv::ComponentLink<UIRankingRewardContentPart>::CopyFor(other.rewardPartTemplate, other)),
      listFrameZavoTabButton(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrameZavoTabButton, other)),
      rewardDataArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.rewardDataArea, other)),
      outOfTermArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.outOfTermArea, other)) {}

void UIRankingReward::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UIRankingRewardMainViewModel>(); }

// The two areas get opposite states, so with both links resolved exactly one of them is active
// after the call.
void UIRankingReward::ShowTerm(bool inTerm) {
  ShowRewardLinked(rewardDataArea, *this, inTerm);
  ShowRewardLinked(outOfTermArea, *this, !inTerm);
}

plat::Task<> UIRankingReward::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                    plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // Checked before anything is initialised; thrown inside a coroutine, it fails the task of the
  // page's opening.
  if (!viewModel) throw std::logic_error("the ranking reward page has no view model");
  // Taken before the first wait: the page can be destroyed while a reply is pending, so later
  // steps must lock this again before they touch its members.
  const std::weak_ptr<UIRankingReward> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  if (const auto footer = UIUtil::GetPageFooter()) {
    plat::Task<> init = footer->InitializeAsync(token);
    co_await init;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    self->ShowTerm(viewModel->IsRankingTerm);
    if (viewModel->IsRankingTerm) {
      // The loop walks a copy of the children, because DestroyImmediate takes them out of the list
      // it would otherwise be walking.
      if (const auto rows = self->scrollContentBg.Get(*self))
        for (const auto& child : std::vector(rows->gameObject().children())) plat::Object::DestroyImmediate(child);
      // Set before the tab frame is initialised below, so that a selection made during that
      // initialisation already reaches the page. The action is stored in a model the page itself
      // holds, so a strong pointer in it would keep the two alive in a circle.
      if (const auto tabs = viewModel->ListFrameZavoTabButtonViewModel)
        tabs->OnSelectAction = [weak](CardPtr selected, bool isLong, CardPtr previous) {
          const auto page = weak.lock();
          if (!page) return plat::Task<>::CompletedTask();
          return page->OnClickZavoTabButton(std::move(selected), isLong, std::move(previous));
        };
      std::vector<plat::Task<>> parts;
      if (const auto frame = self->listFrameZavoTabButton.Get(*self))
        parts.push_back(frame->InitializeAsync(viewModel->ListFrameZavoTabButtonViewModel, token));
      parts.push_back(self->UpdateListView(token));
      plat::Task<> all = plat::WhenAll(std::move(parts));
      co_await all;
    }
  }
  // The lock above ended with its block, so the page may have gone since.
  const auto self = weak.lock();
  if (!self) co_return;
  if (viewModel->IsRankingTerm) {
    if (const auto season = self->seasonText.Get(*self)) season->SetText(UIUtil::SetSeasonText(viewModel->SeasonName));
    if (const auto term = self->termText.Get(*self))
      term->SetText(RankingPeriodText(viewModel->StartDate, viewModel->EndDate, kiv::KivLocalize::GetSelectLocaleCode()));
  }
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UIRankingReward::UpdateListView(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  const auto rows = scrollContentBg.Get(*this);
  if (!viewModel || !rows) co_return;
  // If the opening's rebuild takes 1 and the first tab selection takes 2, the opening's finds 2 at
  // its next check and returns without touching the newer rows.
  const std::uint64_t generation = ++_rowsGeneration;
  const std::weak_ptr<UIRankingReward> weak = WeakSelfOf(*this);
  for (const auto& child : std::vector(rows->gameObject().children())) plat::Object::DestroyImmediate(child);
  // An empty list hides the container; the next rebuild with content makes it active again.
  if (viewModel->RankingRewardContentViewModelList.empty()) {
    rows->gameObject().SetActive(false);
    co_return;
  }
  rows->gameObject().SetActive(true);
  const auto row = rowTemplate.Get(*this);
  if (!row) co_return;
  std::vector<plat::Task<>> inits;
  std::vector<std::shared_ptr<UIRankingRewardContent>> made;
  for (const auto& content : viewModel->RankingRewardContentViewModelList) {
    auto object = plat::GameObject::Instantiate(row->gameObject(), &rows->transform(), false);
    object->SetActive(true);
    auto copy = object->GetComponent<UIRankingRewardContent>();
    if (!copy) continue;
    // Handed over before InitializeAsync, so the row already has its part template when its
    // initialisation begins.
    if (const auto part = rewardPartTemplate.Get(*this)) copy->rankingRewardContentPartPrefab = part->gameObject().SharedFromThis();
    inits.push_back(copy->InitializeAsync(content, token));
    made.push_back(std::move(copy));
  }
  // A later rebuild (the tab row's first selection, while these rows still load their
  // icons) destroys these rows, which cancels their initialisation: this rebuild then leaves
  // the rows to the later one and ends quietly, so the page's opening that awaits it ends too.
  for (;;) {
    // The number is tested before the tasks, so the outcome of rows that a later rebuild destroyed
    // is not read. The lock ends with this statement and does not keep the page alive during the
    // frame's delay.
    if (const auto self = weak.lock(); !self || self->_rowsGeneration != generation) co_return;
    if (std::all_of(inits.begin(), inits.end(), [](const plat::Task<>& init) { return init.IsCompleted(); })) break;
    co_await plat::DelayFrame(1, plat::PlayerLoopTiming::Update, token);
  }
  for (auto& init : inits) init.Result();  // a failure of the rows shown passes on
  if (rows->gameObject().children().empty()) {
    rows->gameObject().SetActive(false);
    co_return;
  }
  // The last row draws no separator below it.
  if (!made.empty() && made.back()) made.back()->HiddenBar();
}

plat::Task<> UIRankingReward::OnClickZavoTabButton(CardPtr component, bool, CardPtr) {
  const auto tab = std::dynamic_pointer_cast<UIZavoTabButton>(component);
  const auto model = tab ? std::dynamic_pointer_cast<UIZavoTabButtonViewModel>(tab->ViewModel()) : nullptr;
  if (!model) return plat::Task<>::CompletedTask();
  // The tab for all zavo becomes an empty id, and any other tab its number, so a tab with Id 7
  // selects 7.
  _selectedZavoTabButtonId = model->IsAll ? std::nullopt : std::optional<std::uint64_t>(model->Id);
  // The work starts in the page's own task scope and the handler returns a finished task, so the
  // tab row does not wait for the prizes or the rows.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIRankingReward> self, plat::CancellationToken destroy,
                                      std::optional<std::uint64_t> zavoId) -> plat::Task<> {
                                     plat::Task<> select = self->SelectTabAsync(zavoId, destroy);
                                     co_await select;
                                   }),
                    _selectedZavoTabButtonId);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIRankingReward::SelectTabAsync(std::optional<std::uint64_t> zavoId, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIRankingReward> weak = WeakSelfOf(*this);
  // A season that ended while the page was open pays out no more: the out-of-term area.
  if (viewModel->IsSeasonOver()) {
    // The flag is cleared along with the area, so the view model and the display agree that the
    // term has ended.
    viewModel->IsRankingTerm = false;
    ShowTerm(false);
    co_return;
  }
  if (!_isInitialized) {
    plat::Task<> prizes = viewModel->OnGetCurrentRankingSeasonPrizesApiAsync(zavoId, token);
    co_await prizes;
  }
  const auto self = weak.lock();
  if (!self) co_return;
  plat::Task<> update = self->UpdateListView(token);
  co_await update;
}

}  // namespace nerolu
