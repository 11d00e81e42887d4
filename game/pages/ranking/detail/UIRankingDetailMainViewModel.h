#pragma once
// UIRankingDetailMainViewModel: what the ranking detail page shows of one ranking row: in
// Normal a season result (angler, community, zavo, weight, date, land, tackle), in Community
// a community (name, avatar, link, rank, score, its first ten members). Player loads nothing.
//
// The join runs in two steps: PrepareChangeAsync asks both previews (the leave one only when
// the player belongs to a community) and gives the refusals joined, before anything changes;
// only then CommitChangeAsync leaves and joins. A join that fails after the leave leaves the
// player in no community (IsJoinedCommunityMySelf false), so the next tap joins directly.
//
// Made once per visit by Create: online this class, offline UIRankingDetailTestMainViewModel,
// which copies the parameter and loads nothing. Service failures pass through.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/ranking/detail/UIRankingDetailCommunityData.h"
#include "game/protocol/RecordsFwd.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class PageCommonInfoService;
class RankingInfoService;
class UICommonListFrameViewModel;
class UICommonMemberListItemViewModel;
class UICommunityJoinDialogViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UILandImageViewModel;
class UIRaritySymbolViewModel;
class UITacklePartsViewModel;
class UIUrlImageViewModel;
class UserGroupInfoService;

class UIRankingDetailMainViewModel : public UIProjectMainViewModelBase {
 public:
  /// At most this many members are asked for and shown.
  static constexpr std::int32_t MemberLimit = 10;

  [[nodiscard]] static std::shared_ptr<UIRankingDetailMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIRankingDetailMainViewModel();
  ~UIRankingDetailMainViewModel() override;
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UICommunityJoinDialogViewModel> CommunityJoinDialogViewModel;

  RankingDetailDisplayMode DisplayMode = RankingDetailDisplayMode::Normal;
  std::optional<std::uint64_t> CommunityId;
  std::optional<std::uint64_t> SelectedZavoTabButtonId;
  /// The player belongs to some community (any, not only the shown one).
  bool IsJoinedCommunityMySelf = false;

  // Normal: the shown season result.
  std::shared_ptr<UIUrlImageViewModel> AvatarUrlImageViewModel;
  std::string UserName;
  /// The angler's community; none when the angler has none.
  std::shared_ptr<::nerolu::UserGroup> UserGroup;
  std::shared_ptr<UIUrlImageViewModel> ZavoUrlImageViewModel;
  std::string ZavoName;
  float Weight = 0.0F;
  /// Local time of the catch; the default date when the server's text does not parse.
  plat::DateTime Date;
  std::string LandTitle;
  std::string LandId;
  std::shared_ptr<UILandImageViewModel> LandImageViewModel;
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  std::string TackleId;
  std::shared_ptr<UIUrlImageViewModel> TackleUrlImageViewModel;
  /// The tackle's lure part, then its reel part.
  std::vector<std::shared_ptr<UITacklePartsViewModel>> TacklePartsViewModelList;
  ::nerolu::RankingId RankingId;
  bool IsSquid = false;

  // Community.
  std::shared_ptr<UIRankingDetailCommunityData> CommunityData;
  std::shared_ptr<UICommonListFrameViewModel> MemberListFrameViewModel;
  /// Made with the view model and refilled in place.
  std::vector<std::shared_ptr<UICommonMemberListItemViewModel>> MemberListViewModel;

  /// Footer (back button) and header, the parameter, then the mode's data.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The first result of the chosen zavo (overall for none) with this id; none changes nothing.
  virtual plat::Task<> OnGetCurrentRankingSeasonResultApiAsync(::nerolu::RankingId rankingId, plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentUserGroupRankingResultApiAsync(std::optional<std::uint64_t> communityId,
                                                                  plat::CancellationToken token);
  /// Rebuilds the members (at most MemberLimit) into MemberListViewModel.
  virtual plat::Task<> OnGetGroupTopMemberResultsApiAsync(plat::CancellationToken token);
  /// The leave preview into the dialog model (IsLeaveable, LeaveErrorMessage); false when
  /// the call failed (the dialog model then keeps its values).
  virtual plat::Task<bool> OnPrepareLeavingUserGroupApiAsync(plat::CancellationToken token);
  virtual plat::Task<bool> OnLeaveUserGroupApiAsync(plat::CancellationToken token);
  /// The join preview into the dialog model (IsJoinable, CommunityName, ErrorMessage);
  /// false when the call failed (the dialog model then keeps its values).
  virtual plat::Task<bool> OnPrepareJoiningUserGroupApiAsync(std::string communityId, plat::CancellationToken token);
  virtual plat::Task<bool> OnJoinUserGroupApiAsync(std::uint64_t communityId, plat::CancellationToken token);
  virtual plat::Task<> OnGetMyCommunityInfoAsync(plat::CancellationToken token);

  void SetCurrentRankingSeasonResult(const CurrentRankingSeasonResult& record);
  /// The id to join: the dialog model's CommunityId, else the shown community's; none for
  /// an empty text or one that is no unsigned 64-bit number.
  [[nodiscard]] std::optional<std::uint64_t> TryParseCommunityId() const;

  /// The external link the page may open: the shown community's (Community) or the angler's
  /// community's (Normal), only when it is an absolute http or https address.
  [[nodiscard]] std::string ExternalLinkToOpen() const;
  [[nodiscard]] static bool IsOpenableWebAddress(const std::string& url);
  [[nodiscard]] static std::string JoinReasons(const std::optional<std::vector<std::optional<std::string>>>& reasons);

 protected:
  std::shared_ptr<RankingInfoService> _rankingInfoService;
  std::shared_ptr<UserGroupInfoService> _userGroupInfoService;
  std::shared_ptr<::nerolu::PageCommonInfoService> _pageCommonInfoService;
};

}  // namespace nerolu
