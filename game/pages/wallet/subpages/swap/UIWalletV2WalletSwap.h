#pragma once
// UIWalletV2WalletSwap: the swap form of the wallet tab's swap sub-page. The player picks
// the token given and the token received (the chain's swappable pairs), types an amount or
// takes the whole balance, and sees the quote: what the amount gives and the network fee
// in NT. The footer's centre button ("Swap") leads through the one-time approval notice and
// the verification dialog to the swap confirmation dialog, which runs the swap.
//
// The amount is read strictly (WalletAmountInput): an empty field clears the quote, text
// that is no amount above zero shows "AmountInputGreaterZero". Quotes run without waiting
// and are numbered; only the one for the amount and pair now shown is drawn, and Swap takes
// taps only while such a quote has succeeded and no newer one runs.
//
// Every loading overlay the form opens is closed once however its work ends. Its state
// lives in the shared UIWalletV2WalletSwapViewModel.
//
// Template fields (paths from the form's object): "fromTokenTokenImg", "toTokenTokenImg",
// "fromTokenBtn", "toTokenBtn", "getEthButton", "inputQuantityField", "allButton",
// "allButtonText", "switchButton", "placeholderTxtObject", "tradeAmountTxt",
// "tradeAmountTxtObject", "reloadButton", "slippageButton", "slippageToleranceTxt",
// "estimatedGasFeeTxt", "balanceTxt", "errorTxt", "errorSpeechBubble", "uniSwapPopup",
// "uniSwapPopupButton", "colorDataList" (chainEnum, buttonSprite, switchButtonSprite,
// reloadButtonSprite).

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/chain/EvmChainResults.h"
#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapColorData.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace plat {
class Button;
class InputField;
class Text;
}  // namespace plat

namespace kiv {
class FlagController;
}  // namespace kiv

namespace nerolu {

class UIBuyZavo;
class UIButton;
class UIHelpPopup;
class UITokenImg;
class UIWalletV2WalletSwapViewModel;
class UIWalletV2WalletTopViewModel;

class UIWalletV2WalletSwap final : public plat::Cloneable<UIWalletV2WalletSwap>, public plat::di::IInjectable {
 public:
  /// (transaction hash, amount given, amount received, result, error text): what the
  /// confirmation dialog's swap delegate answers.
  using SwapTokenReply = std::tuple<std::string, std::string, std::string, kiv::SwapTokenResult, std::string>;

  UIWalletV2WalletSwap() = default;
  UIWalletV2WalletSwap(const UIWalletV2WalletSwap& other);
  ~UIWalletV2WalletSwap() override;

  kiv::ComponentLink<UITokenImg> fromTokenTokenImg;
  kiv::ComponentLink<UITokenImg> toTokenTokenImg;
  kiv::ComponentLink<UIButton> fromTokenBtn;
  kiv::ComponentLink<UIButton> toTokenBtn;
  kiv::ComponentLink<UIBuyZavo> getEthButton;
  kiv::ComponentLink<plat::InputField> inputQuantityField;
  kiv::ComponentLink<plat::Button> allButton;
  kiv::ComponentLink<plat::Text> allButtonText;
  kiv::ComponentLink<plat::Button> switchButton;
  kiv::ComponentLink<plat::Transform> placeholderTxtObject;
  kiv::ComponentLink<plat::Text> tradeAmountTxt;
  kiv::ComponentLink<plat::Transform> tradeAmountTxtObject;
  kiv::ComponentLink<plat::Button> reloadButton;
  kiv::ComponentLink<plat::Button> slippageButton;
  kiv::ComponentLink<plat::Text> slippageToleranceTxt;
  kiv::ComponentLink<plat::Text> estimatedGasFeeTxt;
  kiv::ComponentLink<plat::Text> balanceTxt;
  kiv::ComponentLink<plat::Text> errorTxt;
  kiv::ComponentLink<plat::Transform> errorSpeechBubble;
  kiv::ComponentLink<UIHelpPopup> uniSwapPopup;
  kiv::ComponentLink<plat::Button> uniSwapPopupButton;
  std::vector<UIWalletV2WalletSwapColorData> colorDataList;

  void Inject(plat::di::IObjectResolver& resolver) override;

  /// Starts the form's load under the current page's cancellation, without waiting.
  void Initialize();
  /// The form's load: the chain's first pair, an empty amount, the footer's Swap and back
  /// buttons, the balance. Swap takes no taps until a quote succeeds.
  plat::Task<> LoadAsync(plat::CancellationToken cancel);

  void OnClickFromTokenSelectBtn();
  void OnClickToTokenSelectBtn();
  void OnClickSwitchBtn();
  void OnClickAllBtn();
  void OnSlippageSettingBtn();
  void OnClickReloadBtn();
  void OnClickUniSwapPopupButton();
  /// The footer's centre button: ignored while no quote of the amount shown has succeeded,
  /// a quote runs or an earlier tap's road is still open.
  void OnClickSwapBtn();
  void OnCorrectPasscode();
  void OnClickBackButton();
  void OnBackWalletTop();

  /// The confirmation dialog's swap: the pair, amount and slippage held now.
  plat::Task<SwapTokenReply> SwapTokenAsync(plat::CancellationToken cancel);
  /// Reads the amount field's text (`isChangeToken`: after a token or balance change,
  /// when an amount not above zero clears the quote instead of showing the error).
  void CheckQuantityInput(const std::string& input, bool isChangeToken);
  /// Asks for the quote of the amount held now; drawn only while it is the latest.
  plat::Task<> GetTradeAmount(plat::CancellationToken cancel);
  /// Token names and icons, the from-token's balance, then the amount read again.
  plat::Task<> ChangeTokenBtn(plat::CancellationToken cancel);

  /// The hash of the last swap that succeeded from this form (empty when none).
  [[nodiscard]] const std::string& LastSwapTransactionHash() const noexcept { return _lastSwapTransactionHash; }
  /// Whether Swap takes taps now.
  [[nodiscard]] bool IsSwapReady() const;
  [[nodiscard]] const std::shared_ptr<UIWalletV2WalletSwapViewModel>& ViewModel() const noexcept { return _viewModel; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  plat::Task<> SelectTokenAsync(bool isFromToken, plat::CancellationToken cancel);
  plat::Task<> SwitchAsync(plat::CancellationToken cancel);
  plat::Task<> AllAsync(plat::CancellationToken cancel);
  plat::Task<> SlippageAsync(plat::CancellationToken cancel);
  plat::Task<> ReloadAsync(plat::CancellationToken cancel);
  plat::Task<> SwapRoadAsync(plat::CancellationToken cancel);
  plat::Task<> ConfirmSwapAsync(plat::CancellationToken cancel);
  plat::Task<> OpenFooterButtonsAsync(plat::CancellationToken cancel);

  void ShowAmountError();
  void ClearQuote();
  void ShowQuoteFailure(const std::string& errorText);
  void SetFeeText(const plat::Decimal& fee);
  void SetSwapInteractable(bool value);
  void SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active);
  void SetLabel(const kiv::ComponentLink<plat::Text>& link, const std::string& text);
  void ApplyChainLook();
  void BindButtons();
  void SetViewActive(bool active);
  [[nodiscard]] std::string FieldText() const;
  [[nodiscard]] plat::CancellationToken DestroyToken() const;

  std::shared_ptr<UIWalletV2WalletSwapViewModel> _viewModel;
  std::shared_ptr<UIWalletV2WalletTopViewModel> _walletTopViewModel;
  std::shared_ptr<kiv::FlagController> _flagController;
  std::string _lastSwapTransactionHash;
  /// A quote of the amount and pair shown has succeeded (and none newer runs).
  bool _hasCurrentQuote = false;
  /// Steps of a tap's road (approval notice, verification, confirmation) still open.
  int _openSwapRoads = 0;
  bool _buttonsBound = false;
  std::vector<std::pair<std::weak_ptr<plat::Button>, int>> _boundListeners;
  int _endEditListener = 0;
  std::weak_ptr<plat::InputField> _endEditField;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
