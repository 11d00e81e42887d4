/*
 * Drives the ranking page: it opens on the season or community event, draws one of three modes and
 * reloads data on a pull, a return or a long stay in the background. The view model loads and
 * holds the rows, while this class decides which list, texts and buttons are visible.
 * SetRankingMode is the central redraw, and the loads come back to it when they finish. The
 * current mode and the selected zavo tab are the shared state; asynchronous work compares them
 * with its starting values where a late answer could overwrite a newer choice. Work that outlives
 * a wait reaches the page through weak references.
 */
#include "game/pages/ranking/UIRanking.h"

#include <stdexcept>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/ranking/RankingPeriodText.h"
#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/ranking/UIRankingMainViewModel.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/dialog/news/UINewsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/async/Awaitables.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/numeric/NumberParse.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

namespace {

// A link that resolves to nothing is passed over, so a template may leave out a part without
// breaking the mode switch.
template <class Link, class Owner>
void ShowLinked(const Link& link, const Owner& owner, bool shown) {
  if (const auto target = link.Get(owner)) target->gameObject().SetActive(shown);
}

std::string RankingStr(std::string_view key) { return kiv::KivLocalize::Str("RankingString", key); }

/// One skip-animation level of a pull, given back exactly once on every exit; the pull's
/// closing animation too when the load did not reach it.
class RankingPullHold {
 public:
  // The pointer may be null, which is a load without a pull: the animation level is still held,
  // but there is no closing animation to run.
  explicit RankingPullHold(std::shared_ptr<PullToRequestFunction> refresh) : refresh_(std::move(refresh)) {
    CommonListUtil::SetListAnimationForceEnd(true);
  }
  // A copy would give the same level back a second time, so copying is ruled out.
  RankingPullHold(const RankingPullHold&) = delete;
  RankingPullHold& operator=(const RankingPullHold&) = delete;
  ~RankingPullHold() {
    // forget: the closing animation of a failed or cancelled pull runs on its own
    if (refresh_) refresh_->EndLoading().Forget();
    CommonListUtil::SetListAnimationForceEnd(false);
  }
  /// The load awaited the pull's end itself.
  void PullEnded() noexcept { refresh_.reset(); }

 private:
  std::shared_ptr<PullToRequestFunction> refresh_;
};

}  // namespace

// Only the template's links and sprite names are carried over, each link through CopyFor with the
// source page as its owner. The view model, mode, selected tab and wiring flag are not listed, so
// a clone starts with their defaults and wires its own buttons. A new link member has to be added
// here, or clones will lack it.
UIRanking::UIRanking(const UIRanking& other)
    : Cloneable(other),
      rankingDataArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.rankingDataArea, other)),
      outOfTermArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.outOfTermArea, other)),
      titleText(kiv::ComponentLink<UIText>::CopyFor(other.titleText, other)),
      seasonText(kiv::ComponentLink<UIText>::CopyFor(other.seasonText, other)),
      termText(kiv::ComponentLink<UIText>::CopyFor(other.termText, other)),
      rewardButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.rewardButton, other)),
      eventDetailButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.eventDetailButton, other)),
      myCommunityArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.myCommunityArea, other)),
      myCommunityNameText(kiv::ComponentLink<UIText>::CopyFor(other.myCommunityNameText, other)),
      myCommunityImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.myCommunityImage, other)),
      myCommunityFrameImage(kiv::ComponentLink<plat::Image>::CopyFor(other.myCommunityFrameImage, other)),
      myCommunityFrameSprites(other.myCommunityFrameSprites),
      communityConfirmButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.communityConfirmButton, other)),
      listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)),
      listFrameZavoTabButton(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrameZavoTabButton, other)),
      tabArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.tabArea, other)),
      tabLeftButton(kiv::ComponentLink<UIButton>::CopyFor(other.tabLeftButton, other)),
      tabRightButton(kiv::ComponentLink<UIButton>::CopyFor(other.tabRightButton, other)),
      tabSelectedRectTransform(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.tabSelectedRectTransform, other)),
      switchRankingButtonObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.switchRankingButtonObject, other)),
      switchRankingButton(kiv::ComponentLink<UIButton>::CopyFor(other.switchRankingButton, other)) {}

// The three may come back null, and each use copes in its own way: opening the page throws without
// a view model, a null settings object means a limit of zero, and the event button does nothing
// without the news model.
void UIRanking::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIRankingMainViewModel>();
  _projectSettings = resolver.TryResolve<ProjectSettings>();
  _newsDialogViewModel = resolver.TryResolve<UINewsDialogViewModel>();
}

// The frames are cleared while the page's links can still be resolved, before the base class tears
// down.
void UIRanking::OnDestroy() {
  if (const auto frame = listFrame.Get(*this)) frame->Clear();
  if (const auto frame = listFrameZavoTabButton.Get(*this)) frame->Clear();
  kiv::UIMainBase::OnDestroy();
}

// --- opening, leaving and coming back -------------------------------------------------------------

plat::Task<> UIRanking::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                              plat::CancellationToken token) {
  // The local pointer keeps the view model alive across the waits below. The page itself is held
  // weakly: each block locks it again, stops if it is gone, and drops the strong reference at its
  // closing brace.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the ranking page has no view model");
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // The page holds no skip-animation level of its own yet, so there is none to give back
  // here: lowering one now would take a level that another screen's load still holds.

  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;

  {
    const auto self = weak.lock();
    if (!self) co_return;
    if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
      header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  }

  // The season flag decides the whole layout. When it is false, only the notice area and the
  // footer are set up, with no list frames, button listeners or first draw, even if a community
  // event is running.
  if (viewModel->IsRankingTerm) {
    {
      const auto self = weak.lock();
      if (!self) co_return;
      ShowLinked(self->rankingDataArea, *self, true);
      ShowLinked(self->outOfTermArea, *self, false);
      ShowLinked(self->switchRankingButtonObject, *self, viewModel->IsCommunityEventTerm);
      // The two list frames and the footer are awaited together. A frame or footer that is not
      // found adds no task.
      std::vector<plat::Task<>> parts;
      if (const auto frame = self->listFrame.Get(*self)) parts.push_back(frame->InitializeAsync(viewModel->ListFrameViewModel, token));
      if (const auto frame = self->listFrameZavoTabButton.Get(*self))
        parts.push_back(frame->InitializeAsync(viewModel->ListFrameZavoTabButtonViewModel, token));
      if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
      plat::Task<> all = plat::WhenAll(std::move(parts));
      co_await all;
    }
    {
      const auto self = weak.lock();
      if (!self) co_return;
      self->WireControls();
      if (const auto frame = self->listFrame.Get(*self)) {
        const auto lists = frame->CommonLists();
        const auto first = lists.empty() ? nullptr : lists.front();
        // The pull gesture is taken from the frame's first list; with no lists there is no refresh
        // function and nothing to listen to.
        self->_rankingRefreshFunction = first ? first->RefreshFunction() : nullptr;
        if (const auto refresh = self->_rankingRefreshFunction) {
          // The listener is stored in the refresh function itself. Capturing that function
          // strongly would make it own itself and never be freed.
          const std::weak_ptr<PullToRequestFunction> weakRefresh = refresh;
          refresh->OnRefresh().AddListener([weak, weakRefresh] {
            if (const auto page = weak.lock()) page->StartRefresh(weakRefresh.lock());
          });
        }
      }
    }
    {
      const auto self = weak.lock();
      if (!self) co_return;
      plat::Task<> community = self->SetMyCommunityDataAsync(token);
      co_await community;
    }
    const auto self = weak.lock();
    if (!self) co_return;
    // A running community event takes precedence over the season as the opening mode. This first
    // draw needs the frames initialised and the community data set, so it comes last in the
    // branch.
    self->SetRankingMode(viewModel->IsCommunityEventTerm ? RankingMode::CommunityRanking : RankingMode::NormalRanking);
  } else {
    {
      const auto self = weak.lock();
      if (!self) co_return;
      ShowLinked(self->rankingDataArea, *self, false);
      ShowLinked(self->outOfTermArea, *self, true);
    }
    if (const auto footer = UIUtil::GetPageFooter()) {
      plat::Task<> init = footer->InitializeAsync(token);
      co_await init;
    }
  }

  const auto self = weak.lock();
  if (!self) co_return;
  // Binding follows both branches, once the model is loaded and the parts are in place.
  plat::Task<> bind = self->SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

plat::Task<> UIRanking::TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) {
  plat::Task<> base = UIMainBase::TerminateMainUIAsync(std::move(nextPageName), std::move(pageName), token);
  co_await base;
}

// With the flag down, a zavo tab click goes through the season load instead of just redrawing the
// rows already held.
void UIRanking::StartMainUI() { _isInitialized = false; }

// The footer model is set up again on each return to the page, while the ranking data is fetched
// again only when the caller reports a server update.
plat::Task<> UIRanking::OnPopPageAsync(std::string, std::string, std::any, bool isServerUpdate, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  viewModel->InitializePageFooterViewModel();
  if (!isServerUpdate) co_return;
  plat::Task<> reload = ReloadAsync(token);
  co_await reload;
}

void UIRanking::OnEnterForeGround(float backGroundTimeSec) {
  UIMainBase::OnEnterForeGround(backGroundTimeSec);
  // The time must be strictly longer than the limit: with a limit of 60, a stay of 60 seconds
  // keeps the data and 61 reloads it. Without settings the limit is 0, so any positive time
  // reloads.
  const float limit = _projectSettings ? _projectSettings->reloadBackGroundTimeSec : 0.0f;
  if (!(backGroundTimeSec > limit)) return;
  StartPageTask(&UIRanking::ReloadAsync);
}

// --- modes --------------------------------------------------------------------------------------

void UIRanking::SetRankingMode(RankingMode mode) {
  // The mode is stored before drawing because ShowRankingRows reads it to choose between the two
  // event lists. The community and player modes share one layout and differ in tab colours, marker
  // and rows; a value outside the three is stored but draws nothing.
  _rankingMode = mode;
  switch (mode) {
    case RankingMode::NormalRanking:
      DrawNormalRanking();
      return;
    case RankingMode::CommunityRanking:
    case RankingMode::PlayerRanking:
      break;
    default:
      return;
  }
  DrawEventLayout();
  const plat::Color white{1, 1, 1, 1};
  const plat::Color main = Style::GetTextColor(kiv::Kiv::H("TextMainColor"));
  const bool community = mode == RankingMode::CommunityRanking;
  // The open tab's text turns white and the other takes the main colour. The marker moves with it,
  // to x = -250 for the left community tab and x = 250 for the right player tab.
  if (const auto left = tabLeftButton.Get(*this)) left->SetColor(community ? white : main);
  if (const auto right = tabRightButton.Get(*this)) right->SetColor(community ? main : white);
  if (const auto marker = tabSelectedRectTransform.Get(*this)) marker->anchoredPosition = {community ? -250.0f : 250.0f, 0.0f};
  ShowRankingRows(false);
}

// This and DrawEventLayout switch the same parts in opposite directions. A part that one of them
// shows has to be hidden by the other, or it stays visible after a mode change.
void UIRanking::DrawNormalRanking() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  if (const auto season = seasonText.Get(*this)) season->SetText(UIUtil::SetSeasonText(viewModel->SeasonName));
  // The season's dates are formatted as they are, whereas the event's dates are converted from UTC
  // first.
  if (const auto term = termText.Get(*this))
    term->SetText(RankingPeriodText(viewModel->StartDate, viewModel->EndDate, kiv::KivLocalize::GetSelectLocaleCode()));
  ShowLinked(tabArea, *this, false);
  if (const auto frame = listFrameZavoTabButton.Get(*this)) frame->gameObject().SetActive(true);
  if (const auto title = titleText.Get(*this)) title->SetText(RankingStr("CommonRanking"));
  // The title names the ranking on show, while the switch button names the one it leads to.
  if (const auto button = switchRankingButton.Get(*this)) button->SetText(RankingStr("CommunityEventRanking"));
  ShowLinked(rewardButton, *this, viewModel->HasPrizes);
  ShowLinked(myCommunityArea, *this, false);
  ShowLinked(eventDetailButton, *this, false);
  ShowLinked(seasonText, *this, true);
  if (const auto tabs = viewModel->ListFrameZavoTabButtonViewModel) {
    const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
    // The action sits in the view model, which may outlive the page, so it captures the page
    // weakly and answers with a finished task once the page is gone. It is set before SetChanged
    // so that the update already finds it.
    tabs->OnSelectAction = [weak](CardPtr selected, bool isLong, CardPtr previous) {
      const auto page = weak.lock();
      if (!page) return plat::Task<>::CompletedTask();
      return page->OnClickZavoTabButton(std::move(selected), isLong, std::move(previous));
    };
    tabs->SetChanged();
  }
  ShowRankingRows(true);
}

void UIRanking::DrawEventLayout() {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  // Without an event record the period text keeps its former content, and the rest of the layout
  // is still switched.
  if (const auto& event = viewModel->UserGroupRanking)
    if (const auto term = termText.Get(*this))
      term->SetText(RankingPeriodText(EnvUtil::ConvertUtcToLocal(event->termSinceDateTime()),
                                      EnvUtil::ConvertUtcToLocal(event->termUntilDateTime()),
                                      kiv::KivLocalize::GetSelectLocaleCode()));
  ShowLinked(tabArea, *this, true);
  if (const auto frame = listFrameZavoTabButton.Get(*this)) frame->gameObject().SetActive(false);
  if (const auto title = titleText.Get(*this)) title->SetText(RankingStr("CommunityEventRanking"));
  if (const auto button = switchRankingButton.Get(*this)) button->SetText(RankingStr("CommonRanking"));
  ShowLinked(rewardButton, *this, false);
  ShowLinked(seasonText, *this, false);
  ShowLinked(eventDetailButton, *this, true);
  ShowLinked(myCommunityArea, *this, true);
}

// Hands the shared list frame the rows and the click action that fit the mode. With isSeason true
// the season rows are used without looking at _rankingMode; with false, the stored mode chooses
// between community and player rows. The click actions hold the page weakly because they stay in
// the frame.
void UIRanking::ShowRankingRows(bool isSeason) {
  const auto viewModel = _viewModel;
  const auto frame = listFrame.Get(*this);
  if (!viewModel || !frame) return;
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  if (isSeason) {
    frame->ChangeDisplayType(CommonListType::Ranking, viewModel->RankingListRows,
                             [weak](CardPtr selected, bool isLong, CardPtr previous) {
                               const auto page = weak.lock();
                               if (!page) return plat::Task<>::CompletedTask();
                               return page->OnSelectRankingList(std::move(selected), isLong, std::move(previous));
                             },
                             false);
    return;
  }
  if (_rankingMode == RankingMode::CommunityRanking) {
    frame->ChangeDisplayType(CommonListType::Ranking, viewModel->CommunityRankingListRows,
                             [weak](CardPtr selected, bool isLong, CardPtr previous) {
                               const auto page = weak.lock();
                               if (!page) return plat::Task<>::CompletedTask();
                               return page->OnSelectCommunityRankingList(std::move(selected), isLong, std::move(previous));
                             },
                             false);
    return;
  }
  // The player rows are given no select action, unlike the other two lists. The empty message is
  // suppressed after the rows are set, and only for a player without a community.
  frame->ChangeDisplayType(CommonListType::Ranking, viewModel->GlobalRankingListRows, nullptr, false);
  if (viewModel->MyCommunityName.empty()) frame->ForceUnDisplayEmptyMessage();
}

// Either event tab leads back to the season, and the season leads to the community tab. A player
// tab left this way is not remembered.
void UIRanking::OnClickSwitchRankingButton() {
  SetRankingMode(_rankingMode == RankingMode::NormalRanking ? RankingMode::CommunityRanking : RankingMode::NormalRanking);
}

// Clicking the tab that is already open is ignored, which spares a full redraw of the list.
void UIRanking::OnClickTabLeftButton() {
  if (_rankingMode != RankingMode::CommunityRanking) SetRankingMode(RankingMode::CommunityRanking);
}

void UIRanking::OnClickTabRightButton() {
  if (_rankingMode != RankingMode::PlayerRanking) SetRankingMode(RankingMode::PlayerRanking);
}

// --- the own community --------------------------------------------------------------------------

plat::Task<> UIRanking::SetMyCommunityDataAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel || !viewModel->IsCommunityEventTerm) co_return;
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  if (const auto name = myCommunityNameText.Get(*this))
    name->SetText(viewModel->MyCommunityName.empty() ? kiv::KivLocalize::Str("SettingProfileString", "Unaffiliated")
                                                     : viewModel->MyCommunityName);
  if (const auto image = myCommunityImage.Get(*this)) {
    plat::Task<> init = image->InitializeAsync(viewModel->MyCommunityImage, token);
    co_await init;
  }
  if (const auto self = weak.lock()) self->SetMyCommunityFrameImage();
}

// Ranks 1, 2 and 3 give indexes 0, 1 and 2. Everything else, such as 0, 4 or a negative rank,
// gives 3, the common frame.
std::size_t UIRanking::FrameSpriteIndexOf(std::int32_t rank) noexcept {
  return rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank - 1) : 3;
}

std::int32_t UIRanking::ViewModelRankOrZero() const { return _viewModel ? _viewModel->MyCommunityRank : 0; }

void UIRanking::SetMyCommunityFrameImage() {
  const auto image = myCommunityFrameImage.Get(*this);
  const std::size_t index = FrameSpriteIndexOf(ViewModelRankOrZero());
  // With fewer sprites than the index needs, the image keeps its present sprite. With three names,
  // for example, a rank of 4 asks for index 3 and changes nothing.
  if (!image || index >= myCommunityFrameSprites.size()) return;
  image->set_spriteName(myCommunityFrameSprites[index]);
}

// --- tabs and rows ------------------------------------------------------------------------------

plat::Task<> UIRanking::OnClickZavoTabButton(CardPtr component, bool, CardPtr) {
  const auto tab = std::dynamic_pointer_cast<UIZavoTabButton>(component);
  if (!tab) return plat::Task<>::CompletedTask();
  const auto model = std::dynamic_pointer_cast<UIZavoTabButtonViewModel>(tab->ViewModel());
  if (!model) return plat::Task<>::CompletedTask();
  // The "all" tab is stored as no id, which the season load receives as an empty option.
  _selectedZavoTabButtonId = model->IsAll ? std::nullopt : std::optional<std::uint64_t>(model->Id);
  if (_isInitialized) {
    ShowRankingRows(true);
    return plat::Task<>::CompletedTask();
  }
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIRanking> self, plat::CancellationToken destroy,
                                      std::optional<std::uint64_t> zavoId) -> plat::Task<> {
                                     const auto viewModel = self->_viewModel;
                                     if (!viewModel) co_return;
                                     // The id was bound when the click came, so it still names the
                                     // tab that this load is for. If tab 5 is clicked and then tab
                                     // 7, the answer for 5 finds 7 selected and draws nothing.
                                     plat::Task<> load = viewModel->OnGetCurrentRankingSeasonResultsApiAsync(false, zavoId, destroy);
                                     co_await load;
                                     // The player may have chosen another tab or mode meanwhile; that choice drew.
                                     if (self->_rankingMode != RankingMode::NormalRanking || self->_selectedZavoTabButtonId != zavoId)
                                       co_return;
                                     self->ShowRankingRows(true);
                                   }),
                    _selectedZavoTabButtonId);
  return plat::Task<>::CompletedTask();
}

// Opens the detail page for the clicked row. The selected zavo tab goes along with the ranking id,
// so the detail page knows which selection the row came from.
plat::Task<> UIRanking::OnSelectRankingList(CardPtr component, bool, CardPtr) {
  const auto card = std::dynamic_pointer_cast<UIRankingDetailInfo>(component);
  const auto model = card ? card->CurrentViewModel() : nullptr;
  if (!model) return plat::Task<>::CompletedTask();
  auto parameter = std::make_shared<UIRankingDetailPageParameter>();
  parameter->RankingId = model->Id;
  parameter->SelectedZavoTabButtonId = _selectedZavoTabButtonId;
  parameter->DisplayMode = RankingDetailDisplayMode::Normal;
  kiv::KivPage::ChangePage(std::string(EventRankingDetail), std::move(parameter), true, false, false);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIRanking::OnSelectCommunityRankingList(CardPtr component, bool, CardPtr) {
  const auto card = std::dynamic_pointer_cast<UIRankingDetailInfo>(component);
  const auto model = card ? card->CurrentViewModel() : nullptr;
  if (!model) return plat::Task<>::CompletedTask();
  auto parameter = std::make_shared<UIRankingDetailPageParameter>();
  parameter->RankingId = RankingId("-1");
  parameter->DisplayMode = RankingDetailDisplayMode::Community;
  // The group id arrives as text: "42" becomes 42, while text that is not a number becomes 0, and
  // the detail page opens all the same. This parameter leaves the zavo tab id at its default.
  parameter->CommunityId = plat::TryParse<std::uint64_t>(model->GroupId).value_or(0);
  kiv::KivPage::ChangePage(std::string(EventRankingDetail), std::move(parameter), true, false, false);
  return plat::Task<>::CompletedTask();
}

// --- buttons ------------------------------------------------------------------------------------

void UIRanking::OnClickRewardButton() {
  kiv::KivPage::ChangePageName(std::string(RankingRewardPageName), nullptr, true, false, false, "Color");
}

void UIRanking::OnClickEventDetailButton() {
  const auto viewModel = _viewModel;
  const auto news = _newsDialogViewModel;
  if (!viewModel || !news || !viewModel->UserGroupRanking || !viewModel->UserGroupRanking->url) return;
  // The address is put into the dialog's model before the dialog opens, because the open call
  // below receives nothing but a token. The task captures nothing of the page.
  news->WebViewUrl = *viewModel->UserGroupRanking->url;
  ViewTasks().Start([](plat::CancellationToken destroy) -> plat::Task<> {
    plat::Task<std::int64_t> open = UIUtil::OpenNewsDialogAsync(destroy);
    (void)co_await open;
  });
}

void UIRanking::OnClickCommunityConfirmButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIRanking> self, plat::CancellationToken destroy) -> plat::Task<> {
    plat::Task<> flow = self->OnClickCommunityConfirmButtonImplAsync(destroy);
    co_await flow;
  }));
}

// Runs the join from start to end: load the groups, let the player choose, send the request, then
// refresh the page. Each step returns early when it has nothing to go on with, so the notification
// and the redraw come only after a successful join.
plat::Task<> UIRanking::OnClickCommunityConfirmButtonImplAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel || !viewModel->CommunityJoinDialogViewModel) co_return;
  const auto dialog = viewModel->CommunityJoinDialogViewModel;
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  // The display mode is set before the dialog opens, so that a mode left from an earlier use does
  // not carry over.
  dialog->DisplayMode = UICommunityJoinDialogDisplayMode::Default;
  plat::Task<> groups = viewModel->OnGetUserGroupsApiAsync(token);
  co_await groups;
  plat::Task<std::int64_t> open = UIUtil::OpenCommunityJoinDialogAsync(token);
  const std::int64_t result = co_await open;
  // A result other than "Decision" counts as leaving the dialog, and no join request is sent.
  if (result != kiv::Kiv::H("Decision")) co_return;
  // The dialog keeps the chosen id as text. An empty or non-numeric value ends the flow quietly
  // here.
  const auto id = plat::TryParse<std::uint64_t>(dialog->CommunityId);
  if (!id) co_return;
  plat::Task<bool> join = viewModel->OnJoinUserGroupApiAsync(*id, token);
  if (!co_await join) co_return;
  kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("SettingProfileString", "JoinNotification"));
  {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> community = self->SetMyCommunityDataAsync(token);
    co_await community;
  }
  // Drawing the same mode again is needed because the rows and the empty message depend on the
  // community that has just been joined.
  if (const auto self = weak.lock()) self->SetRankingMode(self->_rankingMode);
}

// --- loads --------------------------------------------------------------------------------------

void UIRanking::RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction) { StartRefresh(refreshFunction); }

void UIRanking::StartRefresh(std::shared_ptr<PullToRequestFunction> refreshFunction) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIRanking> self, plat::CancellationToken destroy,
                                      std::shared_ptr<PullToRequestFunction> refresh) -> plat::Task<> {
                                     plat::Task<> load = self->DataLoadingAsync(std::move(refresh), destroy);
                                     co_await load;
                                   }),
                    std::move(refreshFunction));
}

plat::Task<> UIRanking::DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  // The hold is created before the pull starts, so an exception or cancellation in the load still
  // closes the pull and gives the animation level back. It shares the pointer, which is needed
  // again below.
  RankingPullHold hold(refreshFunction);
  if (refreshFunction) refreshFunction->StartLoading();
  // Mode and tab are noted before the wait. They choose which single list is loaded, and
  // afterwards they tell whether the player has moved on.
  const RankingMode mode = _rankingMode;
  const auto zavoId = _selectedZavoTabButtonId;
  if (mode == RankingMode::NormalRanking) {
    plat::Task<> load = viewModel->OnGetCurrentRankingSeasonResultsApiAsync(true, zavoId, token);
    co_await load;
  } else if (mode == RankingMode::CommunityRanking) {
    plat::Task<> load = viewModel->OnGetCurrentUserGroupRankingResultsApiAsync(true, std::nullopt, token);
    co_await load;
  } else if (mode == RankingMode::PlayerRanking) {
    plat::Task<> load = viewModel->OnGetCurrentUserGroupRankingGlobalResultsApiAsync(true, std::nullopt, token);
    co_await load;
  }
  if (const auto self = weak.lock()) {
    // A mode or tab chosen during the load has drawn its own rows already.
    if (self->_rankingMode == mode && self->_selectedZavoTabButtonId == zavoId) self->SetRankingMode(mode);
    // The frame image is updated even if the mode has changed, because the load may have brought a
    // new community rank.
    self->SetMyCommunityFrameImage();
  }
  if (refreshFunction) {
    // The hold lets go of the pull before the closing animation is awaited. In the other order, an
    // exception in that wait would make the destructor end the same pull a second time.
    hold.PullEnded();
    plat::Task<> end = refreshFunction->EndLoading();
    co_await end;
  }
  // The hold is still alive during this frame, so the skip-animation level is given back only
  // after the new rows have had a frame to appear.
  co_await plat::NextFrame(token);
}

// Hides the rows, fetches everything the current terms call for, and draws the stored mode again.
// The guard object shows the rows once more at the end, so they stay hidden through the last delay
// as well.
plat::Task<> UIRanking::ReloadAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  if (const auto frame = listFrame.Get(*this)) frame->SetListItemDisplayOff();
  // The rows come back on every exit, so a failed reload leaves no hidden list.
  struct ReloadEnd {
    // A weak pointer is enough: if the frame is destroyed during the reload, there is nothing to
    // show again.
    std::weak_ptr<UICommonListFrame> frame;
    ~ReloadEnd() {
      if (const auto shown = frame.lock()) shown->SetListItemDisplayOn();
    }
  } end{listFrame.Get(*this)};
  // A community event adds three loads and a season one more, so up to four are awaited together.
  // With neither running the wait is skipped.
  std::vector<plat::Task<>> loads;
  if (viewModel->IsCommunityEventTerm) {
    loads.push_back(viewModel->OnGetMyCommunityInfoAsync(token));
    loads.push_back(viewModel->OnGetCurrentUserGroupRankingResultsApiAsync(true, std::nullopt, token));
    loads.push_back(viewModel->OnGetCurrentUserGroupRankingGlobalResultsApiAsync(true, std::nullopt, token));
  }
  if (viewModel->IsRankingTerm)
    loads.push_back(viewModel->OnGetCurrentRankingSeasonResultsApiAsync(true, _selectedZavoTabButtonId, token));
  if (!loads.empty()) {
    plat::Task<> all = plat::WhenAll(std::move(loads));
    co_await all;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> community = self->SetMyCommunityDataAsync(token);
    co_await community;
  }
  {
    const auto self = weak.lock();
    if (!self) co_return;
    // Without a season the list area is not set up: there is nothing to draw into.
    if (viewModel->IsRankingTerm) self->SetRankingMode(self->_rankingMode);
  }
  co_await plat::DelayFrame(ListLoadDelayFrameCount, plat::PlayerLoopTiming::Update, token);
}

// Runs a page method under a token that fires when either the view's task scope or the page is
// cancelled. The linked source is a local so that it lives until the work has ended. The method
// has to check for itself after each wait that the page still exists, as ReloadAsync does.
void UIRanking::StartPageTask(plat::Task<> (UIRanking::*work)(plat::CancellationToken)) {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [work](plat::WeakRef<UIRanking> self, plat::CancellationToken scope,
                                          plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> run = ((*self.Lock()).*work)(linked.Token());
                                     co_await run;
                                   }),
                    PageCancelToken);
}

// --- scene buttons --------------------------------------------------------------------------------

void UIRanking::WireControls() {
  // The flag keeps a repeated initialisation from adding the listeners twice, which would run each
  // handler two times per click and make the switch button cancel itself out.
  if (controlsWired_) return;
  controlsWired_ = true;
  const std::weak_ptr<UIRanking> weak = WeakSelfOf(*this);
  auto connect = [&](const std::shared_ptr<plat::Button>& button, void (UIRanking::*handler)()) {
    if (!button) return;
    // The listener outlives this function, so it copies the weak page and the handler. The helper
    // lambdas around it capture by reference, which works because they are used only before the
    // function returns.
    button->onClick().AddListener([weak, handler] {
      if (const auto page = weak.lock()) ((*page).*handler)();
    });
  };
  // Plain transforms carry the button as a component on their game object, while a UIButton hands
  // out its own. Both helpers give null for an unresolved link, and connect passes over null.
  auto buttonOn = [&](const kiv::ComponentLink<plat::Transform>& link) -> std::shared_ptr<plat::Button> {
    const auto root = link.Get(*this);
    return root ? root->gameObject().GetComponent<plat::Button>() : nullptr;
  };
  auto buttonOf = [&](const kiv::ComponentLink<UIButton>& link) -> std::shared_ptr<plat::Button> {
    const auto button = link.Get(*this);
    return button ? button->Button() : nullptr;
  };
  connect(buttonOn(rewardButton), &UIRanking::OnClickRewardButton);
  connect(buttonOn(eventDetailButton), &UIRanking::OnClickEventDetailButton);
  connect(buttonOn(communityConfirmButton), &UIRanking::OnClickCommunityConfirmButton);
  connect(buttonOf(switchRankingButton), &UIRanking::OnClickSwitchRankingButton);
  connect(buttonOf(tabLeftButton), &UIRanking::OnClickTabLeftButton);
  connect(buttonOf(tabRightButton), &UIRanking::OnClickTabRightButton);
}

}  // namespace nerolu
