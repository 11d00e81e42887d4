// The ranking detail page's loads (a season result, a community with its members, the
// player's own community) and the join's server steps.

#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"

#include <algorithm>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/pages/ranking/UIRankingDetailPageParameter.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/ranking/detail/UIRankingDetailTestMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/RankingRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/app/util/ProjectUtil.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/member/UIMemberDetailInfo.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "platform/async/WhenAll.h"
#include "platform/di/Container.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

namespace {

// An absent text and an empty one look the same to the page.
std::string TextOr(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// Empty when the user or the avatar is missing; an image view model is still built from it.
std::string AvatarUrlOf(const std::shared_ptr<User>& user) {
  if (!user || !user->avatar) return {};
  return TextOr(user->avatar->imageUrl);
}

}  // namespace

// Both branches yield the same base type, so the page need not know which one it got. Injection
// happens here, after construction, so a view model made in another way must be injected by its
// maker.
std::shared_ptr<UIRankingDetailMainViewModel> UIRankingDetailMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIRankingDetailMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIRankingDetailMainViewModel>();
  else
    viewModel = std::make_shared<UIRankingDetailTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIRankingDetailMainViewModel::UIRankingDetailMainViewModel() = default;
UIRankingDetailMainViewModel::~UIRankingDetailMainViewModel() = default;

// Each service and view model may be absent, which is why the methods test these pointers before
// using them.
void UIRankingDetailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  CommunityJoinDialogViewModel = resolver.TryResolve<UICommunityJoinDialogViewModel>();
  _rankingInfoService = resolver.TryResolve<RankingInfoService>();
  _userGroupInfoService = resolver.TryResolve<UserGroupInfoService>();
  _pageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
}

// Sets up footer and header, takes over the page parameter and then runs the loads for the mode.
// The parameter must come first, because the loads read the ids and the tab stored from it.
plat::Task<> UIRankingDetailMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = true;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
  // If the parameter does not hold the expected type, the values already in the view model stand.
  if (const auto given = PageParameterOf<UIRankingDetailPageParameter>(parameter)) {
    SelectedZavoTabButtonId = given->SelectedZavoTabButtonId;
    RankingId = given->RankingId;
    DisplayMode = given->DisplayMode;
    CommunityId = given->CommunityId;
  }
  // Player matches neither branch, so nothing is loaded for it.
  if (DisplayMode == RankingDetailDisplayMode::Normal) {
    plat::Task<> result = OnGetCurrentRankingSeasonResultApiAsync(RankingId, token);
    co_await result;
  } else if (DisplayMode == RankingDetailDisplayMode::Community) {
    // The two loads fill different members, CommunityData and the member list, so they can run
    // together.
    std::vector<plat::Task<>> loads;
    loads.push_back(OnGetCurrentUserGroupRankingResultApiAsync(CommunityId, token));
    loads.push_back(OnGetGroupTopMemberResultsApiAsync(token));
    plat::Task<> all = plat::WhenAll(std::move(loads));
    co_await all;
  }
}

// Loads the season's results for the selected tab and picks the one with the wanted id. Without a
// service or a match the fields keep their former values.
plat::Task<> UIRankingDetailMainViewModel::OnGetCurrentRankingSeasonResultApiAsync(::nerolu::RankingId rankingId,
                                                                                   plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service) co_return;
  const RankingSeasonResultsEntity entity =
      co_await service->LoadCurrentRankingSeasonResultsAsync(false, SelectedZavoTabButtonId, token);
  for (const auto& record : entity.CurrentRankingSeasonResults)
    if (record && record->id == rankingId.Value) {
      SetCurrentRankingSeasonResult(*record);
      co_return;
    }
}

// Turns one record into what the page draws. Parts missing from the record are written as empty or
// default values, so nothing from an earlier record remains on the page.
void UIRankingDetailMainViewModel::SetCurrentRankingSeasonResult(const CurrentRankingSeasonResult& record) {
  // One handle for all the pictures made here, which ties them to the page's lifetime.
  const auto pageLifeTime = kiv::PageChanger::PageLifeTimeHandle();
  AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(AvatarUrlOf(record.user), pageLifeTime);
  UserName = record.user ? TextOr(record.user->name) : std::string();
  UserGroup = record.user ? record.user->userGroup : nullptr;
  const auto& master = record.itemMaster;
  ZavoUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(master ? TextOr(master->imageUrl) : std::string(), pageLifeTime);
  ZavoName = master ? TextOr(master->name) : std::string();
  // Reset first: a missing or unreadable weight then shows as 0 and not as the previous record's
  // weight. The date below is handled the same way.
  Weight = 0.0F;
  if (record.weight)
    if (const auto weight = plat::TryParse<float>(*record.weight, plat::NumberStyles::Any)) Weight = *weight;
  Date = plat::DateTime();
  if (record.recordedAt)
    if (const auto date = plat::DateTime::TryParse(*record.recordedAt)) Date = *date;
  LandTitle = record.land ? TextOr(record.land->name) : std::string();
  LandId = record.land ? TextOr(record.land->id) : std::string();
  // Built even without a land, so the view has a model to draw; only its lifetime handle is filled
  // in that case.
  auto landImage = std::make_shared<UILandImageViewModel>();
  if (record.land) {
    landImage->LandId = ::nerolu::LandId(record.land->id);
    landImage->IsExclamationEnabled = ProjectUtil::IsLandUsageRateOver(static_cast<float>(record.land->usageRate));
    landImage->LandImageUrl = TextOr(record.land->imageUrl);
  }
  landImage->LandImageLifeTimeHandle = pageLifeTime;
  LandImageViewModel = std::move(landImage);
  // A record without tackle reads as Unknown here, and its lure and reel below do the same.
  const ETackleRarity rarity = record.tackle ? record.tackle->rarityValue() : ETackleRarity::Unknown;
  RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default);
  // The order is fixed, lure and then reel, because the page pairs models and views by index.
  // Clearing first keeps the list at two entries when a record is set again.
  TacklePartsViewModelList.clear();
  TacklePartsViewModelList.push_back(std::make_shared<UITacklePartsViewModel>(
      record.tackle ? record.tackle->lureTypeValue() : ELureType::Unknown));
  TacklePartsViewModelList.push_back(std::make_shared<UITacklePartsViewModel>(
      record.tackle ? record.tackle->reelTypeValue() : EReelType::Unknown));
  TackleId = record.tackle ? TextOr(record.tackle->id) : std::string();
  TackleUrlImageViewModel =
      std::make_shared<UIUrlImageViewModel>(record.tackle ? TextOr(record.tackle->imageUrl) : std::string(), pageLifeTime);
  RankingId = ::nerolu::RankingId(record.id);
  // A kind the client does not know reads as the first kind, the squid's.
  const EItemMasterKind kind = ParseEnum<EItemMasterKind>(master ? master->kind : std::nullopt);
  IsSquid = kind == EItemMasterKind::XT1 || kind == EItemMasterKind::Unknown;
}

// Loads the community's ranking record. Without a service, an id or a record it returns early and
// CommunityData stays as it was, null on a first load.
plat::Task<> UIRankingDetailMainViewModel::OnGetCurrentUserGroupRankingResultApiAsync(std::optional<std::uint64_t> communityId,
                                                                                      plat::CancellationToken token) {
  const auto service = _rankingInfoService;
  if (!service || !communityId) co_return;
  const UserGroupRankingResultEntity entity =
      co_await service->LoadCurrentUserGroupRankingResultAsync(false, *communityId, token);
  const auto& record = entity.CurrentUserGroupRankingResult;
  if (!record) co_return;
  auto data = std::make_shared<UIRankingDetailCommunityData>();
  const auto& group = record->userGroup;
  data->Id = group ? TextOr(group->id) : std::string();
  data->CommunityName = group ? TextOr(group->name) : std::string();
  // The picture is the top user's avatar, not one of the group itself.
  data->AvatarUrlImageViewModel =
      std::make_shared<UIUrlImageViewModel>(AvatarUrlOf(record->topUser), kiv::PageChanger::PageLifeTimeHandle());
  data->ExternalUrl = group ? TextOr(group->externalUrl) : std::string();
  // A record without a group counts as not joined.
  data->IsJoined = group && group->joined;
  data->CommunityRank = record->rank;
  data->TotalScore = TextOr(record->score);
  // Assigned once complete, so a reader finds either the earlier data or the full new record.
  CommunityData = std::move(data);
}

// Loads the top members and builds a row for each, then a list frame around the rows. It also runs
// after a join, to show the changed membership.
plat::Task<> UIRankingDetailMainViewModel::OnGetGroupTopMemberResultsApiAsync(plat::CancellationToken token) {
  // Emptied before the checks, so a load that cannot run leaves no old rows in this list.
  MemberListViewModel.clear();
  const auto service = _rankingInfoService;
  if (!service || !CommunityId) co_return;
  const UserGroupRankingMemberResultsEntity entity =
      co_await service->LoadCurrentUserGroupRankingMemberResultsAsync(false, CommunityId, MemberLimit, token);
  MemberListViewModel.clear();  // a second load that overlapped this one must not double the rows
  const auto pageLifeTime = kiv::PageChanger::PageLifeTimeHandle();
  for (const auto& record : entity.CurrentUserGroupRankingMemberResults) {
    // Null records are skipped before the limit is tested and do not use up a place: with a limit
    // of 2, the records A, null, B, C give the rows A and B.
    if (!record) continue;
    if (MemberListViewModel.size() >= static_cast<std::size_t>(MemberLimit)) break;
    auto info = std::make_shared<UIMemberDetailInfoViewModel>();
    // The rows are for display only, so selecting and the back click are both switched off.
    info->IsEnableSelect = false;
    info->IsEnableBackClick = false;
    info->RankNum = record->rank;
    info->AvatarUrlImageViewModel = std::make_shared<UIUrlImageViewModel>(AvatarUrlOf(record->user), pageLifeTime);
    info->UserName = record->user ? TextOr(record->user->name) : std::string();
    info->Score = TextOr(record->score);
    info->IsYou = record->user && record->user->isMe;
    auto row = std::make_shared<UICommonMemberListItemViewModel>();
    row->DetailInfo = std::move(info);
    MemberListViewModel.push_back(std::move(row));
  }
  // A new frame object for each load; the page must fetch it again after the load to draw the new
  // rows.
  auto frame = std::make_shared<UICommonListFrameViewModel>();
  frame->DisplayType = CommonListType::Member;
  frame->DisplayDataList = CommonListRows::Of(MemberListViewModel);
  frame->CreateTypeList = {CommonListType::Member};
  MemberListFrameViewModel = std::move(frame);
}

// Joins the server's reasons, one per line. A null reason counts as empty text: "A", null, "B"
// gives "A", an empty line and "B". Leading empty reasons add no line, because the break is added
// only once there is text.
std::string UIRankingDetailMainViewModel::JoinReasons(const std::optional<std::vector<std::optional<std::string>>>& reasons) {
  std::string text;
  if (!reasons) return text;
  for (const auto& reason : *reasons) {
    if (!text.empty()) text += "\n";
    text += reason.value_or(std::string());
  }
  return text;
}

// Asks the server whether the player may leave their present community. The result is true only if
// the request succeeded and leaving is allowed; failure and refusal both give false.
plat::Task<bool> UIRankingDetailMainViewModel::OnPrepareLeavingUserGroupApiAsync(plat::CancellationToken token) {
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<PrepareLeavingUserGroupEntity> prepare = service->PrepareLeavingUserGroupAsync(token);
  const PrepareLeavingUserGroupEntity entity = co_await prepare;
  if (!entity.IsSuccess) co_return false;
  // The dialog view model is optional here: the answer is returned without it too.
  if (const auto dialog = CommunityJoinDialogViewModel) {
    dialog->IsLeaveable = entity.Leaveable;
    // Cleared when leaving is allowed, so reasons from an earlier refusal do not linger.
    dialog->LeaveErrorMessage = entity.Leaveable ? std::string() : JoinReasons(entity.Reasons);
  }
  co_return entity.Leaveable;
}

// Leaves the present community. The flag is cleared only after the server confirms, so a failed
// request keeps the player marked as a member.
plat::Task<bool> UIRankingDetailMainViewModel::OnLeaveUserGroupApiAsync(plat::CancellationToken token) {
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<LeaveUserGroupEntity> leave = service->LeaveUserGroupAsync(token);
  const LeaveUserGroupEntity entity = co_await leave;
  if (!entity.IsSuccess) co_return false;
  IsJoinedCommunityMySelf = false;
  co_return true;
}

// Asks whether the player may join and puts the answer into the join dialog's view model. True
// means that the dialog is filled, not that joining is allowed: a refusal also returns true, with
// IsJoinable false and the reasons in ErrorMessage.
plat::Task<bool> UIRankingDetailMainViewModel::OnPrepareJoiningUserGroupApiAsync(std::string communityId,
                                                                                 plat::CancellationToken token) {
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<PrepareJoiningUserGroupEntity> prepare = service->PrepareJoiningUserGroupAsync(std::move(communityId), token);
  const PrepareJoiningUserGroupEntity entity = co_await prepare;
  const auto dialog = CommunityJoinDialogViewModel;
  // Without the dialog view model there is nowhere to put the answer, so this counts as failure
  // even if the request succeeded.
  if (!dialog || !entity.IsSuccess) co_return false;
  dialog->IsJoinable = entity.Joinable;
  dialog->CommunityName = entity.UserGroup ? TextOr(entity.UserGroup->name) : std::string();
  dialog->ErrorMessage = entity.Joinable ? std::string() : JoinReasons(entity.Reasons);
  co_return true;
}

// Joins the community and updates the local flags. Success needs both the server's confirmation
// and the joined group in the reply.
plat::Task<bool> UIRankingDetailMainViewModel::OnJoinUserGroupApiAsync(std::uint64_t communityId, plat::CancellationToken token) {
  const auto service = _userGroupInfoService;
  if (!service) co_return false;
  plat::Task<JoinUserGroupEntity> join = service->JoinUserGroupAsync(communityId, token);
  const JoinUserGroupEntity entity = co_await join;
  if (!entity.IsSuccess || !entity.UserGroup) co_return false;
  IsJoinedCommunityMySelf = true;
  // Marks the shown community as joined only if it is the one in the reply. The refresh after a
  // join relies on this flag to hide the join button, as it does not load CommunityData again.
  if (CommunityData && CommunityData->Id == TextOr(entity.UserGroup->id)) CommunityData->IsJoined = true;
  co_return true;
}

// Works out whether the player belongs to any community. Without the service the flag keeps its
// value; if the player's record is missing it becomes false.
plat::Task<> UIRankingDetailMainViewModel::OnGetMyCommunityInfoAsync(plat::CancellationToken token) {
  const auto service = _pageCommonInfoService;
  if (!service) co_return;
  const std::shared_ptr<PageCommonInfoDomain> domain = co_await service->GetPageCommonInfoAsync(false, token);
  const auto me = domain ? domain->MyselfEntity().Record() : nullptr;
  IsJoinedCommunityMySelf = me && me->userGroup;
}

// Finds the id to join as a number. Nothing is returned when neither source has an id or the text
// is not a valid unsigned 64-bit number.
std::optional<std::uint64_t> UIRankingDetailMainViewModel::TryParseCommunityId() const {
  std::string text;
  // The dialog's id comes first, and CommunityData is consulted only if that is empty. Unreadable
  // text does not fall through: "abc" in the dialog and "12" in CommunityData give no id, not 12.
  if (CommunityJoinDialogViewModel) text = CommunityJoinDialogViewModel->CommunityId;
  if (text.empty() && CommunityData) text = CommunityData->Id;
  if (text.empty()) return std::nullopt;
  return plat::TryParse<std::uint64_t>(text);
}

// Accepts http and https addresses with a host and without blanks or control characters. This
// checks the form only, not whether the address exists.
bool UIRankingDetailMainViewModel::IsOpenableWebAddress(const std::string& url) {
  std::string scheme;
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  // Everything before the first "://" must be the scheme, so leading blanks or other text in front
  // of "http" are refused.
  scheme = url.substr(0, colon);
  // Schemes are compared without regard to case, so "HTTPS" passes. The unsigned char matters
  // because tolower is undefined for negative values, which a plain char can hold.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return false;
  // Skips the three characters of "://": with "https" the colon is at 5 and the host starts at 8.
  // An address of just 8 characters has no host and is refused.
  const std::size_t host = colon + 3;
  // One of these characters right after the slashes means that the host is empty.
  if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#' || url[host] == ':' || url[host] == '@')
    return false;
  // Looks at the whole address: 0x20 is the space, the values below it and 0x7f are control
  // characters. Bytes from 0x80 up are let through.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// The one source of the link for drawing the buttons and for the click handler, so both agree on
// whether there is a link to open.
std::string UIRankingDetailMainViewModel::ExternalLinkToOpen() const {
  std::string link;
  // Normal uses the angler's community; the other modes use the loaded community. Either may be
  // missing, which gives an empty link that the check below turns down.
  if (DisplayMode != RankingDetailDisplayMode::Normal)
    link = CommunityData ? CommunityData->ExternalUrl : std::string();
  else
    link = UserGroup ? TextOr(UserGroup->externalUrl) : std::string();
  return IsOpenableWebAddress(link) ? link : std::string();
}

}  // namespace nerolu
