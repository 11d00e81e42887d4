// The wallet page's wallet tab: showing it, the one-time offer to save the recovery phrase
// after a creation, receiving, the deposits from the wallet into spending and the bridge
// (behind the passcode gate), the submitted step and the transaction web view.

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/OpenTxhWebViewEventParameter.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopWalletTopExtraParameter.h"
#include "game/pages/wallet/page/UIWalletV2Top.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/state/UIWalletV2TopStateConst.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

using WalletSideC = UIWalletV2TopStateConst;

/// The deposit confirmations hand the submitted step (the state before them, the hash).
using WalletTopPageDepositPair = std::pair<std::int64_t, std::string>;

// These four stand in for the view model when a dialog action runs after it has gone. Each
// finishes at once with an empty answer; here that is a default gas result, false and an empty
// text.
plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> WalletTopPageNoDeposit() {
  co_return std::tuple<kiv::GetGasResult, bool, std::string>{};
}
plat::Task<bool> WalletTopPageNoNftDeposit() { co_return false; }
// An estimate with a default amount and no text, for a dialog that asks after the wallet view
// model has gone.
plat::Task<std::pair<plat::Decimal, std::string>> WalletTopPageNoEstimate() {
  co_return std::pair<plat::Decimal, std::string>{};
}
plat::Task<BridgeTokenReply> WalletTopPageNoBridge() { co_return BridgeTokenReply{}; }

}  // namespace

// Pairs the wallet tab's state names with their methods, in the same way as the spending group
// does; a new wallet state needs its line here.
void UIWalletV2Top::RegisterWalletStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table) {
  AddState(table, "State_LoadWalletTop", &UIWalletV2Top::State_LoadWalletTop);
  AddState(table, "State_WalletTop", &UIWalletV2Top::State_WalletTop);
  AddState(table, "State_Load_TransferWalletNftTop", &UIWalletV2Top::State_Load_TransferWalletNftTop);
  AddState(table, "State_WalletTop_ReceiveWalletDialog", &UIWalletV2Top::State_WalletTop_ReceiveWalletDialog);
  AddState(table, "State_WalletTop_TokenDepositDialog", &UIWalletV2Top::State_WalletTop_TokenDepositDialog);
  AddState(table, "State_WalletTop_TokenDepositConfirmationDialog",
            &UIWalletV2Top::State_WalletTop_TokenDepositConfirmationDialog);
  AddState(table, "State_WalletTop_NftDepositDialog", &UIWalletV2Top::State_WalletTop_NftDepositDialog);
  AddState(table, "State_WalletTop_NftDepositConfirmationDialog", &UIWalletV2Top::State_WalletTop_NftDepositConfirmationDialog);
  AddState(table, "State_WalletTop_DepositConfirmingAndTransactionSubmitted",
            &UIWalletV2Top::State_WalletTop_DepositConfirmingAndTransactionSubmitted);
  AddState(table, "State_WalletTop_TransactionWebView", &UIWalletV2Top::State_WalletTop_TransactionWebView);
  AddState(table, "State_WalletTop_TokenBridgeDialog", &UIWalletV2Top::State_WalletTop_TokenBridgeDialog);
  AddState(table, "State_WalletTop_TokenBridgeConfirmationDialog",
            &UIWalletV2Top::State_WalletTop_TokenBridgeConfirmationDialog);
}

plat::Task<> UIWalletV2Top::State_LoadWalletTop(Machine& sm, std::any smp, plat::CancellationToken) {
  const std::int64_t* previous = std::any_cast<std::int64_t>(&smp);
  // True just after an NFT deposit. The value has travelled two steps: the deposit confirmation
  // sends the state before itself, and the submitted step passes it on. So the comparison is with
  // the deposit dialog, while the spending tab, whose submitted step sends its own previous state,
  // compares with the confirmation. A token deposit carries another state and gives false.
  const bool isPreNftTransfer = sm.PrevStateId() == WalletSideC::WalletTop_DepositConfirmingAndTransactionSubmitted &&
                                previous && *previous == WalletSideC::WalletTop_NftDepositDialog;
  bool openSwapAndBuyZavo = false;
  // Set by State_SpendingTop when the player came to buy. It is lowered as it is read, so the swap
  // opens for this showing of the tab and not again for later ones.
  if (services_.viewModel && services_.viewModel->OpenSwapAndBuyZavoAfterWalletLoaded) {
    openSwapAndBuyZavo = true;
    services_.viewModel->OpenSwapAndBuyZavoAfterWalletLoaded = false;
  }
  // Reaching the wallet tab ends whatever onboarding road led here, so no phrase or passcode is
  // kept behind it.
  ClearOnboardingSecrets();
  // Set before the publication, as on the spending tab, because the tab can answer inside that
  // call and move the page on.
  _currentWalletKind = EWalletKind::WALLET;
  PublishDisplayState(UIWalletV2TopDisplayState::Wallet,
                      std::make_shared<UIWalletV2TopWalletTopExtraParameter>(isPreNftTransfer, openSwapAndBuyZavo));
  co_return;
}

plat::Task<> UIWalletV2Top::State_WalletTop(Machine&, std::any, plat::CancellationToken ct) {
  // The wallet tab has nothing to show without a wallet, so the page goes to the offer that the
  // spending tab uses too.
  if (!wallet.IsWalletCreated()) {
    ChangeState(WalletSideC::SpendingTop_CreateWalletDialog);
    co_return;
  }
  // Raised by a finished creation and lowered by a finished cloud-drive restore, whose phrase
  // already has its backup.
  if (!_showSaveRecoveryPhraseDialog) co_return;
  // Lowered before the dialog opens, not after: if the state is cancelled while the dialog is up,
  // the next visit does not ask again.
  _showSaveRecoveryPhraseDialog = false;
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("SaveRecoveryPhrase"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == UISaveRecoveryPhraseDialogResult::GoogleDrive) {
    // The cloud-drive sign-in and upload belong to the spending tab's object, although the offer
    // is made on the wallet tab. Without that object the choice has no effect.
    const auto spendingTop = services_.spendingTop;
    if (!spendingTop) co_return;
    {
      // Hides the page's contents during the sign-in only; the scope has ended when the upload
      // below starts.
      WalletPageHiddenContentsScope<UIWalletV2Top> hidden(*this);
      plat::Task<> signIn = spendingTop->ImportGoogleDriveAsync();
      co_await signIn;
    }
    plat::Task<> upload = spendingTop->SavedEncryptionKeyAsync();
    co_await upload;
    kiv::KivUI::CloseLoading(false);
  } else if (result == UISaveRecoveryPhraseDialogResult::RecoveryPhrase) {
    // Sends the player to the page that shows the phrase. Any other result leaves the player on
    // the wallet tab, and the offer is not repeated.
    navigation.ChangePage("view_recovery_phrase");
  }
}

// A state without work: its name is bound so that the table has a method to run for it.
plat::Task<> UIWalletV2Top::State_Load_TransferWalletNftTop(Machine&, std::any, plat::CancellationToken) { co_return; }

plat::Task<> UIWalletV2Top::State_WalletTop_ReceiveWalletDialog(Machine&, std::any, plat::CancellationToken ct) {
  // The dialog's contents are filled and awaited before it opens, so it does not come up with the
  // data of an earlier showing.
  plat::Task<> fill = services_.walletViewModel->SetReceiveWalletDialog(ct);
  co_await fill;
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ReceiveWallet"), ct);
  kiv::KivAnalytics::SendEventCount("WalletReceiveOpen");
  if (ct.IsCancellationRequested()) co_return;
  // The two known results raise their own event. Any other result raises none, and the state stays
  // where it is.
  if (result == kiv::UIDialogResult::Cancel) {
    ExecStateEvent(WalletSideC::WalletTop_ReceiveWalletDialogEvent::Cancel);
  } else if (result == kiv::UIDialogResult::Decision) {
    // Decision is the dialog's answer for a copied address; this state only tells the player and
    // moves on.
    kiv::KivUI::DisplayNotification(kiv::KivLocalize::Str("WalletString", "SuccessfullyCopied"));
    ExecStateEvent(WalletSideC::WalletTop_ReceiveWalletDialogEvent::CopyAddress);
  }
}

plat::Task<> UIWalletV2Top::State_WalletTop_TokenDepositDialog(Machine&, std::any smp, plat::CancellationToken ct) {
  // Throws std::bad_any_cast when the event parameter is missing, so a deposit cannot start
  // without the row it is for.
  const auto parameter = std::any_cast<std::shared_ptr<SendSpendingTokenEventParameter>>(smp);
  const auto dialog = services_.transferTokenDialogViewModel;
  dialog->DisplayMode = UITransferTokenDialogDisplayMode::DepositMode;
  dialog->DisplayTokenViewModel = parameter->DisplayTokenViewModel;
  dialog->PayableMaxValue = parameter->DisplayTokenViewModel ? parameter->DisplayTokenViewModel->TransferValue : TokenAmount();
  // From here to the end of the method this local hides the page's own wallet member. A call such
  // as wallet.ClearTokenCache would not compile below this line. The pointer is weak so that the
  // stored action does not keep the tab's view model alive.
  const std::weak_ptr<IUIWalletV2WalletTopViewModel> wallet = services_.walletViewModel;
  dialog->DepositTokenAction = [wallet](std::shared_ptr<UITransferTokenDialogViewModel> model,
                                        plat::CancellationToken token) {
    const auto viewModel = wallet.lock();
    return viewModel ? viewModel->OnPrepareSendTokenFromWalletToSpendingAsync(std::move(model), std::move(token))
                     : WalletTopPageNoDeposit();
  };
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("TransferToken"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == kiv::UIDialogResult::Decision) {
    // A Decision does not raise an event here. The passcode gate stands between the dialog and the
    // confirmation, and this method ends once the gate has run, leaving the way on to it.
    plat::Task<> gate = OpenPasscodeGateAsync(PasscodeGateKind::TokenDeposit, ct);
    co_await gate;
    co_return;
  }
  // After a cancel the tab is reloaded before the event is raised. The token and bridge states
  // pass false, the NFT states pass true. The reload can outlast the state, hence the second check
  // of the token.
  plat::Task<> reload = services_.walletTop->ReloadDisplayAsync(false, ct);
  co_await reload;
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_TokenDepositDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_WalletTop_TokenDepositConfirmationDialog(Machine& sm, std::any,
                                                                           plat::CancellationToken ct) {
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ConfirmTransferToken"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == kiv::UIDialogResult::Decision) {
    // Read from the deposit dialog's view model, which must still hold the token chosen in the
    // state before.
    const ETokenType type = services_.transferTokenDialogViewModel->TokenType();
    wallet.ClearTokenCache(type);
    // The fee was paid in the native token.
    if (type != ETokenType::NT) wallet.ClearTokenCache(ETokenType::NT);
    // The event carries the state before this confirmation together with the hash. The submitted
    // step looks for exactly this pair type; a pair of other types would be read there as no value
    // at all.
    ExecStateEvent(WalletSideC::WalletTop_TokenDepositConfirmationDialogEvent::Next,
                   WalletTopPageDepositPair(sm.PrevStateId(), services_.confirmTransferTokenDialogViewModel->ResultTransactionHash));
    co_return;
  }
  // Reached when the player declines: no cache is dropped, and the tab is reloaded before it takes
  // over again.
  plat::Task<> reload = services_.walletTop->ReloadDisplayAsync(false, ct);
  co_await reload;
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_TokenDepositConfirmationDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_WalletTop_NftDepositDialog(Machine&, std::any smp, plat::CancellationToken ct) {
  const auto parameter = std::any_cast<std::shared_ptr<SendSpendingNftEventParameter>>(smp);
  const auto dialog = services_.transferNftDialogViewModel;
  bool filled = false;
  // The reference points into the parameter, which this method holds until it ends, so the row
  // stays alive through the dialog.
  if (const auto& nft = parameter->DisplayNftViewModel) {
    dialog->DisplayMode = UITransferNFTDialogDisplayMode::DepositMode;
    dialog->UrlImageViewModel = nft->UrlImageViewModel;
    dialog->UITransferNftDialogNftType = nft->TransferNFTType;
    dialog->AssetId = nft->AssetId;
    // SetTokenId throws when it cannot take the id. The dialog is then not opened, and the failure
    // is kept in the flag instead of leaving the state as an exception.
    try {
      dialog->SetTokenId(nft->TokenId.ToString());
      filled = true;
    } catch (const std::exception&) {
      filled = false;
    }
    // Filled for a tackle with a status only; other kinds of NFT have no level, HP or broken mark
    // to show.
    if (nft->TransferNFTType == ENonFungibleTokenType::TACKLE && nft->TackleStatusViewModel) {
      dialog->Level = nft->TackleStatusViewModel->Level;
      dialog->TackleHp = nft->TackleStatusViewModel->Hp;
      dialog->IsBroken = nft->TackleStatusViewModel->IsBroken;
    }
  }
  std::int64_t result = 0;
  if (filled) {
    // As in the token deposit, this hides the page's wallet member, here inside this block only,
    // and is weak so that the stored action does not own the view model.
    const std::weak_ptr<IUIWalletV2WalletTopViewModel> wallet = services_.walletViewModel;
    dialog->DepositNftAction = [wallet](std::shared_ptr<UITransferNFTDialogViewModel> model,
                                        plat::CancellationToken token) {
      const auto viewModel = wallet.lock();
      return viewModel ? viewModel->OnPrepareSendNftFromWalletToSpendingAsync(std::move(model), std::move(token))
                       : WalletTopPageNoNftDeposit();
    };
    result = co_await OpenDialogAsync(kiv::Kiv::H("TransferNFT"), ct);
    if (ct.IsCancellationRequested()) co_return;
  }
  if (result == kiv::UIDialogResult::Decision) {
    // The same path as a token deposit, with the gate told that an NFT is being moved; no event is
    // raised here.
    plat::Task<> gate = OpenPasscodeGateAsync(PasscodeGateKind::NftDeposit, ct);
    co_await gate;
    co_return;
  }
  // Reloads with true, the value both NFT deposit states pass, before the cancel is reported.
  plat::Task<> reload = services_.walletTop->ReloadDisplayAsync(true, ct);
  co_await reload;
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_NftDepositDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_WalletTop_NftDepositConfirmationDialog(Machine& sm, std::any,
                                                                         plat::CancellationToken ct) {
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ConfirmTransferNFT"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == kiv::UIDialogResult::Decision) {
    // The kind of NFT was stored when the deposit dialog was filled. It selects the NFT cache and
    // the caches that depend on it.
    const ENonFungibleTokenType type = services_.transferNftDialogViewModel->UITransferNftDialogNftType;
    wallet.ClearNftCache(type);
    ClearNftRelatedCaches(type);
    // The native token's cache goes as well, since the deposit's fee is paid in it. All three are
    // dropped before the event, which can start the next state.
    wallet.ClearTokenCache(ETokenType::NT);
    // Sends the same pair as a token deposit. Its first half is what later lets
    // State_LoadWalletTop recognise an NFT deposit.
    ExecStateEvent(WalletSideC::WalletTop_NftDepositConfirmationDialogEvent::Next,
                   WalletTopPageDepositPair(sm.PrevStateId(), services_.confirmTransferNftDialogViewModel->ResultTransactionHash));
    co_return;
  }
  plat::Task<> reload = services_.walletTop->ReloadDisplayAsync(true, ct);
  co_await reload;
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_NftDepositConfirmationDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_WalletTop_DepositConfirmingAndTransactionSubmitted(Machine&, std::any smp,
                                                                                      plat::CancellationToken ct) {
  // An entry without the pair is allowed: it becomes state 0 with an empty hash, which leads to
  // the delay instead of a status query.
  const auto* held = std::any_cast<WalletTopPageDepositPair>(&smp);
  const WalletTopPageDepositPair pair = held ? *held : WalletTopPageDepositPair(0, std::string());
  const plat::CancellationToken pageToken = PageDestroyToken();
  {
    // Shows the confirming overlay for the wait alone; the block closes it before the submitted
    // dialog opens.
    WalletPageConfirmingScope confirming;
    if (pair.second.empty()) {
      co_await plat::Delay(1.0, ct);
    } else {
      plat::Task<> query = wallet.TryUpdateTransactionStatusAsync(pair.second, ct);
      co_await query;
    }
  }
  if (ct.IsCancellationRequested()) co_return;
  services_.viewModel->TransactionSubmitDialogViewModel->DisplayMode = UITransactionSubmitDialogDisplayMode::Wallet;
  // The dialog is tied to the page, not to this state, so both tokens are checked after it closes
  // and the event is raised only if both are still live. Its result is not used.
  const std::int64_t submitted = co_await OpenDialogAsync(kiv::Kiv::H("TransactionSubmit"), pageToken);
  (void)submitted;
  if (pageToken.IsCancellationRequested() || ct.IsCancellationRequested()) co_return;
  // Passes on the first half of the pair, not this state's own predecessor. For an NFT deposit
  // that is the deposit dialog, which State_LoadWalletTop compares with.
  ExecStateEvent(WalletSideC::WalletTop_DepositConfirmingAndTransactionSubmittedEvent::Next, std::int64_t(pair.first));
}

plat::Task<> UIWalletV2Top::State_WalletTop_TransactionWebView(Machine&, std::any smp, plat::CancellationToken ct) {
  const auto parameter = std::any_cast<std::shared_ptr<OpenTxhWebViewEventParameter>>(smp);
  // The address needs both the chain and the hash, because the same history can hold transactions
  // of different chains. It is set before the dialog opens, which then finds it ready.
  services_.viewModel->TransactionHistoryDialogViewModel->WebViewUrl =
      wallet.ScanTransactionUrl(parameter->ChainId, parameter->TransactionHash);
  const plat::CancellationToken pageToken = PageDestroyToken();
  {
    // The footer is inactive just while the web view is open. The scope gives it back when the
    // block ends, also when the dialog is cancelled or throws.
    WalletPageFooterInactiveScope footerHidden;
    const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("TransactionHistory"), pageToken);
    (void)result;
  }
  if (pageToken.IsCancellationRequested() || ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_TransactionWebViewEvent::Next);
}

plat::Task<> UIWalletV2Top::State_WalletTop_TokenBridgeDialog(Machine&, std::any smp, plat::CancellationToken ct) {
  const auto* held = std::any_cast<std::shared_ptr<SendSpendingBridgeEventParameter>>(&smp);
  // Covers both a missing or foreign value and a null pointer of the right type, and names the
  // cause, where the plain any_cast of the other dialogs would throw std::bad_any_cast and let a
  // null through.
  if (!held || !*held) throw std::invalid_argument("the bridge dialog state needs the bridge row it was sent");
  const auto parameter = *held;
  const auto dialog = services_.bridgeTokenDialogViewModel;
  dialog->BridgeTokenViewModel = parameter->BridgeTokenViewModel;
  // The dialog gets two actions from two view models: the bridge is prepared by the spending tab's
  // and the gas estimate comes from the wallet tab's. Both are held weakly, so either may be gone
  // on its own, and each action then gives its empty answer.
  const std::weak_ptr<IUIWalletV2SpendingTopViewModel> spending = services_.spendingViewModel;
  dialog->BridgeTokenAction = [spending](std::shared_ptr<UIBridgeTokenDialogViewModel> model,
                                         plat::CancellationToken token) {
    const auto viewModel = spending.lock();
    return viewModel ? viewModel->OnPrepareBridgeFromSpendingToWalletAsync(std::move(model), std::move(token))
                     : WalletTopPageNoNftDeposit();
  };
  const std::weak_ptr<IUIWalletV2WalletTopViewModel> wallet = services_.walletViewModel;
  // Can be called repeatedly while the dialog is open; each call looks the view model up anew, so
  // an estimate asked for after the tab has gone returns the default amount.
  dialog->GetEstimateGas = [wallet](std::string chainId, plat::Decimal amount, plat::CancellationToken token) {
    const auto viewModel = wallet.lock();
    return viewModel ? viewModel->GeBridgeEstimateGasAsync(std::move(chainId), std::move(amount), std::move(token))
                     : WalletTopPageNoEstimate();
  };
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("BridgeToken"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == kiv::UIDialogResult::Decision) {
    // As with the deposits, the gate decides what follows a Decision, and this state raises no
    // event for it.
    plat::Task<> gate = OpenPasscodeGateAsync(PasscodeGateKind::Bridge, PageDestroyToken());
    co_await gate;
    co_return;
  }
  // A declined bridge reloads the tab as a declined token deposit does, and only then reports the
  // cancel.
  plat::Task<> reload = services_.walletTop->ReloadDisplayAsync(false, ct);
  co_await reload;
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_TokenBridgeDialogEvent::Cancel);
}

plat::Task<> UIWalletV2Top::State_WalletTop_TokenBridgeConfirmationDialog(Machine&, std::any,
                                                                          plat::CancellationToken ct) {
  const auto confirm = services_.confirmBridgeTokenDialogViewModel;
  // Set at each opening, because the view model is shared between openings and could still hold
  // the value the last one left.
  confirm->IsEnableBridge = true;
  const std::weak_ptr<IUIWalletV2WalletTopViewModel> wallet = services_.walletViewModel;
  // The bridge itself runs from inside the dialog through this action, before the dialog gives its
  // result. If the wallet view model has gone, the dialog receives an empty reply.
  confirm->BridgeTokenAsync = [wallet](std::string chainId, plat::Decimal amount, plat::CancellationToken token) {
    const auto viewModel = wallet.lock();
    return viewModel ? viewModel->BridgeTokenAsync(std::move(chainId), std::move(amount), std::move(token))
                     : WalletTopPageNoBridge();
  };
  const std::int64_t result = co_await OpenDialogAsync(kiv::Kiv::H("ConfirmBridgeToken"), ct);
  if (ct.IsCancellationRequested()) co_return;
  if (result == kiv::UIDialogResult::Decision) {
    // The tab waits for the bridge, shows the submitted dialog and refreshes its history;
    // then the tab reloads, so balances and history updates resume.
    plat::Task<> complete = services_.walletTop->OnCompleteBridge(ct);
    co_await complete;
    // The wait for the bridge can be long. If the player has left this state meanwhile, Next is
    // not raised, so the page is not pulled away from where it is.
    if (ct.IsCancellationRequested()) co_return;
    ExecStateEvent(WalletSideC::WalletTop_TokenBridgeConfirmationDialogEvent::Next);
    co_return;
  }
  // Reached for any result but Decision: the tab is reloaded before Cancel is raised, as in the
  // other wallet dialogs.
  plat::Task<> reload = services_.walletTop->ReloadDisplayAsync(false, ct);
  co_await reload;
  if (ct.IsCancellationRequested()) co_return;
  ExecStateEvent(WalletSideC::WalletTop_TokenBridgeConfirmationDialogEvent::Cancel);
}

}  // namespace nerolu
