/*
 * Registers the title page's scope here and lets the view and the recovery phrase panel register
 * themselves, since each of those two supplies its own registration.
 */
#include "game/pages/title/TitlePageRegistrations.h"

#include <nlohmann/json.hpp>

#include "game/pages/title/UITitle.h"
#include "game/pages/title/UITitleLifeTimeScope.h"
#include "game/ui/parts/wallet/UIServiceEndRecoveryPhrasePanel.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void TitlePageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UITitleLifeTimeScope>("UITitleLifeTimeScope",
                                                          [](UITitleLifeTimeScope&, const nlohmann::json&) {});
  UITitle::RegisterComponent();
  UIServiceEndRecoveryPhrasePanel::RegisterComponent();
}

}  // namespace nerolu
