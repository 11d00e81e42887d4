// The wallet page's start, its spending tab, the withdrawals from spending to the wallet
// with their submitted step, and the offer to create or import a wallet.

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "game/pages/wallet/UIWalletV2TopSpendingTopExtraParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/page/UIWalletV2Top.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/state/UIWalletV2TopStateConst.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {
using SpendingC = UIWalletV2TopStateConst;
}  // namespace

// Pairs each state name of this group with the method that runs it. The wallet tab and the
// onboarding roads bind theirs in their own register functions, so a state added to this group
// needs its line here.
void UIWalletV2Top::RegisterSpendingStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table) {
  AddState(table, "State_PageInit", &UIWalletV2Top::State_PageInit);
  AddState(table, "State_LoadSpendingTop", &UIWalletV2Top::State_LoadSpendingTop);
  AddState(table, "State_SpendingTop", &UIWalletV2Top::State_SpendingTop);
  AddState(table, "State_SpendingTop_TokenTransferDialog", &UIWalletV2Top::State_SpendingTop_TokenTransferDialog);
  AddState(table, "State_SpendingTop_TokenTransferConfirmationDialog",
            &UIWalletV2Top::State_SpendingTop_TokenTransferConfirmationDialog);
  AddState(table, "State_SpendingTop_NftTransferDialog", &UIWalletV2Top::State_SpendingTop_NftTransferDialog);
  AddState(table, "State_SpendingTop_NftTransferConfirmationDialog",
            &UIWalletV2Top::State_SpendingTop_NftTransferConfirmationDialog);
  AddState(table, "State_SpendingTop_TransferConfirmingAndTransferSubmitted",
            &UIWalletV2Top::State_SpendingTop_TransferConfirmingAndTransferSubmitted);
  AddState(table, "State_SpendingTop_CreateWalletDialog", &UIWalletV2Top::State_SpendingTop_CreateWalletDialog);
}

// The start state has no work of its own: it raises Next at once, and the state table decides
// where the page goes.
plat::Task<> UIWalletV2Top::State_PageInit(Machine&, std::any, plat::CancellationToken) {
  ExecStateEvent(SpendingC::PageInitEvent::Next);
  co_return;
}

plat::Task<> UIWalletV2Top::State_LoadSpendingTop(Machine& sm, std::any smp, plat::CancellationToken) {
  // The pointer form of any_cast gives null when the state was entered with no value or with a
  // value of another type, so an ordinary entry simply counts as "no previous state". The match is
  // on the exact type: an int would not be read as std::int64_t.
  const std::int64_t* previous = std::any_cast<std::int64_t>(&smp);
  // True just when an NFT withdrawal has finished. The submitted step sends the state that came
  // before it, so after an NFT the value is the NFT confirmation and the flag is true; after a
  // token withdrawal it is the token confirmation and the flag is false. The check on PrevStateId
  // keeps a number sent by some other state from being taken for this one.
  const bool isPreNftTransfer = sm.PrevStateId() == SpendingC::SpendingTop_TransferConfirmingAndTransferSubmitted && previous &&
                                *previous == SpendingC::SpendingTop_NftTransferConfirmationDialog;
  // Whatever road led here has ended.
  ClearOnboardingSecrets();
  // Set before the change: a tab that answers at once moves the page on inside the publication.
  _currentWalletKind = EWalletKind::SPENDING;
  // The tab learns through the extra parameter whether it is being shown again after an NFT
  // withdrawal.
  PublishDisplayState(UIWalletV2TopDisplayState::Spending,
                      std::make_shared<UIWalletV2TopSpendingTopExtraParameter>(isPreNftTransfer));
  co_return;
}

plat::Task<> UIWalletV2Top::State_SpendingTop(Machine&, std::any, plat::CancellationToken ct) {
  const auto viewModel = services_.viewModel;
  if (viewModel && viewModel->PageParameter) {
    // The page parameter is used once: it is taken off the view model before anything acts on it,
    // so coming back to this state later does not repeat the purchase or the transfer it asked
    // for.
    const auto parameter = std::move(viewModel->PageParameter);
    viewModel->PageParameter = nullptr;
    if (parameter->FromBuyZavo) {
      // The wish to buy is left as a flag on the view model because the wallet tab may be some
      // states away. With a wallet the page goes straight there; without one the offer to create
      // it comes first, and the flag waits until State_LoadWalletTop reads and lowers it.
      viewModel->OpenSwapAndBuyZavoAfterWalletLoaded = true;
      ChangeState(wallet.IsWalletCreated() ? SpendingC::LoadWalletTop : SpendingC::SpendingTop_CreateWalletDialog);
      co_return;
    }
    // Remembered for the submitted step, which compares its asset id with the transferred NFT to
    // decide whether the detail page's history entry has to go.
    viewModel->BeforeDetailPageNFTViewModel = parameter->NftViewModel;
    const auto transfer = std::make_shared<SendSpendingNftEventParameter>(WalletV2Event::TransferSpendingNft,
                                                                          WalletV2Event::EventAtt, parameter->NftViewModel);
    // A subscriber may change the state inside this call. The token is then already cancelled on
    // return, and going on to the wallet check below would change the state a second time.
    kiv::KivEvent::Publish(*transfer);
    // The transfer dialog's state has taken over.
    if (ct.IsCancellationRequested()) co_return;
  }
  // Reached when the page came without a parameter, or when the published transfer moved the page
  // nowhere.
  if (!wallet.IsWalletCreated()) ChangeState(SpendingC::SpendingTop_CreateWalletDialog);
  co_return;
}

namespace {

// The answer of a dialog action whose view model has gone: a finished task holding false.
plat::Task<bool> WalletTopPageNoAction() { co_return false; }

}  // namespace

plat::Task<> UIWalletV2Top::State_SpendingTop_TokenTransferDialog(Machine&, std::any smp, plat::CancellationToken ct) {
  // The value form of any_cast throws std::bad_any_cast when the state is entered without its
  // event parameter, so this state can be reached only with the token row that was sent.
  const auto parameter = std::any_cast<std::shared_ptr<SendSpendingTokenEventParameter>>(smp);
  const auto dialog = services_.transferTokenDialogViewModel;
  dialog->DisplayMode = UITransferTokenDialogDisplayMode::TransferMode;
  dialog->DisplayTokenViewModel = parameter->DisplayTokenViewModel;
  // The row's transferable amount becomes the upper limit of the entry. Without a row the limit is
  // a default TokenAmount.
  dialog->PayableMaxValue = parameter->DisplayTokenViewModel ? parameter->DisplayTokenViewModel->TransferValue : TokenAmount();
  // The action is stored in the dialog's view model, which can outlast the tab. A weak pointer
  // keeps that stored action from holding the spending view model alive; if it has gone when the
  // player presses the button, the action answers false.
  const std::weak_ptr<IUIWalletV2SpendingTopViewModel> spending = services_.spendingViewModel;
  dialog->TransferTokenAction = [spending](std::shared_ptr<UITransferTokenDialogViewModel> model,
                                           plat::CancellationToken token) {
    const auto viewModel = spending.lock();
    return viewModel ? viewModel->OnPrepareSendTokenFromSpendingToWalletAsync(std::move(model), std::move(token))
                     : WalletTopPageNoAction();
  };
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("TransferToken"), ct);
  // A cancelled token means this state has ended, so no event may be raised: it would act on the
  // state that is current by then.
  if (ct.IsCancellationRequested()) co_return;
  // Any result other than Decision counts as a cancel.
  ExecStateEvent(result == kiv::UIDialogResult::Decision ? SpendingC::SpendingTop_TokenTransferDialogEvent::Next
                                                         : SpendingC::SpendingTop_TokenTransferDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_SpendingTop_TokenTransferConfirmationDialog(Machine&, std::any,
                                                                              plat::CancellationToken ct) {
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ConfirmTransferToken"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result != kiv::UIDialogResult::Decision) {
    ExecStateEvent(SpendingC::SpendingTop_TokenTransferConfirmationDialogEvent::Cancel);
    co_return;
  }
  // Reached after a Decision only, so a cancelled confirmation leaves the cached balance alone.
  // The token type comes from the transfer dialog's view model, which must still hold what the
  // previous state put there. The cache goes before the event, because the event can start the
  // next state.
  wallet.ClearTokenCache(services_.transferTokenDialogViewModel->TokenType());
  // The hash travels as a std::string of its own, the exact type the submitted step looks for;
  // another text type would be read there as no hash.
  ExecStateEvent(SpendingC::SpendingTop_TokenTransferConfirmationDialogEvent::Next,
                 std::string(services_.confirmTransferTokenDialogViewModel->ResultTransactionHash));
}

namespace {

// The transfer-NFT dialog filled from the row's NFT; false when its token id does not fit
// the dialog (the dialog then is not opened).
bool FillWalletTopPageNftDialog(UITransferNFTDialogViewModel& dialog, const UITransferNFTViewModel& nft,
                             UITransferNFTDialogDisplayMode mode) {
  dialog.DisplayMode = mode;
  dialog.UrlImageViewModel = nft.UrlImageViewModel;
  dialog.UITransferNftDialogNftType = nft.TransferNFTType;
  dialog.AssetId = nft.AssetId;
  try {
    // The id is handed over as text, and the view model throws when it cannot take it. The catch
    // turns that into false, so the exception does not escape into the state that is filling the
    // dialog.
    dialog.SetTokenId(nft.TokenId.ToString());
  } catch (const std::exception&) {
    return false;
  }
  // Level, HP and the broken mark exist for tackles only, and only when the row carries a status;
  // for other NFTs these three fields are not touched.
  if (nft.TransferNFTType == ENonFungibleTokenType::TACKLE && nft.TackleStatusViewModel) {
    dialog.Level = nft.TackleStatusViewModel->Level;
    dialog.TackleHp = nft.TackleStatusViewModel->Hp;
    dialog.IsBroken = nft.TackleStatusViewModel->IsBroken;
  }
  return true;
}

}  // namespace

plat::Task<> UIWalletV2Top::State_SpendingTop_NftTransferDialog(Machine&, std::any smp, plat::CancellationToken ct) {
  const auto parameter = std::any_cast<std::shared_ptr<SendSpendingNftEventParameter>>(smp);
  const auto dialog = services_.transferNftDialogViewModel;
  // The null check comes first, so the row is dereferenced only when there is one. A missing row
  // or a refused token id ends the state as a cancel, without a dialog.
  if (!parameter->DisplayNftViewModel ||
      !FillWalletTopPageNftDialog(*dialog, *parameter->DisplayNftViewModel, UITransferNFTDialogDisplayMode::TransferMode)) {
    ExecStateEvent(SpendingC::SpendingTop_NftTransferDialogEvent::Cancel);
    co_return;
  }
  // Held weakly for the same reason as in the token dialog: the stored action must not keep the
  // tab's view model alive.
  const std::weak_ptr<IUIWalletV2SpendingTopViewModel> spending = services_.spendingViewModel;
  dialog->TransferNftAction = [spending](std::shared_ptr<UITransferNFTDialogViewModel> model,
                                         plat::CancellationToken token) {
    const auto viewModel = spending.lock();
    return viewModel ? viewModel->OnPrepareSendNftFromSpendingToWalletAsync(std::move(model), std::move(token))
                     : WalletTopPageNoAction();
  };
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("TransferNFT"), ct);
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(result == kiv::UIDialogResult::Decision ? SpendingC::SpendingTop_NftTransferDialogEvent::Next
                                                         : SpendingC::SpendingTop_NftTransferDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_SpendingTop_NftTransferConfirmationDialog(Machine&, std::any,
                                                                            plat::CancellationToken ct) {
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ConfirmTransferNFT"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result != kiv::UIDialogResult::Decision) {
    ExecStateEvent(SpendingC::SpendingTop_NftTransferConfirmationDialogEvent::Cancel);
    co_return;
  }
  // The type was set when the transfer dialog was filled. It picks both the NFT cache and the
  // caches that depend on that kind of NFT, and both are dropped before Next is raised.
  const ENonFungibleTokenType type = services_.transferNftDialogViewModel->UITransferNftDialogNftType;
  wallet.ClearNftCache(type);
  ClearNftRelatedCaches(type);
  ExecStateEvent(SpendingC::SpendingTop_NftTransferConfirmationDialogEvent::Next,
                 std::string(services_.confirmTransferNftDialogViewModel->ResultTransactionHash));
}

plat::Task<> UIWalletV2Top::State_SpendingTop_TransferConfirmingAndTransferSubmitted(Machine& sm, std::any smp,
                                                                                      plat::CancellationToken ct) {
  // A missing hash is allowed here: it becomes an empty string and leads to the delay below
  // instead of a status query.
  const std::string* held = std::any_cast<std::string>(&smp);
  const std::string hash = held ? *held : std::string();
  const bool wasNftTransfer = sm.PrevStateId() == SpendingC::SpendingTop_NftTransferConfirmationDialog;
  // Taken before the first wait. It lives as long as the page, while ct ends with this state.
  const plat::CancellationToken pageToken = PageDestroyToken();
  {
    // The inner block ends the confirming scope before the submitted dialog opens, so the two do
    // not overlap.
    WalletPageConfirmingScope confirming;
    if (hash.empty()) {
      co_await plat::Delay(1.0, ct);
    } else {
      plat::Task<> query = wallet.TryUpdateTransactionStatusAsync(hash, ct);
      co_await query;
    }
  }
  if (ct.IsCancellationRequested()) co_return;
  services_.viewModel->TransactionSubmitDialogViewModel->DisplayMode = UITransactionSubmitDialogDisplayMode::Spending;
  // Opened on the page's token, so the end of this state alone does not close the dialog. That is
  // why both tokens are checked afterwards: the player may have closed it on a page or in a state
  // that has gone. What the player pressed makes no difference.
  const std::int64_t submitted = co_await OpenDialogAsync(kiv::Kiv::H("TransactionSubmit"), pageToken);
  (void)submitted;
  if (pageToken.IsCancellationRequested() || ct.IsCancellationRequested()) co_return;
  // The detail page that handed over this NFT no longer holds it: its entry leaves the history.
  const auto viewModel = services_.viewModel;
  // All three conditions are needed, since a player can arrive from one NFT's detail page and then
  // withdraw another. Arriving from asset 41 and sending 41 drops the history entry; arriving from
  // 41 and sending 57 keeps it, because that detail page is still valid.
  if (wasNftTransfer && viewModel->BeforeDetailPageNFTViewModel &&
      viewModel->BeforeDetailPageNFTViewModel->AssetId == services_.transferNftDialogViewModel->AssetId) {
    navigation.PopPageHistory();
    viewModel->BeforeDetailPageNFTViewModel = nullptr;
  }
  // Hands on the confirmation that led here, as the std::int64_t that State_LoadSpendingTop reads
  // back to tell an NFT withdrawal from a token one.
  ExecStateEvent(SpendingC::SpendingTop_TransferConfirmingAndTransferSubmittedEvent::Next, std::int64_t(sm.PrevStateId()));
}

plat::Task<> UIWalletV2Top::State_SpendingTop_CreateWalletDialog(Machine&, std::any, plat::CancellationToken ct) {
  // A restore starts from nothing: only the phrase the download brings is imported.
  if (services_.secretPhraseViewModel) services_.secretPhraseViewModel->SecretPhrase.clear();
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ConfirmCreateWallet"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == UIConfirmCreateWalletDialogResult::Create) {
    ExecStateEvent(SpendingC::SpendingTop_CreateWalletDialogEvent::CreateWallet);
  } else if (result == UIConfirmCreateWalletDialogResult::Import) {
    ExecStateEvent(SpendingC::SpendingTop_CreateWalletDialogEvent::ImportWallet);
  } else if (result == UIConfirmCreateWalletDialogResult::GoogleDrive) {
    {
      // The page's contents stay hidden just for the download; the block ends the scope before the
      // next state is chosen.
      WalletPageHiddenContentsScope<UIWalletV2Top> hidden(*this);
      plat::Task<> download = services_.walletViewModel->IsFinishDownloadDataAsync(ct);
      co_await download;
    }
    // The download may have outlasted the state, so nothing below may touch the offer or move the
    // page then.
    if (ct.IsCancellationRequested()) co_return;
    if (const auto offer = services_.walletViewModel->GetConfirmCreateWalletDialogViewModel()) {
      // Lowered whether or not a phrase arrived, so the next offer does not start with the mark of
      // this download.
      offer->IsFinishDownloadData = false;
    }
    // The phrase was emptied when this state began, so any text here came in since. A missing view
    // model counts as nothing downloaded.
    const bool nothingDownloaded =
        !services_.secretPhraseViewModel || services_.secretPhraseViewModel->SecretPhrase.empty();
    if (nothingDownloaded) {
      // No phrase, no restore: the page returns to the spending tab. With a phrase it must take
      // the other branch, because State_LoadSpendingTop clears the secrets and the restore road
      // still has to read the phrase.
      ChangeState(SpendingC::LoadSpendingTop);
    } else {
      ExecStateEvent(SpendingC::SpendingTop_CreateWalletDialogEvent::GoogleDriveImportWallet);
    }
  } else {
    // Any other result, such as a closed dialog, leaves the wallet page altogether.
    navigation.ChangePage("back");
  }
}

}  // namespace nerolu
