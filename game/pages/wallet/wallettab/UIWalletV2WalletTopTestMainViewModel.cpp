/*
 * Completes the wallet tab's operations with fixed replies instead of asking the chain or the game
 * server, while creation and import still write to the device through SaveMadePasscodeAsync and
 * LocalUserWalletUtil. A deposit runs in two steps: the prepare method fills the confirmation view
 * model and installs a callback, and that callback later calls the matching send method. The
 * callback holds the base type, so it is the virtual call that lands on the overrides here. The
 * confirmation view model has to be present before a deposit is prepared, or the prepare method
 * throws.
 */
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopTestMainViewModel.h"

#include <stdexcept>

#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialogViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

// Saves the passcode first, then the phrase, and hands back the store's own answer. Unlike the
// online path through StoreWalletAsync, it does not set the WalletCreateOrImport flag.
plat::Task<bool> UIWalletV2WalletTopTestMainViewModel::FinishCreateWalletAsync(plat::CancellationToken cancel) {
  plat::Task<> passcode = SaveMadePasscodeAsync(cancel);
  co_await passcode;
  // Without a phrase view model the phrase is empty, and the result is whatever the store answers
  // for an empty text.
  const std::string phrase = WalletSecretPhraseViewModel ? WalletSecretPhraseViewModel->SecretPhrase : std::string();
  co_return LocalUserWalletUtil::SaveSecretRecoveryPhrase(phrase);
}

plat::Task<bool> UIWalletV2WalletTopTestMainViewModel::FinishImportWalletAsync(plat::CancellationToken cancel) {
  plat::Task<> passcode = SaveMadePasscodeAsync(cancel);
  co_await passcode;
  // Offline, an import makes a new wallet: the phrase typed is not used.
  const CreatePhraseReply created = LocalUserWalletUtil::CreateSecretRecoveryPhrase();
  co_return LocalUserWalletUtil::SaveSecretRecoveryPhrase(created.SecretRecoveryPhrase);
}

// The amounts are parsed from text, so 123456789.0987 and 0.0123456789 enter the decimal type
// without first being rounded to a binary floating value. Nothing is read, so the cancellation
// token has no use here.
plat::Task<plat::Decimal> UIWalletV2WalletTopTestMainViewModel::GetWalletTokenAsync(ETokenType tokenType,
                                                                                   plat::CancellationToken) {
  switch (tokenType) {
    case ETokenType::UT: co_return plat::Decimal::Parse("123456789.0987");
    case ETokenType::GT: co_return plat::Decimal::Parse("456");
    case ETokenType::NT: co_return plat::Decimal::Parse("0.0123456789");
    default: co_return plat::Decimal();
  }
}

plat::Task<> UIWalletV2WalletTopTestMainViewModel::SetReceiveWalletDialog(plat::CancellationToken) {
  // A missing receive dialog is passed over, not treated as an error. Only Address is set:
  // LocalWalletAddress, which the online method also binds, keeps the value it had.
  if (ReceiveWalletDialogViewModel) ReceiveWalletDialogViewModel->Address = TestAddress;
  co_return;
}

plat::Task<kiv::TransactionFeeReply> UIWalletV2WalletTopTestMainViewModel::GetSendTokenGsFeeAsync(
    ETokenType, std::string, std::string, plat::CancellationToken) {
  // The fee is 1.0 whatever the token, amount or address, and the result is Success, so a caller's
  // failure branch is not reached through this reply.
  co_return kiv::TransactionFeeReply{plat::Decimal::Parse("1.0"), std::nullopt, std::nullopt, kiv::GetGasResult::Success,
                                     std::string()};
}

plat::Task<kiv::SendTokenReply> UIWalletV2WalletTopTestMainViewModel::SendTokenToOtherWalletAsync(
    ETokenType, std::string, std::string, plat::CancellationToken) {
  co_return kiv::SendTokenReply{std::string(), kiv::SendTokenResult::Success, std::string()};
}

plat::Task<kiv::TransactionFeeReply> UIWalletV2WalletTopTestMainViewModel::GetSendNftGasFeeAsync(
    ENonFungibleTokenType, std::uint32_t, std::string, plat::CancellationToken) {
  co_return kiv::TransactionFeeReply{plat::Decimal::Parse("1.0"), std::nullopt, std::nullopt, kiv::GetGasResult::Success,
                                     std::string()};
}

plat::Task<kiv::SendTokenReply> UIWalletV2WalletTopTestMainViewModel::SendNftToOtherWalletAsync(
    ENonFungibleTokenType, std::uint32_t, std::string, plat::CancellationToken) {
  co_return kiv::SendTokenReply{std::string(), kiv::SendTokenResult::Success, std::string()};
}

plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>>
UIWalletV2WalletTopTestMainViewModel::OnPrepareSendTokenFromWalletToSpendingAsync(
    std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken) {
  // The dialog is kept even when null. The online method throws for a null dialog, while this one
  // goes on and falls back to the type NUM and an invalid amount below.
  WalletTransferTokenDialogViewModel = transferTokenDialogViewModel;
  if (!ConfirmTransferTokenDialogViewModel) throw std::logic_error("The token confirmation's view model is missing.");
  auto& confirm = *ConfirmTransferTokenDialogViewModel;
  // A weak pointer is captured because the confirmation view model stores the callback. A shared
  // one would keep this model alive for as long as the dialog holds on to it.
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weak = weak_from_this();
  confirm.SendTokenFromWalletToSpendingAsync = [weak](plat::CancellationToken cancel) -> plat::Task<SendSpendingTokenReply> {
    // The lambda returns a task but is no coroutine itself, so a model that has ended makes it
    // throw at the call and not at the later await.
    const auto self = weak.lock();
    if (!self) throw std::logic_error("The wallet tab's view model has ended.");
    return self->OnSendTokenFromWalletToSpendingAsync(cancel);
  };
  confirm.DisplayMode = UIConfirmTransferTokenDialogDisplayMode::DepositMode;
  confirm.TokenType = std::make_shared<UITokenImgViewModel>(
      transferTokenDialogViewModel ? transferTokenDialogViewModel->TokenType() : ETokenType::NUM);
  confirm.AmountResult =
      transferTokenDialogViewModel ? transferTokenDialogViewModel->AmountValue : TokenAmount(TokenAmount::InvalidValue);
  confirm.AccountId = TestMailAddress;
  confirm.SendAddress = TestAddress;
  // Enabled outright: the fee of 0.3 set below is only for display and is not compared with a
  // balance, as the online method does with the NT balance.
  confirm.IsEnableTransfer = true;
  confirm.GasFee = plat::Decimal::Parse("0.3");
  // The three values are the estimate's result, whether the fee is covered, and an error message,
  // in the order the online method uses.
  co_return std::tuple<kiv::GetGasResult, bool, std::string>{kiv::GetGasResult::Success, true, std::string()};
}

plat::Task<SendSpendingTokenReply> UIWalletV2WalletTopTestMainViewModel::OnSendTokenFromWalletToSpendingAsync(
    plat::CancellationToken) {
  co_return SendSpendingTokenReply{std::string(), SendSpendingTokenResult::Success, std::string()};
}

plat::Task<bool> UIWalletV2WalletTopTestMainViewModel::OnPrepareSendNftFromWalletToSpendingAsync(
    std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken) {
  // A null dialog is refused here, unlike in the token deposit above, because its kind, ids and
  // image are read further down without another test.
  if (!transferNftDialogViewModel) throw std::invalid_argument("An NFT deposit needs its dialog's view model.");
  WalletTransferNftDialogViewModel = transferNftDialogViewModel;
  if (!ConfirmTransferNftDialogViewModel) throw std::logic_error("The NFT confirmation's view model is missing.");
  auto& confirm = *ConfirmTransferNftDialogViewModel;
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weak = weak_from_this();
  confirm.SendNftFromWalletToSpendingAsync = [weak](plat::CancellationToken cancel) -> plat::Task<SendSpendingTokenReply> {
    const auto self = weak.lock();
    if (!self) throw std::logic_error("The wallet tab's view model has ended.");
    return self->OnSendNftFromWalletToSpendingAsync(cancel);
  };
  confirm.DisplayMode = UIConfirmTransferNFTDialogDisplayMode::DepositMode;
  const ENonFungibleTokenType kind = transferNftDialogViewModel->UITransferNftDialogNftType;
  // Translates the token's kind into the dialog's own enum, where ITEM becomes Other. A kind
  // outside these three has no counterpart there and throws with its number in the message.
  switch (kind) {
    case ENonFungibleTokenType::TACKLE: confirm.UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Tackle; break;
    case ENonFungibleTokenType::TACKLE_BOX:
      confirm.UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::TackleBox;
      break;
    case ENonFungibleTokenType::ITEM: confirm.UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Other; break;
    default:
      throw std::out_of_range("An NFT of kind " + std::to_string(static_cast<int>(kind)) + " cannot be deposited.");
  }
  confirm.AssetId = transferNftDialogViewModel->AssetId;
  confirm.TokenId = transferNftDialogViewModel->TokenId;
  // A new image view model is made from the address alone, so the confirmation does not share an
  // object with the transfer dialog. Without a source image the address is empty.
  confirm.UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
      transferNftDialogViewModel->UrlImageViewModel ? transferNftDialogViewModel->UrlImageViewModel->ImageUrl : std::string());
  confirm.AccountId = TestMailAddress;
  confirm.TransferNftType = kind;
  confirm.SendAddress = TestAddress;
  confirm.IsEnableTransfer = true;
  confirm.GasFee = plat::Decimal::Parse("0.4");
  // True stands for a covered fee in the online method. Here it is the answer for every kind that
  // gets past the switch.
  co_return true;
}

plat::Task<SendSpendingTokenReply> UIWalletV2WalletTopTestMainViewModel::OnSendNftFromWalletToSpendingAsync(
    plat::CancellationToken) {
  co_return SendSpendingTokenReply{std::string(), SendSpendingTokenResult::Success, std::string()};
}

plat::Task<kiv::SwapQuoteReply> UIWalletV2WalletTopTestMainViewModel::GetSwapTokenInfoAsync(ETokenType, std::string,
                                                                                           ETokenType, float,
                                                                                           plat::CancellationToken) {
  // Both amounts of the quote are zero although the result is Success, so a view that divides by a
  // quoted amount has to allow for zero.
  co_return kiv::SwapQuoteReply{plat::Decimal(), plat::Decimal(), kiv::SwapTokenResult::Success, std::nullopt};
}

plat::Task<kiv::SwapReply> UIWalletV2WalletTopTestMainViewModel::SwapTokenAsync(ETokenType, std::string, ETokenType, float,
                                                                              plat::CancellationToken) {
  co_return kiv::SwapReply{"0", std::string("0"), std::string("404"), kiv::SwapTokenResult::Success, std::nullopt};
}

}  // namespace nerolu
