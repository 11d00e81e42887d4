/*
 * Loads the send-NFT form and takes one transfer from the tap to the end of the confirmation
 * dialog. Initialize starts LoadAsync, which stores the NT balance that TransferAsync later holds
 * the fee against; both take the NFT from the injected view model, so Inject has to come first.
 * TransferAsync checks, estimates and fills the confirmation's view model, but does not send: the
 * dialog does that by calling back into SendNftToOtherWalletAsync. Form and view model callbacks
 * are held weakly, while running coroutines hold the form strongly.
 */
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNft.h"

#include <stdexcept>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/input/UIInputField.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/chain/NftTokenId.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

namespace {

// An entry for the exact chain wins, then the NoChain entry as the default. Null means neither
// exists, and the form keeps its template look. The pointer leads into the list, so it is good
// only while the list is unchanged.
const UIWalletV2WalletTransferNftColorData* TransferNftColour(const std::vector<UIWalletV2WalletTransferNftColorData>& list,
                                                              ChangeColorChainEnum chain) {
  for (const auto& entry : list)
    if (entry.chainEnum == chain) return &entry;
  for (const auto& entry : list)
    if (entry.chainEnum == ChangeColorChainEnum::NoChain) return &entry;
  return nullptr;
}

// The chain's id of the NFT (32 bits); none for an id beyond.
std::optional<std::uint32_t> TransferNftTokenId(const UITransferNFTViewModel& nft) {
  try {
    // Parse reports an unusable id by throwing; callers get an empty optional instead.
    return NftTokenId::Parse(nft.TokenId.ToString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Only the colour list is copied at this level. The view model stays null in a clone until Inject
// runs on it.
UIWalletV2WalletTransferNft::UIWalletV2WalletTransferNft(const UIWalletV2WalletTransferNft& other)
    : Cloneable(other), colorDataList(other.colorDataList) {}

// Serves both as the picture mapping and as the list of kinds that may be sent: adding a case here
// also lets that kind through TransferAsync and SendNftToOtherWalletAsync.
std::optional<UIConfirmTransferNFTDialogNftType> UIWalletV2WalletTransferNft::ConfirmTypeOf(ENonFungibleTokenType type) {
  switch (type) {
    case ENonFungibleTokenType::TACKLE: return UIConfirmTransferNFTDialogNftType::Tackle;
    case ENonFungibleTokenType::TACKLE_BOX: return UIConfirmTransferNFTDialogNftType::TackleBox;
    case ENonFungibleTokenType::ITEM: return UIConfirmTransferNFTDialogNftType::Other;
    default: return std::nullopt;
  }
}

void UIWalletV2WalletTransferNft::Inject(plat::di::IObjectResolver& resolver) {
  UIWalletV2WalletSendForm::Inject(resolver);
  _viewModel = resolver.TryResolve<UIWalletV2WalletTransferNftViewModel>();
}

void UIWalletV2WalletTransferNft::Initialize() {
  if (const auto preview = qrCodeCameraImage.Get(*this))
    if (const auto canvas = preview->gameObject().GetComponent<plat::Canvas>()) canvas->set_sortingLayerName("Dialog");
  plat::CancellationToken token = FormToken();
  // The current page's token is preferred when there is one; the form's own token is the fallback.
  if (const auto page = kiv::KivPage::GetCurrentPageCancelToken()) token = *page;
  StartInForm(LoadAsync(token));
}

plat::Task<> UIWalletV2WalletTransferNft::LoadAsync(plat::CancellationToken cancel) {
  // Members are used after each wait, so the coroutine holds the form, and through the locals
  // below its view models, until it ends.
  const auto keepAlive = SharedSelf();
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  if (!model || !walletTop) throw std::logic_error("The send-NFT form has no view model.");
  const LoadCount running(_runningLoads);
  WalletPageLoadingScope loading;
  PrepareAddressEntry();
  const auto nft = model->UITransferNftViewModel;
  if (const auto id = assetIdTxt.Get(*this)) id->SetText("#" + (nft ? nft->AssetId : std::string()));

  // Clearing the cache first keeps an old NT balance from being used, since this value later
  // decides whether the fee can be paid.
  LocalUserWalletUtil::ClearCache(ETokenType::NT);
  plat::Task<plat::Decimal> nt = walletTop->GetWalletTokenAsync(ETokenType::NT, cancel);
  model->NtPayableValue = TokenAmount(co_await nt);
  cancel.ThrowIfCancellationRequested();

  {
    // The picture and the status load side by side; a part joins only when both its control and
    // its view model exist.
    std::vector<plat::Task<>> both;
    if (const auto image = urlImage.Get(*this); image && nft && nft->UrlImageViewModel)
      both.push_back(image->InitializeAsync(nft->UrlImageViewModel, cancel));
    if (const auto status = tackleStatus.Get(*this); status && nft && nft->TackleStatusViewModel)
      both.push_back(status->InitializeAsync(nft->TackleStatusViewModel, cancel));
    plat::Task<> together = plat::WhenAll(std::move(both));
    co_await together;
    cancel.ThrowIfCancellationRequested();
  }

  if (const auto button = tokenBtn.Get(*this)) button->gameObject().SetActive(false);
  if (const auto t = txtAssetId.Get(*this)) t->gameObject().SetActive(true);
  if (const auto image = urlImage.Get(*this)) image->gameObject().SetActive(true);
  // The status area is for tackles only, so it is switched off for tackle boxes, items and a
  // missing NFT.
  if (const auto t = statusArea.Get(*this))
    t->gameObject().SetActive(nft && nft->TransferNFTType == ENonFungibleTokenType::TACKLE);

  const ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  if (const auto* colour = TransferNftColour(colorDataList, chain)) {
    SetButtonSprite(qrCodeButton.Get(*this), colour->qrCodeButtonSprite);
    SetButtonSprite(pasteButton.Get(*this), colour->pasteButtonSprite);
    SetButtonSprite(qrCodeCancelButton.Get(*this), colour->qrCodeCancelButtonSprite);
    // Tinted by the entry that was found, not by the current chain: when the default entry is
    // used, the texts get the NoChain tint to match its buttons.
    TintTexts(colour->chainEnum);
  }

  // The footer comes last, after the balance and pictures are in place.
  std::vector<plat::Task<>> footer;
  footer.push_back(OpenFooterAsync(cancel));
  if (const auto pageFooter = UIUtil::GetPageFooter()) footer.push_back(pageFooter->InitializeAsync(cancel));
  plat::Task<> both = plat::WhenAll(std::move(footer));
  co_await both;
}

bool UIWalletV2WalletTransferNft::IsInputFieldsValid() {
  return _viewModel && CheckAddress(_viewModel->ToAddress);
}

void UIWalletV2WalletTransferNft::OnClickTransferBtn() {
  // One transfer at a time: a tap during an earlier tap's estimate or dialogs does nothing.
  if (!TryBeginTransfer()) return;
  StartInForm(TransferAsync(FormToken()));
}

plat::Task<> UIWalletV2WalletTransferNft::TransferAsync(plat::CancellationToken cancel) {
  const auto keepAlive = SharedSelf();
  const std::weak_ptr<UIWalletV2WalletTransferNft> weak =
      std::static_pointer_cast<UIWalletV2WalletTransferNft>(SharedSelf());
  // Gives back what TryBeginTransfer took on every way out, including exceptions, so the next tap
  // works. The form's strong pointer is declared earlier and destroyed later, so the form still
  // exists when this runs.
  const WalletSendTransferHold hold([weak] {
    if (const auto self = weak.lock()) self->EndTransfer();
  });
  if (!IsInputFieldsValid()) co_return;
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  const auto nft = model->UITransferNftViewModel;
  const auto confirm = walletTop->ConfirmTransferNftDialogViewModel;
  if (!nft || !confirm) throw std::logic_error("The send-NFT form has no NFT or no confirmation view model.");
  const auto confirmType = ConfirmTypeOf(nft->TransferNFTType);
  const auto tokenId = TransferNftTokenId(*nft);
  if (!confirmType || !tokenId) {
    // Only tackles, tackle boxes and items with a 32-bit id go to another wallet.
    kiv::KivLog::WarningLog("Send NFT: an NFT of kind " + std::to_string(static_cast<int>(nft->TransferNFTType)) +
                            " or id " + nft->TokenId.ToString() + " cannot be sent; nothing was asked.");
    ShowAddressMessage(kiv::KivLocalize::Str("TransferString", "NftKindNotTransferable"));
    co_return;
  }
  const std::string address = model->ToAddress;
  const plat::Decimal ntBalance = model->NtPayableValue.Value;

  // The confirmation's view model belongs to the wallet tab and may outlast this form, hence the
  // weak pointer; with the form gone the dialog gets a default-constructed reply.
  confirm->SendNftToOtherWalletAsync = [weak](plat::CancellationToken token) {
    const auto self = weak.lock();
    return self ? self->SendNftToOtherWalletAsync(std::move(token))
                : plat::Task<kiv::SendTokenReply>::FromResult(kiv::SendTokenReply{});
  };
  confirm->AssetId = nft->AssetId;
  confirm->TokenId = *tokenId;
  confirm->TransferNftType = nft->TransferNFTType;
  confirm->DisplayMode = UIConfirmTransferNFTDialogDisplayMode::ExternalTransferMode;
  if (nft->UrlImageViewModel) confirm->UrlImageViewModel = nft->UrlImageViewModel;
  confirm->UIConfirmTransferNftDialogNftType = *confirmType;
  confirm->AccountId = walletTop->GetMailAddress();
  confirm->SendAddress = address;

  plat::Task<kiv::TransactionFeeReply> estimate =
      walletTop->GetSendNftGasFeeAsync(nft->TransferNFTType, *tokenId, address, {});
  const kiv::TransactionFeeReply fee = co_await estimate;
  cancel.ThrowIfCancellationRequested();
  // A failed estimate ends the transfer before the passcode is asked for, with its message shown
  // at the address field.
  if (fee.Result == kiv::GetGasResult::Failed) {
    ShowAddressMessage(fee.ErrorMessage.value_or(std::string()));
    co_return;
  }
  confirm->GasFee = fee.TransactionFee;
  // Sending an NFT costs only the fee, so that alone is compared. With a balance of 0.01 NT a fee
  // of 0.01 allows the transfer and 0.02 does not; the dialog opens in both cases.
  confirm->IsEnableTransfer = fee.TransactionFee <= ntBalance;

  plat::Task<AuthenticationOutcome> verify = RunAuthenticationStepAsync(cancel);
  const AuthenticationOutcome outcome = co_await verify;
  // Any outcome but Passed ends the transfer without a message or a cancel callback.
  if (outcome != AuthenticationOutcome::Passed) co_return;
  if (!actions.OpenConfirmTransferNFTDialogAsync) co_return;
  plat::Task<std::int64_t> open = actions.OpenConfirmTransferNFTDialogAsync(cancel);
  const std::int64_t result = co_await open;
  // Only Decision counts as completed; every other way of closing the dialog goes to the cancel
  // action.
  if (result == kiv::UIDialogResult::Decision) {
    if (model->CompleteTransferAction) model->CompleteTransferAction();
  } else if (model->CancelTransferAction) {
    model->CancelTransferAction();
  }
}

void UIWalletV2WalletTransferNft::OnBackWalletTop() {
  if (_viewModel && _viewModel->BackButtonAction) _viewModel->BackButtonAction();
}

// Not a coroutine: it returns either a finished refusal or the wallet view model's own task. The
// dialog calls it well after TransferAsync made its checks, so kind and id are tested again on
// what the view model holds now.
plat::Task<kiv::SendTokenReply> UIWalletV2WalletTransferNft::SendNftToOtherWalletAsync(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  const auto walletTop = _walletTopViewModel;
  const auto nft = model ? model->UITransferNftViewModel : nullptr;
  const auto tokenId = nft ? TransferNftTokenId(*nft) : std::nullopt;
  if (!walletTop || !nft || !tokenId || !ConfirmTypeOf(nft->TransferNFTType)) {
    kiv::SendTokenReply refused;
    refused.ErrorMessage = kiv::KivLocalize::Str("TransferString", "NftKindNotTransferable");
    return plat::Task<kiv::SendTokenReply>::FromResult(std::move(refused));
  }
  return walletTop->SendNftToOtherWalletAsync(nft->TransferNFTType, *tokenId, model->ToAddress, std::move(cancel));
}

}  // namespace nerolu
