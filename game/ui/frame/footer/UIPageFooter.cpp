/*
 * Drives the bottom bar from a single view model resolved from the game-play scope. Pages store
 * texts and callbacks through the Open... methods, which record the wanted form in DisplayMode;
 * OpenAsync then turns that form into a clip. Taps travel the other way: listeners added in Awake
 * call the OnTouch... handlers, which either change page or run the callback stored in the view
 * model. Two event subscriptions, for lifetime ends and colour changes, reset or restyle the bar
 * between those calls. InitializeAsync needs the view model that Awake resolves, and without one
 * most methods quietly do nothing.
 */
#include "game/ui/frame/footer/UIPageFooter.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/app/style/StyleSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/net/WebUrl.h"

namespace nerolu {

namespace {

// Lets the compiler deduce T, which keeps the long initializer list of the copy constructor
// readable. The owner passed there is the component being copied, not the new one.
template <class T>
kiv::ComponentLink<T> Copy(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// This helper and the two below accept null, so callers can pass the result of a link's Get
// directly and a template that leaves a link unset simply skips that part.
void SetActive(const std::shared_ptr<plat::Transform>& transform, bool active) {
  if (transform) transform->gameObject().SetActive(active);
}

void SetInteractable(const std::shared_ptr<plat::Button>& button, bool value) {
  if (button) button->set_interactable(value);
}

void SetLabel(const std::shared_ptr<plat::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace

// Empties only the callbacks. DisplayMode and IsAutoClearCallback keep their values, so the form
// on screen is still known when the next page asks for one.
void UIPageFooterViewModel::ClearAction() {
  OnBackButtonAction = nullptr;
  OnCenterButtonAction = nullptr;
  OnInactiveCenterButtonAction = nullptr;
  OnCancelButtonAction = nullptr;
  OnDecisionButtonAction = nullptr;
}

// Copies the template's links and sprite table only. Members not listed here start from their
// defaults: the clone has no view model, no subscriptions and no selected image until its own
// Awake runs, and its open animation is enabled. A link added to the class must be added here too,
// or clones will have it empty.
UIPageFooter::UIPageFooter(const UIPageFooter& other)
    : Cloneable(other),
      launcherRoot(Copy(other.launcherRoot, other)),
      launcherTouchGuard(Copy(other.launcherTouchGuard, other)),
      homeButtonRoot(Copy(other.homeButtonRoot, other)),
      tackleListButtonRoot(Copy(other.tackleListButtonRoot, other)),
      marketButtonRoot(Copy(other.marketButtonRoot, other)),
      shopButtonRoot(Copy(other.shopButtonRoot, other)),
      rankingButtonRoot(Copy(other.rankingButtonRoot, other)),
      profileButtonRoot(Copy(other.profileButtonRoot, other)),
      homeButtonImage(Copy(other.homeButtonImage, other)),
      tackleListButtonImage(Copy(other.tackleListButtonImage, other)),
      marketButtonImage(Copy(other.marketButtonImage, other)),
      shopButtonImage(Copy(other.shopButtonImage, other)),
      rankingButtonImage(Copy(other.rankingButtonImage, other)),
      backButtonIconImage(Copy(other.backButtonIconImage, other)),
      centerButtonIconImage(Copy(other.centerButtonIconImage, other)),
      shopButtonBadge(Copy(other.shopButtonBadge, other)),
      backButtonRoot(Copy(other.backButtonRoot, other)),
      centerButtonRoot(Copy(other.centerButtonRoot, other)),
      confirmButtonAreaRoot(Copy(other.confirmButtonAreaRoot, other)),
      centerButtonText(Copy(other.centerButtonText, other)),
      cancelButtonText(Copy(other.cancelButtonText, other)),
      decisionButtonText(Copy(other.decisionButtonText, other)),
      balloonPriceValueText(Copy(other.balloonPriceValueText, other)),
      backButton(Copy(other.backButton, other)),
      centerButton(Copy(other.centerButton, other)),
      cancelButton(Copy(other.cancelButton, other)),
      decisionButton(Copy(other.decisionButton, other)),
      inactiveCenterButton(Copy(other.inactiveCenterButton, other)),
      tokenImg(Copy(other.tokenImg, other)),
      balloonArea(Copy(other.balloonArea, other)),
      marketEffect(Copy(other.marketEffect, other)),
      shopEffect(Copy(other.shopEffect, other)),
      colorDataList(other.colorDataList),
      canvasGroup(Copy(other.canvasGroup, other)),
      playerIconBtn(Copy(other.playerIconBtn, other)) {}

// The strings are animation clip names and have to match the clips of the footer's template. Hide
// has none; OpenAsync and OpenForce deal with Hide before they ask for a clip.
std::string UIPageFooter::OpenClipOf(UIPageFooterDisplayMode mode) {
  switch (mode) {
    case UIPageFooterDisplayMode::ShowLauncher: return "OpenUI";
    case UIPageFooterDisplayMode::ShowBackButton: return "BackButton";
    case UIPageFooterDisplayMode::ShowCenterButton: return "CenterButton";
    case UIPageFooterDisplayMode::ShowCenterButtonAndBackButton: return "BackCenterButton";
    case UIPageFooterDisplayMode::ShowConfirmButton: return "ConfirmButton";
    default: return {};
  }
}

// Apart from the launcher, whose pair is "OpenUI" and "Exist", the exit name is "Exist" followed
// by the open name: "BackCenterButton" leaves with "ExistBackCenterButton". Keep the spelling,
// since the clips are looked up by it.
std::string UIPageFooter::ExitClipOf(UIPageFooterDisplayMode mode) {
  switch (mode) {
    case UIPageFooterDisplayMode::ShowLauncher: return "Exist";
    case UIPageFooterDisplayMode::ShowBackButton: return "ExistBackButton";
    case UIPageFooterDisplayMode::ShowCenterButton: return "ExistCenterButton";
    case UIPageFooterDisplayMode::ShowCenterButtonAndBackButton: return "ExistBackCenterButton";
    case UIPageFooterDisplayMode::ShowConfirmButton: return "ExistConfirmButton";
    default: return {};
  }
}

// Returns the configured text unchanged when it passes, not a rebuilt form of it. An empty value,
// a relative path, an http address or an https one without a host all give nullopt, and the market
// button then only logs a warning.
std::optional<std::string> UIPageFooter::MarketAddressToOpen(const std::string& configured) {
  if (configured.empty()) return std::nullopt;
  const auto parts = plat::ParseAbsoluteUrl(configured);
  if (!parts || parts->scheme != "https" || parts->host.empty()) return std::nullopt;
  return configured;
}

// Either condition is enough. With the in-app market not shown, the wallet must be both enabled
// and already created: enabled but not yet created gives false, so the profile slot appears
// instead.
bool UIPageFooter::IsMarketSlotShown() {
  return VersionInfoUtil::IsShowInAppMarket() ||
         (VersionInfoUtil::IsWalletEnable() && WalletBalanceFacade::IsWalletCreated());
}

void UIPageFooter::Awake() {
  UIPartsBase::Awake();
  // Both services stay null when there is no game-play scope or it does not hold them; later
  // methods test for that. They are resolved before the subscriptions below, so an event handler
  // never runs ahead of the lookup.
  if (const auto scope = GamePlayLifeTimeScope::CurrentContainer()) {
    _viewModel = scope->TryResolve<UIPageFooterViewModel>();
    _pageCommonInfoService = scope->TryResolve<PageCommonInfoService>();
  }
  // The lambdas capture a raw this, so the subscriptions must not outlive the footer: they carry a
  // weak owner, and OnDestroy also releases both handles.
  _lifeTimeEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnLifeTimeEvent(ep); }, kiv::LifeTime::EventAtt);
  _projectEventHandle = kiv::KivEvent::Subscribe(
      kiv::KivWeakOwner(this), [this](const kiv::EventParameter& ep) { OnProjectEvent(ep); }, ProjectEvent::EventAtt);
  // Nothing is selected yet, so this colours the home icon without resetting another one.
  SelectImage(homeButtonImage.Get(*this));
  ConnectButtons();
}

// Adds listeners without removing earlier ones, so it belongs in Awake and should run once per
// footer; a second run would make one tap call its handler twice.
void UIPageFooter::ConnectButtons() {
  const std::weak_ptr<UIPageFooter> weak = std::static_pointer_cast<UIPageFooter>(SharedSelf());
  const auto connect = [&weak](const std::shared_ptr<plat::Button>& button, void (UIPageFooter::*handler)()) {
    if (!button) return;
    // Each listener holds its own weak pointer, so a button does not keep the footer alive.
    // IsAlive is tested as well because the object can still be referenced after it has been
    // destroyed as a component.
    button->onClick().AddListener([weak, handler] {
      if (const auto self = weak.lock(); self && self->IsAlive()) ((*self).*handler)();
    });
  };
  // The launcher slots and the inactive centre button are linked as transforms, so their Button is
  // looked up on the same game object. A missing link or component gives null, which connect
  // skips.
  const auto buttonOn = [this](const kiv::ComponentLink<plat::Transform>& root) -> std::shared_ptr<plat::Button> {
    const auto transform = root.Get(*this);
    return transform ? transform->gameObject().GetComponent<plat::Button>() : nullptr;
  };
  connect(backButton.Get(*this), &UIPageFooter::OnTouchBackButton);
  connect(centerButton.Get(*this), &UIPageFooter::OnTouchCenterButton);
  connect(cancelButton.Get(*this), &UIPageFooter::OnTouchCancelButton);
  connect(decisionButton.Get(*this), &UIPageFooter::OnTouchDecisionButton);
  connect(buttonOn(inactiveCenterButton), &UIPageFooter::OnTouchInactiveCenterButton);
  connect(buttonOn(homeButtonRoot), &UIPageFooter::OnTouchLauncherHomeButton);
  connect(buttonOn(tackleListButtonRoot), &UIPageFooter::OnTouchLauncherTackleListButton);
  connect(buttonOn(marketButtonRoot), &UIPageFooter::OnTouchLauncherMarketButton);
  connect(buttonOn(shopButtonRoot), &UIPageFooter::OnTouchLauncherShopButton);
  connect(buttonOn(rankingButtonRoot), &UIPageFooter::OnTouchLauncherRankingButton);
  connect(buttonOn(profileButtonRoot), &UIPageFooter::OnTouchLauncherProfileButton);
}

// Event delivery stops first, so no handler starts while the tasks and the base part are being
// torn down.
void UIPageFooter::OnDestroy() {
  kiv::KivEvent::UnSubscribe(_lifeTimeEventHandle);
  kiv::KivEvent::UnSubscribe(_projectEventHandle);
  tasks_.Dispose();
  UIPartsBase::OnDestroy();
}

void UIPageFooter::OnLifeTimeEvent(const kiv::EventParameter& ep) {
  if (ep.Id != kiv::LifeTime::Page) return;
  if (_viewModel) {
    const auto icon = _viewModel->PlayerIconBtnViewModel;
    // The flag stays raised for the whole page, so that RefreshPlayerIconAsync can act on it, and
    // is lowered when the page ends. It is lowered before SetChanged, so observers already read
    // false.
    if (icon && icon->IsUpdate) {
      icon->IsUpdate = false;
      icon->SetChanged();
    }
    _viewModel->ClearAction();
  }
  // A page may have disabled the centre button; enabling it here keeps that state from carrying
  // over to the next page. This happens even without a view model.
  SetInteractable(centerButton.Get(*this), true);
}

void UIPageFooter::OnProjectEvent(const kiv::EventParameter& ep) {
  if (ep.Id != ProjectEvent::ChangeUIColor) return;
  // An event with the right id but another parameter type is ignored.
  const auto* parameter = dynamic_cast<const StyleSettingsEventParameter*>(&ep);
  if (!parameter) return;
  const auto backIcon = backButtonIconImage.Get(*this);
  // The tint goes to the back icon alone and does not depend on the chain table. The centre icon
  // only changes its sprite, below.
  if (backIcon) backIcon->set_color(parameter->UIColorArray[0]);
  // The first entry for the chain wins and later duplicates are never reached. If none matches,
  // both sprites stay as they were, although the back icon has already taken its new tint.
  for (const auto& entry : colorDataList) {
    if (entry.chainEnum != parameter->ChainEnum) continue;
    if (backIcon) backIcon->set_spriteName(entry.backButtonIconSprite);
    if (const auto centerIcon = centerButtonIconImage.Get(*this)) centerIcon->set_spriteName(entry.centerButtonIconSprite);
    return;
  }
  plat::Debug::LogWarning("UIPageFooter has no button sprites for chain " +
                          std::to_string(static_cast<int>(parameter->ChainEnum)) + "; they are kept.");
}

// Applies the state already stored in the view model, then binds it, picks the market or profile
// slot and finally loads the avatar. It plays no clip; posing the form is left to OpenAsync or
// OpenForce. Without a view model it changes nothing.
plat::Task<> UIPageFooter::InitializeAsync(plat::CancellationToken cancellationToken) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  SetDisplayMode(viewModel->DisplayMode);
  SetSelectMode(viewModel->SelectMode);
  SetActive(balloonArea.Get(*this), false);
  viewModel->SetChanged();
  SetViewModel(viewModel, true);
  // The two slots are exclusive and are decided here only. UpdateViewAsync does not look again, so
  // a wallet created later shows up at the next InitializeAsync.
  const bool market = IsMarketSlotShown();
  SetActive(marketButtonRoot.Get(*this), market);
  SetActive(profileButtonRoot.Get(*this), !market);
  plat::Task<> icon = RefreshPlayerIconAsync(cancellationToken);
  co_await icon;
}

plat::Task<> UIPageFooter::RefreshPlayerIconAsync(plat::CancellationToken token) {
  const auto icon = _viewModel ? _viewModel->PlayerIconBtnViewModel : nullptr;
  if (!icon) co_return;
  // The page info is read only while the avatar has no address. If the player has no picture, the
  // model made below holds an empty address, so the next refresh passes this test and asks again;
  // once an address is known, the read is skipped.
  if ((!icon->UrlImageViewModel || icon->UrlImageViewModel->ImageUrl.empty()) && _pageCommonInfoService) {
    plat::Task<std::shared_ptr<PageCommonInfoDomain>> read =
        _pageCommonInfoService->GetPageCommonInfoAsync(false, token).AsTask();
    const std::shared_ptr<PageCommonInfoDomain> domain = co_await read;
    std::string url;
    // Player, avatar and address may each be absent, and any gap leaves the address empty instead
    // of failing.
    if (domain) {
      const auto& myself = domain->MyselfEntity().Myself;
      if (myself && myself->avatar && myself->avatar->imageUrl) url = *myself->avatar->imageUrl;
    }
    // The handle carries the application's lifetime, not the page's, because this model is shared
    // and is kept across page changes.
    icon->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
        url, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Application));
  }
  // Only reads the flag; OnLifeTimeEvent lowers it at the end of the page, so every refresh until
  // then announces the change again.
  if (icon->IsUpdate) icon->SetChanged();
  const auto button = playerIconBtn.Get(*this);
  if (!button) co_return;
  plat::Task<> bind = button->InitializeAsync(icon, token);
  co_await bind;
}

// The update flag is ignored: each call reapplies the badge and refreshes the avatar.
plat::Task<> UIPageFooter::UpdateViewAsync(std::int32_t, plat::CancellationToken cancelToken) {
  if (!_viewModel) co_return;
  SetActive(shopButtonBadge.Get(*this), _viewModel->IsShopBadgeActive);
  plat::Task<> icon = RefreshPlayerIconAsync(cancelToken);
  co_await icon;
}

// Switches the whole bar on or off and records the form, but plays no clip. The visibility change
// works even without a view model.
void UIPageFooter::SetDisplayMode(UIPageFooterDisplayMode mode) {
  gameObject().SetActive(mode != UIPageFooterDisplayMode::Hide);
  if (_viewModel) _viewModel->DisplayMode = mode;
}

// The old icon is reset before the new one is coloured, so selecting the same image twice still
// ends in the selected colour. A null image just clears the selection.
void UIPageFooter::SelectImage(const std::shared_ptr<plat::Image>& image) {
  if (_currentButtonImage) _currentButtonImage->set_color(Style::GetImageColor(kiv::Kiv::H("FooterNoneSelectIcon")));
  _currentButtonImage = image;
  if (_currentButtonImage) _currentButtonImage->set_color(Style::GetImageColor(kiv::Kiv::H("FooterSelectIcon")));
}

// Moves the touch guard under the chosen slot's root and the highlight to its icon. Profile only
// hides the guard, and None or an unknown value changes nothing; in those cases the highlight
// stays where it was.
void UIPageFooter::SetSelectMode(UIPageFooterSelectMode mode) {
  std::shared_ptr<plat::Transform> root;
  std::shared_ptr<plat::Image> image;
  switch (mode) {
    case UIPageFooterSelectMode::Profile: SetActive(launcherTouchGuard.Get(*this), false); return;
    case UIPageFooterSelectMode::Home: root = homeButtonRoot.Get(*this); image = homeButtonImage.Get(*this); break;
    case UIPageFooterSelectMode::TackleList:
      root = tackleListButtonRoot.Get(*this);
      image = tackleListButtonImage.Get(*this);
      break;
    case UIPageFooterSelectMode::Market: root = marketButtonRoot.Get(*this); image = marketButtonImage.Get(*this); break;
    case UIPageFooterSelectMode::Shop: root = shopButtonRoot.Get(*this); image = shopButtonImage.Get(*this); break;
    case UIPageFooterSelectMode::Ranking: root = rankingButtonRoot.Get(*this); image = rankingButtonImage.Get(*this); break;
    default: return;
  }
  if (const auto guard = launcherTouchGuard.Get(*this)) {
    guard->gameObject().SetActive(true);
    guard->SetAsFirstSibling();
    // When the slot has no root, the guard becomes active under its previous parent.
    if (root) guard->SetParent(root.get(), false);
  }
  SelectImage(image);
}

// Only stores the value and notifies the view model's observers; the badge object itself is
// switched by UpdateViewAsync.
void UIPageFooter::SetShopBadgeActive(bool active) {
  if (!_viewModel) return;
  _viewModel->IsShopBadgeActive = active;
  _viewModel->SetChanged();
}

// The zero vector stands for a missing link, so a caller cannot tell it from a button that really
// is at the origin.
glm::vec3 UIPageFooter::GetTackleListButtonPos() const {
  const auto root = tackleListButtonRoot.Get(*this);
  return root ? root->position() : glm::vec3(0.0f);
}

void UIPageFooter::ResetCanvasGroup() {
  if (const auto group = canvasGroup.Get(*this)) group->set_alpha(1.0f);
}

plat::Task<> UIPageFooter::OpenBackButtonAsync(UIPageFooterViewModel::Action onBack, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // The callback is replaced before the form is compared. When one page with a back button follows
  // another, the new page's callback takes over and the open clip is not played again.
  viewModel->OnBackButtonAction = std::move(onBack);
  if (viewModel->DisplayMode == UIPageFooterDisplayMode::ShowBackButton) co_return;
  viewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  SetInteractiveBackButton(true);
  plat::Task<> open = OpenAsync(token);
  co_await open;
}

// Changes the callback without touching the form. An empty function makes the back button fall
// back to the "back" page event.
void UIPageFooter::SetBackButtonFunc(UIPageFooterViewModel::Action onBack) {
  if (_viewModel) _viewModel->OnBackButtonAction = std::move(onBack);
}

plat::Task<> UIPageFooter::OpenCenterAndBackButtonAsync(std::string centerText, UIPageFooterViewModel::Action onBack,
                                                        UIPageFooterViewModel::Action onCenter, bool isAutoClearCallBack,
                                                        plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  // Text, callbacks and the auto-clear flag are refreshed even if this form is already open; only
  // the interactable states and the clip are skipped then. Coming from ShowBackButton, for
  // example, the mode changes, both buttons are enabled and OpenAsync plays "BackCenterButton".
  SetCenterButtonText(centerText);
  viewModel->OnBackButtonAction = std::move(onBack);
  viewModel->OnCenterButtonAction = std::move(onCenter);
  // There is one flag for the whole view model, so it governs every stored callback, not just the
  // two given here.
  viewModel->IsAutoClearCallback = isAutoClearCallBack;
  if (viewModel->DisplayMode == UIPageFooterDisplayMode::ShowCenterButtonAndBackButton) co_return;
  viewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
  SetInteractiveCenterButton(true);
  SetInteractiveBackButton(true);
  plat::Task<> open = OpenAsync(token);
  co_await open;
}

plat::Task<> UIPageFooter::OpenConfirmButtonAsync(std::string cancelText, std::string decisionText,
                                                  UIPageFooterViewModel::Action onCancel,
                                                  UIPageFooterViewModel::Action onDecision, bool isAutoClearCallBack,
                                                  plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  SetCancelButtonText(cancelText);
  SetDecisionButtonText(decisionText);
  // As with the centre form, the new callbacks are in place before the early return, so a second
  // confirm request on an open bar never runs the first one's routines.
  viewModel->OnCancelButtonAction = std::move(onCancel);
  viewModel->OnDecisionButtonAction = std::move(onDecision);
  viewModel->IsAutoClearCallback = isAutoClearCallBack;
  if (viewModel->DisplayMode == UIPageFooterDisplayMode::ShowConfirmButton) co_return;
  viewModel->DisplayMode = UIPageFooterDisplayMode::ShowConfirmButton;
  SetInteractiveCancelButton(true);
  SetInteractiveDecisionButton(true);
  plat::Task<> open = OpenAsync(token);
  co_await open;
}

plat::Task<> UIPageFooter::OpenBalloonPriceAreaAsync(std::string priceText,
                                                     std::shared_ptr<UITokenImgViewModel> tokenImgViewModel,
                                                     plat::CancellationToken token) {
  // The area becomes visible before the token icon has loaded, and the price is written only after
  // that wait. Hiding it again is up to InitializeAsync; the Open... methods for buttons leave it
  // alone.
  SetActive(balloonArea.Get(*this), true);
  if (const auto icon = tokenImg.Get(*this)) {
    plat::Task<> init = icon->InitializeAsync(std::move(tokenImgViewModel), token);
    co_await init;
  }
  SetBalloonPriceValueText(priceText);
}

void UIPageFooter::SetCenterButtonText(const std::string& text) { SetLabel(centerButtonText.Get(*this), text); }
void UIPageFooter::SetCancelButtonText(const std::string& text) { SetLabel(cancelButtonText.Get(*this), text); }
void UIPageFooter::SetDecisionButtonText(const std::string& text) { SetLabel(decisionButtonText.Get(*this), text); }
void UIPageFooter::SetBalloonPriceValueText(const std::string& text) { SetLabel(balloonPriceValueText.Get(*this), text); }

void UIPageFooter::SetInteractiveCenterButton(bool value) {
  SetInteractable(centerButton.Get(*this), value);
  SetActive(inactiveCenterButton.Get(*this), false);
}
void UIPageFooter::SetInteractiveCancelButton(bool value) { SetInteractable(cancelButton.Get(*this), value); }
void UIPageFooter::SetInteractiveDecisionButton(bool value) { SetInteractable(decisionButton.Get(*this), value); }
void UIPageFooter::SetInteractiveBackButton(bool value) { SetInteractable(backButton.Get(*this), value); }
void UIPageFooter::SetInactiveCenterButtonActive(bool value) { SetActive(inactiveCenterButton.Get(*this), value); }

// With the open animation disabled, or without a view model, the footer is left exactly as it is,
// even for Hide. The mode is read once before the wait, so a change during the clip does not
// affect the clip being played.
plat::Task<> UIPageFooter::OpenAsync(plat::CancellationToken cancelToken) {
  if (!_isOpenAnimationEnable || !_viewModel) co_return;
  const UIPageFooterDisplayMode mode = _viewModel->DisplayMode;
  if (mode == UIPageFooterDisplayMode::Hide) {
    gameObject().SetActive(false);
    co_return;
  }
  plat::Task<> open = ExecuteOpenAsync(OpenClipOf(mode), cancelToken);
  co_await open;
}

// Ignores the animation switch. Unlike OpenAsync, it treats a missing view model as Hide and
// deactivates the footer.
void UIPageFooter::OpenForce() {
  const UIPageFooterDisplayMode mode = _viewModel ? _viewModel->DisplayMode : UIPageFooterDisplayMode::Hide;
  if (mode == UIPageFooterDisplayMode::Hide) {
    gameObject().SetActive(false);
    return;
  }
  ExecuteOpenForce(OpenClipOf(mode));
}

// CloseAsync and BackCloseAsync complete at once, so this is how the exit clip gets played.
// DisplayMode is kept, so a later OpenAsync brings the same form back.
plat::Task<> UIPageFooter::PlayExistAnimation(plat::CancellationToken cancelToken) {
  const UIPageFooterDisplayMode mode = _viewModel ? _viewModel->DisplayMode : UIPageFooterDisplayMode::Hide;
  if (mode == UIPageFooterDisplayMode::Hide) co_return;
  plat::Task<> close = ExecuteCloseAsync(ExitClipOf(mode), true, false, cancelToken);
  co_await close;
}

void UIPageFooter::ChangeLauncherPage(const char* pageName, bool fade, UIPageFooterSelectMode mode) {
  kiv::KivPage::ChangePageName(pageName, nullptr, true, false, fade, "Color");
  SetSelectMode(mode);
}

// Home is the only launcher target that asks for a fade.
void UIPageFooter::OnTouchLauncherHomeButton() { ChangeLauncherPage("Home", true, UIPageFooterSelectMode::Home); }
void UIPageFooter::OnTouchLauncherTackleListButton() {
  ChangeLauncherPage("TackleList", false, UIPageFooterSelectMode::TackleList);
}
void UIPageFooter::OnTouchLauncherShopButton() { ChangeLauncherPage("Shop", false, UIPageFooterSelectMode::Shop); }
void UIPageFooter::OnTouchLauncherRankingButton() { ChangeLauncherPage("Ranking", false, UIPageFooterSelectMode::Ranking); }
void UIPageFooter::OnTouchLauncherProfileButton() {
  ChangeLauncherPage("SettingProfile", false, UIPageFooterSelectMode::Profile);
}

// The highlight and touch guard move only on the in-app path. Opening the browser leaves the
// player on the current page, so its slot stays marked.
void UIPageFooter::OnTouchLauncherMarketButton() {
  if (VersionInfoUtil::IsInAppMarketEnable()) {
    ChangeLauncherPage("Market", false, UIPageFooterSelectMode::Market);
    return;
  }
  const std::string configured = kiv::KivConfig::String(MarketExternalBrowserUrlKey);
  if (const auto address = MarketAddressToOpen(configured)) {
    plat::Application::OpenURL(*address);
    return;
  }
  plat::Debug::LogWarning("MarketExternalBrowserUrl is not an https address; the market button opens nothing.");
}

// The pointer to member lets one routine serve all the callback slots. An empty slot makes the tap
// do nothing, and the local shared pointer keeps the view model alive while the callback runs.
void UIPageFooter::RunAction(UIPageFooterViewModel::Action UIPageFooterViewModel::*action) {
  const auto viewModel = _viewModel;
  if (!viewModel) return;
  auto& slot = (*viewModel).*action;
  if (!slot) return;
  // Taken (and, with auto-clear, cleared) before the call, so that a second tap during
  // the routine finds nothing.
  UIPageFooterViewModel::Action callback = viewModel->IsAutoClearCallback ? std::exchange(slot, nullptr) : slot;
  // A local function object is called, not the slot, so the callback may store a new action or
  // open another form: its own code is not destroyed while it runs, and nothing clears the new
  // action afterwards.
  callback();
}

// Back is the one button with a default. Once an auto-cleared callback has run, its slot is empty
// and the next tap takes this branch.
void UIPageFooter::OnTouchBackButton() {
  if (!_viewModel || !_viewModel->OnBackButtonAction) {
    kiv::KivPage::ChangePage("back", nullptr, true, false, false);
    return;
  }
  RunAction(&UIPageFooterViewModel::OnBackButtonAction);
}
void UIPageFooter::OnTouchCenterButton() { RunAction(&UIPageFooterViewModel::OnCenterButtonAction); }
void UIPageFooter::OnTouchInactiveCenterButton() { RunAction(&UIPageFooterViewModel::OnInactiveCenterButtonAction); }
void UIPageFooter::OnTouchCancelButton() { RunAction(&UIPageFooterViewModel::OnCancelButtonAction); }
void UIPageFooter::OnTouchDecisionButton() { RunAction(&UIPageFooterViewModel::OnDecisionButtonAction); }

}  // namespace nerolu
