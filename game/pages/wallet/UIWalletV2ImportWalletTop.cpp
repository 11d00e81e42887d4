/*
 * Leads the page through importing a wallet: phrase entry first, then the passcode. Enabling the
 * top hides the common area and publishes a load event; SetDisplayMode then injects both step
 * views, hides both and starts the one asked for. Only the passcode step is handed callbacks here,
 * and they end in events, one for completion and one for returning to the phrase entry. The order
 * of the steps is decided by whoever calls SetDisplayMode.
 */
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A view that has no game object is passed over.
void HideImportStepView(plat::Component& view) {
  if (auto* object = view.gameObjectOrNull()) object->SetActive(false);
}

void ShowImportStepView(plat::Component& view) {
  if (auto* object = view.gameObjectOrNull()) object->SetActive(true);
}

}  // namespace

// CopyFor receives the source object along with each link, whereas the weak scope is copied
// directly and still points to the source's page scope.
UIWalletV2ImportWalletTop::UIWalletV2ImportWalletTop(const UIWalletV2ImportWalletTop& other)
    : Cloneable(other),
      commonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.commonRoot, other)),
      newImportWallet(kiv::ComponentLink<UIWalletV2NewImportWallet>::CopyFor(other.newImportWallet, other)),
      walletMakePasscode(kiv::ComponentLink<UIWalletV2WalletMakePasscode>::CopyFor(other.walletMakePasscode, other)),
      _lifeTimeScope(other._lifeTimeScope) {}

void UIWalletV2ImportWalletTop::Inject(plat::di::IObjectResolver& resolver) {
  // Keeps the previous scope when the resolver has none.
  if (auto scope = resolver.TryResolve<UIWalletV2TopLifeTimeScope>()) _lifeTimeScope = scope;
}

void UIWalletV2ImportWalletTop::SetTargetEnable(bool isEnable, const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>&) {
  if (!isEnable) return;
  if (const auto common = commonRoot.Get(*this)) common->gameObject().SetActive(false);
  kiv::KivEvent::Publish(WalletV2Event::PostLoadImportWalletTop, WalletV2Event::EventAtt);
}

void UIWalletV2ImportWalletTop::SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode mode) {
  // Both steps are injected whichever mode is asked for, and ahead of Initialize, which may rely
  // on what was injected.
  if (const auto scope = _lifeTimeScope.lock()) {
    if (const auto& container = scope->PageContainer()) {
    if (const auto view = newImportWallet.Get(*this)) view->Inject(*container);
    if (const auto view = walletMakePasscode.Get(*this)) view->Inject(*container);
    }
  }
  // Hiding both first means that no earlier step stays visible beside the new one, and that
  // repeating the same mode switches its view off and on again.
  if (const auto view = newImportWallet.Get(*this)) HideImportStepView(*view);
  if (const auto view = walletMakePasscode.Get(*this)) HideImportStepView(*view);
  const std::weak_ptr<UIWalletV2ImportWalletTop> weak = std::static_pointer_cast<UIWalletV2ImportWalletTop>(SharedSelf());
  switch (mode) {
    case EUIWalletV2ImportWalletTopDisplayMode::InputSp:
      if (const auto view = newImportWallet.Get(*this)) {
        ShowImportStepView(*view);
        // Takes no callbacks, unlike the passcode step, so this top does not learn from it when
        // the phrase entry ends.
        view->Initialize();
      }
      break;
    case EUIWalletV2ImportWalletTopDisplayMode::CreatePc:
      if (const auto view = walletMakePasscode.Get(*this)) {
        ShowImportStepView(*view);
        // Back returns to the phrase entry, not to the spending top, and a callback arriving after
        // the top is gone is ignored.
        view->Initialize([weak] { if (const auto self = weak.lock()) self->OnFinishMakePasscodeAction(); }, [weak] { if (const auto self = weak.lock()) self->OnBackNewImportWalletTop(); });
      }
      break;
    default:
      break;
  }
}

void UIWalletV2ImportWalletTop::OnFinishMakePasscodeAction() {
  kiv::KivEvent::Publish(WalletV2Event::Post_ImportWalletTop_CreatePc, WalletV2Event::EventAtt);
}

void UIWalletV2ImportWalletTop::OnBackNewImportWalletTop() { kiv::KivEvent::Publish(WalletV2Event::Back_ImportWallet_inputSp, WalletV2Event::EventAtt); }

}  // namespace nerolu
