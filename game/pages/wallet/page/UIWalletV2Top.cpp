/*
 * Runs the wallet page as a state machine fed by events. Opening the page loads the machine's
 * settings, the main view model, header and footer, wires the tab bar and the event subscription,
 * and only then starts the first state. From there tab taps and wallet events become ChangeState
 * calls, while the passcode gate answers the waiting deposit or bridge state with Next or Cancel.
 * The injected services may be null and are tested where used. Wallet calls, navigation and
 * dialogs go through replaceable functions, which lets a caller swap them without touching the
 * states.
 */
#include "game/pages/wallet/page/UIWalletV2Top.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/chain/crypto/Address.h"
#include "framework/core/event/KivEvent.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/IUIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/OpenTxhWebViewEventParameter.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnabler.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/state/UIWalletV2TopStateConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/ui/control/Button.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

namespace {

using WalletTopPageOpener = plat::Task<std::int64_t> (*)(plat::CancellationToken);

// Pairs a dialog's hashed name with a plain function pointer, so finding a dialog is a simple key
// comparison in OpenDialogAsync.
struct WalletTopPageDialogRow {
  std::int64_t key;
  WalletTopPageOpener open;
};

// The dialogs the wallet page's states open, by the name each is registered under.
const std::array<WalletTopPageDialogRow, 14>& WalletTopPageDialogRows() {
  // Built on the first call and kept. The count is part of the type: a new dialog needs it raised,
  // and a count larger than the list would still compile, leaving rows with key 0 and a null
  // opener.
  static const std::array<WalletTopPageDialogRow, 14> rows{{
      {kiv::Kiv::H("TransferToken"), &UIUtil::OpenTransferTokenDialogAsync},
      {kiv::Kiv::H("ConfirmTransferToken"), &UIUtil::OpenConfirmTransferTokenDialogAsync},
      {kiv::Kiv::H("TransferNFT"), &UIUtil::OpenTransferNFTDialogAsync},
      {kiv::Kiv::H("ConfirmTransferNFT"), &UIUtil::OpenConfirmTransferNFTDialogAsync},
      {kiv::Kiv::H("TransactionSubmit"), &UIUtil::OpenTransactionSubmitDialogAsync},
      {kiv::Kiv::H("ConfirmCreateWallet"), &UIUtil::OpenConfirmCreateWalletDialogAsync},
      {kiv::Kiv::H("SaveRecoveryPhrase"), &UIUtil::OpenSaveRecoveryPhraseDialogAsync},
      {kiv::Kiv::H("ReceiveWallet"), &UIUtil::OpenReceiveWalletDialogAsync},
      {kiv::Kiv::H("Authentication"), &UIUtil::OpenAuthenticationDialogAsync},
      {kiv::Kiv::H("BridgeToken"), &UIUtil::OpenBridgeTokenDialogAsync},
      {kiv::Kiv::H("ConfirmBridgeToken"), &UIUtil::OpenConfirmBridgeTokenDialogAsync},
      {kiv::Kiv::H("TransactionHistory"), &UIUtil::OpenTransactionHistoryDialogAsync},
      {kiv::Kiv::H("BuyZavo"), &UIUtil::OpenBuyZavoDialogAsync},
      {kiv::Kiv::H("NoWallet"), &UIUtil::OpenNoWalletDialogAsync},
  }};
  return rows;
}

// Has no row in the table above; OpenDialogAsync reaches it through AlertDialogKey. The texts are
// looked up at the call, so they follow the language set at that moment.
plat::Task<std::int64_t> OpenWalletTopPageSaveFailedAlert(plat::CancellationToken token) {
  return kiv::KivUI::OpenAlertDialogAsync(kiv::KivLocalize::CommonStr("Wallet"), kiv::KivLocalize::CommonStr("ErrorMessage"),
                                          kiv::KivLocalize::CommonStr("Ok"), std::string(), std::move(token));
}

// Leaves the link unchanged when the key is missing or its value is no string.
template <class Target>
void WalletTopPageLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<Target>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// An array replaces the whole list, even an empty one, while a missing key or another type keeps
// the old list. Entries that are no strings are dropped without leaving a gap: ["a", 3, "b"] gives
// two links, for "a" and "b".
template <class Target>
void WalletTopPageLinkList(const nlohmann::json& j, const char* key, std::vector<kiv::ComponentLink<Target>>& links) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return;
  links.clear();
  for (const auto& path : *it) {
    if (!path.is_string()) continue;
    links.emplace_back();
    links.back().SetPath(path.get<std::string>());
  }
}

// Keeps order and length, and passes each link through CopyFor with the component it came from,
// just as the copy constructor does for single links.
template <class Target>
std::vector<kiv::ComponentLink<Target>> WalletTopPageCopyLinks(const std::vector<kiv::ComponentLink<Target>>& links,
                                                            const plat::Component& owner) {
  std::vector<kiv::ComponentLink<Target>> copies;
  copies.reserve(links.size());
  for (const auto& link : links) copies.push_back(kiv::ComponentLink<Target>::CopyFor(link, owner));
  return copies;
}

}  // namespace

// Carries over the template fields and the replaceable functions. What is not listed starts from
// its defaults, among it the injected services, the machine, the event handle and the tab bar
// bindings, so a copy has to be injected and initialized before it can run.
UIWalletV2Top::UIWalletV2Top(const UIWalletV2Top& other)
    : Cloneable(other),
      displayStateEnablerList(WalletTopPageCopyLinks(other.displayStateEnablerList, other)),
      buttonList(WalletTopPageCopyLinks(other.buttonList, other)),
      walletSettingButton(kiv::ComponentLink<plat::Button>::CopyFor(other.walletSettingButton, other)),
      colorDataList(other.colorDataList),
      contents(kiv::ComponentLink<plat::Transform>::CopyFor(other.contents, other)),
      stateSettings(other.stateSettings),
      OpenDialogOverride(other.OpenDialogOverride),
      wallet(other.wallet),
      navigation(other.navigation) {}

// Forwards to the static wallet helpers. The lambdas capture nothing, so the set can be copied
// freely with the page, and single functions can be exchanged.
UIWalletV2Top::WalletAccess UIWalletV2Top::DefaultWalletAccess() {
  WalletAccess access;
  access.IsWalletCreated = [] { return LocalUserWalletUtil::IsWalletCreated(); };
  access.ClearTokenCache = [](ETokenType type) { LocalUserWalletUtil::ClearCache(type); };
  access.ClearNftCache = [](ENonFungibleTokenType type) { LocalUserWalletUtil::ClearCache(type); };
  access.ClearAllCache = [] { LocalUserWalletUtil::ClearAllCache(); };
  access.GetSavedServerWalletAddressAsync = [](plat::CancellationToken token) {
    return LocalUserWalletUtil::GetSavedServerWalletAddressAsync(std::move(token));
  };
  // The conversion returns a pair, of which only the first part, the address, is passed on.
  access.AddressOfPhrase = [](const std::string& phrase) {
    return LocalUserWalletUtil::ConvertSecretRecoveryPhraseToWalletAddress(std::optional<std::string>(phrase)).first;
  };
  access.CreateSecretRecoveryPhrase = [] { return LocalUserWalletUtil::CreateSecretRecoveryPhrase().SecretRecoveryPhrase; };
  access.TryUpdateTransactionStatusAsync = [](std::string hash, plat::CancellationToken token) {
    return WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync(std::move(hash), std::move(token));
  };
  // An empty chain id selects the lookup by hash alone. For example, ("", h) calls
  // GetScanTransactionUrl(h), while ("5", h) calls GetScanTransactionUrlByChainId("5", h).
  access.ScanTransactionUrl = [](const std::string& chainId, const std::string& hash) {
    return chainId.empty() ? LocalUserWalletUtil::GetScanTransactionUrl(hash)
                           : LocalUserWalletUtil::GetScanTransactionUrlByChainId(chainId, hash);
  };
  return access;
}

UIWalletV2Top::PageNavigation UIWalletV2Top::DefaultNavigation() {
  PageNavigation navigation;
  // Same-page check on, the history kept, no forced fade.
  navigation.ChangePage = [](const std::string& pageEvent) { kiv::KivPage::ChangePage(pageEvent, nullptr, true, false, false); };
  navigation.PopPageHistory = [] { kiv::KivPage::PopPageHistory(); };
  return navigation;
}

void UIWalletV2Top::RegisterComponent() {
  plat::ComponentRegistry::Register<UIWalletV2Top>("UIWalletV2Top", [](UIWalletV2Top& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // A missing entry reads as an empty address. InitializeMainUIAsync then loads no settings, and
    // with none loaded InitState builds no machine.
    ui.stateSettings = j.value("stateSettings", std::string());
    WalletTopPageLinkList(j, "displayStateEnablerList", ui.displayStateEnablerList);
    WalletTopPageLinkList(j, "buttonList", ui.buttonList);
    WalletTopPageLink(j, "walletSettingButton", ui.walletSettingButton);
    WalletTopPageLink(j, "contents", ui.contents);
    if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array()) {
      // The template's list replaces the existing one as a whole. Within an entry, a missing
      // chainEnum reads as 0 and a missing sprite as an empty name.
      ui.colorDataList.clear();
      for (const auto& entry : *it) {
        UIWalletV2TopColorData data;
        data.chainEnum = static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0));
        data.buttonSprite = entry.value("buttonSprite", std::string());
        data.settingButtonSprite = entry.value("settingButtonSprite", std::string());
        ui.colorDataList.push_back(std::move(data));
      }
    }
  });
}

// TryResolve leaves a null pointer for whatever the container lacks. The main view model is the
// one the page insists on: InitializeMainUIAsync throws without it.
void UIWalletV2Top::Inject(plat::di::IObjectResolver& resolver) {
  services_.pageListTab = resolver.TryResolve<UIPageListTab>();
  services_.viewModel = resolver.TryResolve<UIWalletV2TopMainViewModel>();
  services_.spendingViewModel = resolver.TryResolve<IUIWalletV2SpendingTopViewModel>();
  services_.walletViewModel = resolver.TryResolve<IUIWalletV2WalletTopViewModel>();
  services_.spendingTop = resolver.TryResolve<IUIWalletV2SpendingTopOperations>();
  services_.walletTop = resolver.TryResolve<IUIWalletV2WalletTopOperations>();
  services_.createWalletTop = resolver.TryResolve<UIWalletV2CreateWalletTop>();
  services_.googleDriveImportWalletTop = resolver.TryResolve<UIWalletV2GoogleDriveImportWalletTop>();
  services_.importWalletTop = resolver.TryResolve<UIWalletV2ImportWalletTop>();
  services_.transferTokenDialogViewModel = resolver.TryResolve<UITransferTokenDialogViewModel>();
  services_.bridgeTokenDialogViewModel = resolver.TryResolve<UIBridgeTokenDialogViewModel>();
  services_.confirmBridgeTokenDialogViewModel = resolver.TryResolve<UIConfirmBridgeTokenDialogViewModel>();
  services_.confirmTransferTokenDialogViewModel = resolver.TryResolve<UIConfirmTransferTokenDialogViewModel>();
  services_.transferNftDialogViewModel = resolver.TryResolve<UITransferNFTDialogViewModel>();
  services_.confirmTransferNftDialogViewModel = resolver.TryResolve<UIConfirmTransferNFTDialogViewModel>();
  services_.tackleInfoService = resolver.TryResolve<TackleInfoService>();
  services_.tackleBoxInfoService = resolver.TryResolve<TackleBoxInfoService>();
  services_.itemInfoService = resolver.TryResolve<ItemInfoService>();
  services_.pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
  // The phrase of the creation and restore roads, as the wallet tab's view model holds it.
  services_.secretPhraseViewModel = services_.walletViewModel ? services_.walletViewModel->GetWalletSecretPhraseViewModel()
                                                              : resolver.TryResolve<UIWalletV2SecretPhraseViewModel>();
}

void UIWalletV2Top::Awake() {
  Cloneable::Awake();
  // Every enabler listens before the machine publishes the first display change.
  for (const auto& link : displayStateEnablerList) {
    if (const auto enabler = link.Get(*this)) enabler->gameObject().SetActive(true);
  }
  if (const auto button = walletSettingButton.Get(*this)) {
    // The listener holds the page weakly, so the button does not keep the page alive and a tap
    // after its end does nothing.
    const std::weak_ptr<UIWalletV2Top> weak = WeakSelfOf(*this);
    button->onClick().AddListener([weak] {
      if (const auto page = weak.lock()) page->OnClickWalletSetting();
    });
  }
}

// Events are cut off first, so none can push a state into a machine being disposed. The machine
// goes before the onboarding secrets, which its states may be using, and the base class comes
// last. The unsubscribing and clearing repeat TerminateMainUIAsync, which covers a page destroyed
// without being terminated.
void UIWalletV2Top::OnDestroy() {
  kiv::KivEvent::UnSubscribe(_eventHandle);
  if (_stateMachine) {
    _stateMachine->Dispose();
    _stateMachine.reset();
  }
  ClearOnboardingSecrets();
  UnbindTabBarButtons();
  Cloneable::OnDestroy();
}

void UIWalletV2Top::BindTabBarButtons() {
  // Without this, opening the page again would add a second listener to each button, and one tap
  // would count twice.
  UnbindTabBarButtons();
  const auto tab = services_.pageListTab;
  if (!tab) return;
  // The tab bar runs the actions set on it only when told of a tap: its buttons report
  // to it here, the first (Spending) and the second (Wallet).
  const std::weak_ptr<UIPageListTab> weakTab = tab;
  // Lists both tabs as a link and the member function to call, so that the loop below treats them
  // alike.
  const std::pair<const kiv::ComponentLink<plat::Transform>*, void (UIPageListTab::*)()> tabs[] = {
      {&tab->tabFirstButtonRoot, &UIPageListTab::OnClickFirstButton},
      {&tab->tabSecondButtonRoot, &UIPageListTab::OnClickSecondButton}};
  for (const auto& [root, click] : tabs) {
    // The link belongs to the tab bar, so it is resolved against the tab bar and not against this
    // page.
    const auto transform = root->Get(*tab);
    const auto button = transform ? transform->gameObject().GetComponent<plat::Button>() : nullptr;
    // A tab without a root or a button is skipped, and the other one is still bound.
    if (!button) continue;
    // The listener has its own copy of the member pointer, since the tabs array is gone long
    // before a tap arrives.
    const int id = button->onClick().AddListener([weakTab, click = click] {
      if (const auto shown = weakTab.lock()) ((*shown).*click)();
    });
    // Button and listener id are kept together, because UnbindTabBarButtons needs both to remove
    // exactly this listener.
    _tabBarBindings.emplace_back(button, id);
  }
}

// Buttons that no longer exist are passed over. The list is emptied afterwards, so a second call
// has nothing left to remove.
void UIWalletV2Top::UnbindTabBarButtons() {
  for (const auto& [weak, id] : _tabBarBindings)
    if (const auto button = weak.lock()) button->onClick().RemoveListener(id);
  _tabBarBindings.clear();
}

// The base class offers the token through a non-const function; the cast lets const callers have
// it too.
plat::CancellationToken UIWalletV2Top::PageDestroyToken() const {
  return const_cast<UIWalletV2Top*>(this)->GetCancellationTokenOnDestroy();
}

// --- opening and leaving ---------------------------------------------------------------------------

plat::Task<> UIWalletV2Top::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                  plat::CancellationToken cancelToken) {
  // The page may be destroyed during any await below, so the steps lock this pointer again before
  // they use the page's members. The view model is held by its own shared pointer and lasts
  // through its load either way.
  const std::weak_ptr<UIWalletV2Top> weak = WeakSelfOf(*this);
  const auto viewModel = services_.viewModel;
  if (!viewModel) throw std::logic_error("the wallet page has no main view model");
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, cancelToken);
  co_await base;

  // 1. Back from the wallet settings the caches stay; from anywhere else they start over.
  if (beforePageName == "WalletSetting") {
    // Switched off by TerminateMainUIAsync at the latest, so the indicator does not outlast the
    // page.
    kiv::KivUI::SetActiveCenterLoading(true);
  } else {
    wallet.ClearAllCache();
  }

  // 2. The machine, built before the view model loads.
  std::string settingsAddress;
  // Copied into a local so that no strong reference to the page is held while the asset loads.
  if (const auto self = weak.lock()) settingsAddress = self->stateSettings;
  if (!settingsAddress.empty()) {
    plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
        kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(settingsAddress, cancelToken);
    const auto handle = co_await load;
    // The settings are copied out before the handle is unloaded. The machine reads this copy,
    // which therefore must not depend on the asset staying loaded.
    auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
    kiv::AddressableController::UnLoadAsset(handle);
    if (const auto self = weak.lock()) self->_loadedStateSettings = std::move(settings);
  }
  // Only creates the machine. Until StartState at the end of this method no state runs, so the
  // states can count on the view model, frames, colours and tab bar being ready.
  if (const auto self = weak.lock()) self->InitState(cancelToken);

  // 3. The main view model (the offline twin does nothing).
  plat::Task<> loadViewModel = viewModel->LoadAsync(beforePageName, parameter, cancelToken);
  co_await loadViewModel;

  // 4. Header and footer together.
  {
    // A missing header or footer adds no task. The two that exist are started together, and the
    // page goes on when both are done.
    std::vector<plat::Task<>> frames;
    if (const auto header = UIUtil::GetPageHeader()) frames.push_back(header->InitializeAsync(cancelToken));
    if (const auto footer = UIUtil::GetPageFooter()) frames.push_back(footer->InitializeAsync(cancelToken));
    plat::Task<> both = plat::WhenAll(std::move(frames));
    co_await both;
  }

  const auto self = weak.lock();
  if (!self) co_return;
  // 5, 6. The chain's colours.
  self->PickColorData();
  for (const auto& link : self->buttonList) {
    if (const auto button = link.Get(*self)) {
      // A button whose object carries no Image is left as it looks.
      if (const auto face = button->gameObject().GetComponent<plat::Image>()) face->set_spriteName(self->_colorData.buttonSprite);
    }
  }
  if (const auto button = self->walletSettingButton.Get(*self)) {
    if (const auto face = button->gameObject().GetComponent<plat::Image>()) {
      face->set_spriteName(self->_colorData.settingButtonSprite);
    }
  }
  // 7. The tab bar.
  if (const auto tab = self->services_.pageListTab) {
    // Assigned instead of added, so a later opening replaces the action. Both actions are set
    // before BindTabBarButtons lets taps through.
    tab->OnClickFirstButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnClickSpendingTab();
    };
    tab->OnClickSecondButtonAction = [weak] {
      if (const auto page = weak.lock()) page->OnClickWalletTab();
    };
  }
  self->BindTabBarButtons();
  // 8. The view model's binding.
  plat::Task<> bind = self->SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
  const auto page = weak.lock();
  if (!page) co_return;
  // 9. The page's events.
  kiv::KivEvent::UnSubscribe(page->_eventHandle);
  // The old handle is released just before, so a page opened again does not receive each event
  // twice. Subscribing comes ahead of StartState so that events published by the first state
  // already reach the page.
  page->_eventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(page),
      [weak](const kiv::EventParameter& ep) {
        if (const auto target = weak.lock()) target->OnWalletV2Event(ep);
      },
      WalletV2Event::EventAtt);
  // 10. PageInit.
  page->StartState();
}

void UIWalletV2Top::PickColorData() {
  // A list lacking the current chain falls back on its NoChain entry (said once).
  const UIWalletV2TopColorData* picked =
      _colorPicker.Pick(colorDataList, ProjectUtil::GetCurrentChainKind(), "UIWalletV2Top");
  // With no match at all, the data is reset to its defaults, so colours picked at an earlier
  // opening do not linger.
  _colorData = picked ? *picked : UIWalletV2TopColorData{};
}

// Stops events from reaching a page that is being left and clears the onboarding secrets right
// away. The machine is not touched here; OnDestroy disposes it.
plat::Task<> UIWalletV2Top::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) {
  kiv::KivEvent::UnSubscribe(_eventHandle);
  kiv::KivUI::SetActiveCenterLoading(false);
  ClearOnboardingSecrets();
  co_return;
}

plat::Task<> UIWalletV2Top::UpdateViewAsync(std::int32_t, plat::CancellationToken) { co_return; }

// --- tabs, settings, routing --------------------------------------------------------------------------

void UIWalletV2Top::OnClickSpendingTab() {
  // A tap on the tab already open is ignored, so it does not load the top again.
  if (_currentWalletKind == EWalletKind::SPENDING) return;
  _currentWalletKind = EWalletKind::SPENDING;
  ChangeState(UIWalletV2TopStateConst::LoadSpendingTop);
}

void UIWalletV2Top::OnClickWalletTab() {
  // The wallet is checked ahead of the current tab, so the dialog for a missing wallet comes up
  // whichever tab was last recorded.
  if (wallet.IsWalletCreated()) {
    if (_currentWalletKind == EWalletKind::WALLET) return;
    _currentWalletKind = EWalletKind::WALLET;
    ChangeState(UIWalletV2TopStateConst::LoadWalletTop);
    return;
  }
  // No wallet tab opens here, so the bar is put back on its first button. _currentWalletKind is
  // left as it was, because only the dialog's state is entered.
  if (services_.pageListTab) services_.pageListTab->EnableFirst();
  ChangeState(UIWalletV2TopStateConst::SpendingTop_CreateWalletDialog);
}

void UIWalletV2Top::OnClickWalletSetting() {
  // The wallet settings page reads no parameter yet: its notification flag stays off.
  navigation.ChangePage("wallet_setting");
}

namespace {

// The very object a sub-view published, when it is of that parameter type.
template <class Parameter>
std::any WalletTopPageEventObject(const kiv::EventParameter& ep) {
  // The cast looks at the event's real type, so an event that shares the id but has another
  // parameter type yields an empty any.
  const auto* typed = dynamic_cast<const Parameter*>(&ep);
  if (!typed) return {};
  // Recovers the shared ownership of the published object, which lets the state keep it after
  // Publish has returned. An event not owned by a shared_ptr has none to recover and yields an
  // empty any.
  std::shared_ptr<const Parameter> held = typed->weak_from_this().lock();
  if (!held) return {};
  // The any holds a shared_ptr to the non-const type, and std::any_cast matches exactly: a state
  // has to ask for std::shared_ptr<Parameter>, not for a pointer to const.
  return std::const_pointer_cast<Parameter>(std::move(held));
}

}  // namespace

namespace {

// The page's routing: each wallet event moves the page to one state, handing on the very
// event object where the state reads one.
struct WalletV2EventRoute {
  // A null parameter function means that the target state is entered with an empty any.
  std::int64_t eventId;
  std::int64_t stateId;
  std::any (*parameter)(const kiv::EventParameter&);
};

// Built at compile time in a lambda, which keeps the short aliases out of the namespace. The
// lookup takes the first row with a matching id, so a second row for the same event would have no
// effect.
constexpr auto kWalletV2EventRoutes = [] {
  using E = WalletV2Event;
  using S = UIWalletV2TopStateConst;
  // A "Post" event names the step that has ended, and its row the step that follows. Creating goes
  // CreatePc, DisplaySp, InputTestSp, CreateWallet; importing goes InputSp, CreatePc,
  // ImportWallet. Back events lead to states that also have a forward row: BackDisplaySpTop and
  // Post_CreateWalletTop_CreatePc both end in CreateWalletTop_DisplaySp.
  return std::to_array<WalletV2EventRoute>({
      {E::PostLoadSpendingTop, S::SpendingTop, nullptr},
      {E::BackSpendingTop, S::LoadSpendingTop, nullptr},
      {E::TransferSpendingToken, S::SpendingTop_TokenTransferDialog,
       &WalletTopPageEventObject<SendSpendingTokenEventParameter>},
      {E::TransferSpendingNft, S::SpendingTop_NftTransferDialog,
       &WalletTopPageEventObject<SendSpendingNftEventParameter>},
      {E::PostLoadCreateWalletTop, S::CreateWalletTop_CreatePc, nullptr},
      {E::Post_CreateWalletTop_CreatePc, S::CreateWalletTop_DisplaySp, nullptr},
      {E::Post_CreateWalletTop_DisplaySp, S::CreateWalletTop_InputTestSp, nullptr},
      {E::Post_CreateWalletTop_InputTestSp, S::CreateWalletTop_CreateWallet, nullptr},
      {E::BackDisplaySpTop, S::CreateWalletTop_DisplaySp, nullptr},
      {E::PostLoadImportWalletTop, S::ImportWalletTop_InputSp, nullptr},
      {E::Back_ImportWallet_inputSp, S::ImportWalletTop_InputSp, nullptr},
      {E::Post_ImportWalletTop_InputSp, S::ImportWalletTop_CreatePc, nullptr},
      {E::Post_ImportWalletTop_CreatePc, S::ImportWalletTop_ImportWallet, nullptr},
      {E::PostLoadGoogleDriveImportWalletTop, S::GoogleDriveImportWalletTop_CreatePc, nullptr},
      {E::Post_GoogleDriveImportWalletTop_DisplaySp, S::GoogleDriveImportWalletTop_CreateWallet, nullptr},
      {E::PostLoadWalletTop, S::WalletTop, nullptr},
      {E::BackWalletTop, S::LoadWalletTop, nullptr},
      {E::WalletReceive, S::WalletTop_ReceiveWalletDialog, nullptr},
      {E::DepositWalletToken, S::WalletTop_TokenDepositDialog,
       &WalletTopPageEventObject<SendSpendingTokenEventParameter>},
      {E::DepositWalletNft, S::WalletTop_NftDepositDialog, &WalletTopPageEventObject<SendSpendingNftEventParameter>},
      {E::BridgeWalletToken, S::WalletTop_TokenBridgeDialog,
       &WalletTopPageEventObject<SendSpendingBridgeEventParameter>},
      {E::OpenTxhWebView, S::WalletTop_TransactionWebView, &WalletTopPageEventObject<OpenTxhWebViewEventParameter>},
  });
}();

}  // namespace

void UIWalletV2Top::OnWalletV2Event(const kiv::EventParameter& ep) {
  // Handled apart from the table because it refreshes the current view instead of changing the
  // state.
  if (ep.Id == WalletV2Event::UpdateWalletTransactionHistory) {
    UpdateWalletTransactionHistory();
    return;
  }
  for (const WalletV2EventRoute& route : kWalletV2EventRoutes) {
    // An event with no row falls through the loop and is ignored.
    if (route.eventId != ep.Id) continue;
    ChangeState(route.stateId, route.parameter ? route.parameter(ep) : std::any{});
    return;
  }
}

void UIWalletV2Top::UpdateWalletTransactionHistory() {
  // Outside the WalletTop state the request is dropped, not remembered for later.
  if (!CheckState(UIWalletV2TopStateConst::WalletTop)) return;
  if (services_.walletTop) services_.walletTop->UpdateTransactionHistory();
}

// --- the passcode gate -------------------------------------------------------------------------------

plat::Task<> UIWalletV2Top::OpenPasscodeGateAsync(PasscodeGateKind kind, plat::CancellationToken cancelToken) {
  // The page hides itself behind the dialog. Both ways out, success and back, show it again
  // through OnClickBackButtonImpImplAsync.
  gameObject().SetActive(false);
  // For a bridge the footer keeps its display mode; the other kinds hide it until the gate closes.
  if (kind != PasscodeGateKind::Bridge) {
    if (const auto footer = UIUtil::GetPageFooter()) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
  }
  const auto walletViewModel = services_.walletViewModel;
  const auto authentication = walletViewModel ? walletViewModel->GetAuthenticationDialogViewModel() : nullptr;
  if (authentication) {
    authentication->SetDisplayMode(UIAuthenticationDialogDisplayMode::TwoFactorAuthenticationAndPassCode);
    const std::weak_ptr<UIWalletV2Top> weak = WeakSelfOf(*this);
    authentication->OnClickBackButton = [weak] {
      if (const auto page = weak.lock()) page->OnClickBackButton();
    };
    // One callable serves each way of passing the gate, so passcode and biometrics lead to the
    // same OnCorrectPasscode.
    const auto correct = [weak] {
      if (const auto page = weak.lock()) page->OnCorrectPasscode();
    };
    authentication->OnCorrectPasscode = correct;
    authentication->OnSuccessBiometric = correct;
    if (kind != PasscodeGateKind::NftDeposit) authentication->OnSuccessPassKey = correct;
  }
  const std::int64_t dialogKey = kiv::Kiv::H("Authentication");
  // The dialog's result is not used. The outcome arrives through the callbacks set above, and they
  // decide which event the machine gets.
  const std::int64_t result = co_await OpenDialogAsync(dialogKey, std::move(cancelToken));
  (void)result;
}

void UIWalletV2Top::OnCorrectPasscode() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIWalletV2Top> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> back = self->OnClickBackButtonImpImplAsync(linked.Token());
                                     // Awaited so that page and footer are back before the machine
                                     // moves on to the state after Next.
                                     co_await back;
                                     using C = UIWalletV2TopStateConst;
                                     // Asked after the await, since the machine may have moved in
                                     // the meantime. If none of the three states is current, no
                                     // event is sent.
                                     if (self->CheckState(C::WalletTop_TokenDepositDialog)) {
                                       self->ExecStateEvent(C::WalletTop_TokenDepositDialogEvent::Next);
                                     } else if (self->CheckState(C::WalletTop_NftDepositDialog)) {
                                       self->ExecStateEvent(C::WalletTop_NftDepositDialogEvent::Next);
                                     } else if (self->CheckState(C::WalletTop_TokenBridgeDialog)) {
                                       self->ExecStateEvent(C::WalletTop_TokenBridgeDialogEvent::Next);
                                     }
                                   }),
                    PageDestroyToken());
}

// Unlike OnCorrectPasscode, this does not wait for the footer: the task restores the frame by
// itself while Cancel is sent straight from here.
void UIWalletV2Top::OnClickBackButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UIWalletV2Top> self, plat::CancellationToken scope,
                                      plat::CancellationToken page) -> plat::Task<> {
                                     auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                     plat::Task<> back = self->OnClickBackButtonImpImplAsync(linked.Token());
                                     co_await back;
                                   }),
                    PageDestroyToken());
  using C = UIWalletV2TopStateConst;
  // Each gated state has its own Cancel id, so the current state picks the event. At most one
  // branch can apply.
  if (CheckState(C::WalletTop_TokenDepositDialog)) {
    ExecStateEvent(C::WalletTop_TokenDepositDialogEvent::Cancel);
  } else if (CheckState(C::WalletTop_NftDepositDialog)) {
    ExecStateEvent(C::WalletTop_NftDepositDialogEvent::Cancel);
  } else if (CheckState(C::WalletTop_TokenBridgeDialog)) {
    ExecStateEvent(C::WalletTop_TokenBridgeDialogEvent::Cancel);
  }
}

// Shared by the success and the back path of the gate. The page is shown again even when there is
// no footer to restore, and the display mode is set before the footer opens.
plat::Task<> UIWalletV2Top::OnClickBackButtonImpImplAsync(plat::CancellationToken cancelToken) {
  gameObject().SetActive(true);
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) co_return;
  footer->SetDisplayMode(UIPageFooterDisplayMode::ShowBackButton);
  plat::Task<> open = footer->OpenAsync(std::move(cancelToken));
  co_await open;
}

// --- the machine -------------------------------------------------------------------------------------

void UIWalletV2Top::AddState(kiv::FunctionStateTable<UIWalletV2Top>& table, std::string_view name, StateMethod method) {
  // Names have to start with "State_", as the prefix is cut off by length without a comparison:
  // "State_WalletTop" logs "UIWalletV2Top state WalletTop". A name shorter than those six
  // characters makes substr throw.
  constexpr std::string_view prefix = "State_";
  std::string line = "UIWalletV2Top state " + std::string(name.substr(prefix.size()));
  // The table entry keeps the full name, prefix included. The log line is put together once, at
  // registration, and reused each time the state is entered.
  table.AddEntry(name, kiv::FunctionStateTable<UIWalletV2Top>::StateFunc(
                           [method, line = std::move(line)](UIWalletV2Top& page, Machine& machine, std::any parameter,
                                                            plat::CancellationToken token) {
                             plat::Debug::Log(line);
                             return (page.*method)(machine, std::move(parameter), std::move(token));
                           }));
}

void UIWalletV2Top::RegisterStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table) {
  RegisterSpendingStateFunctions(table);
  RegisterOnboardingStateFunctions(table);
  RegisterWalletStateFunctions(table);
}

// Without loaded settings _stateMachine stays null. The wrappers below allow for that by doing
// nothing, so such a page shows its frame but follows no events.
void UIWalletV2Top::InitState(plat::CancellationToken cancelToken) {
  if (!_loadedStateSettings) return;
  // SharedSelf yields a base type, hence the cast back to the page type the machine works with.
  auto self = std::static_pointer_cast<UIWalletV2Top>(SharedSelf());
  _stateMachine = Machine::Create(self, "", nullptr, true, "", "", 0, true, std::move(cancelToken));
  _stateMachine->LoadSettings(*_loadedStateSettings);
}

void UIWalletV2Top::StartState() {
  if (_stateMachine) _stateMachine->Start();
}

void UIWalletV2Top::StopState() {
  if (_stateMachine) _stateMachine->Stop();
}

void UIWalletV2Top::UpdateState(float deltaTime) {
  if (_stateMachine) _stateMachine->UpdateStateMachine(deltaTime);
}

// False for any id when there is no machine, so callers need no test of their own.
bool UIWalletV2Top::CheckState(std::int64_t state) const {
  return _stateMachine && _stateMachine->CurrentStateId() == state;
}

// Sends an event of the current state, such as Next or Cancel, and leaves it to the machine to
// find the state that follows. ChangeState, by contrast, names the target state itself.
void UIWalletV2Top::ExecStateEvent(std::int64_t eventName, std::any parameter, bool isCurrentStateEnd,
                                   bool isNotAddHistory, bool isForceChange) {
  if (!_stateMachine) return;
  _stateMachine->PushNextState(eventName, std::move(parameter), isCurrentStateEnd, true, false, isNotAddHistory,
                               isForceChange);
}

// Used where the target is known beforehand, as with the tabs and the event routes. The parameter
// is moved on, so the caller's any is handed over and not shared.
void UIWalletV2Top::ChangeState(std::int64_t state, std::any parameter, bool isCurrentStateEnd, bool isNotAddHistory,
                                bool isForceChange) {
  if (!_stateMachine) return;
  _stateMachine->PushNextStateName(state, std::move(parameter), isCurrentStateEnd, true, Machine::ExecMode::Exec, false,
                                   isNotAddHistory, isForceChange);
}

void UIWalletV2Top::PushState(std::int64_t state, std::any parameter) {
  if (_stateMachine) _stateMachine->PushStateStack(state, std::move(parameter));
}

void UIWalletV2Top::PopState() {
  if (_stateMachine) _stateMachine->PopStateStack();
}

void UIWalletV2Top::AllPopState() {
  if (_stateMachine) _stateMachine->AllPopStackState();
}

// Marks the current state as ended without naming a successor.
void UIWalletV2Top::SetEndState() {
  if (_stateMachine) _stateMachine->SetCurrentStateEnd(true);
}

// --- shared steps ------------------------------------------------------------------------------------

void UIWalletV2Top::ClearNftRelatedCaches(ENonFungibleTokenType type) {
  // Done for every type, including those that the switch below does not list.
  if (services_.pageCommonInfoService) services_.pageCommonInfoService->ClearPageCommonInfoCache();
  // In each case the service's cache is cleared before the event is published, so a listener that
  // reloads at once cannot read the old list.
  switch (type) {
    case ENonFungibleTokenType::TACKLE:
      if (services_.tackleInfoService) services_.tackleInfoService->ClearTackleInfoCache();
      kiv::KivEvent::Publish(kiv::Kiv::H("UpdateTackleListCache"));
      break;
    case ENonFungibleTokenType::TACKLE_BOX:
      if (services_.tackleBoxInfoService) services_.tackleBoxInfoService->ClearTackleBoxEntityListCache();
      kiv::KivEvent::Publish(kiv::Kiv::H("UpdateTackleBoxListCache"));
      break;
    // Both types go through the item service, so they share its cache and its event.
    case ENonFungibleTokenType::XT1:
    case ENonFungibleTokenType::ITEM:
      if (services_.itemInfoService) services_.itemInfoService->ClearItemEntityListCache();
      kiv::KivEvent::Publish(kiv::Kiv::H("UpdateItemListCache"));
      break;
    default:
      break;
  }
}

plat::Task<> UIWalletV2Top::ShowWalletSaveFailedDialogAsync(plat::CancellationToken cancelToken) {
  // Waits until the alert is closed; which answer closed it makes no difference.
  const std::int64_t result = co_await OpenDialogAsync(AlertDialogKey, std::move(cancelToken));
  (void)result;
}

plat::Task<std::int64_t> UIWalletV2Top::OpenDialogAsync(std::int64_t dialogKey, plat::CancellationToken cancelToken) {
  // The override comes first and therefore sees every key, the alert's included. It replaces the
  // lookup entirely, so an unknown key does not throw while it is set.
  if (OpenDialogOverride) return OpenDialogOverride(dialogKey, std::move(cancelToken));
  if (dialogKey == AlertDialogKey) return OpenWalletTopPageSaveFailedAlert(std::move(cancelToken));
  for (const auto& row : WalletTopPageDialogRows()) {
    if (row.key == dialogKey) return row.open(std::move(cancelToken));
  }
  // This is a plain function, not a coroutine, so an unknown key throws at the call itself and not
  // when the task is awaited.
  throw std::invalid_argument("the wallet page opens no dialog of the key " + std::to_string(dialogKey));
}

std::weak_ptr<UIWalletV2Top> UIWalletV2Top::WeakPage() const { return WeakSelfOf(*this); }

// Switches only the contents below the page, whereas the passcode gate switches the page's whole
// game object.
void UIWalletV2Top::SetContentsActive(bool isActive) {
  if (const auto root = contents.Get(*this)) root->gameObject().SetActive(isActive);
}

void UIWalletV2Top::PublishDisplayState(UIWalletV2TopDisplayState displayState,
                                        std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter> extraParameter) {
  // Created as a shared object although Publish takes a reference, so a listener can obtain shared
  // ownership from it, in the way WalletTopPageEventObject does. The local pointer keeps it alive
  // until Publish returns.
  const auto change = std::make_shared<ChangeUIWalletV2TopDisplayStateEventParameter>(
      WalletV2Event::ChangeTopDisplayState, WalletV2Event::EventAtt, displayState, std::move(extraParameter));
  kiv::KivEvent::Publish(*change);
}

}  // namespace nerolu
