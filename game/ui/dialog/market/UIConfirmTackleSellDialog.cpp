/*
 * Shows a last summary before an item is listed for sale: picture, asset id, price and percentage
 * rates, all taken from the view model. UpdateViewAsync picks the picture slot, waits for the
 * picture and only then fills the texts. A confirm press passes through StartDecision to
 * OnClickConfirmImplAsync, which awaits the view model's listing action and afterwards closes with
 * Decision. Both coroutines hold a shared reference to the dialog, because it could otherwise be
 * freed while they are suspended.
 */
#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/graphic/RawImage.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

// A key that is absent or not a string leaves the link as it was, so a template may omit optional
// parts.
template <class T>
void ConfirmTackleSellLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Here `owner` is the dialog being copied from, not the new one under construction.
template <class T>
kiv::ComponentLink<T> ConfirmTackleSellCopy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

}  // namespace

// Each link has to be listed here: a member left out of a hand-written copy constructor is
// default-initialised, so the clone would lose the path its template set.
UIConfirmTackleSellDialog::UIConfirmTackleSellDialog(const UIConfirmTackleSellDialog& other)
    : UIGameDialog(other),
      assetIdText(ConfirmTackleSellCopy(other.assetIdText, other)),
      urlImage(ConfirmTackleSellCopy(other.urlImage, other)),
      tackleImage(ConfirmTackleSellCopy(other.tackleImage, other)),
      tackleBoxImage(ConfirmTackleSellCopy(other.tackleBoxImage, other)),
      otherImage(ConfirmTackleSellCopy(other.otherImage, other)),
      listPriceText(ConfirmTackleSellCopy(other.listPriceText, other)),
      transactionFeeArea(ConfirmTackleSellCopy(other.transactionFeeArea, other)),
      artistRoyaltiesArea(ConfirmTackleSellCopy(other.artistRoyaltiesArea, other)),
      systemSecurityArea(ConfirmTackleSellCopy(other.systemSecurityArea, other)),
      oceanConservationArea(ConfirmTackleSellCopy(other.oceanConservationArea, other)),
      transactionFeeText(ConfirmTackleSellCopy(other.transactionFeeText, other)),
      artistRoyaltiesText(ConfirmTackleSellCopy(other.artistRoyaltiesText, other)),
      systemSecurityText(ConfirmTackleSellCopy(other.systemSecurityText, other)),
      oceanConservationText(ConfirmTackleSellCopy(other.oceanConservationText, other)) {}

void UIConfirmTackleSellDialog::RegisterComponent() {
  // The picture slots are plain engine raw images; their name is registered once for every template.
  if (!plat::ComponentRegistry::Contains("RawImage")) plat::ComponentRegistry::Register<plat::RawImage>("RawImage");
  // A new link field needs a line in this reader as well as in the copy constructor; without it,
  // the path given in the template is never read.
  RegisterGameDialogComponent<UIConfirmTackleSellDialog>(
      "UIConfirmTackleSellDialog", {{"OnClickConfirm", &UIConfirmTackleSellDialog::OnClickConfirm}},
      [](UIConfirmTackleSellDialog& d, const nlohmann::json& j) {
        ConfirmTackleSellLink(j, "assetIdText", d.assetIdText);
        ConfirmTackleSellLink(j, "urlImage", d.urlImage);
        ConfirmTackleSellLink(j, "tackleImage", d.tackleImage);
        ConfirmTackleSellLink(j, "tackleBoxImage", d.tackleBoxImage);
        ConfirmTackleSellLink(j, "otherImage", d.otherImage);
        ConfirmTackleSellLink(j, "listPriceText", d.listPriceText);
        ConfirmTackleSellLink(j, "transactionFeeArea", d.transactionFeeArea);
        ConfirmTackleSellLink(j, "artistRoyaltiesArea", d.artistRoyaltiesArea);
        ConfirmTackleSellLink(j, "systemSecurityArea", d.systemSecurityArea);
        ConfirmTackleSellLink(j, "oceanConservationArea", d.oceanConservationArea);
        ConfirmTackleSellLink(j, "transactionFeeText", d.transactionFeeText);
        ConfirmTackleSellLink(j, "artistRoyaltiesText", d.artistRoyaltiesText);
        ConfirmTackleSellLink(j, "systemSecurityText", d.systemSecurityText);
        ConfirmTackleSellLink(j, "oceanConservationText", d.oceanConservationText);
      });
}

void UIConfirmTackleSellDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmTackleSellDialogViewModel>(&UIConfirmTackleSellDialogViewModel::Create);
}

// Shows or hides one rate group and, when shown, writes its label: "2.5" becomes "2.5%", while "0"
// hides the group and leaves the label's old text untouched.
void UIConfirmTackleSellDialog::SetAreaActive(const kiv::ComponentLink<plat::Transform>& group,
                                              const kiv::ComponentLink<UIText>& label, const std::string& value) {
  // A plain text comparison: a rate written "0.0" still shows.
  const bool shown = value != "0";
  if (const auto area = group.Get(*this); area && area->IsAlive()) area->gameObject().SetActive(shown);
  if (!shown) return;
  if (const auto text = label.Get(*this)) text->SetText(value + "%");
}

// Leaves at most one of the three slots visible and makes it the target of urlImage. The array
// order must match the numeric values of the enum: value 1 selects tackleBoxImage.
void UIConfirmTackleSellDialog::ShowImageSlot(UIConfirmTackleSellDialogNftType kind) {
  const kiv::ComponentLink<plat::RawImage>* slots[] = {&tackleImage, &tackleBoxImage, &otherImage};
  // All slots are hidden first, so the picture of an earlier item with another kind does not stay
  // on screen.
  for (const auto* slot : slots)
    if (const auto image = slot->Get(*this); image && image->IsAlive()) image->gameObject().SetActive(false);
  const auto index = static_cast<std::int32_t>(kind);
  // A kind outside 0 to 2 would index past the array; returning here leaves all the slots hidden.
  if (index < 0 || index >= 3) return;
  const auto slot = slots[index]->Get(*this);
  if (!slot || !slot->IsAlive()) return;
  slot->gameObject().SetActive(true);
  if (const auto image = urlImage.Get(*this)) image->SetItemImage(slot);
}

plat::Task<> UIConfirmTackleSellDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  // Keeps the object's memory valid across the await below, even if the last outside reference
  // goes away meanwhile.
  const auto keepAlive = SharedSelf();
  // Runs before the picture is initialised, so urlImage already points at the chosen slot when
  // loading begins.
  ShowImageSlot(model->UIConfirmTackleSellDialogNftType);
  const auto image = urlImage.Get(*this);
  if (image && model->UrlImageViewModel) {
    plat::Task<> draw = image->InitializeAsync(model->UrlImageViewModel, cancelToken);
    co_await draw;
  }
  // The shared reference keeps the memory but not the component's life: the dialog may have been
  // destroyed during the await, and its texts must not be touched then.
  if (!IsAlive()) co_return;
  // An asset id of 42 is shown as "#42".
  if (const auto id = assetIdText.Get(*this)) id->SetText("#" + model->AssetId);
  if (const auto price = listPriceText.Get(*this))
    price->SetText(model->ListPriceValue + " " + LocalUserWalletUtil::GetTokenName(model->ListPriceUnit));
  SetAreaActive(transactionFeeArea, transactionFeeText, model->TransactionFee);
  SetAreaActive(artistRoyaltiesArea, artistRoyaltiesText, model->ArtistRoyalties);
  SetAreaActive(systemSecurityArea, systemSecurityText, model->SystemSecurityValue);
  SetAreaActive(oceanConservationArea, oceanConservationText, model->OceanConservationValue);
}

void UIConfirmTackleSellDialog::OnClickConfirm() {
  // Only a weak reference is captured, so a queued decision does not prolong the dialog's life.
  // Once locked, `self` sits in the coroutine frame and holds the dialog until the work ends.
  StartDecision([weak = WeakSelfOf(*this)](plat::CancellationToken token) -> plat::Task<> {
    const auto self = weak.lock();
    if (!self) co_return;
    plat::Task<> work = self->OnClickConfirmImplAsync(std::move(token));
    co_await work;
  });
}

plat::Task<> UIConfirmTackleSellDialog::OnClickConfirmImplAsync(plat::CancellationToken cancelToken) {
  const auto model = DialogViewModel();
  if (!model) co_return;
  const auto keepAlive = SharedSelf();
  // A copy of the callable, so that it outlives the await even if the view model's slot is
  // reassigned meanwhile.
  const auto listing = model->ListingApiAction;
  // Without the page's listing there is nothing to confirm: the dialog stays open.
  if (!listing) co_return;
  // The token is copied here because the close below still needs it; that later call is its last
  // use and may move it.
  plat::Task<> list = listing(ObjectId(model->AssetId), model->ListPriceValue, cancelToken);
  co_await list;
  // Reached only after the listing has completed; an exception from the await above skips the
  // close, so Decision is not reported for a listing that threw.
  plat::Task<> close = CloseAsync(UIConfirmTackleSellDialogResult::Decision, nullptr, std::move(cancelToken));
  co_await close;
}

}  // namespace nerolu
