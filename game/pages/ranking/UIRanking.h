#pragma once
// UIRanking: the view of the ranking page ("Ranking"). While a season runs it shows the
// season ranking by zavo tab, and while a community event runs also the community ranking
// and the event's player ranking with the player's own community; without a season only the
// out-of-term area and the footer. Everything it shows comes from UIRankingMainViewModel,
// drawn by direct calls (no change flags): switching modes redraws from the rows held.
//
// A tapped season or community row fires "ranking_detail" with a UIRankingDetailPageParameter;
// player rows are not selectable. Pull to refresh reloads the shown mode's list bypassing the
// caches; the foreground reload (strictly past the project's reloadBackGroundTimeSec) and the
// return with a server update reload everything the page holds. A load that comes back after
// the player left its zavo tab or mode draws nothing: what the player chose since has drawn.
//
// The page lowers only the skip-animation levels it raised itself (each pull holds exactly one,
// given back on every exit, failure and cancellation included), so its opening never takes a
// level another screen holds. Work it starts without awaiting runs in the view's task scope.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat {
class Button;
class Image;
}  // namespace plat

namespace nerolu {

class CommonListItemDetailInfoBase;
struct ProjectSettings;
class PullToRequestFunction;
class UIButton;
class UICommonListFrame;
class UINewsDialogViewModel;
class UIRankingMainViewModel;
class UIText;
class UIUrlImage;

class UIRanking final : public plat::Cloneable<UIRanking, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;

  enum class RankingMode : std::int32_t { NormalRanking = 0, CommunityRanking = 1, PlayerRanking = 2 };

  static constexpr std::int32_t ListLoadDelayFrameCount = 4;
  static constexpr std::string_view EventRankingDetail = "ranking_detail";
  static constexpr std::string_view RankingRewardPageName = "RankingReward";

  UIRanking() = default;
  UIRanking(const UIRanking& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIRankingMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<plat::Transform> rankingDataArea;
  kiv::ComponentLink<plat::Transform> outOfTermArea;
  kiv::ComponentLink<UIText> titleText;
  kiv::ComponentLink<UIText> seasonText;
  kiv::ComponentLink<UIText> termText;
  kiv::ComponentLink<plat::Transform> rewardButton;
  kiv::ComponentLink<plat::Transform> eventDetailButton;
  kiv::ComponentLink<plat::Transform> myCommunityArea;
  kiv::ComponentLink<UIText> myCommunityNameText;
  kiv::ComponentLink<UIUrlImage> myCommunityImage;
  kiv::ComponentLink<plat::Image> myCommunityFrameImage;
  /// Four sprite names: rank 1, rank 2, rank 3, any other rank.
  std::vector<std::string> myCommunityFrameSprites;
  kiv::ComponentLink<plat::Transform> communityConfirmButton;
  kiv::ComponentLink<UICommonListFrame> listFrame;
  kiv::ComponentLink<UICommonListFrame> listFrameZavoTabButton;
  kiv::ComponentLink<plat::Transform> tabArea;
  kiv::ComponentLink<UIButton> tabLeftButton;
  kiv::ComponentLink<UIButton> tabRightButton;
  kiv::ComponentLink<plat::RectTransform> tabSelectedRectTransform;
  kiv::ComponentLink<plat::Transform> switchRankingButtonObject;
  kiv::ComponentLink<UIButton> switchRankingButton;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopPageAsync(std::string beforePageName, std::string pageName, std::any parameter, bool isServerUpdate,
                              plat::CancellationToken token) override;
  void StartMainUI() override;
  void OnEnterForeGround(float backGroundTimeSec) override;

  // --- handlers bound in the page's scene ----------------------------------------------------
  void OnClickRewardButton();
  void OnClickEventDetailButton();
  void OnClickSwitchRankingButton();
  void OnClickTabLeftButton();
  void OnClickTabRightButton();
  void OnClickCommunityConfirmButton();
  void RefreshItems(const std::shared_ptr<PullToRequestFunction>& refreshFunction);

  // --- the lists' select actions ---------------------------------------------------------------
  plat::Task<> OnClickZavoTabButton(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectRankingList(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> OnSelectCommunityRankingList(CardPtr component, bool isLong, CardPtr currentSelectInfo);

  // --- drawing and loads ----------------------------------------------------------------------
  void SetRankingMode(RankingMode mode);
  [[nodiscard]] RankingMode CurrentRankingMode() const noexcept { return _rankingMode; }
  [[nodiscard]] const std::optional<std::uint64_t>& SelectedZavoTabButtonId() const noexcept {
    return _selectedZavoTabButtonId;
  }
  [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
  [[nodiscard]] const std::shared_ptr<PullToRequestFunction>& RankingRefreshFunction() const noexcept {
    return _rankingRefreshFunction;
  }
  plat::Task<> SetMyCommunityDataAsync(plat::CancellationToken token);
  void SetMyCommunityFrameImage();
  plat::Task<> DataLoadingAsync(std::shared_ptr<PullToRequestFunction> refreshFunction, plat::CancellationToken token);
  plat::Task<> ReloadAsync(plat::CancellationToken token);
  plat::Task<> OnClickCommunityConfirmButtonImplAsync(plat::CancellationToken token);
  /// The sprite of the own-community frame for a rank: 1, 2, 3 their own, any other the fourth.
  [[nodiscard]] static std::size_t FrameSpriteIndexOf(std::int32_t rank) noexcept;

 protected:
  void OnDestroy() override;

 private:
  void DrawNormalRanking();
  void DrawEventLayout();
  void ShowRankingRows(bool isSeason);
  void WireControls();
  void StartRefresh(std::shared_ptr<PullToRequestFunction> refreshFunction);
  void StartPageTask(plat::Task<> (UIRanking::*work)(plat::CancellationToken));
  [[nodiscard]] std::int32_t ViewModelRankOrZero() const;

  std::shared_ptr<UIRankingMainViewModel> _viewModel;
  std::shared_ptr<const ProjectSettings> _projectSettings;
  std::shared_ptr<UINewsDialogViewModel> _newsDialogViewModel;
  RankingMode _rankingMode = RankingMode::NormalRanking;
  std::optional<std::uint64_t> _selectedZavoTabButtonId;
  bool _isInitialized = true;
  std::shared_ptr<PullToRequestFunction> _rankingRefreshFunction;
  bool controlsWired_ = false;
};

}  // namespace nerolu
