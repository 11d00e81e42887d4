#pragma once
// UIRankingDetail: the view of the ranking detail page ("RankingDetail"). Normal shows a
// season result (angler, their community and its link, zavo, weight, date, land, tackle),
// Community a community (name, avatar, link, "#rank", score, members, the join button,
// hidden on the own community); Player shows neither area. Drawn by direct calls. The join
// runs RankingDetailJoinFlow; a successful join reloads the player's community and the
// members and hides the join button.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/ranking/detail/RankingDetailPageActions.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace plat {
class RawImage;
}

namespace nerolu {

class UICommonListFrame;
class UILandImage;
class UIRaritySymbol;
class UITackleParts;
class UIExternalLinkDialogViewModel;
class UIRankingDetailMainViewModel;
class UIText;
class UIUrlImage;

class UIRankingDetail final : public plat::Cloneable<UIRankingDetail, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  UIRankingDetail() = default;
  UIRankingDetail(const UIRankingDetail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIRankingDetailMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  /// Background heights of the two areas, in layout units.
  static constexpr float NormalBgHeight = 1528.0F;
  static constexpr float CommunityBgHeight = 1700.0F;

  /// The page background, whose height the shown area sets.
  kiv::ComponentLink<plat::RectTransform> background;
  kiv::ComponentLink<plat::Transform> normalRankingAreaObject;
  kiv::ComponentLink<plat::Transform> communityRankingAreaObject;
  // Normal.
  kiv::ComponentLink<UIUrlImage> avatarUrlImage;
  kiv::ComponentLink<UIText> mainText;
  kiv::ComponentLink<plat::Transform> mainExternalLinkButton;
  kiv::ComponentLink<plat::Transform> subGroupObject;
  kiv::ComponentLink<UIText> subText;
  kiv::ComponentLink<plat::Transform> subExternalLinkButton;
  kiv::ComponentLink<UIUrlImage> zavoUrlImage;
  kiv::ComponentLink<UIText> zavoNameText;
  /// The zavo picture's two targets: a squid is drawn into squidImage, any other zavo into
  /// zavoImage; only the target is shown.
  kiv::ComponentLink<plat::RawImage> zavoImage;
  kiv::ComponentLink<plat::RawImage> squidImage;
  kiv::ComponentLink<UIText> weightTxt;
  kiv::ComponentLink<UIText> dateTxt;
  kiv::ComponentLink<UIText> landTitleTxt;
  kiv::ComponentLink<UIText> landIdTxt;
  kiv::ComponentLink<UILandImage> landImage;
  kiv::ComponentLink<UIRaritySymbol> raritySymbol;
  kiv::ComponentLink<UIText> tackleIdTxt;
  /// The fixed row of tackle-part views: the lure, then the reel.
  std::vector<kiv::ComponentLink<UITackleParts>> tacklePartsArray;
  kiv::ComponentLink<UIUrlImage> tackleUrlImage;
  // Community.
  kiv::ComponentLink<UIUrlImage> communityAvatarUrlImage;
  kiv::ComponentLink<UIText> communityMainText;
  kiv::ComponentLink<plat::Transform> communityMainExternalLinkButton;
  kiv::ComponentLink<UIText> communityRankText;
  kiv::ComponentLink<UIText> communityTotalScoreText;
  kiv::ComponentLink<UICommonListFrame> memberListFrame;
  kiv::ComponentLink<plat::Transform> joinButton;

  /// What the page asks of the world outside (tests put scripted ones here).
  RankingDetailPageActions Actions = RankingDetailPageActions::Game();

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}

  void OnClickExternalLinkButton();
  void OnClickJoinButton();
  plat::Task<> OnClickExternalLinkButtonImplAsync(plat::CancellationToken token);
  plat::Task<> OnClickJoinButtonImplAsync(plat::CancellationToken token);

  plat::Task<> SetDisplayModeAsync(RankingDetailDisplayMode mode, plat::CancellationToken token);
  plat::Task<> SetNormalDisplayModeAsync(plat::CancellationToken token);
  plat::Task<> SetCommunityDisplayModeAsync(plat::CancellationToken token);
  plat::Task<> RefreshCommunityDisplayAsync(plat::CancellationToken token);

 private:
  void WireControls();
  void ShowJoinButton();
  void SetBackgroundHeight(float height);

  std::shared_ptr<UIRankingDetailMainViewModel> _viewModel;
  std::shared_ptr<UIExternalLinkDialogViewModel> _externalLinkDialogViewModel;
  bool controlsWired_ = false;
};

}  // namespace nerolu
