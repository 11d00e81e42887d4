/*
 * Fills one whale-history row from its view model in two stages. UpdateViewAsync first sets the
 * select and back-click flags and waits for the three pictures, then, if the row is still alive,
 * writes the texts, badge and background colour. InitializeAsync is the way in and ignores a null
 * model. The page-animation methods have nothing to play and return finished tasks.
 */
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"

#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/NumberFormatter.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// Every field of the row is a link, rebuilt here against the source row; a new link must be added
// to this list to survive cloning.
UIWhaleHistoryDetailInfo::UIWhaleHistoryDetailInfo(const UIWhaleHistoryDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      bgImage(CopyLink(other.bgImage, other)),
      avatarUrlImage(CopyLink(other.avatarUrlImage, other)),
      userNameText(CopyLink(other.userNameText, other)),
      dateTimeTxt(CopyLink(other.dateTimeTxt, other)),
      whaleUrlImage(CopyLink(other.whaleUrlImage, other)),
      hitNumTxt(CopyLink(other.hitNumTxt, other)),
      tokenImg(CopyLink(other.tokenImg, other)),
      tokenValueTxt(CopyLink(other.tokenValueTxt, other)),
      youBatchObject(CopyLink(other.youBatchObject, other)) {}

plat::Task<> UIWhaleHistoryDetailInfo::InitializeAsync(std::shared_ptr<UIWhaleHistoryDetailInfoViewModel> viewModel,
                                                       plat::CancellationToken token) {
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

plat::Task<> UIWhaleHistoryDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Keeps the row object in existence over the wait, so that IsAlive can be asked after it.
  const auto self = WeakSelfOf(*this).lock();
  // Both flags are applied before the wait, so the row reacts correctly to input while its
  // pictures are still loading.
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  std::vector<plat::Task<>> images;
  // A picture whose link gives nothing is skipped, and the others still load.
  if (const auto avatar = avatarUrlImage.Get(*this)) images.push_back(avatar->InitializeAsync(model->AvatarUrlImageViewModel, token));
  if (const auto whale = whaleUrlImage.Get(*this)) images.push_back(whale->InitializeAsync(model->WhaleUrlImageViewModel, token));
  if (const auto icon = tokenImg.Get(*this)) images.push_back(icon->InitializeAsync(model->TokenImgViewModel, token));
  plat::Task<> all = plat::WhenAll(std::move(images));
  co_await all;
  // Nothing on the row may be written once it was destroyed during the loading.
  if (!self->IsAlive()) co_return;
  if (const auto name = userNameText.Get(*this)) name->SetText(model->UserName, false);
  if (const auto date = dateTimeTxt.Get(*this)) {
    // The match is exact: "en-GB" also gets the year-first form. A catch at 14:07 shows the hour
    // as 2 in either form, with a day marker after it.
    const bool english = kiv::KivLocalize::GetSelectLocaleCode() == "en-US";
    date->SetText(plat::FormatDateTime(model->DateTime, english ? "M/dd/yyyy, h:mm tt" : "yyyy/M/dd, h:mm tt"), false);
  }
  if (const auto hits = hitNumTxt.Get(*this)) hits->SetText(std::to_string(model->HitNum), false);
  // Groups thousands and drops trailing zeros: 1234.5 reads "1,234.5" and 0 reads "0".
  if (const auto value = tokenValueTxt.Get(*this)) value->SetText(plat::FormatDecimal(model->TokenValue, "#,##0.####"), false);
  ShowLinked(youBatchObject, *this, model->IsYou);
  // Both outcomes set a colour, because a row reused for someone else's catch would otherwise keep
  // the own-entry tint. The badge above is likewise set either way.
  if (const auto bg = bgImage.Get(*this))
    bg->set_color(model->IsYou ? Style::GetImageColor(kiv::Kiv::H("RankingYourBgColor")) : plat::Color{1, 1, 1, 1});
}

// The callback is dropped uncalled here and in the five methods below, so the returned task is the
// sole sign of completion.
plat::Task<> UIWhaleHistoryDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIWhaleHistoryDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIWhaleHistoryDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIWhaleHistoryDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIWhaleHistoryDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIWhaleHistoryDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

}  // namespace nerolu
