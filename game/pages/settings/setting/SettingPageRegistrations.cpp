/*
 * Tells the component registry how to build the settings page's two components from JSON; the
 * page's links to its rows are stored as paths and looked up later through the link.
 */
#include "game/pages/settings/setting/SettingPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/settings/setting/UISetting.h"
#include "game/pages/settings/setting/UISettingLifeTimeScope.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A field that is absent or not a string leaves the link as it was, without an error, so a
// misspelt name shows up as a row that isn't found.
template <class T>
void ReadLink(const nlohmann::json& j, const char* field, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(field); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

void SettingPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UISetting>("UISetting", [](UISetting& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    ReadLink(j, "profileEmailButton", ui.profileEmailButton);
    ReadLink(j, "web3WalletButton", ui.web3WalletButton);
    ReadLink(j, "walletButton", ui.walletButton);
    ReadLink(j, "vibrationButton", ui.vibrationButton);
    ReadLink(j, "tutorialButton", ui.tutorialButton);
  });
  // The scope has no fields to read, yet its name must be registered for a template to use it.
  plat::ComponentRegistry::Register<UISettingLifeTimeScope>("UISettingLifeTimeScope",
                                                            [](UISettingLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
