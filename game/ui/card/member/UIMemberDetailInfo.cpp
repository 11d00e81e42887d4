/*
 * Draws one member's row. InitializeAsync binds the model, and the forced refresh leads to
 * UpdateViewAsync, which does the drawing. The click settings go first, then the avatar is
 * awaited, and rank, name, badge, tint and score follow only if the view is still alive. The page
 * transition methods do nothing and finish at once.
 */
#include "game/ui/card/member/UIMemberDetailInfo.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// A field missing from this list would start at its default in a clone. The links go through
// CopyLink together with the card copied from, while the sprite names are plain strings and are
// copied directly.
UIMemberDetailInfo::UIMemberDetailInfo(const UIMemberDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      bgImage(CopyLink(other.bgImage, other)),
      rankBg(CopyLink(other.rankBg, other)),
      firstRankBgImg(other.firstRankBgImg),
      secondRankBgImg(other.secondRankBgImg),
      thirdRankBgImg(other.thirdRankBgImg),
      otherRankBgImg(other.otherRankBgImg),
      rankNumText(CopyLink(other.rankNumText, other)),
      avatarUrlImage(CopyLink(other.avatarUrlImage, other)),
      userNameText(CopyLink(other.userNameText, other)),
      youBatchObject(CopyLink(other.youBatchObject, other)),
      userScoreText(CopyLink(other.userScoreText, other)) {}

plat::Task<> UIMemberDetailInfo::InitializeAsync(std::shared_ptr<UIMemberDetailInfoViewModel> viewModel,
                                                 plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIMemberDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  const auto self = WeakSelfOf(*this).lock();
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  if (const auto avatar = avatarUrlImage.Get(*this)) {
    // The avatar is the only user of the token here, so the token can be moved into the call.
    plat::Task<> load = avatar->InitializeAsync(model->AvatarUrlImageViewModel, std::move(token));
    co_await load;
    if (!self->IsAlive()) co_return;
  }
  // Ranks 1 to 3 have a sprite each and the others share the fourth, so rank 4 and the default
  // rank 0 look alike.
  if (const auto bg = rankBg.Get(*this))
    bg->set_spriteName(RankBackgroundSprite(model->RankNum, firstRankBgImg, secondRankBgImg, thirdRankBgImg, otherRankBgImg));
  if (const auto rank = rankNumText.Get(*this)) rank->SetText(std::to_string(model->RankNum), false);
  if (const auto name = userNameText.Get(*this)) name->SetText(model->UserName, false);
  ShowLinked(youBatchObject, *this, model->IsYou);
  // White is written for the other members too: it leaves the image's own colours unchanged and
  // clears the tint when a row is drawn again for someone else.
  if (const auto bg = bgImage.Get(*this))
    bg->set_color(model->IsYou ? Style::GetImageColor(kiv::Kiv::H("RankingYourBgColor")) : plat::Color{1, 1, 1, 1});
  // A score of 1234.50 is shown as 1,234.5.
  if (const auto score = userScoreText.Get(*this)) score->SetText(RankingScoreText(model->Score), false);
}

// The callbacks of these overrides are not called; the returned task, already complete, is the
// only sign that a transition is over.
plat::Task<> UIMemberDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIMemberDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIMemberDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIMemberDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIMemberDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIMemberDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
