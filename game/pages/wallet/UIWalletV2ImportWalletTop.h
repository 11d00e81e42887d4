#pragma once
// UIWalletV2ImportWalletTop: the import top: type the recovery phrase, make passcode. One display state of the wallet page. Shown, it hides
// the page's common area and publishes its load event; the page's states then show its
// steps one after the other (SetDisplayMode, each step injected and started afresh). The
// passcode step's end goes on to the page as Post_ImportWalletTop_CreatePc (the wallet cache untouched); its back action publishes Back_ImportWallet_inputSp.
// The top does no wallet work itself.
//
// Template fields: "commonRoot" (path to the page's common area), "newImportWallet", "walletMakePasscode"
// (paths to the step views).

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnablerTarget.h"
#include "game/pages/wallet/onboarding/UIWalletV2NewImportWallet.h"
#include "game/pages/wallet/onboarding/UIWalletV2WalletMakePasscode.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIWalletV2TopLifeTimeScope;

enum class EUIWalletV2ImportWalletTopDisplayMode : std::int32_t { InputSp = 0, CreatePc = 1 };

class UIWalletV2ImportWalletTop final : public plat::Cloneable<UIWalletV2ImportWalletTop, UIWalletV2TopDisplayStateEnablerTarget>,
                       public plat::di::IInjectable {
 public:
  UIWalletV2ImportWalletTop() = default;
  UIWalletV2ImportWalletTop(const UIWalletV2ImportWalletTop& other);

  kiv::ComponentLink<plat::Transform> commonRoot;
  kiv::ComponentLink<UIWalletV2NewImportWallet> newImportWallet;
  kiv::ComponentLink<UIWalletV2WalletMakePasscode> walletMakePasscode;
  /// The page's scope, whose container fills the step views.
  std::weak_ptr<UIWalletV2TopLifeTimeScope> _lifeTimeScope;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// True: hides the common area and publishes the load event; false: nothing.
  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override;
  /// Shows only the step of `mode`, injected and started; another value hides them all.
  void SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode mode);
  /// The passcode step ended with a matching passcode.
  void OnFinishMakePasscodeAction();
  /// The passcode step's back action.
  void OnBackNewImportWalletTop();
};

}  // namespace nerolu
