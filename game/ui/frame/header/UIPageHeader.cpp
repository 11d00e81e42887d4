/*
 * Draws the page header's balances and handles its two buttons. Data runs one way: a balance
 * record enters the view model through SetBalance, SetChanged marks the model, and UpdateViewAsync
 * then applies the display mode and hands the amounts to UpdateBalances. Ordinary counts share
 * _animCts, which a redraw with values replaces, while an announced increase has its own source in
 * tokens_, so that such a redraw does not cut it short. PlayIncreaseAnimation has to come before
 * the redraw that brings the new balance, and StartPendingIncreaseAnimations after it. Background
 * work belongs to tasks_ and ends in OnDestroy.
 */
#include "game/ui/frame/header/UIPageHeader.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/engine/Time.h"
#include "platform/text/NumberFormatter.h"

namespace nerolu {

namespace {

// Indices into tokens_ and the per-token arrays. UpdateBalances casts an index straight to
// ETokenType, so the enum's values for UT, GT and NT must stay equal to these.
constexpr int kUt = 0;
constexpr int kGt = 1;
constexpr int kNt = 2;

int TokenIndex(ETokenType type) {
  switch (type) {
    case ETokenType::UT: return kUt;
    case ETokenType::GT: return kGt;
    case ETokenType::NT: return kNt;
    // Any other type gives -1, which callers must test before indexing tokens_.
    default: return -1;
  }
}

void SetObjectActive(const std::shared_ptr<plat::Transform>& transform, bool active) {
  if (transform) transform->gameObject().SetActive(active);
}

template <class T>
void SetComponentObjectActive(const std::shared_ptr<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

// A missing text and one that does not parse both count as zero, so a bad field in a record never
// throws here.
plat::Decimal DecimalOf(const std::optional<std::string>& text) {
  if (!text) return plat::Decimal::Zero;
  return plat::Decimal::TryParse(*text).value_or(plat::Decimal::Zero);
}

}  // namespace

// --- view model ------------------------------------------------------------------------------

std::shared_ptr<UIPageHeaderViewModel> UIPageHeaderViewModel::Create(
    std::shared_ptr<PageCommonInfoService> service, std::shared_ptr<UIPlayerIconBtnViewModel> playerIconBtnViewModel) {
  auto viewModel = std::make_shared<UIPageHeaderViewModel>();
  viewModel->_pageCommonInfoService = std::move(service);
  viewModel->PlayerIconBtnViewModel = std::move(playerIconBtnViewModel);
  return viewModel;
}

plat::Task<> UIPageHeaderViewModel::UpdateBalanceAsync(plat::CancellationToken cancellationToken) {
  const auto service = _pageCommonInfoService;
  if (!service) co_return;
  plat::Task<std::shared_ptr<PageCommonInfoDomain>> read = service->GetPageCommonInfoAsync(false, cancellationToken).AsTask();
  const std::shared_ptr<PageCommonInfoDomain> domain = co_await read;
  // Without a domain the model keeps its last balances and is not marked changed.
  if (domain) SetBalance(domain->BalanceEntity());
}

void UIPageHeaderViewModel::SetBalance(const BalanceEntity& entity) {
  CoinUtValue = entity.Balance ? DecimalOf(entity.Balance->ut) : plat::Decimal::Zero;
  CoinGtValue = entity.Balance ? DecimalOf(entity.Balance->gt) : plat::Decimal::Zero;
  // Must be read before the NT line below, which depends on it.
  IsWalletCreated = WalletBalanceFacade::IsWalletCreated();
  // With a wallet whose amount is still loading, the old NT value stays, so the header does not
  // drop to 0 and count up again. Without a wallet the amount is copied, but the header shows
  // "---".
  if (!(IsWalletCreated && !entity.IsWalletNtLoaded)) CoinNtValue = entity.WalletNt;
  SetChanged();
  // The balances the header shows, in the log whenever they change.
  const std::string balances = "UT " + UIPageHeader::ValueText(CoinUtValue) + ", GT " +
                               UIPageHeader::ValueText(CoinGtValue) + ", NT " +
                               (IsWalletCreated ? UIPageHeader::ValueText(CoinNtValue) : std::string("---"));
  // The comparison uses the shortened texts, so a change too small to alter them is not logged.
  // The stored text starts empty, so the first call always logs.
  if (balances != loggedBalances_) {
    loggedBalances_ = balances;
    plat::Debug::Log("header balances " + balances + " at frame " + std::to_string(plat::Time::frameCount()));
  }
}

// --- header ----------------------------------------------------------------------------------

UIPageHeader::UIPageHeader(const UIPageHeader& other)
    : Cloneable(other),
      coinUtValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.coinUtValueTxt, other)),
      coinGtValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.coinGtValueTxt, other)),
      coinNtValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.coinNtValueTxt, other)),
      playerIconBtn(kiv::ComponentLink<UIPlayerIconBtn>::CopyFor(other.playerIconBtn, other)),
      walletCoinAreaCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.walletCoinAreaCanvasGroup, other)),
      walletBtn(kiv::ComponentLink<plat::Transform>::CopyFor(other.walletBtn, other)),
      coinNtObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.coinNtObject, other)),
      canvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.canvasGroup, other)),
      coinUtDiffTxt(kiv::ComponentLink<UIText>::CopyFor(other.coinUtDiffTxt, other)),
      coinUtDiffCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.coinUtDiffCanvasGroup, other)),
      coinGtDiffTxt(kiv::ComponentLink<UIText>::CopyFor(other.coinGtDiffTxt, other)),
      coinGtDiffCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.coinGtDiffCanvasGroup, other)),
      coinNtDiffTxt(kiv::ComponentLink<UIText>::CopyFor(other.coinNtDiffTxt, other)),
      coinNtDiffCanvasGroup(kiv::ComponentLink<plat::CanvasGroup>::CopyFor(other.coinNtDiffCanvasGroup, other)) {}

std::string UIPageHeader::ValueText(const plat::Decimal& value) {
  return UIText::RoundDecimalToDigits(value.ToString(), 6);
}

// Matches the label's precision to the old balance as it is displayed, so that the "+" amount has
// no more decimals than the number beside it.
std::string UIPageHeader::DiffText(const plat::Decimal& oldValue, const plat::Decimal& difference) {
  const std::string shown = ValueText(oldValue);
  const bool shortened = !shown.empty() && (shown.back() == 'K' || shown.back() == 'M');
  const auto point = shown.find('.');
  if (!shortened && point != std::string::npos) {
    // For a balance shown as "12.5" this is 4 - 2 - 1 = 1 place, so a difference of 0.25 is
    // formatted with "F1".
    const auto places = shown.size() - point - 1;
    return plat::FormatDecimal(difference, "F" + std::to_string(places));
  }
  // A balance shown whole or shortened with K or M gets a whole-number label: a rise of 1.7 from
  // "3" gives "1".
  return plat::Decimal::Floor(difference).ToString();
}

// An index other than UT or GT falls through to NT, here and in ModelValue. Members of the result
// may be null when a link is not set, so callers check them.
UIPageHeader::Parts UIPageHeader::PartsOf(int token) const {
  switch (token) {
    case kUt: return {coinUtValueTxt.Get(*this), coinUtDiffTxt.Get(*this), coinUtDiffCanvasGroup.Get(*this)};
    case kGt: return {coinGtValueTxt.Get(*this), coinGtDiffTxt.Get(*this), coinGtDiffCanvasGroup.Get(*this)};
    default: return {coinNtValueTxt.Get(*this), coinNtDiffTxt.Get(*this), coinNtDiffCanvasGroup.Get(*this)};
  }
}

plat::Decimal UIPageHeader::ModelValue(int token) const {
  if (!_viewModel) return plat::Decimal::Zero;
  switch (token) {
    case kUt: return _viewModel->CoinUtValue;
    case kGt: return _viewModel->CoinGtValue;
    default: return _viewModel->CoinNtValue;
  }
}

void UIPageHeader::Awake() {
  UIPartsBase::Awake();
  // Without a current scope, or when it has no such model, _viewModel stays null. The handlers and
  // redraws therefore test it before use.
  if (const auto scope = GamePlayLifeTimeScope::CurrentContainer()) {
    _viewModel = scope->TryResolve<UIPageHeaderViewModel>();
  }
  _frameworkEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnFrameworkEvent(ep); },
      kiv::KivFrameworkEvent::EventAtt);
  _lifeTimeEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnLifeTimeEvent(ep); }, kiv::LifeTime::EventAtt);
  ConnectHeaderButtons();
}

void UIPageHeader::ConnectHeaderButtons() {
  // The listeners hold the header weakly, so a button does not keep it alive. This needs the
  // header to be owned by a shared pointer already.
  const std::weak_ptr<UIPageHeader> weak = std::static_pointer_cast<UIPageHeader>(SharedSelf());
  const auto connect = [&weak](const std::shared_ptr<plat::Button>& button, void (UIPageHeader::*handler)()) {
    if (!button) return;
    button->onClick().AddListener([weak, handler] {
      // The lock keeps the header in memory during the handler. IsAlive is tested as well because
      // an object can still be referenced after its end in the engine.
      if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*handler)();
    });
  };
  if (const auto wallet = walletBtn.Get(*this)) connect(wallet->gameObject().GetComponent<plat::Button>(), &UIPageHeader::OnClickWalletButton);
  if (const auto icon = playerIconBtn.Get(*this)) connect(icon->button.Get(*icon), &UIPageHeader::OnClickPlayerIcon);
}

void UIPageHeader::OnLifeTimeEvent(const kiv::EventParameter& ep) {
  if (ep.Id != kiv::LifeTime::Page || !_viewModel) return;
  const auto icon = _viewModel->PlayerIconBtnViewModel;
  if (icon && icon->IsUpdate) {
    // Cleared before notifying, so one request gives one notification however many Page events
    // follow.
    icon->IsUpdate = false;
    icon->SetChanged();
  }
}

void UIPageHeader::OnDestroy() {
  // Running counts are cancelled first, then the events are dropped so that no new work starts,
  // and tasks_ is disposed while the members its tasks use still exist. The base comes last.
  CancelSource(_animCts);
  for (auto& state : tokens_) CancelSource(state.animCts);
  kiv::KivEvent::UnSubscribe(_frameworkEventHandle);
  kiv::KivEvent::UnSubscribe(_lifeTimeEventHandle);
  tasks_.Dispose();
  UIPartsBase::OnDestroy();
}

// Leaves the pointer null, so a second call does nothing, and a run that still holds the old
// source can see it is no longer the current one.
void UIPageHeader::CancelSource(std::shared_ptr<plat::CancellationTokenSource>& source) {
  if (!source) return;
  source->Cancel();
  source->Dispose();
  source.reset();
}

void UIPageHeader::OnFrameworkEvent(const kiv::EventParameter& ep) {
  if (ep.Id != PageCommonEvent::UpdateWalletNt) return;
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  // The task captures the model itself, so it stays alive during the fetch without going through
  // the header.
  tasks_.Start([viewModel, destroy = GetCancellationTokenOnDestroy()](plat::CancellationToken) -> plat::Task<> {
    plat::Task<> update = viewModel->UpdateBalanceAsync(destroy);
    co_await update;
  });
}

plat::Task<> UIPageHeader::InitializeAsync(plat::CancellationToken cancellationToken) {
  plat::Task<> bind = SetViewModelAsync(_viewModel, std::move(cancellationToken), true);
  co_await bind;
}

void UIPageHeader::SetDisplayMode(UIPageHeaderDisplayMode mode) {
  const bool show = mode == UIPageHeaderDisplayMode::Show;
  SetComponentObjectActive(playerIconBtn.Get(*this), show);
  if (const auto area = walletCoinAreaCanvasGroup.Get(*this)) {
    area->gameObject().SetActive(show);
    // Also undoes SetWalletAreaTranslucent, and since UpdateViewAsync calls this method, a redraw
    // restores full opacity too.
    area->set_alpha(1.0f);
  }
  const bool walletShown = VersionInfoUtil::IsWalletEnable() && WalletBalanceFacade::IsWalletCreated();
  SetObjectActive(walletBtn.Get(*this), show && walletShown);
  // Follows the wallet state alone, unlike the wallet button, which also needs the Show mode.
  SetObjectActive(coinNtObject.Get(*this), walletShown);
  _currentDisplayMode = mode;
}

plat::Task<> UIPageHeader::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  SetDisplayMode(viewModel->DisplayMode);
  if (!viewModel->IsValueUpdate) co_return;
  UpdateBalances(cancelToken);
  // Comes from the wallet flag on each redraw with values, so an NT text hidden by a click on it
  // reappears when there is a wallet.
  SetComponentObjectActive(coinNtValueTxt.Get(*this), viewModel->IsWalletCreated);
  const auto icon = viewModel->PlayerIconBtnViewModel;
  const auto button = playerIconBtn.Get(*this);
  if (!icon || !button) co_return;
  if (icon->IsUpdate) icon->SetChanged();
  plat::Task<> bind = button->InitializeAsync(icon, cancelToken);
  co_await bind;
}

// Needs a non-null _viewModel, which UpdateViewAsync has checked.
void UIPageHeader::UpdateBalances(plat::CancellationToken token) {
  CancelSource(_animCts);
  // Linked to both the redraw's token and the header's end, so either one stops the counts.
  _animCts = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()}));
  const bool walletCreated = _viewModel->IsWalletCreated;
  std::array<plat::Decimal, TokenCount> values{};
  for (int t = 0; t < TokenCount; ++t) {
    values[t] = ModelValue(t);
    // Holds an announced increase back: with a balance of 120 and 20 pending, this redraw works
    // towards 100 and leaves the last 20 to StartPendingIncreaseAnimations.
    if (tokens_[t].pending > plat::Decimal::Zero) values[t] -= tokens_[t].pending;
  }

  // Nothing was shown before, so there is no old value to count from. Counting here would roll up
  // from zero.
  if (!_isValueInitialized) {
    for (int t = 0; t < TokenCount; ++t) {
      const Parts parts = PartsOf(t);
      if (parts.text) parts.text->SetText(t == kNt && !walletCreated ? std::string("---") : ValueText(values[t]));
      SetComponentObjectActive(parts.label, false);
    }
    _isValueInitialized = true;
  } else {
    const plat::CancellationToken runToken = _animCts->Token();
    std::array<plat::Task<>, TokenCount> counts{plat::Task<>::CompletedTask(), plat::Task<>::CompletedTask(),
                                                plat::Task<>::CompletedTask()};
    for (int t = 0; t < TokenCount; ++t) {
      const Parts parts = PartsOf(t);
      if (t == kNt && !walletCreated) {
        if (parts.text) parts.text->SetText("---");
        continue;
      }
      // The announced count is writing this text now, and a second writer would make the digits
      // jump between two values.
      if (IsTokenAnimActive(static_cast<ETokenType>(t)) || !parts.text) continue;
      // An unchanged NT is still written, since the text may read "---" from the time before the
      // wallet existed.
      if (t == kNt && values[t] == tokens_[t].prevValue) {
        parts.text->SetText(ValueText(values[t]));
        continue;
      }
      counts[t] = CountUpAsync(parts, tokens_[t].prevValue, values[t], runToken, false);
    }
    // The run goes on in the background, so the redraw does not wait for the digits to finish.
    tasks_.Adopt(CountRunAsync(std::move(counts)));
  }
  for (int t = 0; t < TokenCount; ++t) {
    // Stored at once, not when the count ends. If a redraw with the same balance interrupts a
    // count from 100 to 120, it finds 120 as the old value and writes 120 directly. A token with
    // an active increase is skipped because IncreaseAsync sets its value.
    if (!IsTokenAnimActive(static_cast<ETokenType>(t))) tokens_[t].prevValue = values[t];
  }
}

plat::Task<> UIPageHeader::CountRunAsync(std::array<plat::Task<>, TokenCount> counts) {
  try {
    // Awaits the counts in token order. Errors other than cancellation pass on to tasks_.
    for (auto& count : counts) co_await count;
  } catch (const plat::OperationCanceledException&) {
    // A newer redraw or the header's end took over.
  }
}

// Static, with its parts taken by value, so it uses no header member after a suspension and the
// text objects stay referenced until it ends.
plat::Task<> UIPageHeader::CountUpAsync(Parts parts, plat::Decimal oldValue, plat::Decimal newValue,
                                        plat::CancellationToken token, bool showLabel) {
  const std::string finalText = ValueText(newValue);
  if (!parts.text) co_return;
  // Falls and equal values return here, before any label is shown, so a label can appear for a
  // rise alone.
  if (newValue <= oldValue) {
    parts.text->SetText(finalText);
    co_return;
  }
  const bool labelled = showLabel && parts.label && parts.group;
  if (labelled) {
    parts.label->gameObject().SetActive(true);
    parts.group->set_alpha(1.0f);
    parts.label->SetText("+" + DiffText(oldValue, newValue - oldValue));
  }
  // The per-frame callbacks hold their targets weakly and skip a frame once the target is gone.
  std::weak_ptr<UIText> weakText = parts.text;
  plat::Task<> roll = kiv::ClampValue::AddValueWidthEaseAsync(
      oldValue.ToSingle(), newValue.ToSingle(), RollingAnimDuration, kiv::Ease::OutCubic,
      [weakText](float value) {
        if (const auto text = weakText.lock()) text->SetText(UIText::RoundDecimalToDigits(plat::FormatFloat(value, "F6"), 6));
      },
      token);
  co_await roll;
  // The steps are floats, which cannot hold every decimal exactly, so the last text is written
  // from the decimal itself.
  parts.text->SetText(finalText);
  if (showLabel && parts.group) {
    // With the 0.5 s count before it and the 0.3 s fade after it, a labelled run lasts about 1.3
    // s, during which redraws leave the token alone.
    co_await plat::Delay(0.5, token);
    std::weak_ptr<plat::CanvasGroup> weakGroup = parts.group;
    plat::Task<> fade = kiv::ClampValue::AddValueWidthEaseAsync(
        1.0f, 0.0f, DiffFadeOutDuration, kiv::Ease::OutQuad,
        [weakGroup](float alpha) {
          if (const auto group = weakGroup.lock()) group->set_alpha(alpha);
        },
        token);
    co_await fade;
    SetComponentObjectActive(parts.label, false);
  }
}

void UIPageHeader::PlayIncreaseAnimation(ETokenType tokenType, const plat::Decimal& amount) {
  const int t = TokenIndex(tokenType);
  // A zero or negative amount is ignored and leaves an earlier pending amount in place.
  if (t < 0 || amount <= plat::Decimal::Zero) return;
  tokens_[t].pending = amount;
}

void UIPageHeader::StartPendingIncreaseAnimations() {
  for (int t = 0; t < TokenCount; ++t) {
    auto& state = tokens_[t];
    if (state.pending <= plat::Decimal::Zero || !PartsOf(t).text) continue;
    const plat::Decimal target = ModelValue(t);
    // The model already holds the new balance, so the start is worked backwards: 120 with 20
    // pending counts from 100 to 120 and is labelled as a rise of 20.
    const plat::Decimal start = target - state.pending;
    CancelSource(state.animCts);
    // Stored before the run is created, since its presence is what makes IsTokenAnimActive true
    // and keeps redraws away.
    state.animCts = std::make_shared<plat::CancellationTokenSource>(
        plat::CancellationTokenSource::CreateLinkedTokenSource({GetCancellationTokenOnDestroy()}));
    tasks_.Adopt(IncreaseAsync(t, start, target, state.animCts));
  }
}

plat::Task<> UIPageHeader::IncreaseAsync(int token, plat::Decimal start, plat::Decimal target,
                                         std::shared_ptr<plat::CancellationTokenSource> source) {
  // Held for the run: the header's end cancels it before anything is freed.
  const auto self = std::static_pointer_cast<UIPageHeader>(SharedSelf());
  bool completed = false;
  try {
    plat::Task<> count = CountUpAsync(PartsOf(token), start, target, source->Token(), true);
    co_await count;
    completed = true;
  } catch (const std::exception&) {
    // Cancelled or failed: the previous value stays where it was.
  }
  if (!self) co_return;
  auto& state = tokens_[token];
  if (completed) state.prevValue = target;
  state.pending = plat::Decimal::Zero;
  // CancelSource has already disposed of a source it took out of the state, so the run disposes of
  // its own just when it is still the current one.
  if (state.animCts == source) {
    source->Dispose();
    state.animCts.reset();
  }
}

// Stops no running count. For a token that is not counting, the next redraw no longer holds
// anything back and rises to the full balance.
void UIPageHeader::ClearPendingIncreaseAnimations() {
  for (auto& state : tokens_) state.pending = plat::Decimal::Zero;
}

bool UIPageHeader::IsTokenAnimActive(ETokenType tokenType) const {
  const int t = TokenIndex(tokenType);
  if (t < 0) return false;
  const auto& source = tokens_[t].animCts;
  return source && !source->IsCancellationRequested();
}

plat::Decimal UIPageHeader::PendingIncrease(ETokenType tokenType) const {
  const int t = TokenIndex(tokenType);
  return t < 0 ? plat::Decimal::Zero : tokens_[t].pending;
}

void UIPageHeader::SetWalletAreaTranslucent() {
  if (const auto area = walletCoinAreaCanvasGroup.Get(*this)) area->set_alpha(0.3f);
}

void UIPageHeader::ReSetWalletAreaTranslucent() {
  if (const auto area = walletCoinAreaCanvasGroup.Get(*this)) area->set_alpha(1.0f);
}

void UIPageHeader::ResetCanvasGroup() {
  if (const auto group = canvasGroup.Get(*this)) group->set_alpha(1.0f);
}

plat::Task<> UIPageHeader::OpenAsync(plat::CancellationToken cancelToken) {
  // The mode starts as Hide, so opening before the first SetDisplayMode call also completes at
  // once.
  if (_currentDisplayMode == UIPageHeaderDisplayMode::Hide) return plat::Task<>::CompletedTask();
  return UIPartsBase::OpenAsync(std::move(cancelToken));
}

void UIPageHeader::OnClickPlayerIcon() { kiv::KivPage::ChangePageName("SettingProfile", nullptr, true, false, false, "Color"); }

void UIPageHeader::OnClickWalletButton() {
  // Captures the destroy token and not the header, so nothing here touches the header after it is
  // gone.
  tasks_.Start([destroy = GetCancellationTokenOnDestroy()](plat::CancellationToken) -> plat::Task<> {
    // The overlay closes on every exit, so that a header destroyed during the fade
    // leaves no input blocked.
    struct LoadingGuard {
      LoadingGuard() { kiv::KivUI::OpenLoading(); }
      ~LoadingGuard() { kiv::KivUI::CloseLoading(false); }
      // A copy would close the overlay a second time.
      LoadingGuard(const LoadingGuard&) = delete;
      LoadingGuard& operator=(const LoadingGuard&) = delete;
    };
    LoadingGuard loading;
    plat::Task<> fade = kiv::KivUI::ColorFadeOutAsync(plat::Color(1, 1, 1, 1), 0.0f, 1.0f, nullptr, destroy);
    co_await fade;
    // The fade ends quietly on cancellation: a header destroyed meanwhile changes no page.
    if (destroy.IsCancellationRequested()) co_return;
    kiv::KivPage::ChangePageName("WalletV2Top", nullptr, true, false, false, "Color");
  });
}

void UIPageHeader::OnClickCurrencyArea(UIText* text) {
  if (!text) return;
  const bool walletCreated = _viewModel && _viewModel->IsWalletCreated;
  // These pointers are compared and never dereferenced. An unset link gives null, which cannot
  // match the non-null `text`.
  const UIText* ut = coinUtValueTxt.Get(*this).get();
  const UIText* gt = coinGtValueTxt.Get(*this).get();
  const UIText* nt = coinNtValueTxt.Get(*this).get();
  if (text == nt && !walletCreated) return;
  if (text == ut && ModelValue(kUt) < plat::Decimal::Zero) return;
  if (text == gt && ModelValue(kGt) < plat::Decimal::Zero) return;
  if (text == nt && ModelValue(kNt) < plat::Decimal::Zero) return;
  auto& object = text->gameObject();
  const bool show = !object.activeSelf();
  object.SetActive(show);
  // The width is adjusted when the text comes back into view, as its value may have changed while
  // it was hidden.
  if (show) text->AdjustWidth();
}

}  // namespace nerolu
