/*
 * Runs the passcode step as two tasks joined by pad callbacks. Initialize stores the actions and
 * starts the first task, which prepares the pad, hooks its view model and opens the footer's back
 * button. The pad then reports the first entry, which swaps the prompt and the back action, and
 * the second, which shows the notice or starts the task that hands the passcode on. The pad's view
 * model is the state these methods share. Callbacks hold the component weakly and test IsAlive, so
 * a late tap does nothing once the step is gone.
 */
#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/log/KivLog.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/text/UIText.h"
#include "game/pages/wallet/onboarding/WalletOnboardingFooter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

constexpr const char* kMakePasscodeTable = "WalletMakePasscodeString";

// A missing key, or a value that is no string, leaves the link as it was, so a template may omit a
// field without an error.
template <class T>
void MakePasscodeLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Without a current page there is no token to take, and a default-constructed one stands in, so
// that Start is still handed a token.
plat::CancellationToken MakePasscodePageToken() {
  return kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{});
}

}  // namespace

// The view model exists from construction on. BindPad and OnBackMakePassCodeTop rely on this and
// dereference it without a test.
UIWalletV2WalletMakePasscode::UIWalletV2WalletMakePasscode()
    : _enterPasscodeViewModel(std::make_shared<UIEnterPasscodeViewModel>()) {}

// A copy gets its own view model, so an entry typed on one instance does not show up in another.
// The injected services, both actions, the start count and the tasks are not carried over: a copy
// has to be injected and initialized itself.
UIWalletV2WalletMakePasscode::UIWalletV2WalletMakePasscode(const UIWalletV2WalletMakePasscode& other)
    : Cloneable(other),
      enterPasscode(kiv::ComponentLink<UIEnterPasscode>::CopyFor(other.enterPasscode, other)),
      messageText(kiv::ComponentLink<UIText>::CopyFor(other.messageText, other)),
      incorrectText(kiv::ComponentLink<plat::Transform>::CopyFor(other.incorrectText, other)),
      _enterPasscodeViewModel(std::make_shared<UIEnterPasscodeViewModel>()) {}

// Clears the model here as well as in OnDestroy, which covers an instance that goes away without
// OnDestroy having run. Others may still hold the model through PasscodeViewModel(), so dropping
// the pointer alone would not empty it.
UIWalletV2WalletMakePasscode::~UIWalletV2WalletMakePasscode() {
  if (_enterPasscodeViewModel) _enterPasscodeViewModel->Clear();
}

void UIWalletV2WalletMakePasscode::RegisterComponent() {
  // Makes repeated calls harmless: the first registration stays in place.
  if (plat::ComponentRegistry::Contains("UIWalletV2WalletMakePasscode")) return;
  plat::ComponentRegistry::Register<UIWalletV2WalletMakePasscode>(
      "UIWalletV2WalletMakePasscode", [](UIWalletV2WalletMakePasscode& c, const nlohmann::json& j) {
        MakePasscodeLink(j, "enterPasscode", c.enterPasscode);
        MakePasscodeLink(j, "messageText", c.messageText);
        MakePasscodeLink(j, "incorrectText", c.incorrectText);
      });
}

// TryResolve lets each of the three be null. OnFinishEnterPasscode reads that as a choice: the
// presence of _walletTopViewModel decides where the passcode goes.
void UIWalletV2WalletMakePasscode::Inject(plat::di::IObjectResolver& resolver) {
  _walletTopViewModel = resolver.TryResolve<IUIWalletV2WalletTopViewModel>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
  _makePasscodeViewModel = resolver.TryResolve<UIWalletV2WalletMakePasscodeViewModel>();
}

void UIWalletV2WalletMakePasscode::OnDestroy() {
  // The tasks go first, because their bodies use the view model that is cleared next.
  tasks_.Dispose();
  if (_enterPasscodeViewModel) _enterPasscodeViewModel->Clear();
}

void UIWalletV2WalletMakePasscode::Initialize(std::function<void()> onFinishMakePasscodeAction,
                                              std::function<void()> onBackBtnAction) {
  ++initializeCount_;
  // Both actions are in place before the task starts, since the back button it opens ends in
  // Back(). Either may be empty; Finish and Back test for that.
  _onFinishMakePasscodeAction = std::move(onFinishMakePasscodeAction);
  _onBackBtnAction = std::move(onBackBtnAction);
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletMakePasscode> self, plat::CancellationToken scope,
                                 plat::CancellationToken page) -> plat::Task<> {
                                // The linked token is cancelled by whichever comes first, the end
                                // of the component's task scope or the end of the page.
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                const plat::CancellationToken token = linked.Token();
                                // A local of the coroutine, so it lasts over both awaits below and
                                // ends with the body, also when one of them throws.
                                WalletPageLoadingScope loading;
                                if (const auto pad = self->enterPasscode.Get(*self.Lock())) {
                                  // The pad keeps the page's token for its completions.
                                  plat::Task<> bind = pad->InitializeAsync(self->_enterPasscodeViewModel, page);
                                  co_await bind;
                                }
                                // Runs after the pad's initialization has been awaited, so the
                                // mode and callbacks set here have the last word over anything set
                                // during it.
                                self->BindPad();
                                if (const auto footer = WalletOnboardingFooter::Get()) {
                                  const std::weak_ptr<UIWalletV2WalletMakePasscode> weak = self.weak();
                                  plat::Task<> open = footer->OpenBackButtonAsync(
                                      [weak] {
                                        if (const auto s = weak.lock(); s && s->IsAlive()) s->OnBackSpendingTop();
                                      },
                                      token);
                                  co_await open;
                                }
                              }),
              MakePasscodePageToken());
}

void UIWalletV2WalletMakePasscode::BindPad() {
  // The callbacks are assigned, not added, so a step that is initialized again still gets one call
  // per entry. They capture a weak pointer because the component owns the model: a shared one
  // would close a cycle and keep both alive.
  const auto model = _enterPasscodeViewModel;
  model->PasscodeMode = UIEnterPasscodePasscodeMode::Create;
  const std::weak_ptr<UIWalletV2WalletMakePasscode> weak = WeakSelfOf(*this);
  model->OnConfirmPasscodeAction = [weak](const std::string& passcode) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnConfirmPasscode(passcode);
  };
  model->OnFinishEnterPasscodeAction = [weak](const std::string& passcode, bool isCorrect) {
    if (const auto self = weak.lock(); self && self->IsAlive()) self->OnFinishEnterPasscode(passcode, isCorrect);
  };
  ShowIncorrect(false);
  // A step shown again asks for a first entry, whatever the last run ended on.
  SetMessage("CreateYourPasscode");
}

void UIWalletV2WalletMakePasscode::SetMessage(const char* key) const {
  if (const auto message = messageText.Get(*this)) message->SetText(kiv::KivLocalize::Str(kMakePasscodeTable, key));
}

// The link names a Transform, and it is that object's game object that is switched. Without the
// link the step works on with no visible notice.
void UIWalletV2WalletMakePasscode::ShowIncorrect(bool shown) const {
  if (const auto notice = incorrectText.Get(*this)) notice->gameObject().SetActive(shown);
}

void UIWalletV2WalletMakePasscode::Finish() const {
  if (_onFinishMakePasscodeAction) _onFinishMakePasscodeAction();
}

void UIWalletV2WalletMakePasscode::Back() const {
  if (_onBackBtnAction) _onBackBtnAction();
}

void UIWalletV2WalletMakePasscode::OnBackSpendingTop() { Back(); }

// The entry itself is not read here; only the back button and the prompt change. Nothing is stored
// until the second entry matches.
void UIWalletV2WalletMakePasscode::OnConfirmPasscode(const std::string&) {
  if (const auto footer = WalletOnboardingFooter::Get()) {
    const std::weak_ptr<UIWalletV2WalletMakePasscode> weak = WeakSelfOf(*this);
    // Replaces the function given to OpenBackButtonAsync in Initialize, so back now returns to the
    // first entry instead of leaving the step.
    footer->SetBackButtonFunc([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnBackMakePassCodeTop();
    });
  }
  SetMessage("ConfirmYourPasscode");
}

// Undoes OnConfirmPasscode. The mode is set before the pad is reset, the same order as at the end
// of OnFinishEnterPasscode, and the notice is hidden because a failed confirmation may have left
// it showing.
void UIWalletV2WalletMakePasscode::OnBackMakePassCodeTop() {
  _enterPasscodeViewModel->PasscodeMode = UIEnterPasscodePasscodeMode::Create;
  if (const auto pad = enterPasscode.Get(*this)) pad->InitializeInputPasscode();
  SetMessage("CreateYourPasscode");
  ShowIncorrect(false);
  if (const auto footer = WalletOnboardingFooter::Get()) {
    const std::weak_ptr<UIWalletV2WalletMakePasscode> weak = WeakSelfOf(*this);
    // Back leaves the step again. For example, one back during the confirmation returns to the
    // first entry, and a second back runs the caller's back action.
    footer->SetBackButtonFunc([weak] {
      if (const auto self = weak.lock(); self && self->IsAlive()) self->OnBackSpendingTop();
    });
  }
}

// A wrong confirmation changes nothing but the notice: prompt and back action stay those of the
// second entry, so the player can try again or step back.
void UIWalletV2WalletMakePasscode::OnFinishEnterPasscode(const std::string& passcode, bool isCorrect) {
  if (!isCorrect) {
    // The pad has cleared itself and waits for the confirmation again.
    ShowIncorrect(true);
    return;
  }
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2WalletMakePasscode> self, plat::CancellationToken token,
                                 std::string made) -> plat::Task<> {
                                // Wipes the task's own copy of the passcode on every way out of
                                // the body, be it the normal end or an exception from the save. It
                                // refers to the coroutine's parameter, which outlives the body's
                                // locals.
                                struct MadeWipe {
                                  std::string& text;
                                  ~MadeWipe() { WipeSecretText(text); }
                                } wipe{made};
                                // Comes before Finish, so that whatever the finish action opens
                                // does not meet the cache from before the passcode.
                                if (self->_pageCommonInfoService) self->_pageCommonInfoService->ClearPageCommonInfoCache();
                                if (self->_walletTopViewModel) {
                                  // The wallet page stores it with the wallet.
                                  if (const auto model = self->_makePasscodeViewModel) {
                                    // Clears what an earlier run may have left before the new
                                    // passcode is put in.
                                    model->Clear();
                                    model->Passcode = made;
                                  } else {
                                    kiv::KivLog::WarningLog("UIWalletV2WalletMakePasscode: no view model keeps the passcode");
                                  }
                                } else {
                                  plat::Task<> save = LocalUserDataUtil::SavePassCodeAsync(made, token);
                                  co_await save;
                                }
                                // Reached only when the branch above completed: if the save
                                // throws, neither the finish action nor the pad's reset below
                                // runs.
                                self->Finish();
                                self->_enterPasscodeViewModel->PasscodeMode = UIEnterPasscodePasscodeMode::Create;
                                if (const auto pad = self->enterPasscode.Get(*self.Lock())) pad->InitializeInputPasscode();
                              }),
              std::string(passcode));
}

}  // namespace nerolu
