/*
 * Runs the swap form: it keeps the pair and the amount in the swap view model, asks the wallet for
 * a quote and lets the footer's centre button start a swap only while that quote holds. Load,
 * token choice, switch, "all" and reload meet in ChangeTokenBtn, which rereads the balance and
 * passes the field's text to CheckQuantityInput; GetTradeAmount then fetches the price. A tap on
 * swap goes through SwapRoadAsync (approval, verification) to ConfirmSwapAsync, whose dialog calls
 * back into SwapTokenAsync. The asynchronous steps run in tasks_ and reach the form through weak
 * references.
 */
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwap.h"

#include <stdexcept>
#include <utility>

#include "framework/chain/KivWallet.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ProjectUtil.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/subpages/common/WalletAmountInput.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogViewModel.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialogViewModel.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/transfer/TokenAmountText.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/parts/wallet/UIBuyZavo.h"
#include "game/ui/parts/wallet/WalletSwapErrorMessageLocalizer.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace nerolu {

namespace {

// Dialog results are compared with the hashes of these names, so the spelling has to match what
// the dialogs return.
constexpr std::int64_t kSwapDecision = kiv::Kiv::H("Decision");
constexpr std::int64_t kSwapCancel = kiv::Kiv::H("Cancel");

// `owner` is the component copied from, since the new one is still under construction when its
// links are made.
template <class T>
kiv::ComponentLink<T> CopySwapFormLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// Closes the counted loading overlay it opened once, however the work ends.
class SwapFormLoadingGuard {
 public:
  SwapFormLoadingGuard() { kiv::KivUI::OpenLoading(); }
  ~SwapFormLoadingGuard() { kiv::KivUI::CloseLoading(false); }
  SwapFormLoadingGuard(const SwapFormLoadingGuard&) = delete;
  SwapFormLoadingGuard& operator=(const SwapFormLoadingGuard&) = delete;
};

// Marks a quote answered (no longer pending) however its wait ends.
class SwapQuoteEnd {
 public:
  // `model` must not be null, as the destructor uses it unchecked. The sequence number makes a
  // late end name its own quote and not a newer one.
  SwapQuoteEnd(std::shared_ptr<UIWalletV2WalletSwapViewModel> model, std::uint64_t sequence)
      : model_(std::move(model)), sequence_(sequence) {}
  ~SwapQuoteEnd() { model_->EndQuote(sequence_); }
  SwapQuoteEnd(const SwapQuoteEnd&) = delete;
  SwapQuoteEnd& operator=(const SwapQuoteEnd&) = delete;

 private:
  std::shared_ptr<UIWalletV2WalletSwapViewModel> model_;
  std::uint64_t sequence_;
};

// Counts a step of the swap road (the verification's start, the confirmation) as open for
// its length, however it ends; the steps overlap while the verification dialog closes.
class SwapRoadHold {
 public:
  // A counter and not a flag, because two steps can be open at once: verification takes it from 0
  // to 1, the confirmation from 1 to 2, and whichever ends first leaves 1, so a new tap is still
  // refused. The counter belongs to the form, so a hold has to end before the form does.
  explicit SwapRoadHold(int& open) : open_(open) { ++open_; }
  ~SwapRoadHold() { --open_; }
  SwapRoadHold(const SwapRoadHold&) = delete;
  SwapRoadHold& operator=(const SwapRoadHold&) = delete;

 private:
  int& open_;
};

// Used for the quote request and for the swap itself, so both send the same text for the same
// amount. The value is not cut to display places here.
std::string SwapAmountText(const TokenAmount& amount) { return amount.Value.ToString(); }

}  // namespace

// Copies the template links and the colour list only. View models, listener ids, quote state and
// running tasks start at their defaults, and the copy gets its own through Inject, Awake and
// Initialize. A new link member has to be added to this list by hand, or copies will lack it.
UIWalletV2WalletSwap::UIWalletV2WalletSwap(const UIWalletV2WalletSwap& other)
    : Cloneable(other),
      fromTokenTokenImg(CopySwapFormLink(other.fromTokenTokenImg, other)),
      toTokenTokenImg(CopySwapFormLink(other.toTokenTokenImg, other)),
      fromTokenBtn(CopySwapFormLink(other.fromTokenBtn, other)),
      toTokenBtn(CopySwapFormLink(other.toTokenBtn, other)),
      getEthButton(CopySwapFormLink(other.getEthButton, other)),
      inputQuantityField(CopySwapFormLink(other.inputQuantityField, other)),
      allButton(CopySwapFormLink(other.allButton, other)),
      allButtonText(CopySwapFormLink(other.allButtonText, other)),
      switchButton(CopySwapFormLink(other.switchButton, other)),
      placeholderTxtObject(CopySwapFormLink(other.placeholderTxtObject, other)),
      tradeAmountTxt(CopySwapFormLink(other.tradeAmountTxt, other)),
      tradeAmountTxtObject(CopySwapFormLink(other.tradeAmountTxtObject, other)),
      reloadButton(CopySwapFormLink(other.reloadButton, other)),
      slippageButton(CopySwapFormLink(other.slippageButton, other)),
      slippageToleranceTxt(CopySwapFormLink(other.slippageToleranceTxt, other)),
      estimatedGasFeeTxt(CopySwapFormLink(other.estimatedGasFeeTxt, other)),
      balanceTxt(CopySwapFormLink(other.balanceTxt, other)),
      errorTxt(CopySwapFormLink(other.errorTxt, other)),
      errorSpeechBubble(CopySwapFormLink(other.errorSpeechBubble, other)),
      uniSwapPopup(CopySwapFormLink(other.uniSwapPopup, other)),
      uniSwapPopupButton(CopySwapFormLink(other.uniSwapPopupButton, other)),
      colorDataList(other.colorDataList) {}

UIWalletV2WalletSwap::~UIWalletV2WalletSwap() = default;

// Nothing is checked here: without a swap view model LoadAsync throws, and without a flag
// controller SwapRoadAsync turns to kiv::KivFlag::Controller().
void UIWalletV2WalletSwap::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIWalletV2WalletSwapViewModel>();
  _walletTopViewModel = resolver.TryResolve<UIWalletV2WalletTopViewModel>();
  _flagController = resolver.TryResolve<kiv::FlagController>();
}

void UIWalletV2WalletSwap::Awake() { BindButtons(); }

// The running work is ended before the listeners are taken off. Buttons and field are held weakly
// and tested first, because they may be destroyed before the form is.
void UIWalletV2WalletSwap::OnDestroy() {
  tasks_.Dispose();
  for (const auto& [weak, id] : _boundListeners)
    if (const auto button = weak.lock(); button && button->IsAlive()) button->onClick().RemoveListener(id);
  _boundListeners.clear();
  if (const auto field = _endEditField.lock(); field && field->IsAlive())
    field->onEndEdit().RemoveListener(_endEditListener);
}

// Called from both Awake and Initialize, and the latch lets only the first call bind. With two
// listeners one tap on the switch button would exchange the pair twice and end where it began. The
// links have to resolve by the first call, as a button not found then is skipped.
void UIWalletV2WalletSwap::BindButtons() {
  if (_buttonsBound) return;
  _buttonsBound = true;
  const std::weak_ptr<UIWalletV2WalletSwap> weak = WeakSelfOf(*this);
  const auto bind = [&](const std::shared_ptr<plat::Button>& button, void (UIWalletV2WalletSwap::*handler)()) {
    if (!button) return;
    // The button holds the form weakly, so a listener neither keeps the form alive nor runs on one
    // that is gone.
    const int id = button->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)();
    });
    _boundListeners.emplace_back(button, id);
  };
  // The two token buttons are UIButton wrappers whose engine button is a link of the wrapper,
  // hence the lookup in two steps; the other links name a plat::Button directly.
  const auto engineButton = [this](const kiv::ComponentLink<UIButton>& link) -> std::shared_ptr<plat::Button> {
    const auto ui = link.Get(*this);
    return ui ? ui->button.Get(*ui) : nullptr;
  };
  bind(engineButton(fromTokenBtn), &UIWalletV2WalletSwap::OnClickFromTokenSelectBtn);
  bind(engineButton(toTokenBtn), &UIWalletV2WalletSwap::OnClickToTokenSelectBtn);
  bind(allButton.Get(*this), &UIWalletV2WalletSwap::OnClickAllBtn);
  bind(switchButton.Get(*this), &UIWalletV2WalletSwap::OnClickSwitchBtn);
  bind(reloadButton.Get(*this), &UIWalletV2WalletSwap::OnClickReloadBtn);
  bind(slippageButton.Get(*this), &UIWalletV2WalletSwap::OnSlippageSettingBtn);
  bind(uniSwapPopupButton.Get(*this), &UIWalletV2WalletSwap::OnClickUniSwapPopupButton);
}

plat::CancellationToken UIWalletV2WalletSwap::DestroyToken() const { return tasks_.Token(); }

// --- load --------------------------------------------------------------------------------------------

void UIWalletV2WalletSwap::Initialize() {
  BindButtons();
  const auto page = kiv::KivPage::GetCurrentPageCancelToken();
  // The lambda captures nothing and takes what it needs as parameters, which are copied into the
  // coroutine's frame. Captures would live in the lambda object instead and could be gone after
  // the first suspension.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken scope,
                                 std::optional<plat::CancellationToken> pageToken) -> plat::Task<> {
                                plat::CancellationToken token = scope;
                                std::optional<plat::CancellationTokenSource> linked;
                                if (pageToken) {
                                  // Either the form's end or the page's end cancels the load. The
                                  // linked source sits in this coroutine's frame so that it lasts
                                  // as long as the load that uses its token.
                                  linked.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource({scope, *pageToken}));
                                  token = linked->Token();
                                }
                                co_await self->LoadAsync(token);
                              }),
               page);
}

// Resets the form to an empty amount on the chain's first pair, wires the field, opens the footer
// and then lets ChangeTokenBtn fill in names, icons and balance. The loading overlay is opened
// first, so its guard closes it even when the missing view model makes the load throw.
plat::Task<> UIWalletV2WalletSwap::LoadAsync(plat::CancellationToken cancel) {
  SwapFormLoadingGuard loading;
  const auto model = _viewModel;
  if (!model) throw std::logic_error("The swap form has no view model.");
  if (const auto field = inputQuantityField.Get(*this)) field->SetTextWithoutNotify("");
  // -1 stands for "nothing entered", as against 0 for text that is no amount above zero.
  // IsSwapReady turns both down.
  model->InputAmount = TokenAmount(plat::Decimal::MinusOne);
  model->DropQuotes();
  _hasCurrentQuote = false;

  // The chain's first swappable pair.
  const auto chain = kiv::KivWallet::GetChainSettings();
  if (chain && !chain->swappableTokenList.empty()) {
    const auto& pair = chain->swappableTokenList.front();
    model->FromTokenType = LocalUserWalletUtil::ParseTokenType(pair.tokenNameA);
    model->ToTokenType = LocalUserWalletUtil::ParseTokenType(pair.tokenNameB);
  }
  ApplyChainLook();

  // One end-of-edit listener, whatever was there before.
  if (const auto field = inputQuantityField.Get(*this)) {
    field->onEndEdit().RemoveAllListeners();
    const std::weak_ptr<UIWalletV2WalletSwap> weak = WeakSelfOf(*this);
    // Quotes are asked for when editing ends, not at each keystroke. `false` marks the text as
    // typed, so a wrong amount shows its message.
    _endEditListener = field->onEndEdit().AddListener([weak](const std::string& text) {
      if (const auto self = weak.lock()) self->CheckQuantityInput(text, false);
    });
    _endEditField = field;
  }
  SetLabel(slippageToleranceTxt, UIWalletV2WalletSwapViewModel::SlippageText(model->SlippageTolerance));
  SetFeeText(model->EstimatedGasFee.Value);
  if (_walletTopViewModel && _walletTopViewModel->SwapTokenSelectDialogViewModel) {
    // The token dialog keeps its own copy of the pair, so it has to be brought in line whenever
    // the form sets one; SwitchAsync does the same.
    _walletTopViewModel->SwapTokenSelectDialogViewModel->SelectedFromToken = model->FromTokenType;
    _walletTopViewModel->SwapTokenSelectDialogViewModel->SelectedToToken = model->ToTokenType;
  }

  // Footer buttons, footer and popup are prepared together, and the load goes on when the last of
  // them is done.
  std::vector<plat::Task<>> parts;
  parts.push_back(OpenFooterButtonsAsync(cancel));
  if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(cancel));
  if (const auto popup = uniSwapPopup.Get(*this)) parts.push_back(popup->InitializeViewAsync(model->UniSwapPopupViewModel, cancel));
  co_await plat::WhenAll(std::move(parts));
  cancel.ThrowIfCancellationRequested();

  if (model->FromTokenType == ETokenType::NUM || model->ToTokenType == ETokenType::NUM) {
    // A chain without a swappable pair offers nothing to quote.
    kiv::KivLog::WarningLog("Swap: the current chain names no swappable pair.");
  } else {
    // The field was emptied above, so unless something has been entered meanwhile this ends in the
    // Empty case and asks for no quote.
    co_await ChangeTokenBtn(cancel);
    cancel.ThrowIfCancellationRequested();
  }

  SetObjectActive(errorSpeechBubble, false);
  // Asks IsSwapReady instead of passing false, since an amount may have been entered and quoted
  // while the load was waiting.
  SetSwapInteractable(IsSwapReady());
}

// Picks the colour entry in two passes: the first one for the current chain, else the first marked
// NoChain. With neither, the template's look stays as it is.
void UIWalletV2WalletSwap::ApplyChainLook() {
  const ChangeColorChainEnum chainKind = ProjectUtil::GetCurrentChainKind();
  const UIWalletV2WalletSwapColorData* entry = nullptr;
  for (const auto& data : colorDataList)
    if (data.chainEnum == chainKind) {
      entry = &data;
      break;
    }
  // A chain without its own entry takes the one without a chain.
  if (!entry)
    for (const auto& data : colorDataList)
      if (data.chainEnum == ChangeColorChainEnum::NoChain) {
        entry = &data;
        break;
      }
  if (!entry) return;
  const auto face = [this](const kiv::ComponentLink<plat::Button>& link, const std::string& sprite) {
    const auto button = link.Get(*this);
    // An entry may leave a sprite name empty, and the button then keeps the face it has.
    if (!button || sprite.empty()) return;
    if (const auto image = button->gameObject().GetComponent<plat::Image>()) image->set_spriteName(sprite);
  };
  face(allButton, entry->buttonSprite);
  face(switchButton, entry->switchButtonSprite);
  face(reloadButton, entry->reloadButtonSprite);
  if (const auto label = allButtonText.Get(*this)) {
    try {
      // The entry's chain is asked for, not the current one: with the fallback entry the colour
      // looked up is that of NoChain.
      label->set_color(ChangeColorDefine::GetColor(entry->chainEnum, ChangeColorDefineColorType::Main));
    } catch (const std::out_of_range&) {
      // Colours not loaded for this chain: the label keeps its own.
    }
  }
}

// Puts "Swap" and back into the page footer. Besides the load, the way into the confirmation and
// the way back from verification use it, because SwapRoadAsync hides the footer. Without a footer
// it does nothing.
plat::Task<> UIWalletV2WalletSwap::OpenFooterButtonsAsync(plat::CancellationToken cancel) {
  const auto footer = UIUtil::GetPageFooter();
  if (!footer) co_return;
  const std::weak_ptr<UIWalletV2WalletSwap> weak = WeakSelfOf(*this);
  UIPageFooterViewModel::Action back = [weak] {
    const auto self = weak.lock();
    if (!self) return;
    // Looked up at the tap, not when the footer opens, so an action set in between still counts.
    // Without one the form publishes its own return event.
    if (self->_viewModel && self->_viewModel->OverlayBackButtonAction) {
      self->_viewModel->OverlayBackButtonAction();
    } else {
      self->OnBackWalletTop();
    }
  };
  UIPageFooterViewModel::Action center = [weak] {
    if (const auto self = weak.lock()) self->OnClickSwapBtn();
  };
  co_await footer->OpenCenterAndBackButtonAsync(kiv::KivLocalize::Str("SwapString", "Swap"), std::move(back),
                                                std::move(center), false, cancel);
  // Reopened buttons take taps only while the quote shown holds.
  footer->SetInteractiveCenterButton(IsSwapReady());
}

// The one refresh behind load, token choice, switch, "all" and reload: it shows the model's pair,
// rereads the balance of the token given and has the field's text checked again. It expects
// _viewModel to be set and both token types to be real ones, so callers change the pair in the
// model first.
plat::Task<> UIWalletV2WalletSwap::ChangeTokenBtn(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  // The icons are initialized from these view models further down, so the types have to be set
  // before that.
  model->FromTokenImgViewModel->SetTokenType(model->FromTokenType);
  model->ToTokenImgViewModel->SetTokenType(model->ToTokenType);
  if (const auto button = fromTokenBtn.Get(*this)) button->SetText(LocalUserWalletUtil::GetDisplayTokenName(model->FromTokenType));
  if (const auto button = toTokenBtn.Get(*this)) button->SetText(LocalUserWalletUtil::GetDisplayTokenName(model->ToTokenType));
  std::vector<plat::Task<>> icons;
  if (const auto icon = fromTokenTokenImg.Get(*this)) icons.push_back(icon->InitializeAsync(model->FromTokenImgViewModel, cancel));
  if (const auto icon = toTokenTokenImg.Get(*this)) icons.push_back(icon->InitializeAsync(model->ToTokenImgViewModel, cancel));
  try {
    co_await plat::WhenAll(std::move(icons));
  } catch (const plat::OperationCanceledException&) {
    // A cancel is passed on and ends the refresh; it is not logged as a missing picture.
    throw;
  } catch (const std::exception& e) {
    // A picture that cannot be loaded leaves its icon empty; the form works without it.
    kiv::KivLog::WarningLog(std::string("Swap: a token icon could not be shown: ") + e.what());
  }
  cancel.ThrowIfCancellationRequested();

  const ETokenType from = model->FromTokenType;
  plat::Decimal balance = plat::Decimal::Zero;
  if (_walletTopViewModel) {
    plat::Task<plat::Decimal> read = _walletTopViewModel->GetWalletTokenAsync(from, cancel);
    balance = co_await read;
    cancel.ThrowIfCancellationRequested();
  }
  // Kept uncut, as AllText does its own cutting. A negative balance, such as the -1 of one not
  // read yet, is stored as it is and shown as "---".
  model->MaxBalanceValue = TokenAmount(balance);
  // Shown cut toward zero, as "all" fills it: never more than is held.
  SetLabel(balanceTxt, balance < plat::Decimal::Zero ? std::string("---") : TokenAmountText::TruncateFor(from, balance).ToString());
  if (const auto eth = getEthButton.Get(*this)) eth->gameObject().SetActive(from == ETokenType::NT);
  // Comes last and starts the new quote for an amount above zero. `true` says the text was not
  // just typed: a "0" left in the field then clears the quote quietly instead of raising the error
  // bubble.
  CheckQuantityInput(FieldText(), true);
}

// A missing field reads as empty text, which CheckQuantityInput takes as nothing entered.
std::string UIWalletV2WalletSwap::FieldText() const {
  const auto field = inputQuantityField.Get(*this);
  return field ? field->text() : std::string();
}

// --- amount and quote ------------------------------------------------------------------------------

void UIWalletV2WalletSwap::CheckQuantityInput(const std::string& input, bool isChangeToken) {
  const auto model = _viewModel;
  if (!model) return;
  // Without two real tokens there is no pair to price, so the text is not even read.
  if (model->FromTokenType == ETokenType::NUM || model->ToTokenType == ETokenType::NUM) {
    model->DropQuotes();
    ClearQuote();
    return;
  }
  // How texts sort here: "" stores -1 and clears the quote; "0.00" or "abc" stores 0 and, when
  // typed, shows the message; "1.5" stores 1.5 and starts a quote.
  const WalletAmountInputReading reading = WalletAmountInput::Read(input);
  // Whatever was quoted before belongs to another amount or pair now.
  _hasCurrentQuote = false;
  if (reading.kind == WalletAmountInputKind::Empty) {
    model->InputAmount = TokenAmount(plat::Decimal::MinusOne);
    model->DropQuotes();
    ClearQuote();
    return;
  }
  if (reading.IsAboveZero()) {
    // Stored before the task starts, because GetTradeAmount takes the amount from the model and
    // not as a parameter.
    model->InputAmount = TokenAmount(reading.amount);
    // Switched off at once, so the button does not stay live on the price of the amount before.
    SetSwapInteractable(false);
    tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                                [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                  co_await self->GetTradeAmount(token);
                                }));
    return;
  }
  // Text that is no amount above zero: nothing to quote.
  model->InputAmount = TokenAmount(plat::Decimal::Zero);
  // A quote still under way is dropped as well, or its answer could put a price beside a text that
  // has none.
  model->DropQuotes();
  if (isChangeToken) {
    ClearQuote();
  } else {
    ShowAmountError();
  }
}

// Asks for the price of the model's current pair, amount and slippage, and shows either the answer
// or its error. Several calls can wait at the same time, and the sequence number decides which one
// may write: with "1" entered and then "2", an answer for "1" that arrives late fails
// IsCurrentQuote and leaves model and labels alone.
plat::Task<> UIWalletV2WalletSwap::GetTradeAmount(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  const std::uint64_t sequence = model->BeginQuote();
  _hasCurrentQuote = false;
  SetSwapInteractable(false);
  // Declared right after BeginQuote, so that every way out, be it a return, a cancel or an
  // exception, reports the quote as ended.
  SwapQuoteEnd end(model, sequence);
  if (!_walletTopViewModel) co_return;
  plat::Task<kiv::SwapQuoteReply> quoting = _walletTopViewModel->GetSwapTokenInfoAsync(
      model->FromTokenType, SwapAmountText(model->InputAmount), model->ToTokenType, model->SlippageTolerance, cancel);
  const kiv::SwapQuoteReply reply = co_await quoting;
  // Tested before anything is written: after a cancel neither the model nor the labels should
  // change.
  cancel.ThrowIfCancellationRequested();
  // An answer for an amount or pair no longer shown is dropped.
  if (!model->IsCurrentQuote(sequence)) co_return;
  if (reply.Result != kiv::SwapTokenResult::Success) {
    // -1 marks that there is no amount to receive, so a figure from an earlier quote does not
    // linger in the shared model.
    model->TradeAmount = TokenAmount(plat::Decimal::MinusOne);
    ShowQuoteFailure(WalletSwapErrorMessageLocalizer::Localize(reply.ErrorMessage.value_or("")));
    co_return;
  }
  model->TradeAmount = TokenAmount(reply.DestAmount);
  model->EstimatedGasFee = TokenAmount(reply.TransactionFee);
  SetObjectActive(errorSpeechBubble, false);
  SetObjectActive(placeholderTxtObject, false);
  SetLabel(tradeAmountTxt, model->TradeAmount.Value.ToString());
  SetObjectActive(tradeAmountTxtObject, true);
  SetFeeText(model->EstimatedGasFee.Value);
  _hasCurrentQuote = true;
  // Set directly, because IsSwapReady() would still say no at this point: the quote counts as
  // pending until `end` is destroyed on return.
  SetSwapInteractable(true);
}

void UIWalletV2WalletSwap::ShowAmountError() { ShowQuoteFailure(kiv::KivLocalize::CommonStr("AmountInputGreaterZero")); }

// Used for a refused amount and for a failed quote. It takes back what a successful quote put on
// show: the placeholder replaces the amount, the fee falls to zero and the button goes off. The
// entered text and InputAmount stay, so a reload can try the same amount again.
void UIWalletV2WalletSwap::ShowQuoteFailure(const std::string& errorText) {
  _viewModel->EstimatedGasFee = TokenAmount(plat::Decimal::Zero);
  _hasCurrentQuote = false;
  SetLabel(errorTxt, errorText);
  SetObjectActive(errorSpeechBubble, true);
  SetObjectActive(placeholderTxtObject, true);
  SetObjectActive(tradeAmountTxtObject, false);
  SetFeeText(plat::Decimal::Zero);
  SetSwapInteractable(false);
}

// For input that is no mistake, such as an empty field: the bubble is hidden and the fee is left
// blank, where ShowQuoteFailure gives a message and a zero fee.
void UIWalletV2WalletSwap::ClearQuote() {
  SetLabel(tradeAmountTxt, "");
  SetLabel(estimatedGasFeeTxt, "");
  SetObjectActive(errorSpeechBubble, false);
  // No quote stands for what is entered now, so there is nothing to swap.
  _hasCurrentQuote = false;
  SetSwapInteractable(false);
}

// The fee is converted and labelled as NT whichever tokens are swapped.
void UIWalletV2WalletSwap::SetFeeText(const plat::Decimal& fee) {
  SetLabel(estimatedGasFeeTxt, LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType::NT, fee).ToString() + " " +
                                   LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT));
}

// All conditions are needed: a quote shown, none still pending, and an amount above zero, which
// rules out the markers -1 and 0. OnClickSwapBtn asks again at the tap, so the footer's state is
// not the only guard.
bool UIWalletV2WalletSwap::IsSwapReady() const {
  return _hasCurrentQuote && _viewModel && !_viewModel->IsQuotePending() && _viewModel->InputAmount.Value > plat::Decimal::Zero;
}

// The swap button belongs to the page footer and not to the form, so the footer is looked up anew
// on each call; without one nothing happens.
void UIWalletV2WalletSwap::SetSwapInteractable(bool value) {
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetInteractiveCenterButton(value);
}

// A link that finds nothing is passed over, here and in SetLabel, so callers need not test the
// parts of the form.
void UIWalletV2WalletSwap::SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) {
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(active);
}

void UIWalletV2WalletSwap::SetLabel(const kiv::ComponentLink<plat::Text>& link, const std::string& text) {
  if (const auto label = link.Get(*this)) label->set_text(text);
}

void UIWalletV2WalletSwap::SetViewActive(bool active) { gameObject().SetActive(active); }

// --- token choice, switch, all, slippage, reload ------------------------------------------------------

void UIWalletV2WalletSwap::OnClickFromTokenSelectBtn() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->SelectTokenAsync(true, token);
                              }));
}

void UIWalletV2WalletSwap::OnClickToTokenSelectBtn() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->SelectTokenAsync(false, token);
                              }));
}

// The choice comes back through the model: SelectTokenAction is awaited and the pair is then
// compared with the one before. Only a changed pair is refreshed, so leaving the choice as it was
// keeps the quote on show.
plat::Task<> UIWalletV2WalletSwap::SelectTokenAsync(bool isFromToken, plat::CancellationToken cancel) {
  const auto model = _viewModel;
  if (_walletTopViewModel && _walletTopViewModel->SwapTokenSelectDialogViewModel)
    _walletTopViewModel->SwapTokenSelectDialogViewModel->IsSelectFromToken = isFromToken;
  if (!model || !model->SelectTokenAction) co_return;
  const ETokenType from = model->FromTokenType;
  const ETokenType to = model->ToTokenType;
  co_await model->SelectTokenAction(isFromToken, cancel);
  cancel.ThrowIfCancellationRequested();
  if (model->FromTokenType != from || model->ToTokenType != to) co_await ChangeTokenBtn(cancel);
}

void UIWalletV2WalletSwap::OnClickSwitchBtn() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->SwitchAsync(token);
                              }));
}

// The field's text stays and is read again for the new direction: 1.5 of A for B becomes 1.5 of B
// for A, with B's balance and a new quote.
plat::Task<> UIWalletV2WalletSwap::SwitchAsync(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  std::swap(model->FromTokenType, model->ToTokenType);
  if (_walletTopViewModel && _walletTopViewModel->SwapTokenSelectDialogViewModel) {
    _walletTopViewModel->SwapTokenSelectDialogViewModel->SelectedFromToken = model->FromTokenType;
    _walletTopViewModel->SwapTokenSelectDialogViewModel->SelectedToToken = model->ToTokenType;
  }
  co_await ChangeTokenBtn(cancel);
}

void UIWalletV2WalletSwap::OnClickAllBtn() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->AllAsync(token);
                              }));
}

// Fills the field from the balance read last, then refreshes, which rereads the balance and asks
// for the quote. A balance that is not above zero, such as the unread -1, writes "0" and so ends
// without a quote.
plat::Task<> UIWalletV2WalletSwap::AllAsync(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  // The balance cut toward zero: never more than is held.
  if (const auto field = inputQuantityField.Get(*this))
    field->SetTextWithoutNotify(WalletAmountInput::AllText(model->FromTokenType, model->MaxBalanceValue.Value));
  co_await ChangeTokenBtn(cancel);
}

void UIWalletV2WalletSwap::OnSlippageSettingBtn() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->SlippageAsync(token);
                              }));
}

// Takes the dialog's value only when it ends with Decision; after another result the old tolerance
// stays.
plat::Task<> UIWalletV2WalletSwap::SlippageAsync(plat::CancellationToken cancel) {
  const std::int64_t result = co_await UIUtil::OpenSlippageToleranceDialogAsync(cancel);
  cancel.ThrowIfCancellationRequested();
  if (result != kSwapDecision || !_walletTopViewModel || !_walletTopViewModel->SlippageToleranceDialogViewModel) co_return;
  // Clamped before it is stored, because later quotes and the swap itself take the tolerance from
  // the model as it stands.
  _viewModel->SlippageTolerance =
      UIWalletV2WalletSwapViewModel::ClampSlippageTolerance(_walletTopViewModel->SlippageToleranceDialogViewModel->SlippageTolerance);
  SetLabel(slippageToleranceTxt, UIWalletV2WalletSwapViewModel::SlippageText(_viewModel->SlippageTolerance));
}

void UIWalletV2WalletSwap::OnClickReloadBtn() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->ReloadAsync(token);
                              }));
}

plat::Task<> UIWalletV2WalletSwap::ReloadAsync(plat::CancellationToken cancel) {
  // The balance again, then (for an amount above zero) the quote once more.
  co_await ChangeTokenBtn(cancel);
}

// Opens and closes by turns, going by the popup's own active flag, so the form keeps no state for
// it.
void UIWalletV2WalletSwap::OnClickUniSwapPopupButton() {
  const auto popup = uniSwapPopup.Get(*this);
  if (!popup) return;
  popup->gameObject().SetActive(!popup->gameObject().activeSelf());
}

// --- the swap road ----------------------------------------------------------------------------------

void UIWalletV2WalletSwap::OnClickSwapBtn() {
  // The count covers the time when the footer is open again for the confirmation: a second tap
  // must not start another verification beside it.
  if (_openSwapRoads > 0 || !IsSwapReady()) return;
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->SwapRoadAsync(token);
                              }));
}

// The first half of a swap: the approval question, if it has not been answered yet, and then the
// verification dialog. It does not start the confirmation from the dialog's result; the callbacks
// set below do that while the dialog may still be open.
plat::Task<> UIWalletV2WalletSwap::SwapRoadAsync(plat::CancellationToken cancel) {
  SwapRoadHold hold(_openSwapRoads);
  const auto flags = _flagController ? _flagController : kiv::KivFlag::Controller();
  // Once approved, the flag skips the question on later swaps. Without a flag controller nothing
  // can be remembered, so the question comes each time.
  if (!flags || !flags->Is(ProjectFlagConst::WalletSwapApprove)) {
    const std::int64_t result = co_await kiv::KivUI::OpenConfirmDialogAsync(
        kiv::KivLocalize::Str("WalletString", "SwapApprove"), kiv::KivLocalize::Str("WalletString", "SwapApproveConfirm"),
        kiv::KivLocalize::Str("WalletString", "ApproveButton"), kiv::KivLocalize::CommonStr("Cancel"), {}, cancel);
    cancel.ThrowIfCancellationRequested();
    if (result == kSwapCancel) co_return;
    if (result == kSwapDecision && flags) co_await flags->SetAsync(ProjectFlagConst::WalletSwapApprove, true, cancel);
  }
  // Form and footer make room for the verification dialog. ConfirmSwapAsync and OnClickBackButton
  // both bring them back.
  SetViewActive(false);
  if (const auto footer = UIUtil::GetPageFooter()) footer->SetDisplayMode(UIPageFooterDisplayMode::Hide);
  // The callbacks have to be in place before the dialog opens. They hold the form weakly, since
  // the dialog's view model belongs to the wallet tab and can outlast the form.
  if (const auto authentication = _walletTopViewModel ? _walletTopViewModel->AuthenticationDialogViewModel : nullptr) {
    authentication->SetDisplayMode(UIAuthenticationDialogDisplayMode::TwoFactorAuthenticationAndPassCode);
    const std::weak_ptr<UIWalletV2WalletSwap> weak = WeakSelfOf(*this);
    authentication->OnClickBackButton = [weak] {
      if (const auto self = weak.lock()) self->OnClickBackButton();
    };
    const auto correct = [weak] {
      if (const auto self = weak.lock()) self->OnCorrectPasscode();
    };
    // Passcode and biometrics lead to the same next step.
    authentication->OnCorrectPasscode = correct;
    authentication->OnSuccessBiometric = correct;
  }
  // The result is not used, as the callbacks have acted on it. The wait still matters, because it
  // keeps this step's hold until the dialog has closed.
  const std::int64_t verified = co_await UIUtil::OpenAuthenticationDialogAsync(cancel);
  (void)verified;
}

// Called by the verification dialog, so the confirmation is started as a task of the form's own
// and the callback returns without waiting for the swap.
void UIWalletV2WalletSwap::OnCorrectPasscode() {
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->ConfirmSwapAsync(token);
                              }));
}

// The second half: it brings form and footer back, lends the confirm dialog a function that does
// the swap, and reports the outcome through the model's complete or cancel action.
plat::Task<> UIWalletV2WalletSwap::ConfirmSwapAsync(plat::CancellationToken cancel) {
  SwapRoadHold hold(_openSwapRoads);
  SetViewActive(true);
  co_await OpenFooterButtonsAsync(cancel);
  cancel.ThrowIfCancellationRequested();
  if (const auto confirm = _walletTopViewModel ? _walletTopViewModel->ConfirmSwapDialogViewModel : nullptr) {
    // The dialog's view model is used again for each swap, so the message and the disabled state
    // of an earlier try are cleared first.
    confirm->IsEnableSwap = true;
    confirm->AlertDialogMessage.clear();
    const std::weak_ptr<UIWalletV2WalletSwap> weak = WeakSelfOf(*this);
    // The dialog runs the swap itself while it is open. With the form gone the function throws at
    // the call, so the dialog sees a cancel instead of a reply.
    confirm->SwapTokenAsync = [weak](plat::CancellationToken token) -> plat::Task<UIConfirmSwapDialogViewModel::SwapTokenReply> {
      const auto self = weak.lock();
      if (!self) throw plat::OperationCanceledException("the swap form is gone");
      return self->SwapTokenAsync(std::move(token));
    };
  }
  const std::int64_t result = co_await UIUtil::OpenConfirmSwapDialogAsync(cancel);
  cancel.ThrowIfCancellationRequested();
  const auto model = _viewModel;
  // Only Decision counts as completed; any other result takes the cancel action.
  if (result == kSwapDecision) {
    if (model->CompleteSwapAction) model->CompleteSwapAction();
  } else if (model->CancelSwapAction) {
    model->CancelSwapAction();
  }
}

// Sends the swap with the model's pair, amount and slippage. _walletTopViewModel is used
// unchecked: ConfirmSwapAsync hands this method out only when it is set. A refused swap comes back
// as a reply with its result and message, not as an exception.
plat::Task<UIWalletV2WalletSwap::SwapTokenReply> UIWalletV2WalletSwap::SwapTokenAsync(plat::CancellationToken cancel) {
  const auto model = _viewModel;
  // Taken as text before the wait, so the reply names the amount that was sent even if the model
  // changes meanwhile.
  const std::string amount = SwapAmountText(model->InputAmount);
  plat::Task<kiv::SwapReply> swapping = _walletTopViewModel->SwapTokenAsync(model->FromTokenType, amount, model->ToTokenType,
                                                                            model->SlippageTolerance, cancel);
  const kiv::SwapReply reply = co_await swapping;
  // Stored on success only, so a failed try does not overwrite the hash of the last swap that went
  // through.
  if (reply.Result == kiv::SwapTokenResult::Success) _lastSwapTransactionHash = reply.SwapTransactionHash;
  co_return SwapTokenReply{reply.SwapTransactionHash, amount, reply.ResultValue.value_or(""), reply.Result,
                           reply.ErrorMessage.value_or("")};
}

// The way back from verification: the form shows at once and the footer follows in a task.
// OpenFooterButtonsAsync sets the swap button by IsSwapReady, so a quote that still holds can be
// used without asking again.
void UIWalletV2WalletSwap::OnClickBackButton() {
  SetViewActive(true);
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletSwap> self, plat::CancellationToken token) -> plat::Task<> {
                                co_await self->OpenFooterButtonsAsync(token);
                              }));
}

// The fallback for the footer's back button when the model carries no OverlayBackButtonAction. The
// form does not close itself here; it only publishes the event and leaves the return to whoever
// listens.
void UIWalletV2WalletSwap::OnBackWalletTop() {
  kiv::KivEvent::Publish(WalletV2Event::BackWalletTop, WalletV2Event::EventAtt);
}

}  // namespace nerolu
