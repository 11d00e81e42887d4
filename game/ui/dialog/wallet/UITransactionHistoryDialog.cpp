/*
 * Shows a web page inside the dialog, with one button to go back and one to open the same address
 * in the browser, both coloured for the current chain. Initialisation hides the buttons, sets up
 * the web view and opens the page; the buttons appear when the web view calls back that it is
 * shown. Going back closes the web view first and then the dialog.
 */
#include "game/ui/dialog/wallet/UITransactionHistoryDialog.h"

#include "game/app/util/ChangeColorDefine.h"
#include "game/ui/dialog/GameDialogChainColor.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/document/ExternalLinkOpener.h"
#include "game/ui/dialog/wallet/WalletDialogTemplateFields.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A link that finds no object is skipped, so a template may leave out these parts.
void TransactionHistoryShow(const UITransactionHistoryDialog& owner, const kiv::ComponentLink<plat::Transform>& link,
                            bool shown) {
  if (const auto at = link.Get(owner)) at->gameObject().SetActive(shown);
}

}  // namespace

UITransactionHistoryDialog::UITransactionHistoryDialog(const UITransactionHistoryDialog& other)
    : UIGameDialog(other),
      webViewController(kiv::ComponentLink<kiv::WebViewController>::CopyFor(other.webViewController, other)),
      centerLoading(kiv::ComponentLink<plat::Transform>::CopyFor(other.centerLoading, other)),
      backButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.backButton, other)),
      browserButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.browserButton, other)),
      arrowIcon(kiv::ComponentLink<plat::Image>::CopyFor(other.arrowIcon, other)),
      colorDataList(other.colorDataList) {}

void UITransactionHistoryDialog::RegisterComponent() {
  using Entry = UITransactionHistoryDialogColorData;
  RegisterGameDialogComponent<UITransactionHistoryDialog>(
      "UITransactionHistoryDialog",
      {{"OnClickBack", &UITransactionHistoryDialog::OnClickBack},
       {"OnClickBrowser", &UITransactionHistoryDialog::OnClickBrowser}},
      [](UITransactionHistoryDialog& d, const nlohmann::json& j) {
        wallet_dialog::ReadLink(j, "webViewController", d.webViewController);
        wallet_dialog::ReadLink(j, "centerLoading", d.centerLoading);
        wallet_dialog::ReadLink(j, "backButton", d.backButton);
        wallet_dialog::ReadLink(j, "browserButton", d.browserButton);
        wallet_dialog::ReadLink(j, "arrowIcon", d.arrowIcon);
        wallet_dialog::ReadColorList<Entry>(
            j, d.colorDataList,
            {{"backButtonSprite", &Entry::backButtonSprite}, {"browserButtonSprite", &Entry::browserButtonSprite}});
      });
}

void UITransactionHistoryDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransactionHistoryDialogViewModel>();
}

void UITransactionHistoryDialog::Awake() {
  UIGameDialog::Awake();
  TransactionHistoryShow(*this, centerLoading, false);
}

void UITransactionHistoryDialog::SetButtonsShown(bool shown) {
  TransactionHistoryShow(*this, backButton, shown);
  TransactionHistoryShow(*this, browserButton, shown);
}

plat::Task<> UITransactionHistoryDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto vm = DialogViewModel();
  if (!vm) co_return;
  SetButtonsShown(false);
  if (const auto controller = webViewController.Get(*this)) {
    // another party's pages: no objects to call, no header of the game's
    controller->Initialize({}, "", std::weak_ptr<plat::Transform>(), [](plat::native::WebView&) {});
    // The callback stays with the controller, so it holds the dialog weakly: it neither keeps the
    // dialog alive nor reaches it through a dangling pointer.
    const std::weak_ptr<plat::Object> weak = WeakSelf();
    controller->OnHideAction = [] {};
    controller->OnShowAction = [weak] {
      const auto self = std::static_pointer_cast<UITransactionHistoryDialog>(weak.lock());
      // Two tests are needed: the object may be freed already, or still be held somewhere after it
      // has stopped being alive.
      if (!self || !self->IsAlive()) return;
      self->SetButtonsShown(true);
      TransactionHistoryShow(*self, self->centerLoading, false);
    };
    // Opened only after both callbacks are set, so that a page shown at once still brings up the
    // buttons.
    controller->Open(vm->WebViewUrl);
  }
  co_await SetViewModelAsync(vm, cancelToken, true);
}

plat::Task<> UITransactionHistoryDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  // When no entry is picked, this stays empty and the sprites and the arrow's colour are left
  // alone.
  colorData_.reset();
  if (const auto* entry = GameDialogChainColor::PickCurrent(colorDataList)) {
    colorData_ = *entry;
    // The button links point at transforms, since SetButtonsShown switches whole objects; the
    // picture to change is looked up on the same object. An unresolved link gives null, and that
    // button is passed over.
    const auto face = [this](const kiv::ComponentLink<plat::Transform>& link) -> std::shared_ptr<plat::Image> {
      const auto at = link.Get(*this);
      return at ? at->gameObject().GetComponent<plat::Image>() : nullptr;
    };
    if (const auto image = face(backButton)) image->set_spriteName(entry->backButtonSprite);
    if (const auto image = face(browserButton)) image->set_spriteName(entry->browserButtonSprite);
    // The arrow is tinted, not given another sprite. Its colour follows the chain of the picked
    // entry, so it always matches the buttons' entry.
    if (const auto image = arrowIcon.Get(*this))
      image->set_color(ChangeColorDefine::GetColor(entry->chainEnum, ChangeColorDefineColorType::Main));
  }
  co_return;
}

void UITransactionHistoryDialog::OnClickBack() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    // The page is closed and the buttons are hidden before CloseAsync is awaited, so they do not
    // linger while the dialog closes.
    if (const auto controller = webViewController.Get(*this)) controller->Close();
    SetButtonsShown(false);
    co_await CloseAsync(UITransactionHistoryDialogResult::Decision, nullptr, token);
  });
}

// Does not go through StartDecision and gives no close result, so the dialog stays open. The
// address comes from the view model, so links followed inside the page do not change what the
// browser opens.
void UITransactionHistoryDialog::OnClickBrowser() {
  if (const auto vm = DialogViewModel()) ExternalLinkOpener::OpenInBrowser(vm->WebViewUrl);
}

}  // namespace nerolu
