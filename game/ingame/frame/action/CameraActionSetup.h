#pragma once
// The set-up texts of the game-wide camera and post-effect actions.
//
// CameraActionSetupData: what a camera action does, read from the action's set-up text as
// JSON over the defaults (a field present overwrites, the others keep theirs; an empty
// text keeps them all): {"kind": 0 zoom | 1 shake, "power": target orthographic size or
// shake strength (1.0), "offset": {"x", "y", "z"} the zoom's move (0, 0, 0), "easeType":
// the ease number (0)}. A text that is not a JSON object, or a field of the wrong type or
// out of its range, throws nlohmann::json::exception.
//
// PostEffectActionSetupData: the post-processing profile's address, the set-up text as it
// stands (surrounding white space removed).

#include <cstdint>
#include <string>
#include <string_view>

namespace nerolu {

enum class CameraActionKind : std::int32_t { Zoom = 0, Shake = 1 };

struct CameraActionSetupData {
  /// A kind outside Zoom and Shake does nothing.
  CameraActionKind kind = CameraActionKind::Zoom;
  float power = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float offsetZ = 0.0f;
  std::int32_t easeType = 0;

  [[nodiscard]] static CameraActionSetupData Read(std::string_view stringParam);
  friend bool operator==(const CameraActionSetupData&, const CameraActionSetupData&) = default;
};

struct PostEffectActionSetupData {
  std::string volumeProfileAddress;

  [[nodiscard]] static PostEffectActionSetupData Read(std::string_view stringParam);
};

}  // namespace nerolu
