// The setup texts of the skeleton and effect kinds of the skill and tackle folders, read
// apart from the kinds themselves so that a reader needs none of the deck or effect code.

#include <nlohmann/json.hpp>

#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/skillanim/PresentationSupport.h"
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"

namespace nerolu {

// Reads one 64-bit integer by parsing the text again, apart from the setup reader. Empty text, a
// missing key and a null value leave the field as it was, so the setup type's default holds.
// Malformed JSON throws a parse error, and a value of another type throws a type error.
void ReadPresentationSetupInt64(const std::string& text, const char* key, std::int64_t& field) {
  if (text.empty()) return;
  const nlohmann::json json = nlohmann::json::parse(text);
  if (!json.is_object()) return;  // the setup reader has refused such text already
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return;
  // Floats and strings are refused: 5 passes, while 5.0 and "5" throw. Without this test, get
  // would silently cut 5.5 down to 5.
  if (!it->is_number_integer()) {
    throw nlohmann::json::type_error::create(302, std::string(key) + " is not an integer", &*it);
  }
  field = it->get<std::int64_t>();
}

SkillEffectSetupData::SkillEffectSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("effectId", effectId);
  reader.Read("sortLayer", sortLayer);
  reader.Read("effectOffsetKey", effectOffsetKey);
  // The key text and its hash are read as separate fields; neither is worked out from the other
  // here.
  ReadPresentationSetupInt64(text, "effectOffsetKeyHash", effectOffsetKeyHash);
  reader.Read("targetType", targetType);
  reader.Read("attachBoneName", attachBoneName);
  reader.Read("isAlwaysSync", isAlwaysSync);
  reader.Read("isForceStop", isForceStop);
}

SkillMaterialSetupData::SkillMaterialSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  // The keys of this setup start with capitals, unlike those of the other setups here. They are
  // matched against the setup text, so renaming a field must not change the string.
  reader.Read("Color", Color);
  reader.Read("IsBlink", IsBlink);
  reader.Read("IsKeep", IsKeep);
  reader.Read("TargetType", TargetType);
}

SkillSpineAnimSetupData::SkillSpineAnimSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("animKind", animKind);
  reader.Read("isLoop", isLoop);
  reader.Read("targetType", targetType);
}

SkillAnimSetupData::SkillAnimSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("animName", animName);
  reader.Read("isReturnDefault", isReturnDefault);
  reader.Read("targetType", targetType);
}

// --- the tackle kinds ----------------------------------------------------------------------

TackleAnimSetupData::TackleAnimSetupData(const std::string& text) {
  // Has the same keys as SkillAnimSetupData except targetType, which is not read here.
  const InGameActionSetupReader reader(text);
  reader.Read("animName", animName);
  reader.Read("isReturnDefault", isReturnDefault);
}

TackleSpineAnimSetupData::TackleSpineAnimSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("animKind", animKind);
  reader.Read("isLoop", isLoop);
  reader.Read("isKeepAnim", isKeepAnim);
  reader.Read("isSkipSameAnim", isSkipSameAnim);
}

TackleEffectSetupData::TackleEffectSetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("effectId", effectId);
  reader.Read("sortLayer", sortLayer);
  reader.Read("effectOffsetKey", effectOffsetKey);
  // The same integer rule as for SkillEffectSetupData applies, so a hash written as a string
  // throws.
  ReadPresentationSetupInt64(text, "effectOffsetKeyHash", effectOffsetKeyHash);
  reader.Read("attachBoneName", attachBoneName);
  reader.Read("isAlwaysSync", isAlwaysSync);
  reader.Read("isForceStop", isForceStop);
  // This key and the next have no counterpart in SkillEffectSetupData, which reads a targetType
  // instead.
  reader.Read("isAutoRelease", isAutoRelease);
  reader.Read("isCompleteEnd", isCompleteEnd);
}

}  // namespace nerolu
