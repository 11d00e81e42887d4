/*
 * Shows the wallet's tokens for a swap or a transfer and turns a tap on one into the selection
 * held in the view model. UpdateViewAsync recomputes the flags of the entries, rebuilds
 * displayList_ and gives it to the list frame, whose select action comes back through
 * OnSelectToken to SelectToken. SelectToken writes the selection first and starts the delayed
 * close last, so the choice is in place when the dialog closes with Decision.
 */
#include "game/ui/dialog/swap/UISwapTokenSelectDialog.h"

#include <chrono>
#include <utility>

#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

constexpr const char* kSwapSelectSwapPage = "Swap";
constexpr const char* kSwapSelectTransferPage = "Transfer";

// NUM stands for no token: an entry without a detail, or a detail without its token view model,
// yields it. The entry itself must exist, so callers test the pointer first.
ETokenType SwapSelectTokenOf(const UICommonSwapTokenSelectListItemViewModel& entry) {
  const auto& detail = entry.DetailInfoViewModel;
  return detail && detail->TokenTypeViewModel ? detail->TokenTypeViewModel->TokenType() : ETokenType::NUM;
}

plat::Task<> SwapSelectCloseLaterAsync(std::shared_ptr<UISwapTokenSelectDialog> dialog) {
  co_await plat::Delay(std::chrono::milliseconds(UISwapTokenSelectDialog::CloseDelayMilliseconds));
  // Each pick starts its own delay, and the dialog can end or be decided while one runs, so both
  // states are checked again after the wait.
  if (!dialog->IsAlive() || dialog->IsDecided()) co_return;
  co_await dialog->CloseAsync(UISwapTokenSelectDialogResult::Decision, nullptr, dialog->DestroyCancellationToken());
}

}  // namespace

// displayList_ is not copied, so a copy has an empty DisplayList until its own first
// UpdateViewAsync.
UISwapTokenSelectDialog::UISwapTokenSelectDialog(const UISwapTokenSelectDialog& other)
    : UIGameDialog(other), listFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.listFrame, other)) {}

void UISwapTokenSelectDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISwapTokenSelectDialog>("UISwapTokenSelectDialog", {},
                                                       [](UISwapTokenSelectDialog& d, const nlohmann::json& j) {
                                                         wallet_dialog::ReadLink(j, "listFrame", d.listFrame);
                                                       });
}

void UISwapTokenSelectDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISwapTokenSelectDialogViewModel>();
}

bool UISwapTokenSelectDialog::IsValidTokenPair(const std::vector<kiv::EvmChainSettingsSwappableTokenData>& pairs,
                                               ETokenType from, ETokenType to) {
  for (const auto& pair : pairs) {
    const ETokenType a = LocalUserWalletUtil::ParseTokenType(pair.tokenNameA);
    const ETokenType b = LocalUserWalletUtil::ParseTokenType(pair.tokenNameB);
    if ((a == from && b == to) || (a == to && b == from)) return true;
  }
  return false;
}

ETokenType UISwapTokenSelectDialog::GetValidToTokenType(const std::vector<kiv::EvmChainSettingsSwappableTokenData>& pairs,
                                                        ETokenType from) {
  for (const auto& pair : pairs) {
    const ETokenType a = LocalUserWalletUtil::ParseTokenType(pair.tokenNameA);
    const ETokenType b = LocalUserWalletUtil::ParseTokenType(pair.tokenNameB);
    // The first match wins, so the order of the pairs decides the partner: with (A, B) and (C, A),
    // A gives B and C gives A.
    if (a == from) return b;
    if (b == from) return a;
  }
  return ETokenType::NUM;
}

ETokenType UISwapTokenSelectDialog::CurrentChoice() const {
  const auto vm = DialogViewModel();
  if (!vm) return ETokenType::NUM;
  return vm->IsSelectFromToken ? vm->SelectedFromToken : vm->SelectedToToken;
}

plat::Task<> UISwapTokenSelectDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto vm = DialogViewModel();
  if (!vm) co_return;
  const bool swap = vm->PageName == kSwapSelectSwapPage;
  const bool transfer = vm->PageName == kSwapSelectTransferPage;
  // Without a delegate the pairs are empty, and then no token is enabled on the swap page.
  const auto pairs = swap && vm->GetSwappableTokenList ? vm->GetSwappableTokenList()
                                                       : std::vector<kiv::EvmChainSettingsSwappableTokenData>();
  for (const auto& entry : vm->TokenListViewModel) {
    if (!entry || !entry->DetailInfoViewModel) continue;
    const ETokenType t = SwapSelectTokenOf(*entry);
    auto& detail = *entry->DetailInfoViewModel;
    if (swap) {
      detail.IsSelected = t == (vm->IsSelectFromToken ? vm->SelectedFromToken : vm->SelectedToToken);
      // A from-token needs some partner, while a to-token must pair with the from-token already
      // chosen. With the single pair (A, B) and A as from-token, B is enabled and a third token C
      // is not.
      detail.IsEnableSelect = vm->IsSelectFromToken ? GetValidToTokenType(pairs, t) != ETokenType::NUM
                                                    : IsValidTokenPair(pairs, vm->SelectedFromToken, t);
    } else {
      // A page name other than the two known ones marks no entry as selected but still enables
      // them.
      detail.IsSelected = transfer && t == vm->SelectedToken;
      detail.IsEnableSelect = true;
    }
  }
  displayList_.clear();
  for (const auto& entry : vm->TokenListViewModel) {
    if (!entry) continue;
    // Only the from-token is left out here; tokens that do not pair with it stay in the list with
    // IsEnableSelect false.
    if (swap && !vm->IsSelectFromToken && SwapSelectTokenOf(*entry) == vm->SelectedFromToken) continue;
    displayList_.push_back(entry);
  }
  if (const auto frame = listFrame.Get(*this)) {
    frame->Clear();
    auto frameModel = std::make_shared<UICommonListFrameViewModel>();
    frameModel->DisplayDataList = CommonListRows::Of(displayList_);
    frameModel->DisplayType = CommonListType::SwapTokenSelect;
    frameModel->CreateTypeList = {CommonListType::SwapTokenSelect};
    // The stored action holds the dialog weakly, so the list's model does not keep it alive; a tap
    // that arrives after its end does nothing.
    const std::weak_ptr<plat::Object> weak = WeakSelf();
    frameModel->OnSelectAction = [weak](UICommonListBase::CardPtr selected, bool isLongPress,
                                        UICommonListBase::CardPtr previous) -> plat::Task<> {
      const auto self = std::static_pointer_cast<UISwapTokenSelectDialog>(weak.lock());
      if (self) co_await self->OnSelectToken(std::move(selected), isLongPress, std::move(previous));
    };
    co_await frame->InitializeAsync(frameModel, cancelToken);
  }
}

plat::Task<> UISwapTokenSelectDialog::OnSelectToken(UICommonListBase::CardPtr selected, bool, UICommonListBase::CardPtr) {
  const auto card = std::dynamic_pointer_cast<UISwapTokenSelectDetailInfo>(selected);
  if (card) SelectToken(card->CurrentViewModel());
  co_return;
}

void UISwapTokenSelectDialog::SelectToken(const std::shared_ptr<UISwapTokenSelectDetailInfoViewModel>& detail) {
  const auto vm = DialogViewModel();
  if (!vm || !detail || !detail->TokenTypeViewModel || IsDecided()) return;
  const ETokenType t = detail->TokenTypeViewModel->TokenType();
  // Picking the current choice again leaves its mark alone. Otherwise the old marks are cleared in
  // the data and, where the card still exists, on screen. This has to come before the writes
  // below, because CurrentChoice reads the fields they change.
  if (t != CurrentChoice()) {
    for (const auto& entry : vm->TokenListViewModel) {
      if (!entry || !entry->DetailInfoViewModel || !entry->DetailInfoViewModel->IsSelected) continue;
      entry->DetailInfoViewModel->IsSelected = false;
      if (const auto card = entry->DetailInfo.lock())
        if (auto* mark = card->SelectedImageObject()) mark->SetActive(false);
    }
  }
  if (vm->IsSelectFromToken) {
    vm->SelectedFromToken = t;
    const auto pairs = vm->GetSwappableTokenList ? vm->GetSwappableTokenList()
                                                 : std::vector<kiv::EvmChainSettingsSwappableTokenData>();
    // A new from-token replaces the to-token even if the old one would still pair: with (A, B) and
    // (A, C) and C as to-token, picking A sets B.
    vm->SelectedToToken = GetValidToTokenType(pairs, t);
  } else {
    vm->SelectedToToken = t;
  }
  vm->SelectedToken = t;
  // forget: the delayed close holds the dialog and closes it only while alive and undecided
  SwapSelectCloseLaterAsync(std::static_pointer_cast<UISwapTokenSelectDialog>(SharedSelf())).Forget();
}

}  // namespace nerolu
