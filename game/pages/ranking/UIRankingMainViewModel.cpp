// The ranking page's loads: the season with its zavo tabs and results, the community event
// with its community and player rankings, the player's community, and the join.

#include "game/pages/ranking/UIRankingMainViewModel.h"

#include <utility>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/change/PageChanger.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/ranking/UIRankingTestMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/community/UICommonCommunityContentViewModel.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/async/WhenAll.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

namespace {

std::string TextOr(const std::optional<std::string>& text) { return text.value_or(std::string()); }

std::string AvatarUrlOf(const std::shared_ptr<User>& user) {
  if (!user || !user->avatar) return {};
  return TextOr(user->avatar->imageUrl);
}

// CreateTypeList names the one type shown, so the frame model describes a list with a single kind
// of card. The rows are taken by value and moved in; MakeZavoTabs passes none and fills
// DisplayDataList afterwards, once its entries exist.
std::shared_ptr<UICommonListFrameViewModel> FrameOver(CommonListType type, CommonListRows rows) {
  auto frame = std::make_shared<UICommonListFrameViewModel>();
  frame->DisplayType = type;
  frame->DisplayDataList = std::move(rows);
  frame->CreateTypeList = {type};
  return frame;
}

}  // namespace

std::shared_ptr<UIRankingMainViewModel> UIRankingMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIRankingMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIRankingMainViewModel>();
  else
    viewModel = std::make_shared<UIRankingTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIRankingMainViewModel::UIRankingMainViewModel() = default;
UIRankingMainViewModel::~UIRankingMainViewModel() = default;

// A null result is a valid state here: loads that need an absent service ask for nothing and end
// quietly, the join answers false, and the header and footer setup is skipped. Code added later
// must keep testing these pointers before use.
void UIRankingMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  CommunityJoinDialogViewModel = resolver.TryResolve<UICommunityJoinDialogViewModel>();
  _rankingInfoService = resolver.TryResolve<RankingInfoService>();
  _userGroupInfoService = resolver.TryResolve<UserGroupInfoService>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
}

std::shared_ptr<kiv::ILifeTimeHandle> UIRankingMainViewModel::ApplicationLifeTime() {
  return std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Application);
}

// Text that does not parse is treated like absent text, so one bad weight costs its own row a 0
// and not the whole list. For example "12.5" gives 12.5, while "abc" and an absent text give 0.
float UIRankingMainViewModel::WeightOf(const std::optional<std::string>& text) {
  if (!text) return 0.0f;
  return plat::TryParse<float>(*text, plat::NumberStyles::Any).value_or(0.0f);
}

// The result 0 is ambiguous: it covers absent text, text that is no number, a value too large for
// 64 bits and a real "0". So "42" gives 42, but "-1" gives 0. MakeZavoTabs has to tell a bad id
// from a number and therefore parses for itself.
std::uint64_t UIRankingMainViewModel::IdOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  return plat::TryParse<std::uint64_t>(*text).value_or(0);
}

// --- footer and header --------------------------------------------------------------------------

void UIRankingMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::Ranking;
}

void UIRankingMainViewModel::InitializePageHeaderViewModel() {
  if (!PageHeaderViewModel) return;
  PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

// --- the opening load ---------------------------------------------------------------------------

plat::Task<> UIRankingMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The order of the steps matters: the event and season replies set IsCommunityEventTerm and
  // IsRankingTerm, and each flag decides whether its result lists are asked for at all. A failure
  // in one step ends the whole load, so the later steps do not run.
  if (const auto dialog = CommunityJoinDialogViewModel) {
    dialog->ErrorMessage.clear();
    // Through the overridable operation, so that a replaced preview takes effect; the
    // dialog outlives the page, so it holds the view model weakly.
    const std::weak_ptr<UIRankingMainViewModel> weak = weak_from_this();
    dialog->PrepareJoiningUserGroupApiAction = [weak](std::string id, plat::CancellationToken t) -> plat::Task<> {
      const auto self = weak.lock();
      if (!self) return plat::Task<>::CompletedTask();
      return self->OnPrepareJoiningUserGroupApiAsync(std::move(id), std::move(t));
    };
  }
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();

  plat::Task<> event = OnGetCurrentUserGroupRankingApiAsync(token);
  co_await event;
  if (IsCommunityEventTerm) {
    // These three loads write separate fields, and the two lists use separate request counters, so
    // they can overlap. Outside an event none of them runs here, and the community fields keep
    // their initial or last loaded values.
    std::vector<plat::Task<>> loads;
    loads.push_back(OnGetMyCommunityInfoAsync(token));
    loads.push_back(OnGetCurrentUserGroupRankingResultsApiAsync(false, std::nullopt, token));
    loads.push_back(OnGetCurrentUserGroupRankingGlobalResultsApiAsync(false, std::nullopt, token));
    plat::Task<> all = plat::WhenAll(std::move(loads));
    co_await all;
  }
  plat::Task<> season = OnGetCurrentRankingSeasonApiAsync(token);
  co_await season;
  if (IsRankingTerm) {
    plat::Task<> results = OnGetCurrentRankingSeasonResultsApiAsync(false, std::nullopt, token);
    co_await results;
  }
  // Reached only when the awaited loads have ended without a failure, so an opening that broke off
  // is not counted. An opening outside both terms is counted.
  kiv::KivAnalytics::SendEventCount("RankingCheck");
}

// --- the season ---------------------------------------------------------------------------------

plat::Task<> UIRankingMainViewModel::OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const RankingSeasonEntity entity = co_await service->LoadCurrentRankingSeasonAsync(token);
  const auto season = entity.RankingSeason;
  // No season is a normal reply, not an error. Only the flag changes: the name, dates and tabs of
  // an earlier season stay in their fields, so readers must test IsRankingTerm first.
  if (!season) {
    IsRankingTerm = false;
    co_return;
  }
  SeasonName = TextOr(season->name);
  IsRankingTerm = true;
  HasPrizes = season->hasPrizes;
  StartDate = EnvUtil::ConvertUtcToLocal(season->termSinceDateTime());
  EndDate = EnvUtil::ConvertUtcToLocal(season->termUntilDateTime());
  MakeZavoTabs(*season);
}

// Builds two lists that match index by index: ZavoTabButtonViewList with the tabs themselves, and
// ZavoTabButtonListViewModel with an entry around a second button model for each tab. With the
// targets "7", null and "x", the tabs are all zavo and 7, and the list frame gets two entries.
void UIRankingMainViewModel::MakeZavoTabs(const RankingSeason& season) {
  std::vector<std::shared_ptr<UIZavoTabButtonViewModel>> tabs;
  auto all = std::make_shared<UIZavoTabButtonViewModel>();
  all->IsAll = true;
  tabs.push_back(std::move(all));
  if (season.targets)
    for (const auto& target : *season.targets) {
      if (!target) continue;
      // A target whose id is no unsigned 64-bit number could only send a wrong zavo (0) to
      // the server: it gets no tab.
      const auto id = target->id ? plat::TryParse<std::uint64_t>(*target->id) : std::nullopt;
      if (!id) {
        plat::Debug::LogWarning("ranking: the season target \"" + TextOr(target->id) + "\" has no zavo id; it gets no tab");
        continue;
      }
      auto tab = std::make_shared<UIZavoTabButtonViewModel>();
      tab->Id = *id;
      tab->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(TextOr(target->smallImageUrl));
      tab->IsEnableBackClick = true;
      tab->IsAll = false;
      tab->IsEnableSelect = true;
      tabs.push_back(std::move(tab));
    }
  ZavoTabButtonViewList = std::move(tabs);

  ZavoTabButtonListViewModel.clear();
  ListFrameZavoTabButtonViewModel = FrameOver(CommonListType::ZavoTabButton, {});
  for (const auto& tab : ZavoTabButtonViewList) {
    auto entry = std::make_shared<UICommonZavoTabButtonListItemViewModel>();
    // The list frame gets a button model of its own, so a flag changed on one is not changed on
    // the other; the picture model is the same object in both.
    auto button = std::make_shared<UIZavoTabButtonViewModel>();
    button->UrlImageViewModel = tab->UrlImageViewModel;
    button->Id = tab->Id;
    button->IsAll = tab->IsAll;
    button->IsEnableSelect = true;
    button->IsEnableBackClick = true;
    entry->ZavoTabButton = std::move(button);
    ZavoTabButtonListViewModel.push_back(std::move(entry));
  }
  ListFrameZavoTabButtonViewModel->DisplayDataList = CommonListRows::Of(ZavoTabButtonListViewModel);
}

plat::Task<> UIRankingMainViewModel::OnGetCurrentRankingSeasonResultsApiAsync(bool isForce,
                                                                              std::optional<std::uint64_t> zavoId,
                                                                              plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const auto requests = requests_;
  // Raised before the wait, so each call has its own number. If all zavo is asked for as 1 and
  // zavo 7 as 2, the reply to 1 finds the counter at 2 and returns, even when it arrives last.
  const std::uint64_t asked = ++requests->season;
  const RankingSeasonResultsEntity entity = co_await service->LoadCurrentRankingSeasonResultsAsync(isForce, zavoId, token);
  if (asked != requests->season) co_return;  // a later choice of zavo owns the rows
  const auto pageLifeTime = kiv::PageChanger::PageLifeTimeHandle();
  // From here to the end there is no wait, so the list, the selected zavo, the rows and the frame
  // change in one go, and a reader on the same thread does not find them out of step.
  RankingListViewModel.clear();
  // Written only when the reply is accepted, so during a pending choice it still names the zavo
  // whose rows are shown. OnJoinUserGroupApiAsync reads it to reload those rows.
  SelectedZavoTabButtonId = zavoId;
  RankingListViewModel.reserve(entity.CurrentRankingSeasonResults.size());
  for (const auto& record : entity.CurrentRankingSeasonResults)
    if (record) RankingListViewModel.push_back(SeasonRowOf(*record, pageLifeTime));
  RankingListRows = CommonListRows::Of(RankingListViewModel);
  ListFrameViewModel = FrameOver(CommonListType::Ranking, RankingListRows);
}

// --- the community event ------------------------------------------------------------------------

plat::Task<> UIRankingMainViewModel::OnGetCurrentUserGroupRankingApiAsync(plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const UserGroupRankingEntity entity = co_await service->LoadCurrentUserGroupRankingAsync(token);
  // The presence of the record is what marks a running event. When it is absent, UserGroupRanking
  // keeps its earlier value, so the flag has to be tested before the record is used.
  if (entity.UserGroupRanking) {
    UserGroupRanking = entity.UserGroupRanking;
    IsCommunityEventTerm = true;
  } else {
    IsCommunityEventTerm = false;
  }
}

plat::Task<> UIRankingMainViewModel::OnGetMyCommunityInfoAsync(plat::CancellationToken token) {
  const auto service = _pageCommonInfoService;
  if (!service) co_return;
  const std::shared_ptr<PageCommonInfoDomain> domain = co_await service->GetPageCommonInfoAsync(false, token);
  // Without a domain or a player record, the name and the picture address become empty, but a
  // picture model is still made, so MyCommunityImage is not null once this load has completed.
  const auto me = domain ? domain->MyselfEntity().Record() : nullptr;
  MyCommunityName = me && me->userGroup ? TextOr(me->userGroup->name) : std::string();
  const std::string avatar = me && me->avatar ? TextOr(me->avatar->imageUrl) : std::string();
  MyCommunityImage = std::make_shared<UIUrlImageViewModel>(avatar, ApplicationLifeTime());
}

plat::Task<> UIRankingMainViewModel::OnGetCurrentUserGroupRankingResultsApiAsync(bool isForce, std::optional<std::uint64_t> id,
                                                                                 plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const auto requests = requests_;
  // Counted apart from the season and the player ranking, so reloading one list does not make a
  // pending reply for another stale.
  const std::uint64_t asked = ++requests->community;
  const UserGroupRankingResultsEntity entity = co_await service->LoadCurrentUserGroupRankingResultsAsync(isForce, id, token);
  if (asked != requests->community) co_return;
  const auto pageLifeTime = kiv::PageChanger::PageLifeTimeHandle();
  CommunityRankingListViewModel.clear();
  // Reset before the loop, because only a joined group writes it. Records ranked 1, 2 and 3 with
  // the second one joined give 2; with none joined the 0 stays, and no rank from an earlier load
  // survives.
  MyCommunityRank = 0;
  CommunityRankingListViewModel.reserve(entity.CurrentUserGroupRankingResults.size());
  for (const auto& record : entity.CurrentUserGroupRankingResults) {
    if (!record) continue;
    if (record->userGroup && record->userGroup->joined) MyCommunityRank = record->rank;
    CommunityRankingListViewModel.push_back(CommunityRowOf(*record, pageLifeTime));
  }
  CommunityRankingListRows = CommonListRows::Of(CommunityRankingListViewModel);
}

plat::Task<> UIRankingMainViewModel::OnGetCurrentUserGroupRankingGlobalResultsApiAsync(bool isForce,
                                                                                       std::optional<std::int32_t> limit,
                                                                                       plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const auto requests = requests_;
  const std::uint64_t asked = ++requests->global;
  const UserGroupRankingGlobalResultsEntity entity =
      co_await service->LoadCurrentUserGroupRankingGlobalResultsAsync(isForce, limit, token);
  if (asked != requests->global) co_return;
  const auto pageLifeTime = kiv::PageChanger::PageLifeTimeHandle();
  GlobalRankingListViewModel.clear();
  GlobalRankingListViewModel.reserve(entity.CurrentUserGroupRankingGlobalResults.size());
  for (const auto& record : entity.CurrentUserGroupRankingGlobalResults)
    if (record) GlobalRankingListViewModel.push_back(PlayerRowOf(*record, pageLifeTime));
  GlobalRankingListRows = CommonListRows::Of(GlobalRankingListViewModel);
}

// --- communities and the join -------------------------------------------------------------------

plat::Task<> UIRankingMainViewModel::OnGetUserGroupsApiAsync(plat::CancellationToken token) {
  const auto dialog = CommunityJoinDialogViewModel;
  // Emptied before the service is even tested, so an absent service or an unsuccessful reply
  // leaves an empty list and not the communities of an earlier load.
  if (dialog) dialog->CommunityContentViewModelList.clear();
  const auto service = _userGroupInfoService;
  if (!service) co_return;
  plat::Task<UserGroupsEntity> load = service->LoadUserGroupsAsync(token);
  const UserGroupsEntity entity = co_await load;
  if (!dialog || !entity.IsSuccess || !entity.UserGroups) co_return;
  for (const auto& group : *entity.UserGroups) {
    if (!group) continue;
    auto content = std::make_shared<UICommonCommunityContentViewModel>();
    content->CommunityId = TextOr(group->id);
    content->CommunityName = TextOr(group->name);
    content->ExternalLinkUrl = TextOr(group->externalUrl);
    dialog->CommunityContentViewModelList.push_back(std::move(content));
  }
}

plat::Task<> UIRankingMainViewModel::OnPrepareJoiningUserGroupApiAsync(std::string communityId, plat::CancellationToken token) {
  const auto service = _userGroupInfoService;
  if (!service) co_return;
  plat::Task<PrepareJoiningUserGroupEntity> prepare = service->PrepareJoiningUserGroupAsync(std::move(communityId), token);
  const PrepareJoiningUserGroupEntity entity = co_await prepare;
  // The dialog is fetched after the wait, so the result goes to the one the field holds now. An
  // unsuccessful reply leaves the dialog's last state as it is.
  const auto dialog = CommunityJoinDialogViewModel;
  if (!dialog || !entity.IsSuccess) co_return;
  dialog->IsJoinable = entity.Joinable;
  dialog->CommunityName = entity.UserGroup ? TextOr(entity.UserGroup->name) : std::string();
  std::string reasons;
  if (!entity.Joinable && entity.Reasons)
    for (const auto& reason : *entity.Reasons) {
      // The line break goes in front of a reason, and only once there is text, so the message does
      // not begin with one. A null reason counts as empty text: "A", null, "B" gives A, an empty
      // line, then B.
      if (!reasons.empty()) reasons += "\n";
      reasons += reason.value_or(std::string());
    }
  // Written in both cases, so a joinable community clears the reasons of the one previewed before
  // it.
  dialog->ErrorMessage = entity.Joinable ? std::string() : std::move(reasons);
}

plat::Task<bool> UIRankingMainViewModel::OnJoinUserGroupApiAsync(std::uint64_t communityId, plat::CancellationToken token) {
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<JoinUserGroupEntity> join = service->JoinUserGroupAsync(communityId, token);
  const JoinUserGroupEntity entity = co_await join;
  if (!entity.IsSuccess || !entity.UserGroup) co_return false;
  // What was loaded before the join is now out of date, so the three ranking loads pass true for
  // isForce where the opening load passes false.
  std::vector<plat::Task<>> loads;
  loads.push_back(OnGetMyCommunityInfoAsync(token));
  loads.push_back(OnGetCurrentUserGroupRankingResultsApiAsync(true, std::nullopt, token));
  loads.push_back(OnGetCurrentUserGroupRankingGlobalResultsApiAsync(true, std::nullopt, token));
  loads.push_back(OnGetCurrentRankingSeasonResultsApiAsync(true, SelectedZavoTabButtonId, token));
  plat::Task<> all = plat::WhenAll(std::move(loads));
  // True is returned only after the reloads have ended, so a caller can read the refreshed fields
  // at once.
  co_await all;
  co_return true;
}

// --- rows -----------------------------------------------------------------------------------------

std::shared_ptr<UICommonRankingListItemViewModel> UIRankingMainViewModel::SeasonRowOf(
    const CurrentRankingSeasonResult& record, const std::shared_ptr<kiv::ILifeTimeHandle>& pageLifeTime) {
  auto info = std::make_shared<UIRankingDetailInfoViewModel>();
  info->Id = RankingId(record.id);
  info->IsEnableSelect = true;
  info->IsEnableBackClick = true;
  // A result the server has not ranked yet shows rank 0 (the "other" background, no number
  // of its own) rather than failing the whole list.
  info->RankNum = record.rank.value_or(0);
  // The user is optional, and a missing one is not the player. The flag also chooses the avatar's
  // lifetime: the player's own picture uses the application's, like MyCommunityImage, and the
  // others go with the page.
  const bool isMe = record.user && record.user->isMe;
  info->AvatarUrlImageViewModel =
      std::make_shared<UIUrlImageViewModel>(AvatarUrlOf(record.user), isMe ? ApplicationLifeTime() : pageLifeTime);
  info->UserName = record.user ? TextOr(record.user->name) : std::string();
  // Unlike the name beside it, this stays null for a missing user or group, so readers must test
  // it.
  info->UserGroup = record.user ? record.user->userGroup : nullptr;
  info->ZavoUrlImageViewModel =
      std::make_shared<UIUrlImageViewModel>(record.itemMaster ? TextOr(record.itemMaster->smallImageUrl) : std::string(),
                                            pageLifeTime);
  info->Weight = WeightOf(record.weight);
  info->IsYou = isMe;
  info->DisplayMode = RankingDetailDisplayMode::Normal;
  auto row = std::make_shared<UICommonRankingListItemViewModel>();
  row->DetailInfo = std::move(info);
  return row;
}

std::shared_ptr<UICommonRankingListItemViewModel> UIRankingMainViewModel::CommunityRowOf(
    const UserGroupRankingResult& record, const std::shared_ptr<kiv::ILifeTimeHandle>& pageLifeTime) {
  auto info = std::make_shared<UIRankingDetailInfoViewModel>();
  info->IsEnableSelect = true;
  info->IsEnableBackClick = true;
  info->RankNum = record.rank;
  // A community row shows the avatar of its top user; a record without one gets an empty address.
  info->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(AvatarUrlOf(record.topUser), pageLifeTime);
  // Without a group the row is still made, with empty name, link and id, so it keeps its place in
  // the server's order.
  const auto& group = record.userGroup;
  info->ScoreModeDisplayName = group ? TextOr(group->name) : std::string();
  info->Score = TextOr(record.score);
  info->ExternalUrl = group ? TextOr(group->externalUrl) : std::string();
  info->GroupId = group ? TextOr(group->id) : std::string();
  info->IsJoined = group && group->joined;
  // In this mode the row stands for a community, so IsYou follows membership and not the identity
  // of the top user.
  info->IsYou = info->IsJoined;
  info->DisplayMode = RankingDetailDisplayMode::Community;
  auto row = std::make_shared<UICommonRankingListItemViewModel>();
  row->DetailInfo = std::move(info);
  return row;
}

std::shared_ptr<UICommonRankingListItemViewModel> UIRankingMainViewModel::PlayerRowOf(
    const UserGroupRankingMemberResult& record, const std::shared_ptr<kiv::ILifeTimeHandle>& pageLifeTime) {
  auto info = std::make_shared<UIRankingDetailInfoViewModel>();
  // Player rows cannot be selected, and unlike the other two kinds they are given neither a result
  // id nor a group id to open a detail page with.
  info->IsEnableSelect = false;
  info->IsEnableBackClick = false;
  info->RankNum = record.globalRank;
  info->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(AvatarUrlOf(record.user), pageLifeTime);
  info->ScoreModeDisplayName = record.user ? TextOr(record.user->name) : std::string();
  if (record.user && record.user->userGroup) info->ScoreModeGroupName = TextOr(record.user->userGroup->name);
  info->Score = TextOr(record.score);
  info->IsYou = record.user && record.user->isMe;
  info->DisplayMode = RankingDetailDisplayMode::Player;
  auto row = std::make_shared<UICommonRankingListItemViewModel>();
  row->DetailInfo = std::move(info);
  return row;
}

}  // namespace nerolu
