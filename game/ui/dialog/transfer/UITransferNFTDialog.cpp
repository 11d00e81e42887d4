/*
 * Fills the NFT start dialog from its shared view model and runs the chosen road's action on
 * decision. Opening applies the road's texts and colours first, then binds the model, whose redraw
 * fills in the id, level, hearts and picture. The road is kept in the model's DisplayMode, which
 * the decision reads again to pick between the two delegates. A press goes through the decision
 * guard to the action and, if the dialog is still alive afterwards, to the close. Without a view
 * model, opening, redraw and decision all end early.
 */
#include "game/ui/dialog/transfer/UITransferNFTDialog.h"

#include <string>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/transfer/TransferDialogSupport.h"

namespace nerolu {

// Each link is copied together with the dialog it came from, while the colour entries are copied
// by value. A link field added to the class must be listed here too, or the copy gets a
// default-constructed link instead of the template's.
UITransferNFTDialog::UITransferNFTDialog(const UITransferNFTDialog& other)
    : UIGameDialog(other),
      bgImage(kiv::ComponentLink<plat::Image>::CopyFor(other.bgImage, other)),
      headerText(kiv::ComponentLink<UIText>::CopyFor(other.headerText, other)),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      assetIdText(kiv::ComponentLink<UIText>::CopyFor(other.assetIdText, other)),
      levelText(kiv::ComponentLink<UIText>::CopyFor(other.levelText, other)),
      urlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.urlImage, other)),
      imageArea(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.imageArea, other)),
      tackleSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.tackleSurface, other)),
      tackleBoxSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.tackleBoxSurface, other)),
      otherSurface(kiv::ComponentLink<plat::RawImage>::CopyFor(other.otherSurface, other)),
      statusArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.statusArea, other)),
      tackleHp(kiv::ComponentLink<UITackleHp>::CopyFor(other.tackleHp, other)),
      cancelButton(kiv::ComponentLink<UIButton>::CopyFor(other.cancelButton, other)),
      decisionButton(kiv::ComponentLink<UIButton>::CopyFor(other.decisionButton, other)),
      colorDataList(other.colorDataList) {}

void UITransferNFTDialog::RegisterComponent() {
  // The strings are the names templates use, so changing one breaks the templates that carry it,
  // even if the C++ member keeps its name.
  RegisterGameDialogComponent<UITransferNFTDialog>(
      "UITransferNFTDialog", {{"OnClickDecision", &UITransferNFTDialog::OnClickDecision}},
      [](UITransferNFTDialog& d, const nlohmann::json& j) {
        TransferDialogLink(j, "bgImage", d.bgImage);
        TransferDialogLink(j, "headerText", d.headerText);
        TransferDialogLink(j, "contentText", d.contentText);
        TransferDialogLink(j, "assetIdText", d.assetIdText);
        TransferDialogLink(j, "levelText", d.levelText);
        TransferDialogLink(j, "urlImage", d.urlImage);
        TransferDialogLink(j, "imageArea", d.imageArea);
        TransferDialogLink(j, "tackleSurface", d.tackleSurface);
        TransferDialogLink(j, "tackleBoxSurface", d.tackleBoxSurface);
        TransferDialogLink(j, "otherSurface", d.otherSurface);
        TransferDialogLink(j, "statusArea", d.statusArea);
        TransferDialogLink(j, "tackleHp", d.tackleHp);
        TransferDialogLink(j, "cancelButton", d.cancelButton);
        TransferDialogLink(j, "decisionButton", d.decisionButton);
        ReadTransferColorEntries(j, d.colorDataList);
      });
}

void UITransferNFTDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransferNFTDialogViewModel>(&UITransferNFTDialogViewModel::Create);
}

plat::Task<> UITransferNFTDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // A redraw touches none of the title, content text, button label or colours, so they have to be
  // set here at every opening.
  SetDisplayMode(model->DisplayMode);
  plat::Task<> bind = SetViewModelAsync(model, std::move(cancelToken), true);
  co_await bind;
}

void UITransferNFTDialog::SetDisplayMode(UITransferNFTDialogDisplayMode mode) {
  const auto model = DialogViewModel();
  // Writing the mode back keeps the decision on the same road as the texts, also when a caller
  // passes a mode the model did not hold.
  if (model) model->DisplayMode = mode;
  // Every mode other than TransferMode takes the deposit texts and the current chain's colours.
  const bool transfer = mode == UITransferNFTDialogDisplayMode::TransferMode;
  const std::string header =
      transfer ? kiv::KivLocalize::CommonStr("Transfer") : kiv::KivLocalize::Str("WalletString", "Deposit");
  const std::string content = transfer ? kiv::KivLocalize::CommonStr("TransferToWalletAccount")
                                       : kiv::KivLocalize::Str("WalletString", "DepositMessage");
  if (const auto label = headerText.Get(*this)) label->SetText(header);
  if (const auto label = contentText.Get(*this)) label->SetText(content);
  if (const auto button = decisionButton.Get(*this)) button->SetText(header);
  const ChangeColorChainEnum chain = transfer ? ChangeColorChainEnum::NoChain : ProjectUtil::GetCurrentChainKind();
  // When no entry is picked for the chain, the sprites stay as they were.
  if (const auto* entry = GameDialogChainColor::Pick(colorDataList, chain))
    ApplyTransferColorEntry(*entry, bgImage.Get(*this), cancelButton.Get(*this), decisionButton.Get(*this));
}

plat::Task<> UITransferNFTDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  if (const auto label = assetIdText.Get(*this)) label->SetText("#" + model->AssetId);
  if (const auto label = levelText.Get(*this)) label->SetText(std::to_string(model->Level));
  if (const auto hearts = tackleHp.Get(*this)) hearts->SetHp(model->TackleHp, false, model->IsBroken);
  // Hide everything first, then show what the kind needs. A redraw that goes from a tackle to an
  // item would otherwise leave the hearts and the tackle surface visible beside the new picture.
  ShowTransferDialogObject(statusArea, *this, false);
  for (const auto* surface : {&tackleSurface, &tackleBoxSurface, &otherSurface}) ShowTransferDialogObject(*surface, *this, false);
  const kiv::ComponentLink<plat::RawImage>* chosen = nullptr;
  float minHeight = 0;
  switch (model->UITransferNftDialogNftType) {
    case ENonFungibleTokenType::TACKLE:
      ShowTransferDialogObject(statusArea, *this, true);
      chosen = &tackleSurface;
      minHeight = TackleContentAreaMinHeight;
      break;
    case ENonFungibleTokenType::TACKLE_BOX:
      chosen = &tackleBoxSurface;
      minHeight = TackleBoxContentAreaMinHeight;
      break;
    case ENonFungibleTokenType::ITEM:
      chosen = &otherSurface;
      minHeight = OtherContentAreaMinHeight;
      break;
    default:
      break;  // no surface of its own: no picture, the image area as it was
  }
  const auto picture = urlImage.Get(*this);
  // The surface is handed to the picture before its load starts further down, so the load has its
  // target. Only the height of the image area changes: an ITEM picks otherSurface and sets
  // sizeDelta.y to 750, a TACKLE sets 600, and the width is left alone.
  if (chosen) {
    ShowTransferDialogObject(*chosen, *this, true);
    if (picture) picture->SetItemImage(chosen->Get(*this));
    if (const auto area = imageArea.Get(*this)) area->sizeDelta.y = minHeight;
  }
  if (chosen && picture) {
    plat::Task<> load = picture->InitializeAsync(model->UrlImageViewModel, std::move(cancelToken));
    co_await load;
  }
}

void UITransferNFTDialog::OnClickDecision() {
  // The closure holds only a weak reference, so a pending decision does not keep the dialog in
  // memory. Once locked, self lives in the coroutine and holds the dialog until the decision ends.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> decide = self->OnClickDecisionImplAsync(token);
    co_await decide;
  });
}

plat::Task<> UITransferNFTDialog::OnClickDecisionImplAsync(plat::CancellationToken cancelToken) {
  const auto keepAlive = SharedSelf();
  const auto model = DialogViewModel();
  if (!model) co_return;
  // The delegate is copied into this coroutine, so the callable outlives the await even if the
  // page assigns a new one to the shared model meanwhile.
  UITransferNFTDialogViewModel::NftActionDelegate action;
  if (model->DisplayMode == UITransferNFTDialogDisplayMode::TransferMode) action = model->TransferNftAction;
  if (model->DisplayMode == UITransferNFTDialogDisplayMode::DepositMode) action = model->DepositNftAction;
  // With no action set for the road, the press does nothing and the dialog stays open.
  if (!action) co_return;
  plat::Task<bool> prepare = action(model, cancelToken);
  (void)co_await prepare;
  // The dialog may have gone away while the action ran; keepAlive holds the object, but closing it
  // again would be wrong.
  if (!IsAlive()) co_return;
  plat::Task<> close = CloseAsync(UITransferNFTDialogResult::Decision, nullptr, std::move(cancelToken));
  co_await close;
}

}  // namespace nerolu
