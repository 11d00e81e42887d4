#pragma once
// UIMarket: the market page. The market's lists, detail pages and purchases are a web site
// shown in the in-app web view; this page hosts it and bridges it to the game: it sets the
// web view up with the build's basic-authentication header (sent only to the market's own
// origin), hands the player's access token to the site when the site asks for it, shows
// its own back and buy buttons over the footer while the site shows an item, answers the
// site's messages about a finished purchase with the rewards cut scene of the bought
// tackle, tackle box or item, and completes the purchases the site hands over for payment
// from the player's wallet (confirmation with price, fee, recipient and deadline, the
// payment, "MarketBuyEth", the purchase-complete dialog).
//
// The site is trusted only while the page shown is an https page of the market's origin
// (scheme, host and port of config "MarketServerUrl"): its messages are handled and the
// token handed over only then; a page of any other address that the view reaches is handed
// to the device's browser (https only) and the view goes back to the market.
//
// One market flow at a time: a buy message while a purchase's flow runs is ignored (and
// logged). The confirmation's decision pays the request that was read when the dialog
// opened. Pay arguments that are not a payment the wallet would send end the flow with an
// alert and the live site back.
//
// The states (Idle, Rewards, ShowOnChainPayConfirmDialog, ShowOnChainPayCompleteDialog)
// run on the page's FunctionStateMachine; the buy flows stack theirs on Idle.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <functional>
#include <string>

#include "framework/core/util/ObjectFuncMapper.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "game/pages/shop/market/MarketPageActions.h"
#include "game/pages/tackle/detailflow/DetailFlowLatch.h"
#include "game/pages/tackle/detailflow/DetailPageStates.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace kiv {
struct KivStateSettings;
class WebViewController;
}  // namespace kiv
namespace plat {
class Button;
class ClipAnimation;
}  // namespace plat
namespace plat::native {
class WebView;
}

namespace nerolu {

struct ProjectSettings;
class LocalUserDataRepository;
class LocalUserWalletController;
class UIMarketMainViewModel;

/// What a bought-object message names.
enum class UIMarketBoughtKind : std::int32_t { Tackle = 0, TackleBox = 1, Item = 2 };

class UIMarket final : public plat::Cloneable<UIMarket, kiv::UIMainBase>,
                       public plat::di::IInjectable,
                       public kiv::IObjectFuncMapperTarget,
                       public DetailPageStates<UIMarket> {
 public:
  struct FooterButtonAnimConst {
    static constexpr const char* EntryMarketFooterButton = "EntryMarketFooterButton";
    static constexpr const char* ExistMarketFooterButton = "ExistMarketFooterButton";
  };
  /// The site's script functions the page calls.
  static constexpr const char* InitializeFunction = "$WEB_VIEW_PROXY.initialize";
  static constexpr const char* BackFunction = "$WEB_VIEW_PROXY.back";
  static constexpr const char* BuyCurrentItemFunction = "$WEB_VIEW_PROXY.buyCurrentItem";

  UIMarket() = default;
  UIMarket(const UIMarket& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIMarketMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<kiv::WebViewController> webViewController;
  kiv::ComponentLink<plat::Button> backButton;
  kiv::ComponentLink<plat::Button> buyButton;
  kiv::ComponentLink<plat::ClipAnimation> footerButtonAnimationPlayer;
  kiv::ComponentLink<plat::Transform> centerLoading;
  /// The address of the page's state-settings asset.
  std::string stateSettings;

  MarketPageActions actions = MarketPageActions::Default();
  /// The stored access token (the local user record's by default).
  std::function<std::string()> accessTokenSource;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName,
                                    plat::CancellationToken token) override;
  void OnEnterForeGround(float backGroundTimeSec) override;
  void StartMainUI() override {}
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }

  // --- the site's messages (marked methods) ---------------------------------------------------------
  void MarkObjectFuncs(kiv::ObjectFuncMapperAttribute& marked) override;
  void InitializePage();
  void ShowBuyButtonFooter();
  void ShowDefaultFooter();
  void OnBuyTackle(const std::string& tackleId);
  void OnBuyTackleBox(const std::string& tackleBoxId);
  void OnBuyItem(const std::string& itemId);
  void OnBuyingOnChain(const std::string& desc, const std::string& payArgs);

  // --- buttons --------------------------------------------------------------------------------
  void OnClickBackButton();
  void OnClickBuyButton();

  // --- flows ----------------------------------------------------------------------------------
  plat::Task<> PlayEntryFooterButtonAnim(plat::CancellationToken token);
  plat::Task<> PlayExistFooterButtonAnim(plat::CancellationToken token);
  plat::Task<> ReloadAsync(plat::CancellationToken token);
  /// Sets the basic-authentication header, sent only to the market's origin.
  void SetHttpHeaderBasicAuth(plat::native::WebView& webView) const;

  /// The market's origin from config "MarketServerUrl" ("https://host:port", lower case;
  /// empty unless it is an https address).
  [[nodiscard]] static std::string MarketOrigin();
  /// `url` is an https address of `origin`.
  [[nodiscard]] static bool IsMarketAddress(const std::string& url, const std::string& origin);
  /// The page shown in the web view is the market's own.
  [[nodiscard]] bool IsMarketPageShown() const;
  [[nodiscard]] bool IsListState() const noexcept { return _isListState; }
  [[nodiscard]] bool IsBackButtonEntry() const noexcept { return _isBackButtonEntry; }
  /// A purchase's flow runs (from its buy message to the end of its last state).
  [[nodiscard]] bool IsMarketFlowRunning() const noexcept { return flowLatch_.IsHeld(); }

  // --- state machine --------------------------------------------------------------------------
  static void RegisterStateFunctions(kiv::FunctionStateTable<UIMarket>& table);
  plat::Task<> State_Idle(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_Rewards(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowOnChainPayConfirmDialog(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ShowOnChainPayCompleteDialog(Machine& machine, std::any parameter, plat::CancellationToken token);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void WireButtons();
  /// A buy message's flow may start: the site is trusted and no other flow runs.
  [[nodiscard]] std::optional<DetailFlowLatch::Hold> TakeBuyFlow(const char* message);
  void StartBought(UIMarketBoughtKind kind, std::string id);
  plat::Task<> OnBoughtImplAsync(UIMarketBoughtKind kind, std::string id, DetailFlowLatch::Hold hold,
                                 plat::CancellationToken token);
  plat::Task<> OnBuyingOnChainImplAsync(std::string desc, std::string payArgs, DetailFlowLatch::Hold hold,
                                        plat::CancellationToken token);
  /// The live site back and every stacked state popped.
  void EndFlow();
  void OnNavigated();
  void ShowWebView();
  void SetCenterLoadingShown(bool shown);

  std::shared_ptr<UIMarketMainViewModel> _viewModel;
  std::shared_ptr<LocalUserDataRepository> _localUserDataRepository;
  std::shared_ptr<const ProjectSettings> _projectSettings;
  std::shared_ptr<LocalUserWalletController> _localUserWalletController;
  std::shared_ptr<const kiv::KivStateSettings> _loadedStateSettings;
  bool _isListState = true;
  bool _isBackButtonEntry = false;
  bool buttonsWired_ = false;
  std::string marketOrigin_;
  DetailFlowLatch flowLatch_;
};

}  // namespace nerolu
