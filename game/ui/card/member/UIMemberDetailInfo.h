/*
 * Declares a member's row and the model it is drawn from. A caller fills the model and passes it
 * to InitializeAsync, which binds it and so leads to UpdateViewAsync; values changed later reach
 * the screen through another run of that method. The row also takes part in page transitions,
 * through overrides that have nothing to animate.
 */
#pragma once
// UIMemberDetailInfo: one member of a user group in the community view's member list: rank
// and its background (1, 2, 3, every other), avatar, name, the score as "#,##0.#####" (a
// text that is no number as it stands), and the own entry's badge and tint.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

// The defaults describe a row that can't be selected and is not marked as the player's own.
class UIMemberDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIMemberDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  // Used twice, as the number shown and to choose the background sprite; the default 0 gets the
  // sprite of the other ranks.
  std::int32_t RankNum = 0;
  // Handed to the avatar's view as it is, null included.
  std::shared_ptr<UIUrlImageViewModel> AvatarUrlImageViewModel;
  std::string UserName;
  /// Decimal text.
  std::string Score;
  // Drives both the badge and the background tint.
  bool IsYou = false;
};

class UIMemberDetailInfo : public plat::Cloneable<UIMemberDetailInfo, CommonListItemDetailInfoBase>,
                           public kiv::IAnimatablePageObject {
 public:
  UIMemberDetailInfo() = default;
  UIMemberDetailInfo(const UIMemberDetailInfo& other);

  kiv::ComponentLink<plat::Image> bgImage;
  kiv::ComponentLink<plat::Image> rankBg;
  // These four are sprite names, not links, so a clone takes over the text itself.
  std::string firstRankBgImg;
  std::string secondRankBgImg;
  std::string thirdRankBgImg;
  // For ranks outside 1 to 3.
  std::string otherRankBgImg;
  kiv::ComponentLink<UIText> rankNumText;
  kiv::ComponentLink<UIUrlImage> avatarUrlImage;
  kiv::ComponentLink<UIText> userNameText;
  kiv::ComponentLink<plat::Transform> youBatchObject;
  kiv::ComponentLink<UIText> userScoreText;

  // Null when no model is bound or the bound one is of another type, so the result has to be
  // tested before use.
  [[nodiscard]] std::shared_ptr<UIMemberDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIMemberDetailInfoViewModel>(ViewModel());
  }
  /// Binds and draws; nothing for no view model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIMemberDetailInfoViewModel> viewModel, plat::CancellationToken token);
  // Ignores updateFlag and redraws the whole row, avatar included.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;
};

}  // namespace nerolu
