/*
 * Turns the set-up texts of camera and post-effect actions into plain structs. The camera reader
 * lays JSON over the struct's defaults and lets parse and type errors reach the caller, while the
 * post-effect reader only trims its text.
 */
#include "game/ingame/frame/action/CameraActionSetup.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace nerolu {

namespace {

// True for an empty text too, which the JSON parser would reject with an exception.
bool IsBlankSetupText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

CameraActionSetupData CameraActionSetupData::Read(std::string_view stringParam) {
  CameraActionSetupData setup;
  if (IsBlankSetupText(stringParam)) return setup;
  const nlohmann::json j = nlohmann::json::parse(stringParam);
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a camera set-up is a JSON object", &j);
  std::int32_t kind = static_cast<std::int32_t>(setup.kind);
  kiv::ReadOptional(j, "kind", kind);
  // The number is not checked: 7 stays a kind equal to neither enumerator, so users must compare
  // explicitly.
  setup.kind = static_cast<CameraActionKind>(kind);
  kiv::ReadOptional(j, "power", setup.power);
  // A null offset counts as absent, and {"y": 2} alone gives (0, 2, 0).
  if (const auto offset = j.find("offset"); offset != j.end() && !offset->is_null()) {
    if (!offset->is_object()) throw nlohmann::json::type_error::create(302, "offset is not an object", &*offset);
    kiv::ReadOptional(*offset, "x", setup.offsetX);
    kiv::ReadOptional(*offset, "y", setup.offsetY);
    kiv::ReadOptional(*offset, "z", setup.offsetZ);
  }
  kiv::ReadOptional(j, "easeType", setup.easeType);
  return setup;
}

PostEffectActionSetupData PostEffectActionSetupData::Read(std::string_view stringParam) {
  const auto first = stringParam.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = stringParam.find_last_not_of(" \t\r\n");
  return {std::string(stringParam.substr(first, last - first + 1))};
}

}  // namespace nerolu
