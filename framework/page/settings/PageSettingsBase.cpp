#include "framework/page/settings/PageSettingsBase.h"

#include "framework/page/settings/PageAddSettings.h"
#include "framework/page/settings/PageSettings.h"
#include "framework/page/settings/PageTransitionSettings.h"
#include "platform/assets/SettingsRegistry.h"

namespace kiv {

void PageSettingsBase::RegisterSettingsTypes() {
  plat::SettingsRegistry::Register<PageTransitionSettings>("PageTransitionSettings");
  plat::SettingsRegistry::Register<PageSettings>("PageSettings");
  plat::SettingsRegistry::Register<PageAddSettings>("PageAddSettings");
}

}  // namespace kiv
