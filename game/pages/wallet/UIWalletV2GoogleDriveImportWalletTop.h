#pragma once
// UIWalletV2GoogleDriveImportWalletTop: the cloud-drive import top: make passcode, then the page restores the backup. One display state of the wallet page. Shown, it hides
// the page's common area and publishes its load event; the page's states then show its
// steps one after the other (SetDisplayMode, each step injected and started afresh). The
// passcode step's end goes on to the page as the wallet cache marked empty, then Post_GoogleDriveImportWalletTop_DisplaySp; its back action publishes BackSpendingTop.
// The top does no wallet work itself.
//
// Template fields: "commonRoot" (path to the page's common area), "walletMakePasscode"
// (paths to the step views).

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"
#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIWalletV2TopLifeTimeScope;

enum class EUIWalletV2GoogleDriveImportWalletTopDisplayMode : std::int32_t { CreatePc = 0 };

class UIWalletV2GoogleDriveImportWalletTop final : public plat::Cloneable<UIWalletV2GoogleDriveImportWalletTop, UIWalletV2TopDisplayStateEnablerTarget>,
                       public plat::di::IInjectable {
 public:
  UIWalletV2GoogleDriveImportWalletTop() = default;
  UIWalletV2GoogleDriveImportWalletTop(const UIWalletV2GoogleDriveImportWalletTop& other);

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UIWalletV2WalletMakePasscode> walletMakePasscode;
  /// The page's scope, whose container fills the step views.
  std::weak_ptr<UIWalletV2TopLifeTimeScope> _lifeTimeScope;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// True: hides the common area and publishes the load event; false: nothing.
  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override;
  /// Shows only the step of `mode`, injected and started; another value hides them all.
  void SetDisplayMode(EUIWalletV2GoogleDriveImportWalletTopDisplayMode mode);
  /// The passcode step ended with a matching passcode.
  void OnFinishMakePasscodeAction();
  /// The passcode step's back action.
  void OnBackSpendingTop();
};

}  // namespace nerolu
