/*
 * Runs the passcode step of a cloud-drive import and passes its outcome to the page as events.
 * Enabling the top hides the common area and publishes a load event; SetDisplayMode then injects,
 * hides and, for CreatePc, shows and starts the passcode view. Its two callbacks return here and
 * publish either the next event or the way back to the spending top.
 */
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

void HideGoogleDriveImportStepView(plat::Component& view) {
  if (auto* object = view.gameObjectOrNull()) object->SetActive(false);
}

void ShowGoogleDriveImportStepView(plat::Component& view) {
  if (auto* object = view.gameObjectOrNull()) object->SetActive(true);
}

}  // namespace

// The links go through CopyFor because they belong to a particular object; the weak scope is
// shared with the source.
UIWalletV2GoogleDriveImportWalletTop::UIWalletV2GoogleDriveImportWalletTop(const UIWalletV2GoogleDriveImportWalletTop& other)
    : Cloneable(other),
      commonRoot(kiv::ComponentLink<plat::Transform>::CopyFor(other.commonRoot, other)),
      walletMakePasscode(kiv::ComponentLink<UIWalletV2WalletMakePasscode>::CopyFor(other.walletMakePasscode, other)),
      _lifeTimeScope(other._lifeTimeScope) {}

void UIWalletV2GoogleDriveImportWalletTop::Inject(plat::di::IObjectResolver& resolver) {
  // Overwrites the scope only on success, so a resolver that lacks it does not clear a scope held
  // earlier.
  if (auto scope = resolver.TryResolve<UIWalletV2TopLifeTimeScope>()) _lifeTimeScope = scope;
}

void UIWalletV2GoogleDriveImportWalletTop::SetTargetEnable(bool isEnable, const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>&) {
  if (!isEnable) return;
  // Hidden before the load event is published, so handlers find the common area already off.
  if (const auto common = commonRoot.Get(*this)) common->gameObject().SetActive(false);
  kiv::KivLog::DebugLog("UIWalletV2GoogleDriveImportWalletTop SetTargetEnable");
  kiv::KivEvent::Publish(WalletV2Event::PostLoadGoogleDriveImportWalletTop, WalletV2Event::EventAtt);
}

void UIWalletV2GoogleDriveImportWalletTop::SetDisplayMode(EUIWalletV2GoogleDriveImportWalletTopDisplayMode mode) {
  // The step gets its dependencies before Initialize below; with no live scope or container it is
  // shown without being injected here.
  if (const auto scope = _lifeTimeScope.lock()) {
    if (const auto& container = scope->PageContainer()) {
    if (const auto view = walletMakePasscode.Get(*this)) view->Inject(*container);
    }
  }
  if (const auto view = walletMakePasscode.Get(*this)) HideGoogleDriveImportStepView(*view);
  // SharedSelf requires that the top is owned by a shared pointer. Weak capture avoids an
  // ownership cycle between the top and a step view that stores the callbacks.
  const std::weak_ptr<UIWalletV2GoogleDriveImportWalletTop> weak = std::static_pointer_cast<UIWalletV2GoogleDriveImportWalletTop>(SharedSelf());
  switch (mode) {
    case EUIWalletV2GoogleDriveImportWalletTopDisplayMode::CreatePc:
      if (const auto view = walletMakePasscode.Get(*this)) {
        ShowGoogleDriveImportStepView(*view);
        view->Initialize([weak] { if (const auto self = weak.lock()) self->OnFinishMakePasscodeAction(); }, [weak] { if (const auto self = weak.lock()) self->OnBackSpendingTop(); });
      }
      break;
    default:
      break;
  }
}

void UIWalletV2GoogleDriveImportWalletTop::OnFinishMakePasscodeAction() {
  // Must precede the publish, so that handlers of the event see the emptied cache.
  LocalUserWalletUtil::SetAllZeroCache();
  kiv::KivEvent::Publish(WalletV2Event::Post_GoogleDriveImportWalletTop_DisplaySp, WalletV2Event::EventAtt);
}

void UIWalletV2GoogleDriveImportWalletTop::OnBackSpendingTop() { kiv::KivEvent::Publish(WalletV2Event::BackSpendingTop, WalletV2Event::EventAtt); }

}  // namespace nerolu
