/*
 * Runs the import step as two coroutines in one task scope. Initialize prepares the word fields,
 * hooks their completion report to the footer's centre button and opens the footer; a press on
 * that button starts the check of the typed phrase. The two meet in isComplete_, the last report
 * from the fields, and isChecking_, which is true from the press to the end of its coroutine. An
 * accepted phrase goes into the import view model before the event is published; a refused one
 * brings up the error and gives the button back. Inject has to run before a press, since the check
 * is reached through the injected model.
 */
#include "game/pages/wallet/onboarding/UIWalletV2NewImportWallet.h"

#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/pages/wallet/IUIWalletV2WalletTopViewModel.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/page/WalletPageOverlayScopes.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/pages/wallet/onboarding/WalletOnboardingFooter.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A key that is missing or holds something other than a string leaves the link as it was, so a
// template may omit fields; the users of the links test what Get returns for that reason.
template <class T>
void NewImportStepLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

// CopyFor makes each link anew for this copy from the one in `other`. Members left out of the list
// start from their defaults: the copy has no view models until Inject runs on it, its start count
// is 0, and a check running in the original does not mark the copy as checking.
UIWalletV2NewImportWallet::UIWalletV2NewImportWallet(const UIWalletV2NewImportWallet& other)
    : Cloneable(other),
      inputFieldValidator(kiv::ComponentLink<InputFieldValidator>::CopyFor(other.inputFieldValidator, other)),
      errorSpeechBubbleObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.errorSpeechBubbleObj, other)),
      secretPhraseInputField(kiv::ComponentLink<UISecretPhraseInputField>::CopyFor(other.secretPhraseInputField, other)) {}

void UIWalletV2NewImportWallet::RegisterComponent() {
  if (plat::ComponentRegistry::Contains("UIWalletV2NewImportWallet")) return;
  plat::ComponentRegistry::Register<UIWalletV2NewImportWallet>(
      "UIWalletV2NewImportWallet", [](UIWalletV2NewImportWallet& c, const nlohmann::json& j) {
        NewImportStepLink(j, "inputFieldValidator", c.inputFieldValidator);
        NewImportStepLink(j, "errorSpeechBubbleObj", c.errorSpeechBubbleObj);
        NewImportStepLink(j, "secretPhraseInputField", c.secretPhraseInputField);
      });
}

// Either model can come back null. OnClickImportBtn tests the import model before it asks for the
// check.
void UIWalletV2NewImportWallet::Inject(plat::di::IObjectResolver& resolver) {
  _walletTopViewModel = resolver.TryResolve<IUIWalletV2WalletTopViewModel>();
  _newImportWalletViewModel = resolver.TryResolve<UIWalletNewImportWalletViewModel>();
}

// The task scope is disposed before the field is touched. The completion handler is then taken off
// the field, so the field keeps no callback of a destroyed step.
void UIWalletV2NewImportWallet::OnDestroy() {
  tasks_.Dispose();
  if (const auto field = secretPhraseInputField.Get(*this)) field->OnInputCompletionChanged = nullptr;
}

// The footer is looked up at each call rather than kept; without one the call does nothing.
void UIWalletV2NewImportWallet::SetCenterUsable(bool usable) const {
  if (const auto footer = WalletOnboardingFooter::Get()) footer->SetInteractiveCenterButton(usable);
}

// Hides the balloon a refusal left and locks the centre button. It does not touch isComplete_, so
// the caller has to clear that itself.
void UIWalletV2NewImportWallet::OnReset() const {
  if (const auto bubble = errorSpeechBubbleObj.Get(*this)) bubble->gameObject().SetActive(false);
  SetCenterUsable(false);
}

void UIWalletV2NewImportWallet::Initialize() {
  ++initializeCount_;
  // BindWeak hands the coroutine a weak reference, so a pending start does not keep the step
  // alive. An empty token stands in when there is no current page.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2NewImportWallet> self, plat::CancellationToken scope,
                                 plat::CancellationToken page) -> plat::Task<> {
                                // The linked token is cancelled when either the step's scope or
                                // the page is, so the footer wait below ends with whichever goes
                                // first.
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, page});
                                const plat::CancellationToken token = linked.Token();
                                // Lives until the coroutine ends, so it also spans the wait for
                                // the footer.
                                WalletPageLoadingScope loading;
                                // The handlers below are stored in the field and the footer and
                                // can outlast both this coroutine and the step. They hold a weak
                                // pointer and test IsAlive as well, because a destroyed component
                                // may still have owners.
                                const std::weak_ptr<UIWalletV2NewImportWallet> weak = self.weak();
                                if (const auto field = self->secretPhraseInputField.Get(*self.Lock())) {
                                  // The fields are initialised before the handler is set, so at
                                  // the first showing nothing they report meanwhile reaches this
                                  // step.
                                  field->Initialize();
                                  field->OnInputCompletionChanged = [weak](bool isComplete) {
                                    if (const auto s = weak.lock(); s && s->IsAlive()) {
                                      s->isComplete_ = isComplete;
                                      // The report is stored even during a check, but the button
                                      // stays locked then. If a word is emptied while the check
                                      // runs, isComplete_ turns false, and a refusal afterwards
                                      // leaves Import locked.
                                      s->SetCenterUsable(isComplete && !s->isChecking_);
                                    }
                                  };
                                }
                                if (const auto footer = WalletOnboardingFooter::Get()) {
                                  plat::Task<> open = footer->OpenCenterAndBackButtonAsync(
                                      kiv::KivLocalize::Str("NewImportWalletString", "Import"),
                                      [weak] {
                                        if (const auto s = weak.lock(); s && s->IsAlive()) s->OnBackSpendingTop();
                                      },
                                      [weak] {
                                        if (const auto s = weak.lock(); s && s->IsAlive()) s->OnClickImportBtn();
                                      },
                                      false, token);
                                  co_await open;
                                }
                                // Flag and button are reset together. A true left from an earlier
                                // showing would let the refusal path unlock Import over empty
                                // fields.
                                self->isComplete_ = false;
                                self->OnReset();
                              }),
              kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{}));
}

void UIWalletV2NewImportWallet::OnClickImportBtn() {
  if (isChecking_) return;
  const auto field = secretPhraseInputField.Get(*this);
  if (!field) return;
  // Set only once the field is found, because the one place that clears it is ImportCheckEnd
  // inside the coroutine. A return added between here and Start would leave each later press
  // ignored.
  isChecking_ = true;
  SetCenterUsable(false);
  // The phrase is read at the press and travels as the coroutine's own string, so edits made
  // during the delay do not change what is checked.
  tasks_.Start(plat::BindWeak(WeakSelfOf(*this),
                              [](plat::WeakRef<UIWalletV2NewImportWallet> self, plat::CancellationToken token,
                                 std::string phrase) -> plat::Task<> {
                                // Its destructor runs on every way out of the coroutine:
                                // acceptance, refusal, a missing check, or an exception from a
                                // cancelled wait. The references stay valid because they name
                                // coroutine parameters, which outlive the locals.
                                struct ImportCheckEnd {
                                  plat::WeakRef<UIWalletV2NewImportWallet>& step;
                                  std::string& phrase;
                                  ~ImportCheckEnd() {
                                    WipeSecretText(phrase);
                                    // The step may be gone by now, hence the lock. On refusal the
                                    // button is unlocked slightly before this runs, but nothing is
                                    // awaited in between, so no press on the same thread can fall
                                    // into the gap.
                                    if (const auto s = step.weak().lock()) s->isChecking_ = false;
                                  }
                                } end{self, phrase};
                                kiv::AnalyticsEventParameters parameters{{"cp_wallet_link_type", std::string("Import")},
                                                                         {"af_success", false}};
                                co_await plat::Delay(std::chrono::milliseconds(ImportDelayMilliseconds),
                                                     plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update, token);
                                // A local shared pointer keeps the model alive across the await,
                                // even if the step lets go of its own.
                                const auto model = self->_newImportWalletViewModel;
                                if (!model || !model->IsEnableImportWalletAction) co_return;
                                plat::Task<bool> check = model->IsEnableImportWalletAction(phrase);
                                const bool accepted = co_await check;
                                // The answer may arrive after the scope was cancelled. Throwing
                                // here keeps a late result from storing a phrase, publishing the
                                // event or showing an error.
                                token.ThrowIfCancellationRequested();
                                if (accepted) {
                                  // The order matters: clearing after the assignment could drop
                                  // the new phrase, and publishing before it would let listeners
                                  // run while the model does not hold the phrase yet.
                                  model->Clear();
                                  model->ImportWalletSecretPhrase = phrase;
                                  kiv::KivEvent::Publish(WalletV2Event::Post_ImportWalletTop_InputSp, WalletV2Event::EventAtt);
                                  co_return;
                                }
                                if (const auto validator = self->inputFieldValidator.Get(*self.Lock())) {
                                  validator->CheckFlag(
                                      false, kiv::KivLocalize::Str("NewImportWalletString", "SecretPhraseAddressErrorMessage"));
                                }
                                if (const auto bubble = self->errorSpeechBubbleObj.Get(*self.Lock()))
                                  bubble->gameObject().SetActive(true);
                                kiv::KivAnalytics::SendEventCount("WalletLink", &parameters);
                                // The entry stays as typed: Import is usable again for a corrected phrase.
                                self->SetCenterUsable(self->isComplete_);
                              }),
              field->GetSecretPhrase());
}

void UIWalletV2NewImportWallet::OnBackSpendingTop() {
  kiv::KivEvent::Publish(WalletV2Event::BackSpendingTop, WalletV2Event::EventAtt);
}

}  // namespace nerolu
