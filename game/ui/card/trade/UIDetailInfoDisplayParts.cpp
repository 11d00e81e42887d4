/*
 * Forwards a trade dialog's item to one of three child cards. Binding the view model leads to
 * UpdateViewAsync, which switches visibility, puts the chosen card into trade mode and awaits that
 * card's own InitializeAsync with the matching data from the model. Only the data field of the
 * current mode is read, so the other two may stay empty.
 */
#include "game/ui/card/trade/UIDetailInfoDisplayParts.h"

#include <utility>

#include "game/ui/card/base/CardSupport.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

UIDetailInfoDisplayParts::UIDetailInfoDisplayParts(const UIDetailInfoDisplayParts& other)
    : Cloneable(other),
      tackleDetailInfo(CopyLink(other.tackleDetailInfo, other)),
      tackleBoxDetailInfo(CopyLink(other.tackleBoxDetailInfo, other)),
      otherDetailInfo(CopyLink(other.otherDetailInfo, other)) {}

std::shared_ptr<UIDetailInfoDisplayPartsViewModel> UIDetailInfoDisplayParts::CurrentViewModel() const {
  // A bound model of another type casts to null, which UpdateViewAsync treats as nothing to draw.
  return std::dynamic_pointer_cast<UIDetailInfoDisplayPartsViewModel>(ViewModel());
}

plat::Task<> UIDetailInfoDisplayParts::InitializeAsync(std::shared_ptr<UIDetailInfoDisplayPartsViewModel> viewModel,
                                                       plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIDetailInfoDisplayParts::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Each call sets all three cards, so going from TackleMode to TackleBoxMode hides the tackle
  // card in the same step that shows the tackle-box card.
  const auto show = [this](Mode shown) {
    ShowLinked(tackleDetailInfo, *this, shown == Mode::TackleMode);
    ShowLinked(tackleBoxDetailInfo, *this, shown == Mode::TackleBoxMode);
    ShowLinked(otherDetailInfo, *this, shown == Mode::OtherMode);
  };
  switch (model->DisplayMode) {
    case Mode::TackleMode: {
      show(Mode::TackleMode);
      const auto card = tackleDetailInfo.Get(*this);
      // Visibility has already switched here, so with this link empty the other two cards are
      // hidden and nothing is drawn.
      if (!card) co_return;
      card->SetDisplayMode(UITackleDetailInfo::DisplayMode::TradeMode);
      plat::Task<> draw = card->InitializeAsync(model->TackleDetailInfoData, std::move(token));
      co_await draw;
      break;
    }
    case Mode::TackleBoxMode: {
      show(Mode::TackleBoxMode);
      const auto card = tackleBoxDetailInfo.Get(*this);
      if (!card) co_return;
      // The mode must be set before the draw, because it decides which picture, rarity, id and
      // sale label the card draws into.
      card->SetDisplayMode(UITackleBoxDetailInfo::DisplayMode::TradeMode);
      plat::Task<> draw = card->InitializeAsync(model->TackleBoxDetailInfoData, std::move(token));
      co_await draw;
      break;
    }
    case Mode::OtherMode: {
      show(Mode::OtherMode);
      const auto card = otherDetailInfo.Get(*this);
      if (!card) co_return;
      card->SetDisplayMode(UIOtherDetailInfo::DisplayMode::TradeMode);
      plat::Task<> draw = card->InitializeAsync(model->OtherDetailInfoData, std::move(token));
      co_await draw;
      break;
    }
  }
}

}  // namespace nerolu
