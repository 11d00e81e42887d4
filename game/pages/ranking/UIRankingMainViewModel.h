#pragma once
// UIRankingMainViewModel: everything the ranking page shows, and the page's only road to the
// game server. It asks the ranking, user-group and page-common services for the current
// season and its results per zavo, the current community event with its community and
// player rankings, the player's own community and the list of communities, prepares and
// performs a join, and turns the records into the row view models of the page's lists.
//
// The three row lists and the zavo-tab frame entries are made once, with the view model,
// and are cleared and refilled in place; each load also builds its list's rows as the list
// frame takes them (RankingListRows and the like), once, so that a switch between the page's
// modes hands the frame rows already built and copies none. The zavo tabs themselves are a
// new list at every season load. Rows keep the server's
// order. A list load whose reply arrives after a later load of the same list was asked for
// changes nothing: the load asked last decides the rows, whatever order the replies take.
//
// Made once per page by Create: online this class, offline UIRankingTestMainViewModel,
// whose season loads complete at once and set nothing (the page shows its out-of-term
// area). Nothing is caught here: a failing service call fails the operation's task.
//
//   auto vm = UIRankingMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);
//   if (vm->IsRankingTerm) ... vm->RankingListViewModel ...

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/main/UIMainViewModelBase.h"
#include "game/protocol/RecordsFwd.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/list/base/CommonListRows.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace plat::di {
class IObjectResolver;
}
namespace kiv {
class ILifeTimeHandle;
}

namespace nerolu {

class PageCommonInfoService;
class RankingInfoService;
class UICommonListFrameViewModel;
class UICommonRankingListItemViewModel;
class UICommonZavoTabButtonListItemViewModel;
class UICommunityJoinDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIUrlImageViewModel;
class UIZavoTabButtonViewModel;
class UserGroupInfoService;

class UIRankingMainViewModel : public kiv::UIMainViewModelBase,
                               public std::enable_shared_from_this<UIRankingMainViewModel> {
 public:
  using RankingRows = std::vector<std::shared_ptr<UICommonRankingListItemViewModel>>;

  /// The page scope's factory: online this class, offline UIRankingTestMainViewModel; either
  /// way its collaborators come from the resolver.
  [[nodiscard]] static std::shared_ptr<UIRankingMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIRankingMainViewModel();
  ~UIRankingMainViewModel() override;

  /// Takes the shared view models and services from the resolver (those it lacks stay null).
  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models -------------------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UICommunityJoinDialogViewModel> CommunityJoinDialogViewModel;

  // --- the season ----------------------------------------------------------------------------
  bool IsRankingTerm = false;
  std::string SeasonName;
  bool HasPrizes = false;
  /// Local times.
  plat::DateTime StartDate;
  plat::DateTime EndDate;
  /// The zavo tabs in order: the tab for all zavo first, then one per season target whose id
  /// is an unsigned 64-bit number (any other target is logged and gets no tab).
  std::vector<std::shared_ptr<UIZavoTabButtonViewModel>> ZavoTabButtonViewList;
  std::vector<std::shared_ptr<UICommonZavoTabButtonListItemViewModel>> ZavoTabButtonListViewModel;
  /// A new frame model over ZavoTabButtonListViewModel at every season load (null before).
  std::shared_ptr<UICommonListFrameViewModel> ListFrameZavoTabButtonViewModel;
  /// The season rows of SelectedZavoTabButtonId.
  RankingRows RankingListViewModel;
  /// RankingListViewModel as the list frame's rows, built with it at each load.
  CommonListRows RankingListRows;
  /// A new frame model over RankingListViewModel at every season results load (null before).
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  /// The zavo of RankingListViewModel; empty: all zavo.
  std::optional<std::uint64_t> SelectedZavoTabButtonId;

  // --- the community event -------------------------------------------------------------------
  bool IsCommunityEventTerm = false;
  std::shared_ptr<::nerolu::UserGroupRanking> UserGroupRanking;
  /// Empty when the player belongs to no community.
  std::string MyCommunityName;
  /// The player's avatar, on the application's lifetime.
  std::shared_ptr<UIUrlImageViewModel> MyCommunityImage;
  /// 0 when the player's community has no rank.
  std::int32_t MyCommunityRank = 0;
  RankingRows CommunityRankingListViewModel;
  RankingRows GlobalRankingListViewModel;
  /// The two lists above as the list frame's rows, each built with its list at each load.
  CommonListRows CommunityRankingListRows;
  CommonListRows GlobalRankingListRows;

  // --- operations ----------------------------------------------------------------------------
  /// The page's opening load: the join dialog's preview action, footer and header, the event
  /// and (while it runs) its three lists together, the season and (while it runs) its results
  /// for all zavo, then the "RankingCheck" count. Its first two arguments are not used.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentRankingSeasonResultsApiAsync(bool isForce, std::optional<std::uint64_t> zavoId,
                                                                plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentUserGroupRankingApiAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetMyCommunityInfoAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentUserGroupRankingResultsApiAsync(bool isForce, std::optional<std::uint64_t> id,
                                                                   plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentUserGroupRankingGlobalResultsApiAsync(bool isForce, std::optional<std::int32_t> limit,
                                                                         plat::CancellationToken token);
  /// Fills the join dialog's list of communities (cleared first).
  virtual plat::Task<> OnGetUserGroupsApiAsync(plat::CancellationToken token);
  /// The join dialog's preview of the chosen community (its id as text).
  virtual plat::Task<> OnPrepareJoiningUserGroupApiAsync(std::string communityId, plat::CancellationToken token);
  /// Joins and, on success, reloads the player's community and the three lists; true when joined.
  virtual plat::Task<bool> OnJoinUserGroupApiAsync(std::uint64_t communityId, plat::CancellationToken token);

  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

  // --- rows (public for the tests and the bench) ---------------------------------------------
  [[nodiscard]] static std::shared_ptr<UICommonRankingListItemViewModel> SeasonRowOf(
      const CurrentRankingSeasonResult& record, const std::shared_ptr<kiv::ILifeTimeHandle>& pageLifeTime);
  [[nodiscard]] static std::shared_ptr<UICommonRankingListItemViewModel> CommunityRowOf(
      const UserGroupRankingResult& record, const std::shared_ptr<kiv::ILifeTimeHandle>& pageLifeTime);
  [[nodiscard]] static std::shared_ptr<UICommonRankingListItemViewModel> PlayerRowOf(
      const UserGroupRankingMemberResult& record, const std::shared_ptr<kiv::ILifeTimeHandle>& pageLifeTime);
  /// A weight or score text as the rows hold it: any number style, invariant culture; 0 otherwise.
  [[nodiscard]] static float WeightOf(const std::optional<std::string>& text);
  /// An id text as an unsigned 64-bit number; 0 when it is none.
  [[nodiscard]] static std::uint64_t IdOf(const std::optional<std::string>& text);
  /// The lifetime of the player's own pictures: the application's (handles of one lifetime match).
  [[nodiscard]] static std::shared_ptr<kiv::ILifeTimeHandle> ApplicationLifeTime();

 protected:
  std::shared_ptr<RankingInfoService> _rankingInfoService;
  std::shared_ptr<UserGroupInfoService> _userGroupInfoService;
  std::shared_ptr<PageCommonInfoService> _pageCommonInfoService;

 private:
  void MakeZavoTabs(const RankingSeason& season);
  // The latest request of each list; a reply to an earlier one is dropped.
  struct Requests {
    std::uint64_t season = 0, community = 0, global = 0;
  };
  std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
};

}  // namespace nerolu
