/*
 * Sets up the warning page's container: the view model comes from its Create, so that the page's
 * Inject can find it, and the page view is registered beside it.
 */
#include "game/pages/wallet/settings/UIViewRecoveryPhraseLifeTimeScope.h"

#include "game/pages/wallet/settings/UIViewRecoveryPhrase.h"
#include "game/pages/wallet/settings/UIViewRecoveryPhraseMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIViewRecoveryPhraseLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIViewRecoveryPhraseMainViewModel>([](plat::di::IObjectResolver& r) { return UIViewRecoveryPhraseMainViewModel::Create(r); });
  RegisterPageView<UIViewRecoveryPhrase>(builder);
}

}  // namespace nerolu
