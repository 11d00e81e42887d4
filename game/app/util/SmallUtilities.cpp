/*
 * Looks up skill-effect help texts and switches the rewriting of asset locations on and off. Get
 * turns an effect type into a key through HelpKey and then into localised text through HelpText.
 */
#include "game/app/util/SmallUtilities.h"

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"

namespace nerolu {

namespace {

// The help key of an effect type shared by the item and tackle enumerations (0..5).
std::string HelpKey(int type) {
  // Both enumerations are cast to int before they get here, so their members must keep the same
  // numbers: 3 means the lure boost text for items and tackles alike.
  switch (type) {
    case 0: return "iBtn_SkillEffect_Bonus";
    case 1: return "iBtn_SkillEffect_AutoRepair";
    case 2: return "iBtn_SkillEffect_Shield";
    case 3: return "iBtn_SkillEffect_LureBoost";
    case 4: return "iBtn_SkillEffect_ReelBoost";
    case 5: return "iBtn_SkillEffect_Revival";
    default: return {};
  }
}

std::string HelpText(const std::string& key) {
  // An empty key returns early, so the localisation table is never asked for a text that has no
  // key.
  return key.empty() ? std::string() : kiv::KivLocalize::Str(SkillEffectHelpPopupContent::TableName, key);
}

}  // namespace

std::string SkillEffectHelpPopupContent::Key(EItemSkillEffectType type) { return HelpKey(static_cast<int>(type)); }
std::string SkillEffectHelpPopupContent::Key(ETackleSkillEffectType type) { return HelpKey(static_cast<int>(type)); }
std::string SkillEffectHelpPopupContent::Get(EItemSkillEffectType type) { return HelpText(Key(type)); }
std::string SkillEffectHelpPopupContent::Get(ETackleSkillEffectType type) { return HelpText(Key(type)); }

void ProjectAddressableUtil::RegisterProductionInternalIdTransform() {
  // The configuration is read at the moment of the call; a later change to either value needs
  // another registration.
  kiv::AddressableInternalIdTransform::Register(kiv::KivConfig::String(kiv::Kiv::H("AssetServerInternalIdReplaceFrom")),
                                                kiv::KivConfig::String(kiv::Kiv::H("AssetServerUrl")));
}

void ProjectAddressableUtil::UnregisterProductionInternalIdTransform() {
  kiv::AddressableInternalIdTransform::Unregister();
}

}  // namespace nerolu
