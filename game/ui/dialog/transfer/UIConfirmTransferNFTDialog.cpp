/*
 * Puts an NFT transfer on screen from its model and carries a confirm press through to the send,
 * the close and the analytics event. InitializeAsync fills the fixed labels and starts the
 * binding; UpdateViewAsync repaints what may change later and leaves texts, fee and colours to
 * SetDisplayMode. A press goes through StartDecision into OnClickConfirmImplAsync, which runs the
 * road's delegate and writes the outcome into the shared model. A failure reaches the screen from
 * there through UpdateViewAsync, while a success closes the dialog. The labels set in
 * InitializeAsync are not repainted, so their model fields must be filled before opening.
 */
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialog.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "framework/device/analytics/KivAnalytics.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/protocol/WalletRecords.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/transfer/TransferDialogOutcome.h"
#include "game/ui/dialog/transfer/TransferDialogSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

// The analytics event of a road. The default branch serves ExternalTransferMode, and a value
// outside the enum would be reported as an external send too.
const char* ConfirmNftEventName(UIConfirmTransferNFTDialogDisplayMode mode) {
  switch (mode) {
    case UIConfirmTransferNFTDialogDisplayMode::TransferMode: return "SendNftToWallet";
    case UIConfirmTransferNFTDialogDisplayMode::DepositMode: return "SendNftToSpending";
    default: return "SendNftToExternalWallet";
  }
}

}  // namespace

// Each link is rebuilt by CopyFor with the source dialog at hand, while the colour entries are
// plain copies. A field added to the class needs its own entry here: left out of this list, it
// would start default-constructed in the copy and lose what the template gave it.
UIConfirmTransferNFTDialog::UIConfirmTransferNFTDialog(const UIConfirmTransferNFTDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      assetIdText(kiv::ComponentLink<UIText>::CopyFor(other.assetIdText, other)),
      feeTitleText(kiv::ComponentLink<UIText>::CopyFor(other.feeTitleText, other)),
      accountText(kiv::ComponentLink<UIText>::CopyFor(other.accountText, other)),
      feeText(kiv::ComponentLink<UIText>::CopyFor(other.feeText, other)),
      errorText(kiv::ComponentLink<UIText>::CopyFor(other.errorText, other)),
      destinationText(kiv::ComponentLink<UIText>::CopyFor(other.destinationText, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      tackleSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.tackleSurface, other)),
      tackleBoxSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.tackleBoxSurface, other)),
      otherSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.otherSurface, other)),
      feeErrorArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.feeErrorArea, other)),
      destinationArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.destinationArea, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      confirmButton(kiv::ComponentLink<UIButton>::CopyFor(other.confirmButton, other)),
      colorDataList(other.colorDataList) {}

// Ties the handler name and the template keys to the members. A key that is absent or not a string
// leaves its link as it was, so a misspelt key raises no error here; the part it names just stays
// unlinked.
void UIConfirmTransferNFTDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmTransferNFTDialog>(
      "UIConfirmTransferNFTDialog", {{"OnClickConfirm", &UIConfirmTransferNFTDialog::OnClickConfirm}},
      [](UIConfirmTransferNFTDialog& d, const nlohmann::json& j) {
        TransferDialogLink(j, "bgImage", d.bgImage);
        TransferDialogLink(j, "contentText", d.contentText);
        TransferDialogLink(j, "assetIdText", d.assetIdText);
        TransferDialogLink(j, "feeTitleText", d.feeTitleText);
        TransferDialogLink(j, "accountText", d.accountText);
        TransferDialogLink(j, "feeText", d.feeText);
        TransferDialogLink(j, "errorText", d.errorText);
        TransferDialogLink(j, "destinationText", d.destinationText);
        TransferDialogLink(j, "urlImage", d.urlImage);
        TransferDialogLink(j, "tackleSurface", d.tackleSurface);
        TransferDialogLink(j, "tackleBoxSurface", d.tackleBoxSurface);
        TransferDialogLink(j, "otherSurface", d.otherSurface);
        TransferDialogLink(j, "feeErrorArea", d.feeErrorArea);
        TransferDialogLink(j, "destinationArea", d.destinationArea);
        TransferDialogLink(j, "cancelButton", d.cancelButton);
        TransferDialogLink(j, "confirmButton", d.confirmButton);
        ReadTransferColorEntries(j, d.colorDataList);
      });
}

void UIConfirmTransferNFTDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmTransferNFTDialogViewModel>(&UIConfirmTransferNFTDialogViewModel::Create);
}

plat::Task<> UIConfirmTransferNFTDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Holds the dialog in memory across the awaits below, since the coroutine works on its members.
  const auto keepAlive = SharedSelf();
  if (const auto label = assetIdText.Get(*this)) label->SetText("#" + model->AssetId);
  if (const auto label = accountText.Get(*this)) label->SetText(model->AccountId);
  if (const auto label = destinationText.Get(*this)) label->SetText(model->SendAddress);
  // The model is one instance shared by all openings, so a hash from an earlier send would still
  // be in it. Emptied here, it can be filled again only by a successful send.
  model->ResultTransactionHash.clear();
  // The picture's task is made first because it takes a copy of the token, and the next line moves
  // the token away. Both tasks exist before either is awaited, so the binding is not held back
  // until the picture has loaded.
  plat::Task<> picture = SetDisplayNftImage(model->UIConfirmTransferNftDialogNftType, cancelToken);
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await picture;
  co_await bind;
}

// Not a coroutine: the surfaces are switched during the call itself, and only the picture's
// loading is left to the returned task. For TackleBox, all three surfaces are hidden, then
// tackleBoxSurface is shown and handed to urlImage. A value outside the enum leaves all three
// hidden.
plat::Task<> UIConfirmTransferNFTDialog::SetDisplayNftImage(UIConfirmTransferNFTDialogNftType nftType,
                                                            plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  for (const auto* surface : {&tackleSurface, &tackleBoxSurface, &otherSurface}) ShowTransferDialogObject(*surface, *this, false);
  const kiv::ComponentLink<plat::RawImage>* chosen = nullptr;
  switch (nftType) {
    case UIConfirmTransferNFTDialogNftType::Tackle: chosen = &tackleSurface; break;
    case UIConfirmTransferNFTDialogNftType::TackleBox: chosen = &tackleBoxSurface; break;
    case UIConfirmTransferNFTDialogNftType::Other: chosen = &otherSurface; break;
  }
  const auto picture = urlImage.Get(*this);
  if (chosen) {
    ShowTransferDialogObject(*chosen, *this, true);
    // The target surface is set before InitializeAsync below starts the load, so the picture goes
    // to the surface of this kind and not to one chosen at an earlier opening.
    if (picture) picture->SetItemImage(chosen->Get(*this));
  }
  // A finished task rather than an empty one, so that the caller can await the result in either
  // case.
  if (!picture || !model) return plat::Task<>::CompletedTask();
  return picture->InitializeAsync(model->UrlImageViewModel, std::move(cancelToken));
}

void UIConfirmTransferNFTDialog::SetDisplayMode(const plat::Decimal& feeResult, ETokenType gasFeeTokenType,
                                                UIConfirmTransferNFTDialogDisplayMode mode) {
  const auto model = DialogViewModel();
  if (model) model->DisplayMode = mode;
  std::string content, feeTitle;
  // These defaults stand for a deposit and an external send: the fee is in NT and the colours are
  // those of the current chain. TransferMode alone replaces both, so gasFeeTokenType has no effect
  // on the other two roads.
  ETokenType feeToken = ETokenType::NT;
  ChangeColorChainEnum chain = ProjectUtil::GetCurrentChainKind();
  switch (mode) {
    case UIConfirmTransferNFTDialogDisplayMode::TransferMode:
      content = kiv::KivLocalize::CommonStr("TransferToWalletAccount");
      feeTitle = kiv::KivLocalize::CommonStr("Fee");
      feeToken = gasFeeTokenType;
      chain = ChangeColorChainEnum::NoChain;
      break;
    case UIConfirmTransferNFTDialogDisplayMode::DepositMode:
      content = kiv::KivLocalize::Str("WalletString", "DepositMessage");
      feeTitle = kiv::KivLocalize::CommonStr("GasFee");
      break;
    case UIConfirmTransferNFTDialogDisplayMode::ExternalTransferMode:
      content = kiv::KivLocalize::CommonStr("Transfer");
      feeTitle = kiv::KivLocalize::CommonStr("Fee");
      break;
  }
  ShowTransferDialogObject(destinationArea, *this, mode == UIConfirmTransferNFTDialogDisplayMode::ExternalTransferMode);
  if (const auto label = contentText.Get(*this)) label->SetText(content);
  if (const auto label = feeTitleText.Get(*this)) label->SetText(feeTitle);
  if (const auto label = feeText.Get(*this))
    label->SetText(LocalUserWalletUtil::ConvertTokenToDisplayValue(feeToken, feeResult).ToString() + " " +
                   LocalUserWalletUtil::GetTokenUnitName(feeToken));
  // Without a matching colour entry, the sprites and label colours stay as they are.
  if (const auto* entry = GameDialogChainColor::Pick(colorDataList, chain))
    ApplyTransferColorEntry(*entry, bgImage.Get(*this), cancelButton.Get(*this), confirmButton.Get(*this));
}

plat::Task<> UIConfirmTransferNFTDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  if (!model) return plat::Task<>::CompletedTask();
  ShowTransferDialogObject(feeErrorArea, *this, !model->IsEnableTransfer);
  if (const auto label = errorText.Get(*this)) label->SetText(model->AlertDialogMessage);
  if (const auto button = confirmButton.Get(*this)) button->SetInteractable(model->IsEnableTransfer);
  // Running the mode again on every update brings a changed fee or road to the labels. It stores
  // back the same DisplayMode it was given and does not call SetChanged, so it asks for no further
  // update.
  SetDisplayMode(model->GasFee, model->GasFeeTokenType, model->DisplayMode);
  return plat::Task<>::CompletedTask();
}

void UIConfirmTransferNFTDialog::OnClickConfirm() {
  // The decision captures a weak reference, so a pending press does not keep the dialog alive.
  // Once locked, self holds it until the send and the close are done.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> confirm = self->OnClickConfirmImplAsync(token);
    co_await confirm;
  });
}

plat::Task<> UIConfirmTransferNFTDialog::OnClickConfirmImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  // The flag is checked here as well as on the button, because the button follows the model only
  // when UpdateViewAsync runs.
  if (!model || !model->IsEnableTransfer) co_return;
  // Copied before the send, since the shared model may change while it runs. The event at the end
  // then names the road that was really taken.
  const auto mode = model->DisplayMode;
  auto sending = SendTransferDialogRoadAsync(mode, model->SendNftFromSpendingToWalletAsync,
                                             model->SendNftFromWalletToSpendingAsync, model->SendNftToOtherWalletAsync,
                                             cancelToken);
  const std::optional<TransferDialogOutcome> sent = co_await sending;
  // No delegate was set for this road, so nothing was sent: the dialog stays open and no event is
  // reported.
  if (!sent) co_return;
  const TransferDialogOutcome& outcome = *sent;
  // Gathered before the close, so that a change to the model during closing does not reach the
  // event.
  const kiv::AnalyticsEventParameters parameters{{"cp_nft_type", std::any(model->UIConfirmTransferNftDialogNftType)},
                                                 {"af_success", std::any(outcome.success)}};
  // The outcome is written first, even when the dialog has gone during the send, so the hash of a
  // finished send is kept. It is also in the model before CloseAsync runs, ready for whoever waits
  // for the result.
  if (ApplyTransferDialogOutcome(*model, outcome) && IsAlive()) {
    plat::Task<> close = CloseAsync(UIConfirmTransferNFTDialogResult::Decision, nullptr, std::move(cancelToken));
    co_await close;
  }
  kiv::KivAnalytics::SendEventCount(ConfirmNftEventName(mode), &parameters);
}

}  // namespace nerolu
