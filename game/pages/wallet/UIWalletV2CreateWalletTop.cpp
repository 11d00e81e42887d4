/*
 * Switches the wallet page between the steps of creating a wallet and reports their outcome as
 * events. Enabling the top hides the common area and publishes a load event; SetDisplayMode then
 * injects the step views, hides them and starts the one asked for. Passcode callbacks lead back
 * into this object, which publishes the next event instead of choosing the next step itself. The
 * page's scope, taken in Inject, is held weakly and supplies the container for the steps.
 */
#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

void HideCreateStepView(plat::Component& view) {
  if (auto* object = view.gameObjectOrNull()) object->SetActive(false);
}

void ShowCreateStepView(plat::Component& view) {
  if (auto* object = view.gameObjectOrNull()) object->SetActive(true);
}

}  // namespace

// Each link is rebuilt through CopyFor with the source object at hand, while the weak scope is
// copied as it is, so a clone refers to the same page scope until Inject finds another.
UIWalletV2CreateWalletTop::UIWalletV2CreateWalletTop(const UIWalletV2CreateWalletTop& other)
    : Cloneable(other),
      commonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.commonRoot, other)),
      walletMakePasscode(kiv::ComponentLink<UIWalletV2WalletMakePasscode>::CopyFor(other.walletMakePasscode, other)),
      walletSecretPhrase(kiv::ComponentLink<UIWalletV2SecretPhrase>::CopyFor(other.walletSecretPhrase, other)),
      walletInputSecretPhrase(kiv::ComponentLink<UIWalletV2InputSecretPhrase>::CopyFor(other.walletInputSecretPhrase, other)),
      _lifeTimeScope(other._lifeTimeScope) {}

void UIWalletV2CreateWalletTop::Inject(plat::di::IObjectResolver& resolver) {
  // A failed resolve leaves the scope already held, such as one copied from the source of a clone.
  if (auto scope = resolver.TryResolve<UIWalletV2TopLifeTimeScope>()) _lifeTimeScope = scope;
}

void UIWalletV2CreateWalletTop::SetTargetEnable(bool isEnable, const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>&) {
  // Disabling does not bring the common area back; that is left to others.
  if (!isEnable) return;
  if (const auto common = commonRoot.Get(*this)) common->gameObject().SetActive(false);
  kiv::KivEvent::Publish(WalletV2Event::PostLoadCreateWalletTop, WalletV2Event::EventAtt);
}

void UIWalletV2CreateWalletTop::SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode mode) {
  // Injection comes before any Initialize, so a step starts with its dependencies filled. It
  // covers all three steps on every call, and is skipped when the scope has expired or its
  // container is empty.
  if (const auto scope = _lifeTimeScope.lock()) {
    if (const auto& container = scope->PageContainer()) {
    if (const auto view = walletMakePasscode.Get(*this)) view->Inject(*container);
    if (const auto view = walletSecretPhrase.Get(*this)) view->Inject(*container);
    if (const auto view = walletInputSecretPhrase.Get(*this)) view->Inject(*container);
    }
  }
  if (const auto view = walletMakePasscode.Get(*this)) HideCreateStepView(*view);
  if (const auto view = walletSecretPhrase.Get(*this)) HideCreateStepView(*view);
  if (const auto view = walletInputSecretPhrase.Get(*this)) HideCreateStepView(*view);
  // The callbacks hold the top weakly: a step view that keeps them does not prolong the top's
  // life, and a callback that fires after its end does nothing.
  const std::weak_ptr<UIWalletV2CreateWalletTop> weak = std::static_pointer_cast<UIWalletV2CreateWalletTop>(SharedSelf());
  switch (mode) {
    case EUIWalletV2CreateWalletTopDisplayMode::CreatePc:
      if (const auto view = walletMakePasscode.Get(*this)) {
        ShowCreateStepView(*view);
        view->Initialize([weak] { if (const auto self = weak.lock()) self->OnFinishMakePasscodeAction(); }, [weak] { if (const auto self = weak.lock()) self->OnBackSpendingTop(); });
      }
      break;
    case EUIWalletV2CreateWalletTopDisplayMode::DisplaySp:
      if (const auto view = walletSecretPhrase.Get(*this)) {
        ShowCreateStepView(*view);
        view->Initialize();
      }
      break;
    case EUIWalletV2CreateWalletTopDisplayMode::InputTestSp:
      if (const auto view = walletInputSecretPhrase.Get(*this)) {
        ShowCreateStepView(*view);
        view->Initialize();
      }
      break;
    default:
      break;
  }
}

void UIWalletV2CreateWalletTop::OnFinishMakePasscodeAction() {
  // The cache is zeroed before the event goes out, so whoever handles the event already finds it
  // empty.
  LocalUserWalletUtil::SetAllZeroCache();
  kiv::KivEvent::Publish(WalletV2Event::Post_CreateWalletTop_DisplaySp, WalletV2Event::EventAtt);
}

void UIWalletV2CreateWalletTop::OnBackSpendingTop() { kiv::KivEvent::Publish(WalletV2Event::BackSpendingTop, WalletV2Event::EventAtt); }

}  // namespace nerolu
