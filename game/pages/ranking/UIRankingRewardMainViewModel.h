#pragma once
// UIRankingRewardMainViewModel: what the ranking reward page shows: the current season's
// name and term, a zavo tab per prize target (after the tab for all zavo when the season has
// overall prizes) and the prize rows of one tab, each a single rank or a rank range with its
// rewards (a token icon, or an item's picture, and the display text).
//
// No season, or one whose term has ended, leaves IsRankingTerm false and loads no prizes:
// the page shows its out-of-term area. A prize target whose id is no unsigned 64-bit number
// gets no tab (and a log line). A yield that names no known kind shows as a GT token.
//
// Made once per visit by Create: online this class, offline UIRankingRewardTestMainViewModel,
// whose three operations complete at once and load nothing. Service failures pass through.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/Enums.h"
#include "game/protocol/RecordsFwd.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class RankingInfoService;
class UICommonListFrameViewModel;
class UICommonZavoTabButtonListItemViewModel;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIRankingRewardContentViewModel;
class UIZavoTabButtonViewModel;

class UIRankingRewardMainViewModel : public UIProjectMainViewModelBase {
 public:
  [[nodiscard]] static std::shared_ptr<UIRankingRewardMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIRankingRewardMainViewModel();
  ~UIRankingRewardMainViewModel() override;
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// A current season whose term has not ended.
  bool IsRankingTerm = false;
  std::string SeasonName;
  /// Local times.
  plat::DateTime StartDate;
  plat::DateTime EndDate;
  /// The season's end in UTC (the page checks it again on every tab choice).
  plat::DateTime EndUtcDate;
  std::vector<std::shared_ptr<UIRankingRewardContentViewModel>> RankingRewardContentViewModelList;
  std::vector<std::shared_ptr<UIZavoTabButtonViewModel>> ZavoTabButtonViewList;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameZavoTabButtonViewModel;
  std::vector<std::shared_ptr<UICommonZavoTabButtonListItemViewModel>> ZavoTabButtonListViewModel;
  bool HasOverallPrizes = false;

  /// Footer (back button) and header, the season, then the first tab's prizes.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  virtual plat::Task<> OnGetCurrentRankingSeasonApiAsync(plat::CancellationToken token);
  /// The prizes of a zavo, or the overall prizes for none, into the rows.
  virtual plat::Task<> OnGetCurrentRankingSeasonPrizesApiAsync(std::optional<std::uint64_t> zavoId,
                                                               plat::CancellationToken token);

  /// The token of a yield kind: GT, UT, NT and NUM their own; no token for ITEM (an
  /// argument-out-of-range failure); any other value (a kind the client does not know) GT.
  [[nodiscard]] static ETokenType ConvertTokenType(EYieldType type);
  /// Whether the season's term has ended at the clock's now.
  [[nodiscard]] bool IsSeasonOver() const;

 protected:
  std::shared_ptr<RankingInfoService> _rankingInfoService;
};

}  // namespace nerolu
