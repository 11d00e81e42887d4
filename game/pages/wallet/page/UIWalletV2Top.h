#pragma once
// UIWalletV2Top: the wallet page ("WalletV2Top"). Two tabs, Spending (what the game server
// holds for the player) and Wallet (the on-chain wallet kept on the device), and the
// create, import and cloud-drive import tops. All of the page's flow runs through one
// function state machine over the state-settings asset named by `stateSettings`; each
// state is the method State_<name>, found by that name in RegisterStateFunctions. The
// sub-views never change state themselves: they publish WalletV2Event ids under
// WalletV2Event::EventAtt, and this page turns each into a state change (OnWalletV2Event).
//
// The states live in three files beside this one: the start, the spending tab and the
// create-wallet offer (UIWalletV2TopSpendingStates.cpp), the creation and import roads
// (UIWalletV2TopOnboardingStates.cpp) and the wallet tab (UIWalletV2TopWalletStates.cpp).
//
// Every loading overlay a state opens is held by a scope that closes it on every exit
// (a return, a failure or the state being left); a state that has been left fires no
// event. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/app/util/ChangeColorDefine.h"
#include "game/pages/wallet/UIWalletV2TopColorData.h"
#include "game/pages/wallet/UIWalletV2TopDisplayState.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {
struct KivStateSettings;
}
namespace plat {
class Button;
class Transform;
}

namespace nerolu {

class IChangeUIWalletV2TopDisplayExtraParameter;
class IUIWalletV2SpendingTopOperations;
class IUIWalletV2SpendingTopViewModel;
class IUIWalletV2WalletTopOperations;
class IUIWalletV2WalletTopViewModel;
class ItemInfoService;
class PageCommonInfoService;
class TackleBoxInfoService;
class TackleInfoService;
class UIBridgeTokenDialogViewModel;
class UIConfirmBridgeTokenDialogViewModel;
class UIConfirmTransferNFTDialogViewModel;
class UIConfirmTransferTokenDialogViewModel;
class UIPageListTab;
class UITransferNFTDialogViewModel;
class UITransferNFTViewModel;
class UITransferTokenDialogViewModel;
class UIWalletV2CreateWalletTop;
class UIWalletV2GoogleDriveImportWalletTop;
class UIWalletV2ImportWalletTop;
class UIWalletV2TopDisplayStateEnabler;
class UIWalletV2TopMainViewModel;
class UIWalletV2SecretPhraseViewModel;
enum class ENonFungibleTokenType : std::int32_t;
enum class ETokenType : std::int32_t;

class UIWalletV2Top final : public plat::Cloneable<UIWalletV2Top, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using Machine = kiv::FunctionStateMachine<UIWalletV2Top>;

  /// The tab shown.
  enum class EWalletKind : std::int32_t { SPENDING = 0, WALLET = 1, NONE = 2 };

  /// The dialogs the states open, by the name hash of each ("TransferToken", ...), and
  /// AlertDialogKey for the save-failure alert. The page opens them through UIUtil's
  /// opener of that name; a test may put another opener in OpenDialogOverride.
  using DialogOpener = std::function<plat::Task<std::int64_t>(std::int64_t dialogKey, plat::CancellationToken)>;
  static constexpr std::int64_t AlertDialogKey = kiv::Kiv::H("WalletSaveFailedAlert");

  /// What the page's container hands in.
  struct Services {
    std::shared_ptr<UIPageListTab> pageListTab;
    std::shared_ptr<UIWalletV2TopMainViewModel> viewModel;
    std::shared_ptr<IUIWalletV2SpendingTopViewModel> spendingViewModel;
    std::shared_ptr<IUIWalletV2WalletTopViewModel> walletViewModel;
    std::shared_ptr<IUIWalletV2SpendingTopOperations> spendingTop;
    std::shared_ptr<IUIWalletV2WalletTopOperations> walletTop;
    std::shared_ptr<UIWalletV2CreateWalletTop> createWalletTop;
    std::shared_ptr<UIWalletV2GoogleDriveImportWalletTop> googleDriveImportWalletTop;
    std::shared_ptr<UIWalletV2ImportWalletTop> importWalletTop;
    std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel;
    std::shared_ptr<UIBridgeTokenDialogViewModel> bridgeTokenDialogViewModel;
    std::shared_ptr<UIConfirmBridgeTokenDialogViewModel> confirmBridgeTokenDialogViewModel;
    std::shared_ptr<UIConfirmTransferTokenDialogViewModel> confirmTransferTokenDialogViewModel;
    std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel;
    std::shared_ptr<UIConfirmTransferNFTDialogViewModel> confirmTransferNftDialogViewModel;
    std::shared_ptr<TackleInfoService> tackleInfoService;
    std::shared_ptr<TackleBoxInfoService> tackleBoxInfoService;
    std::shared_ptr<ItemInfoService> itemInfoService;
    std::shared_ptr<PageCommonInfoService> pageCommonInfoService;
    /// The recovery phrase of the creation and cloud-drive roads (a root singleton).
    std::shared_ptr<UIWalletV2SecretPhraseViewModel> secretPhraseViewModel;
  };

  UIWalletV2Top() = default;
  UIWalletV2Top(const UIWalletV2Top& other);

  /// Template fields and the component's name.
  static void RegisterComponent();

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const Services& services() const noexcept { return services_; }
  /// Replaces what the container handed in (tests).
  void SetServices(Services services) { services_ = std::move(services); }

  // --- scene fields ---------------------------------------------------------------------------------
  std::vector<kiv::ComponentLink<UIWalletV2TopDisplayStateEnabler>> displayStateEnablerList;
  /// The buttons whose images follow the chain (their objects' images).
  std::vector<kiv::ComponentLink<plat::Button>> buttonList;
  kiv::ComponentLink<plat::Button> walletSettingButton;
  /// One entry per chain kind.
  std::vector<UIWalletV2TopColorData> colorDataList;
  kiv::ComponentLink<plat::Transform> contents;
  /// The address of the state-settings asset.
  std::string stateSettings;

  DialogOpener OpenDialogOverride;

  /// The wallet layer as the states reach it: LocalUserWalletUtil and the transaction
  /// history's single check by default; a test may put doubles in their place.
  struct WalletAccess {
    std::function<bool()> IsWalletCreated;
    std::function<void(ETokenType)> ClearTokenCache;
    std::function<void(ENonFungibleTokenType)> ClearNftCache;
    std::function<void()> ClearAllCache;
    std::function<plat::Task<std::optional<std::string>>(plat::CancellationToken)> GetSavedServerWalletAddressAsync;
    std::function<std::optional<std::string>(const std::string& phrase)> AddressOfPhrase;
    std::function<std::string()> CreateSecretRecoveryPhrase;
    std::function<plat::Task<>(std::string hash, plat::CancellationToken)> TryUpdateTransactionStatusAsync;
    /// The explorer page of a transaction (an empty chain id: the current chain).
    std::function<std::string(const std::string& chainId, const std::string& hash)> ScanTransactionUrl;
  };
  [[nodiscard]] static WalletAccess DefaultWalletAccess();
  WalletAccess wallet = DefaultWalletAccess();

  /// The page changes the states ask for: KivPage by default.
  struct PageNavigation {
    std::function<void(const std::string& pageEvent)> ChangePage;
    std::function<void()> PopPageHistory;
  };
  [[nodiscard]] static PageNavigation DefaultNavigation();
  PageNavigation navigation = DefaultNavigation();

  // --- the page changer's calls ---------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken cancelToken) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken cancelToken) override;
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  // --- handlers --------------------------------------------------------------------------------------
  void OnClickSpendingTab();
  void OnClickWalletTab();
  void OnClickWalletSetting();
  void OnWalletV2Event(const kiv::EventParameter& eventParameter);
  void UpdateWalletTransactionHistory();
  /// The passcode gate's callbacks (the authentication dialog calls them after it closed).
  void OnClickBackButton();
  void OnCorrectPasscode();

  [[nodiscard]] EWalletKind CurrentWalletKind() const noexcept { return _currentWalletKind; }
  [[nodiscard]] bool ShowSaveRecoveryPhraseDialogPending() const noexcept { return _showSaveRecoveryPhraseDialog; }
  [[nodiscard]] const UIWalletV2TopColorData& ColorData() const noexcept { return _colorData; }
  [[nodiscard]] kiv::Handle EventHandle() const noexcept { return _eventHandle; }

  // --- the state machine ----------------------------------------------------------------------------
  void InitState(plat::CancellationToken cancelToken);
  void StartState();
  void StopState();
  void UpdateState(float deltaTime);
  [[nodiscard]] bool CheckState(std::int64_t state) const;
  void ExecStateEvent(std::int64_t eventName, std::any parameter = {}, bool isCurrentStateEnd = true,
                      bool isNotAddHistory = false, bool isForceChange = false);
  void ChangeState(std::int64_t state, std::any parameter = {}, bool isCurrentStateEnd = true,
                   bool isNotAddHistory = false, bool isForceChange = false);
  void PushState(std::int64_t state, std::any parameter = {});
  void PopState();
  void AllPopState();
  void SetEndState();
  [[nodiscard]] const std::shared_ptr<Machine>& StateMachine() const noexcept { return _stateMachine; }
  static void RegisterStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table);

  // The start and the spending side.
  plat::Task<> State_PageInit(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_LoadSpendingTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_SpendingTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_SpendingTop_TokenTransferDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_SpendingTop_TokenTransferConfirmationDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_SpendingTop_NftTransferDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_SpendingTop_NftTransferConfirmationDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_SpendingTop_TransferConfirmingAndTransferSubmitted(Machine& sm, std::any smp,
                                                                         plat::CancellationToken ct);
  plat::Task<> State_SpendingTop_CreateWalletDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  // Creation and import.
  plat::Task<> State_LoadCreateWalletTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_CreateWalletTop_CreatePc(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_CreateWalletTop_SkipSpCheck(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_CreateWalletTop_DisplaySp(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_CreateWalletTop_InputTestSp(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_CreateWalletTop_CreateWallet(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_LoadImportWalletTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_ImportWalletTop_InputSp(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_ImportWalletTop_CreatePc(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_ImportWalletTop_ImportWallet(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_LoadGoogleDriveImportWalletTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_GoogleDriveImportWalletTop_CreatePc(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_GoogleDriveImportWalletTop_CreateWallet(Machine& sm, std::any smp, plat::CancellationToken ct);
  // The wallet side.
  plat::Task<> State_LoadWalletTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_Load_TransferWalletNftTop(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_ReceiveWalletDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_TokenDepositDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_TokenDepositConfirmationDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_NftDepositDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_NftDepositConfirmationDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_DepositConfirmingAndTransactionSubmitted(Machine& sm, std::any smp,
                                                                         plat::CancellationToken ct);
  plat::Task<> State_WalletTop_TransactionWebView(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_TokenBridgeDialog(Machine& sm, std::any smp, plat::CancellationToken ct);
  plat::Task<> State_WalletTop_TokenBridgeConfirmationDialog(Machine& sm, std::any smp, plat::CancellationToken ct);

  // --- steps several states share -------------------------------------------------------------------
  void ClearNftRelatedCaches(ENonFungibleTokenType type);
  plat::Task<> ShowWalletSaveFailedDialogAsync(plat::CancellationToken cancelToken);
  /// The dialog of that name hash, through OpenDialogOverride or UIUtil.
  plat::Task<std::int64_t> OpenDialogAsync(std::int64_t dialogKey, plat::CancellationToken cancelToken);
  /// Shows or hides `contents`.
  void SetContentsActive(bool isActive);
  [[nodiscard]] std::weak_ptr<UIWalletV2Top> WeakPage() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using StateMethod = plat::Task<> (UIWalletV2Top::*)(Machine&, std::any, plat::CancellationToken);
  /// Lists a state method under its name; entering the state writes the state's name to the log.
  static void AddState(kiv::FunctionStateTable<UIWalletV2Top>& table, std::string_view name, StateMethod method);
  static void RegisterSpendingStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table);
  static void RegisterOnboardingStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table);
  static void RegisterWalletStateFunctions(kiv::FunctionStateTable<UIWalletV2Top>& table);

  /// The passcode gate in front of the deposits and the bridge.
  enum class PasscodeGateKind { TokenDeposit, NftDeposit, Bridge };
  plat::Task<> OpenPasscodeGateAsync(PasscodeGateKind kind, plat::CancellationToken cancelToken);
  /// The page back from the gate: shown, the footer's back button, the footer opened.
  plat::Task<> OnClickBackButtonImpImplAsync(plat::CancellationToken cancelToken);
  /// Clears the phrase, passcode and import phrase the onboarding roads leave in the
  /// flow view models, however the road ends.
  void ClearOnboardingSecrets();
  /// True when the server holds no address, or the one of `phrase` (as 20-byte values).
  plat::Task<bool> IsServerAddressCompatibleAsync(std::string phrase, plat::CancellationToken cancelToken);
  void PublishDisplayState(UIWalletV2TopDisplayState displayState,
                           std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter> extraParameter);
  [[nodiscard]] plat::CancellationToken PageDestroyToken() const;
  void PickColorData();
  /// Connects the tab bar's first two buttons (the Buttons on its first and second tab
  /// roots) to its taps; a later call replaces the earlier connections.
  void BindTabBarButtons();
  void UnbindTabBarButtons();

  Services services_;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  UIWalletV2TopColorData _colorData;
  EWalletKind _currentWalletKind = EWalletKind::NONE;
  kiv::Handle _eventHandle;
  std::shared_ptr<Machine> _stateMachine;
  bool _showSaveRecoveryPhraseDialog = false;
  UIWalletV2TopColorPicker _colorPicker;
  /// The tab bar's button listeners this page added, for their removal.
  std::vector<std::pair<std::weak_ptr<plat::Button>, int>> _tabBarBindings;
};

}  // namespace nerolu
