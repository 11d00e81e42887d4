/*
 * Registers the page settings types under their names with the settings registry, which has to
 * happen before settings of these types are looked up by name.
 */
#include "framework/page/PageSettingsBase.h"

#include "framework/page/PageAddSettings.h"
#include "framework/page/PageSettings.h"
#include "framework/page/PageTransitionSettings.h"
#include "platform/assets/SettingsRegistry.h"

namespace kiv {

void PageSettingsBase::RegisterSettingsTypes() {
  plat::SettingsRegistry::Register<PageTransitionSettings>("PageTransitionSettings");
  plat::SettingsRegistry::Register<PageSettings>("PageSettings");
  plat::SettingsRegistry::Register<PageAddSettings>("PageAddSettings");
}

}  // namespace kiv
