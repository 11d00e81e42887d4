#pragma once
// UIRankingDetailInfo: one entry of a ranking in one of three layouts: Normal (the weight
// ranking of a season: player, user group, caught zavo and its weight), Community (a user
// group and its score) and Player (a player, the group name and the score, with the MVP mark
// on the first place). Rank backgrounds for 1, 2, 3 and every other rank; the own entry
// shows its badge and the style's tint. Weights and scores read "#,##0.#####"; a weight text
// wider than its maximum gets the same negative padding on both sides, so it overflows
// evenly. Texts without a group name (Normal and Player) hide the group text.
//
// UIRankingRewardContent: one prize of the ranking reward page: the single rank or the rank
// range it covers (the block not chosen is left as it is), and its reward parts, rebuilt
// under the reward area on every update.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/RecordsFwd.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/card/ranking/UIRankingRewardContentPart.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace nerolu {

enum class RankingDetailDisplayMode : std::int32_t { Normal = 0, Community = 1, Player = 2 };

class UIRankingDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIRankingDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  RankingId Id;
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  std::int32_t RankNum = 0;
  std::shared_ptr<UIUrlImageViewModel> AvatarUrlImageViewModel;
  std::string UserName;
  /// The player's group (Normal mode); its name is shown.
  std::shared_ptr<const ::nerolu::UserGroup> UserGroup;
  std::shared_ptr<UIUrlImageViewModel> ZavoUrlImageViewModel;
  float Weight = 0.0f;
  bool IsYou = false;
  std::string ScoreModeDisplayName;
  std::optional<std::string> ScoreModeGroupName;
  /// Decimal text.
  std::string Score;
  std::string ExternalUrl;
  std::string GroupId;
  bool IsJoined = false;
  RankingDetailDisplayMode DisplayMode = RankingDetailDisplayMode::Normal;
};

/// The sprite of a rank's background: 1, 2 and 3 their own, every other rank the last.
[[nodiscard]] const std::string& RankBackgroundSprite(std::int32_t rank, const std::string& first, const std::string& second,
                                                      const std::string& third, const std::string& other);
/// A score text as the ranking cards show it: a number (any style, invariant culture) as
/// "#,##0.#####", anything else unchanged.
[[nodiscard]] std::string RankingScoreText(const std::string& score);

class UIRankingDetailInfo : public plat::Cloneable<UIRankingDetailInfo, CommonListItemDetailInfoBase>,
                            public kiv::IAnimatablePageObject {
 public:
  UIRankingDetailInfo() = default;
  UIRankingDetailInfo(const UIRankingDetailInfo& other);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::Image> rankBg;
  std::string firstRankBgImg;
  std::string secondRankBgImg;
  std::string thirdRankBgImg;
  std::string otherRankBgImg;
  kiv::ComponentLink<UIText> rankNumText;
  kiv::ComponentLink<UIUrlImage> avatarUrlImage;
  kiv::ComponentLink<UIText> userNameText;
  kiv::ComponentLink<UIText> userGroupNameText;
  kiv::ComponentLink<plat::Transform> zavoArea;
  kiv::ComponentLink<plat::Transform> scoreArea;
  kiv::ComponentLink<UIUrlImage> zavoUrlImage;
  kiv::ComponentLink<UIText> weightTxt;
  kiv::ComponentLink<UIText> scoreValueText;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> horizontalLayoutGroup;
  kiv::ComponentLink<plat::Transform> youBatchObject;
  kiv::ComponentLink<plat::Image> mvpImage;

  [[nodiscard]] std::shared_ptr<UIRankingDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIRankingDetailInfoViewModel>(ViewModel());
  }
  /// Binds and draws; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIRankingDetailInfoViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void SetZavoArea(const UIRankingDetailInfoViewModel& model);
  void SetScoreArea(const UIRankingDetailInfoViewModel& model);

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 private:
  /// Rank block, name, group, score or weight, own-entry badge and tint.
  void DrawTexts(const UIRankingDetailInfoViewModel& model);
  plat::Task<> DrawAfterPicturesAsync(std::shared_ptr<UIRankingDetailInfoViewModel> model, plat::Task<> pictures);
};

class UIRankingRewardContentViewModel : public kiv::ViewModelBase {
 public:
  UIRankingRewardContentViewModel() : kiv::ViewModelBase(true) {}

  /// 0: not a single rank.
  std::int32_t SingleRank = 0;
  std::optional<std::string> RankRange;
  std::vector<std::shared_ptr<UIRankingRewardContentPartViewModel>> RankingRewardContentPartViewModelList;
};

class UIRankingRewardContent : public plat::Cloneable<UIRankingRewardContent, kiv::ViewBase> {
 public:
  static constexpr std::int32_t singleRankAreaLeft = 36;
  static constexpr std::int32_t singleRewardAreaLeft = 110;
  static constexpr std::int32_t rankRangeAreaLeft = 0;
  static constexpr std::int32_t rankRangeRewardAreaLeft = 76;

  UIRankingRewardContent() = default;
  UIRankingRewardContent(const UIRankingRewardContent& other);

  kiv::ComponentLink<plat::Transform> singleRankObject;
  kiv::ComponentLink<plat::Transform> rankRangeObject;
  kiv::ComponentLink<plat::Image> singleRankBg;
  std::string firstRankBgImg;
  std::string secondRankBgImg;
  std::string thirdRankBgImg;
  std::string otherRankBgImg;
  kiv::ComponentLink<plat::HorizontalLayoutGroup> rankAreaLayoutGroup;
  kiv::ComponentLink<UIText> singleRankNumTxt;
  kiv::ComponentLink<UIText> rankRangeTxt;
  /// The reward area's group (stacked vertically in the layout; only its left padding is set here).
  kiv::ComponentLink<plat::HorizontalLayoutGroup> rewardAreaLayoutGroup;
  kiv::ComponentLink<plat::RectTransform> rewardArea;
  std::shared_ptr<plat::GameObject> rankingRewardContentPartPrefab;
  kiv::ComponentLink<plat::Transform> gameObjectBar;

  [[nodiscard]] std::shared_ptr<UIRankingRewardContentViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIRankingRewardContentViewModel>(ViewModel());
  }
  plat::Task<> InitializeAsync(std::shared_ptr<UIRankingRewardContentViewModel> viewModel, plat::CancellationToken token);
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  void HiddenBar();
};

}  // namespace nerolu
