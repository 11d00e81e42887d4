/*
 * Draws one reward in sequence, so the picture's load starts only after the icon is done, and the
 * value text comes last. An image whose model is missing is hidden rather than left over from an
 * earlier reward.
 */
#include "game/ui/card/ranking/UIRankingRewardContentPart.h"

#include <utility>

#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

UIRankingRewardContentPart::UIRankingRewardContentPart(const UIRankingRewardContentPart& other)
    : Cloneable(other),
      tokenImg(CopyLink(other.tokenImg, other)),
      urlImage(CopyLink(other.urlImage, other)),
      valueTxt(CopyLink(other.valueTxt, other)) {}

plat::Task<> UIRankingRewardContentPart::InitializeAsync(std::shared_ptr<UIRankingRewardContentPartViewModel> viewModel,
                                                         plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIRankingRewardContentPart::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Keeps the card object in memory over both waits. IsAlive is asked again after each, since the
  // card may be destroyed while an image loads, and its links must not be used then.
  const auto self = WeakSelfOf(*this).lock();
  if (const auto icon = tokenImg.Get(*this); icon && model->TokenImgViewModel) {
    plat::Task<> load = icon->InitializeAsync(model->TokenImgViewModel, token);
    co_await load;
    if (!self->IsAlive()) co_return;
  }
  ShowLinked(tokenImg, *this, model->TokenImgViewModel != nullptr);
  if (const auto picture = urlImage.Get(*this); picture && model->UrlImageViewModel) {
    plat::Task<> load = picture->InitializeAsync(model->UrlImageViewModel, token);
    co_await load;
    if (!self->IsAlive()) co_return;
  }
  ShowLinked(urlImage, *this, model->UrlImageViewModel != nullptr);
  if (const auto value = valueTxt.Get(*this)) value->SetText(model->Value, false);
}

}  // namespace nerolu
