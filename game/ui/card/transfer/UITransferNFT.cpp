/*
 * Draws one NFT card from its view model and passes button clicks on to the handlers stored in
 * that model. InitializeAsync binds the model, UpdateViewAsync fills the picture, rarity, status
 * and id, and SetDisplayMode then settles which side's buttons and data show. The side-dependent
 * parts come last because the draw first waits for its child views. Clicks run in tasks_, which
 * OnDestroy disposes. The page-animation methods throw at the call.
 */
#include "game/ui/card/transfer/UITransferNFT.h"

#include <stdexcept>
#include <utility>

#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"

namespace nerolu {

using card::CopyLink;
using card::CopyLinkList;
using card::ShowLinked;

// The parsed value is held apart and assigned only on success, which is what keeps an earlier id
// intact after a bad text.
bool UITransferNFTViewModel::TrySetTokenId(std::string_view decimalText) {
  const auto value = plat::UInt256::TryParse(decimalText);
  if (!value) return false;
  TokenId = *value;
  return true;
}

// Links are rebuilt through CopyLink against the source card, while colour entries are copied and
// share their sprites. _colorData is left out on purpose of safety for the copy: it points into
// the source's own list, so a clone starts with none until its first wallet-side draw. The logged
// flag and the task scope also start fresh. A new link field has to be added here, or clones get
// it empty.
UITransferNFT::UITransferNFT(const UITransferNFT& other)
    : Cloneable(other),
      kiv::IAnimatablePageObject(other),
      raritySymbol(CopyLink(other.raritySymbol, other)),
      urlImage(CopyLink(other.urlImage, other)),
      tackleImage(CopyLink(other.tackleImage, other)),
      tackleBoxImage(CopyLink(other.tackleBoxImage, other)),
      otherImage(CopyLink(other.otherImage, other)),
      assetIdList(CopyLinkList(other.assetIdList, other)),
      tackleStatusList(CopyLinkList(other.tackleStatusList, other)),
      spendingBtnArea(CopyLink(other.spendingBtnArea, other)),
      walletBtnArea(CopyLink(other.walletBtnArea, other)),
      spendingTransferButton(CopyLink(other.spendingTransferButton, other)),
      walletTransferButton(CopyLink(other.walletTransferButton, other)),
      externalTransferButton(CopyLink(other.externalTransferButton, other)),
      spendingTransferData(CopyLink(other.spendingTransferData, other)),
      walletTransferData(CopyLink(other.walletTransferData, other)),
      colorDataList(other.colorDataList) {}

plat::Task<> UITransferNFT::InitializeAsync(std::shared_ptr<UITransferNFTViewModel> viewModel, plat::CancellationToken token) {
  // Without a model nothing is bound, so the card keeps what it showed before.
  if (!viewModel) return plat::Task<>::CompletedTask();
  return SetViewModelAsync(std::move(viewModel), std::move(token), true);
}

// Visits every slot, so showing one also hides the rest; a slot past the end of the list hides
// them all. With slot 1 and id "77", slots 0 and 2 are hidden and slot 1 reads "#77".
void UITransferNFT::ShowAssetId(std::size_t slot, const std::string& assetId) {
  for (std::size_t i = 0; i < assetIdList.size(); ++i) {
    const auto id = assetIdList[i].Get(*this);
    if (!id || !id->IsAlive()) continue;
    id->gameObject().SetActive(i == slot);
    if (i == slot) id->SetAssetId("#" + assetId);
  }
}

plat::Task<> UITransferNFT::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // Held across the wait below, so the card object still exists when its IsAlive is asked
  // afterwards.
  const auto self = WeakSelfOf(*this).lock();
  // 1. The picture frame of the kind, which the URL image then draws into.
  ShowLinked(tackleImage, *this, false);
  ShowLinked(tackleBoxImage, *this, false);
  ShowLinked(otherImage, *this, false);
  // Stays null for a kind outside the three cases; then all frames remain hidden and the picture
  // keeps the target it had.
  const kiv::ComponentLink<plat::RawImage>* frame = nullptr;
  switch (model->TransferNFTType) {
    case ENonFungibleTokenType::TACKLE: frame = &tackleImage; break;
    case ENonFungibleTokenType::TACKLE_BOX: frame = &tackleBoxImage; break;
    case ENonFungibleTokenType::ITEM: frame = &otherImage; break;
    default: break;
  }
  const auto picture = urlImage.Get(*this);
  if (frame) {
    ShowLinked(*frame, *this, true);
    // The target has to be set before the picture's InitializeAsync below, or the image would load
    // towards the frame of the previous kind.
    if (picture) picture->SetItemImage(frame->Get(*this));
  }
  // 2. Rarity and picture.
  std::vector<plat::Task<>> started;
  // The child tasks are collected and awaited together further down, not one after the other.
  if (const auto rarity = raritySymbol.Get(*this)) started.push_back(rarity->InitializeAsync(model->RaritySymbolViewModel, token));
  if (picture) started.push_back(picture->InitializeAsync(model->UrlImageViewModel, token));
  // 3, 4. The tackle status of the card's side.
  for (const auto& link : tackleStatusList) ShowLinked(link, *this, false);
  const bool wallet = model->DisplayMode == UITransferNFTDisplayMode::Wallet;
  const std::size_t side = wallet ? 1 : 0;
  // Both statuses were just hidden, so a model without a tackle status, or a list too short for
  // this side, leaves none visible.
  if (model->TackleStatusViewModel) {
    if (side < tackleStatusList.size())
      if (const auto status = tackleStatusList[side].Get(*this); status && status->IsAlive()) {
        started.push_back(status->InitializeAsync(model->TackleStatusViewModel, token));
        status->gameObject().SetActive(true);
      }
  }
  // 5. The asset id of the card's side; the other slots are hidden.
  const std::size_t slot = !wallet ? 0 : (model->TransferNFTType == ENonFungibleTokenType::TACKLE ? 1 : 2);
  // Runs before the wait, so the id does not depend on the picture finishing. A tackle box in
  // Wallet mode with id "15" puts "#15" in slot 2.
  ShowAssetId(slot, model->AssetId);
  // 6, 7.
  plat::Task<> all = plat::WhenAll(std::move(started));
  co_await all;
  // The card may have been destroyed during the wait; its linked parts must not be touched then.
  if (!self->IsAlive()) co_return;
  SetDisplayMode(model->DisplayMode, token);
}

// Switches visibility and sprites without loading anything or writing the mode back to the model.
// A value outside the two cases changes nothing.
void UITransferNFT::SetDisplayMode(UITransferNFTDisplayMode mode, plat::CancellationToken) {
  const auto showButton = [this](const kiv::ComponentLink<UIButton>& link, bool shown) { ShowLinked(link, *this, shown); };
  switch (mode) {
    case UITransferNFTDisplayMode::Wallet: {
      ShowLinked(spendingBtnArea, *this, false);
      ShowLinked(walletBtnArea, *this, true);
      // Deposits being off hides this button alone; the area around it and the external button's
      // own visibility are unaffected.
      showButton(walletTransferButton, !VersionInfoUtil::IsDepositNftDisabled());
      ShowLinked(spendingTransferData, *this, false);
      ShowLinked(walletTransferData, *this, true);
      const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
      // Cleared first, so ColorData() cannot return the entry of an earlier chain when the search
      // finds none.
      _colorData = nullptr;
      for (const auto& entry : colorDataList)
        if (entry.chainEnum == chain) {
          // The first match wins if a chain is listed twice. The pointer refers into
          // colorDataList, so it holds only while that list is not resized or replaced.
          _colorData = &entry;
          break;
        }
      if (!_colorData) {
        if (!_missingColorLogged)
          plat::Debug::LogWarning("A transfer NFT card has no button sprite for chain " +
                                  std::to_string(static_cast<std::int32_t>(chain)) + "; it keeps its sprites.");
        // Never reset, so a second chain without an entry is not logged on the same card either.
        _missingColorLogged = true;
        return;
      }
      if (const auto button = walletTransferButton.Get(*this)) button->SetImage(_colorData->buttonSprite);
      if (const auto button = externalTransferButton.Get(*this)) button->SetImage(_colorData->buttonSprite);
      return;
    }
    case UITransferNFTDisplayMode::Spending:
      // Here the switch hides the whole button area, unlike the wallet side, where it hides a
      // single button.
      ShowLinked(spendingBtnArea, *this, !VersionInfoUtil::IsWithdrawNftDisabled());
      ShowLinked(walletBtnArea, *this, false);
      ShowLinked(spendingTransferData, *this, true);
      ShowLinked(walletTransferData, *this, false);
      return;
  }
}

// The lambda captures nothing and receives the weak card and the token as parameters. Parameters
// live in the coroutine's frame, whereas captures would vanish with the lambda object while the
// click is still running.
void UITransferNFT::OnClickTransferButton() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UITransferNFT> self, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> click = self->OnClickTransferButtonImplAsync(token);
    co_await click;
  }));
}

void UITransferNFT::OnClickExternalTransferButton() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UITransferNFT> self, plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> click = self->OnClickExternalTransferButtonImplAsync(token);
    co_await click;
  }));
}

// A click without a model or handler does nothing. The handler is copied to a local, so replacing
// it in the model during the wait does not destroy the function that is running.
plat::Task<> UITransferNFT::OnClickTransferButtonImplAsync(plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model || !model->OnTransferButtonClicked) co_return;
  const auto handler = model->OnTransferButtonClicked;
  plat::Task<> run = handler(model, std::move(token));
  co_await run;
}

plat::Task<> UITransferNFT::OnClickExternalTransferButtonImplAsync(plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model || !model->OnExternalTransferButtonClicked) co_return;
  const auto handler = model->OnExternalTransferButtonClicked;
  plat::Task<> run = handler(model, std::move(token));
  co_await run;
}

// The click scope is disposed before the base class does its own teardown, which must still be
// called.
void UITransferNFT::OnDestroy() {
  tasks_.Dispose();
  CommonListItemDetailInfoBase::OnDestroy();
}

namespace {
// Being noreturn, it lets the methods below end without returning a task.
[[noreturn]] void NotOnThisCard() { throw std::logic_error("the transfer NFT card takes no part in page animations"); }
}  // namespace

// None of these six is a coroutine, so the exception leaves the call itself and not a later await.
plat::Task<> UITransferNFT::OpenAsync(std::function<void()>, plat::CancellationToken) { NotOnThisCard(); }
plat::Task<> UITransferNFT::BackOpenAsync(std::function<void()>, plat::CancellationToken) { NotOnThisCard(); }
plat::Task<> UITransferNFT::CloseAsync(bool, std::function<void()>, plat::CancellationToken) { NotOnThisCard(); }
plat::Task<> UITransferNFT::BackCloseAsync(bool, std::function<void()>, plat::CancellationToken) { NotOnThisCard(); }
plat::Task<> UITransferNFT::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) { NotOnThisCard(); }
plat::Task<> UITransferNFT::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) { NotOnThisCard(); }

}  // namespace nerolu
