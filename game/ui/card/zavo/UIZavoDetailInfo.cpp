/*
 * Draws the card of one caught zavo and one tab of the zavo tab bar from their view models. The
 * card does its drawing in InitializeAsync, picture and stars before the texts, and binds its
 * model last, so its update method has nothing to do. The tab works the other way round: it binds
 * at once and leaves the drawing to UpdateViewAsync. Both ignore a null model and keep what they
 * show.
 */
#include "game/ui/card/zavo/UIZavoDetailInfo.h"

#include <utility>
#include <vector>

#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/WhenAll.h"
#include "platform/text/Format.h"

namespace nerolu {

using card::CopyLink;
using card::ShowLinked;

// The localised binder is duplicated, not shared, because InitializeAsync writes the weight into
// its arguments; with a shared one, drawing one card would change the weight argument of its
// clones.
UIZavoDetailInfo::UIZavoDetailInfo(const UIZavoDetailInfo& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      raritySymbol(CopyLink(other.raritySymbol, other)),
      imgNewIcon(CopyLink(other.imgNewIcon, other)),
      urlImage(CopyLink(other.urlImage, other)),
      zavoNameTxt(CopyLink(other.zavoNameTxt, other)),
      weightTxt(CopyLink(other.weightTxt, other)),
      weightLocalizeStringEvent(other.weightLocalizeStringEvent
                                    ? std::make_shared<plat::LocalizeStringEvent>(*other.weightLocalizeStringEvent)
                                    : nullptr) {}

// With this format 2.50 becomes "2.5", 3 becomes "3" and 0 stays "0".
std::string UIZavoDetailInfo::WeightArgument(float weight) { return plat::ToString(weight, kWeightFormat); }

plat::Task<> UIZavoDetailInfo::InitializeAsync(std::shared_ptr<UIZavoDetailInfoViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  // Keeps the card object in memory across the await below, as the code after it goes on using the
  // members.
  const auto self = WeakSelfOf(*this).lock();
  if (!self) co_return;
  SetEnableSelect(viewModel->IsEnableSelect);
  SetEnableBackClick(viewModel->IsEnableBackClick);
  {
    std::vector<plat::Task<>> draws;
    if (const auto image = urlImage.Get(*this)) draws.push_back(image->InitializeAsync(viewModel->UrlImageViewModel, token));
    if (const auto stars = raritySymbol.Get(*this)) draws.push_back(stars->InitializeAsync(viewModel->RaritySymbolViewModel, token));
    // Picture and stars are awaited together; the NEW mark, name and weight are set only once both
    // are done.
    plat::Task<> all = plat::WhenAll(std::move(draws));
    co_await all;
  }
  // Holding self keeps the memory but does not stop the card from being destroyed while its
  // picture loads, so this is asked before drawing goes on.
  if (!self->IsAlive()) co_return;
  ShowLinked(imgNewIcon, *this, viewModel->IsDisplayNewIcon);
  if (const auto name = zavoNameTxt.Get(*this)) name->SetText(viewModel->ZavoName, false);
  if (weightLocalizeStringEvent) {
    weightLocalizeStringEvent->arguments = {WeightArgument(viewModel->Weight)};
    weightLocalizeStringEvent->RefreshString();
    if (const auto weight = weightTxt.Get(*this)) weight->SetText(weightLocalizeStringEvent->Text(), false);
  }
  // Last use of the model and the token, so both can be moved; the draws above took copies of the
  // token because it is still needed here.
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIZavoDetailInfo::UpdateViewAsync(std::int32_t, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }

// The six page transitions complete at once without animation, and the callbacks handed in are not
// called.
plat::Task<> UIZavoDetailInfo::OpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIZavoDetailInfo::BackOpenAsync(std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIZavoDetailInfo::CloseAsync(bool, std::function<void()>, plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
plat::Task<> UIZavoDetailInfo::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIZavoDetailInfo::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}
plat::Task<> UIZavoDetailInfo::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

// --- tab -------------------------------------------------------------------------------------

UIZavoTabButton::UIZavoTabButton(const UIZavoTabButton& other)
    : Cloneable(other),
      button(CopyLink(other.button, other)),
      urlImage(CopyLink(other.urlImage, other)),
      allText(CopyLink(other.allText, other)) {}

void UIZavoTabButton::Awake() {
  CommonListItemDetailInfoBase::Awake();
  const auto target = button.Get(*this);
  // A sound already taken means the listener is already added; a second one would play the sound
  // twice per click.
  if (!target || _playCommonSoundComponent) return;
  _playCommonSoundComponent = gameObject().GetComponent<PlayCommonSoundComponent>();
  if (!_playCommonSoundComponent) return;
  const auto weak = WeakSelfOf(*this);
  // The listener holds the tab weakly, so the button's listener list does not keep the tab alive.
  target->onClick().AddListener([weak] {
    const auto self = weak.lock();
    if (!self || !self->IsAlive() || !self->_playCommonSoundComponent) return;
    const auto sound = self->_playCommonSoundComponent;
    self->ViewTasks().Start([sound](plat::CancellationToken token) -> plat::Task<> {
      plat::Task<> play = sound->PlayAsync(std::move(token));
      co_await play;
    });
  });
}

plat::Task<> UIZavoTabButton::InitializeAsync(std::shared_ptr<UIZavoTabButtonViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIZavoTabButton::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  SetEnableSelect(model->IsEnableSelect);
  SetEnableBackClick(model->IsEnableBackClick);
  // The early return means the all-zavo tab loads no picture even if its model carries one.
  if (model->IsAll) {
    ShowLinked(allText, *this, true);
    ShowLinked(urlImage, *this, false);
    co_return;
  }
  // Both parts are set in each branch, so a tab that changes from all-zavo to a species swaps them
  // fully.
  ShowLinked(allText, *this, false);
  ShowLinked(urlImage, *this, true);
  if (const auto image = urlImage.Get(*this)) {
    plat::Task<> bind = image->InitializeAsync(model->UrlImageViewModel, std::move(token));
    co_await bind;
  }
}

}  // namespace nerolu
