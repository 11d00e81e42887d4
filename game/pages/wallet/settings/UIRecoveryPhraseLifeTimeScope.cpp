/*
 * Sets up the recovery-phrase page's container: the view model comes from a factory that hands the
 * resolver to its Create, and the page view is registered beside it.
 */
#include "game/pages/wallet/settings/UIRecoveryPhraseLifeTimeScope.h"

#include "game/pages/wallet/settings/UIRecoveryPhrase.h"
#include "game/pages/wallet/settings/UIRecoveryPhraseMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIRecoveryPhraseLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIRecoveryPhraseMainViewModel>([](plat::di::IObjectResolver& r) { return UIRecoveryPhraseMainViewModel::Create(r); });
  RegisterPageView<UIRecoveryPhrase>(builder);
}

}  // namespace nerolu
