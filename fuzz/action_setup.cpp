// Fuzzes the camera action's set-up reader (JSON over its defaults) and the post-effect
// action's: the camera reader either reads or throws the JSON reader's exception, and the
// post-effect address never carries surrounding white space.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/ingame/frame/action/CameraActionSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nerolu::CameraActionSetupData setup = nerolu::CameraActionSetupData::Read(text);
    (void)setup;
  } catch (const nlohmann::json::exception&) {
  }
  const nerolu::PostEffectActionSetupData post = nerolu::PostEffectActionSetupData::Read(text);
  const auto& address = post.volumeProfileAddress;
  if (!address.empty() && (address.front() == ' ' || address.back() == ' ' || address.front() == '\n' ||
                           address.back() == '\n')) {
    std::abort();
  }
  return 0;
}
