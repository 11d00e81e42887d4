/*
 * Drives the settings page: it loads the view model, prepares the rows, connects buttons to
 * handlers by name and decides which wallet row is shown. Simple clicks change the page or open a
 * link directly, while the ones that wait for a dialog, a save or a fade run as tasks through
 * StartTask. The audio, performance and language rows share one path that loads the settings,
 * opens a dialog and saves on "Decision". The page may go away during a wait, so initialization
 * and click listeners hold it weakly.
 */
#include "game/pages/settings/setting/UISetting.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/settings/setting/UISettingMainViewModel.h"
#include "game/pages/wallet/settings/UIWalletSettingPageParameter.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/control/ClickHandlerName.h"

namespace nerolu {

namespace {

// A link that finds no target is skipped, so a template may leave the row out.
void SetShown(const kiv::ComponentLink<plat::RectTransform>& link, const UISetting& owner, bool shown) {
  if (const auto target = link.Get(owner)) target->gameObject().SetActive(shown);
}

}  // namespace

// Each link is copied together with the page it belonged to. The view model and buttonsBound_
// aren't taken from the source, so a clone is injected and binds its own buttons.
UISetting::UISetting(const UISetting& other)
    : Cloneable(other),
      profileEmailButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.profileEmailButton, other)),
      web3WalletButton(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.web3WalletButton, other)),
      walletButton(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.walletButton, other)),
      vibrationButton(kiv::ComponentLink<UIBlueSettingButton>::CopyFor(other.vibrationButton, other)),
      tutorialButton(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.tutorialButton, other)) {}

void UISetting::Inject(plat::di::IObjectResolver& resolver) { _viewModel = resolver.TryResolve<UISettingMainViewModel>(); }

// The order matters: base set-up, load, rows, then the view model. It throws std::logic_error when
// Inject found no view model, since nothing below could work.
plat::Task<> UISetting::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                              plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the settings page has no view model");
  // Taken before the first await, while this object is certain to exist; the view model is held by
  // its own local for the same span.
  const std::weak_ptr<UISetting> weak = WeakSelfOf(*this);
  SetShown(tutorialButton, *this, VersionInfoUtil::IsTutorialEnable());
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Read after the load, so that a display mode set during it is the one applied.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  // Members may be touched again only after this lock. It then holds the page until the coroutine
  // ends.
  const auto self = weak.lock();
  if (!self) co_return;
  self->ApplyEmailTextWidth();
  self->BindNamedButtons();
  // The footer and the two rows are started first and awaited together. A part that isn't found
  // adds nothing to the list.
  std::vector<plat::Task<>> parts;
  if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
  if (const auto row = self->profileEmailButton.Get(*self))
    parts.push_back(row->InitializeAsync(viewModel->ProfileEmailButtonViewModel, token));
  if (const auto row = self->vibrationButton.Get(*self))
    parts.push_back(row->InitializeAsync(viewModel->VibrationButtonViewModel, token));
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
  if (const auto page = weak.lock()) {
    plat::Task<> bind = page->SetViewModelAsync(viewModel, token, true);
    co_await bind;
  }
}

// The codes are compared whole: "zh-CN" and "zh-Hant" share one width, while a code such as "fr"
// matches none and leaves the width alone.
void UISetting::ApplyEmailTextWidth() {
  const auto row = profileEmailButton.Get(*this);
  const auto text = row ? row->ContentText() : nullptr;
  if (!text) return;
  const std::string locale = kiv::KivLocalize::GetSelectLocaleCode();
  if (locale == "en-US")
    text->SetOriginalWidth(EnEmailTextWidth);
  else if (locale == "ja")
    text->SetOriginalWidth(JaEmailTextWidth);
  else if (locale == "zh-CN" || locale == "zh-Hant")
    text->SetOriginalWidth(ZhEmailTextWidth);
}

// The two rows need opposite values of walletCreated, so they can't show together. With wallets
// enabled and none created, the creation row shows unless creation is disabled, and then neither
// does; with wallets off both are hidden.
plat::Task<> UISetting::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const bool walletEnabled = VersionInfoUtil::IsWalletEnable();
  const bool walletCreated = LocalUserWalletUtil::IsWalletCreated();
  SetShown(web3WalletButton, *this, walletEnabled && !walletCreated && !VersionInfoUtil::IsWalletCreationDisabled());
  SetShown(walletButton, *this, walletEnabled && walletCreated);
  co_return;
}

void UISetting::BindNamedButtons() {
  // Set before the listeners are added and not reset here. Without it a second initialization
  // would add a second listener and one click would run its handler twice.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  struct Entry {
    const char* name;
    void (UISetting::*handler)();
  };
  // The names are the contract with the template: each has to equal a ClickHandlerName text
  // exactly. A renamed method needs no template change as long as its string stays.
  static constexpr Entry entries[] = {
      {"OnClickEmailButton", &UISetting::OnClickEmailButton},
      {"OnClickWeb3WalletButton", &UISetting::OnClickWeb3WalletButton},
      {"OnClickWalletButton", &UISetting::OnClickWalletButton},
      {"OnClickAudioButton", &UISetting::OnClickAudioButton},
      {"OnClickPerformanceButton", &UISetting::OnClickPerformanceButton},
      {"OnClickLanguageButton", &UISetting::OnClickLanguageButton},
      {"OnClickVibrationButton", &UISetting::OnClickVibrationButton},
      {"OnClickTutorialButton", &UISetting::OnClickTutorialButton},
      {"OnClickLegalButton", &UISetting::OnClickLegalButton},
      {"OnClickOtherButton", &UISetting::OnClickOtherButton},
      {"OnClickDeleteAccountBtn", &UISetting::OnClickDeleteAccountBtn},
      {"OnClickXButton", &UISetting::OnClickXButton},
      {"OnClickDiscordButton", &UISetting::OnClickDiscordButton},
  };
  const std::weak_ptr<UISetting> weak = WeakSelfOf(*this);
  for (const auto& named : gameObject().GetComponentsInChildren<plat::ClickHandlerName>(true)) {
    void (UISetting::*handler)() = nullptr;
    for (const Entry& entry : entries)
      if (named->handlerName == entry.name) handler = entry.handler;
    // A name that isn't in the table is passed over silently and its button gets no listener from
    // here.
    if (!handler) continue;
    if (const auto button = named->gameObject().GetComponent<plat::Button>())
      button->onClick().AddListener([weak, handler] {
        if (const auto page = weak.lock(); page && page->IsAlive()) ((*page).*handler)();
      });
  }
}

// Lets a click handler return at once while the work runs in the view's task scope, under that
// scope's token.
void UISetting::StartTask(plat::Task<> (UISetting::*work)(plat::CancellationToken)) {
  // The lambda is a coroutine and captures nothing: its parameters are kept in the coroutine's
  // frame, whereas captures would live in the lambda object and could be gone after the first
  // wait.
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this),
                                   [](plat::WeakRef<UISetting> self, plat::CancellationToken scope,
                                      plat::Task<> (UISetting::*run)(plat::CancellationToken)) -> plat::Task<> {
                                     plat::Task<> task = ((*self.Lock()).*run)(scope);
                                     co_await task;
                                   }),
                    work);
}

void UISetting::OnClickEmailButton() { kiv::KivPage::ChangePage("change_email"); }
void UISetting::OnClickWeb3WalletButton() { StartTask(&UISetting::OpenWeb3WalletAsync); }
void UISetting::OnClickWalletButton() {
  kiv::KivPage::ChangePage("setting_wallet", std::make_shared<UIWalletSettingPageParameter>(false, false));
}
void UISetting::OnClickAudioButton() { StartTask(&UISetting::OnClickAudioButtonImplAsync); }
void UISetting::OnClickPerformanceButton() { StartTask(&UISetting::OnClickPerformanceButtonImplAsync); }
void UISetting::OnClickLanguageButton() { StartTask(&UISetting::OnClickLanguageButtonImplAsync); }
void UISetting::OnClickVibrationButton() { StartTask(&UISetting::OnClickVibrationButtonImplAsync); }
void UISetting::OnClickTutorialButton() { StartTask(&UISetting::OnClickTutorialButtonImplAsync); }
void UISetting::OnClickLegalButton() { kiv::KivPage::ChangePage("legal"); }
void UISetting::OnClickOtherButton() { kiv::KivPage::ChangePage("setting_other"); }
void UISetting::OnClickDeleteAccountBtn() { kiv::KivPage::ChangePage("delete_account"); }
void UISetting::OnClickXButton() { ProjectUtil::OpenXUrl(); }
void UISetting::OnClickDiscordButton() { ProjectUtil::OpenDiscord(); }

plat::Task<> UISetting::OnClickAudioButtonImplAsync(plat::CancellationToken token) {
  return OpenSettingDialogAsync(&UIUtil::OpenVolumeSettingDialogAsync, std::move(token));
}
plat::Task<> UISetting::OnClickPerformanceButtonImplAsync(plat::CancellationToken token) {
  return OpenSettingDialogAsync(&UIUtil::OpenPerformanceSettingDialogAsync, std::move(token));
}
plat::Task<> UISetting::OnClickLanguageButtonImplAsync(plat::CancellationToken token) {
  return OpenSettingDialogAsync(&UIUtil::OpenLanguageSettingDialogAsync, std::move(token));
}

// Loads before the dialog opens and saves after it closes. The token is copied for the first two
// steps and moved into the save, its last use.
plat::Task<> UISetting::OpenSettingDialogAsync(DialogOpener open, plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  plat::Task<> load = viewModel->LoadSettingDataAsync(token);
  co_await load;
  plat::Task<std::int64_t> dialog = open(token);
  const std::int64_t result = co_await dialog;
  // The dialog applied its choice itself; anything but "Decision" (0 too) keeps the file.
  if (result != kiv::Kiv::H("Decision")) co_return;
  plat::Task<> save = viewModel->SaveSettingDataAsync(std::move(token));
  co_await save;
}

plat::Task<> UISetting::OnClickVibrationButtonImplAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  if (!viewModel) co_return;
  if (const auto row = vibrationButton.Get(*this)) row->ChangeToggleImage();
  // The flag is read after the row has toggled, so a change made by the toggle is what gets
  // applied; the save comes last.
  ProjectUtil::ChangeVibration(viewModel->VibrationButtonViewModel->IsVibration);
  plat::Task<> save = viewModel->SaveSettingDataAsync(std::move(token));
  co_await save;
}

plat::Task<> UISetting::OnClickTutorialButtonImplAsync(plat::CancellationToken token) {
  const auto viewModel = _viewModel;
  // The text and mode are written before the dialog opens, because it reads them from this view
  // model. Without one the dialog still opens, with whatever it already holds.
  if (viewModel && viewModel->TipsDialogViewModel) {
    viewModel->TipsDialogViewModel->ContentTextList = kiv::KivLocalize::CommonStrArray("TipsMessage");
    viewModel->TipsDialogViewModel->DisplayMode = EUITipsDialogDisplayMode::Default;
  }
  plat::Task<std::int64_t> dialog = UIUtil::OpenTipsDialogAsync(std::move(token));
  (void)co_await dialog;
}

// Guests are asked to register an e-mail address; other users see a fade and go on to the wallet
// page.
plat::Task<> UISetting::OpenWeb3WalletAsync(plat::CancellationToken token) {
  if (ProjectUtil::IsGuestUser()) {
    plat::Task<std::int64_t> confirm = kiv::KivUI::OpenConfirmDialogAsync(
        kiv::KivLocalize::CommonStr("RegisterEmail"), kiv::KivLocalize::CommonStr("WalletRequiresEmailMessage"),
        kiv::KivLocalize::CommonStr("Ok"), kiv::KivLocalize::CommonStr("Cancel"), {}, token);
    const std::int64_t result = co_await confirm;
    // A guest needs an address first: only "Decision" goes on, to the e-mail change page.
    // Cancel, and 0 (no dialog, or the wait cancelled), stay here.
    if (result == kiv::Kiv::H("Decision")) kiv::KivPage::ChangePage("change_email");
    // A guest stops here whatever the answer was, so the fade and the wallet page are never
    // reached.
    co_return;
  }
  kiv::KivUI::OpenLoading();
  plat::Task<> fade = kiv::KivUI::ColorFadeOutAsync(plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, 1.0f, nullptr, token);
  // A cancelled or failed fade must still close the loading display, or it would stay over the
  // settings page. The exception is thrown on, so the page change is skipped and the task ends as
  // failed.
  try {
    co_await fade;
  } catch (...) {
    kiv::KivUI::CloseLoading();
    throw;
  }
  kiv::KivPage::ChangePageName("WalletV2Top", nullptr, true, false, false, "Color");
  // Closed after the page change has been requested, so the display covers the moment between the
  // fade and that request.
  kiv::KivUI::CloseLoading();
}

}  // namespace nerolu
