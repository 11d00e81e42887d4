/*
 * Registers the wallet's settings, two-step, import and recovery-phrase components under the type
 * names used in templates. A page's reader runs the common field reader first and then takes the
 * page's own links from the JSON; the lifetime scopes get empty readers because they take no
 * fields. The settings page also reads a list of colour entries, which is rebuilt on each read.
 */
#include "game/pages/wallet/settings/WalletSettingsPageRegistrations.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/wallet/settings/UINewImportWallet.h"
#include "game/pages/wallet/settings/UINewImportWalletLifeTimeScope.h"
#include "game/pages/wallet/settings/UIRecoveryPhrase.h"
#include "game/pages/wallet/settings/UIRecoveryPhraseLifeTimeScope.h"
#include "game/pages/wallet/settings/UIViewRecoveryPhrase.h"
#include "game/pages/wallet/settings/UIViewRecoveryPhraseLifeTimeScope.h"
#include "game/pages/wallet/settings/UITwoStepAuthentication.h"
#include "game/pages/wallet/settings/UITwoStepAuthenticationLifeTimeScope.h"
#include "game/pages/wallet/settings/UIWalletSetting.h"
#include "game/pages/wallet/settings/UIWalletSettingLifeTimeScope.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

// Sets the path if the key exists and its value is a string. A missing key, a null or a number
// leaves the link as it was, so templates may leave fields out.
template <class T>
void WalletSettingsLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

void WalletSettingsPageRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  // The phrase display brings its own registration, so its type name and fields are not repeated
  // here.
  UIDisplaySecretPhrase::RegisterComponent();
  ComponentRegistry::Register<UIViewRecoveryPhrase>("UIViewRecoveryPhrase", [](UIViewRecoveryPhrase& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    WalletSettingsLink(j, "iconImage", ui.iconImage);
  });
  ComponentRegistry::Register<UIViewRecoveryPhraseLifeTimeScope>(
      "UIViewRecoveryPhraseLifeTimeScope", [](UIViewRecoveryPhraseLifeTimeScope&, const nlohmann::json&) {});
  ComponentRegistry::Register<UIRecoveryPhrase>("UIRecoveryPhrase", [](UIRecoveryPhrase& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    WalletSettingsLink(j, "displaySecretPhrase", ui.displaySecretPhrase);
    WalletSettingsLink(j, "revealButton", ui.revealButton);
    WalletSettingsLink(j, "revealButtonText", ui.revealButtonText);
  });
  ComponentRegistry::Register<UIRecoveryPhraseLifeTimeScope>("UIRecoveryPhraseLifeTimeScope",
                                                             [](UIRecoveryPhraseLifeTimeScope&, const nlohmann::json&) {});
  ComponentRegistry::Register<UINewImportWallet>("UINewImportWallet", [](UINewImportWallet& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    WalletSettingsLink(j, "secretPhraseInputField", ui.secretPhraseInputField);
    WalletSettingsLink(j, "errorSpeechBubbleObj", ui.errorSpeechBubbleObj);
  });
  ComponentRegistry::Register<UIWalletSetting>("UIWalletSetting", [](UIWalletSetting& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    WalletSettingsLink(j, "onBiometricAuthToggle", ui.onBiometricAuthToggle);
    WalletSettingsLink(j, "offBiometricAuthToggle", ui.offBiometricAuthToggle);
    WalletSettingsLink(j, "walletMakePasscode", ui.walletMakePasscode);
    WalletSettingsLink(j, "content", ui.content);
    // Emptied first so that reading a template twice into one object does not append a second copy
    // of the entries. A missing list, or one that is no array, therefore leaves no colours.
    ui.colorDataList.clear();
    if (const auto it = j.find("colorDataList"); it != j.end() && it->is_array())
      for (const auto& entry : *it) {
        UIWalletSettingColorData data;
        // The JSON holds the enumerator's number, so renumbering ChangeColorChainEnum would change
        // what existing templates mean. A missing key gives 0, while a string here, or an entry
        // that is not an object, makes value() throw.
        data.chainEnum = static_cast<ChangeColorChainEnum>(entry.value("chainEnum", 0));
        // An entry without a sprite is kept with an empty name rather than dropped.
        data.toggleOnSprite = entry.value("toggleOnSprite", std::string());
        ui.colorDataList.push_back(std::move(data));
      }
  });
  ComponentRegistry::Register<UIWalletSettingLifeTimeScope>("UIWalletSettingLifeTimeScope",
                                                            [](UIWalletSettingLifeTimeScope&, const nlohmann::json&) {});
  ComponentRegistry::Register<UITwoStepAuthentication>(
      "UITwoStepAuthentication", [](UITwoStepAuthentication& ui, const nlohmann::json& j) {
        kiv::UIBase::ReadTemplateFields(ui, j);
        WalletSettingsLink(j, "confirmText", ui.confirmText);
      });
  ComponentRegistry::Register<UITwoStepAuthenticationLifeTimeScope>(
      "UITwoStepAuthenticationLifeTimeScope", [](UITwoStepAuthenticationLifeTimeScope&, const nlohmann::json&) {});
  ComponentRegistry::Register<UINewImportWalletLifeTimeScope>(
      "UINewImportWalletLifeTimeScope", [](UINewImportWalletLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
