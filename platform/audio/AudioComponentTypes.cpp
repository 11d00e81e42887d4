/*
 * Registers a reader that copies JSON settings onto an AudioSource; a key that is absent or null
 * leaves the source's current value alone.
 */
#include "platform/audio/AudioComponentTypes.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

namespace plat {
namespace {

void ReadSource(AudioSource& source, const nlohmann::json& j) {
  if (const auto it = j.find("volume"); it != j.end() && !it->is_null()) {
    // Checked before reading because get<float>() also converts a JSON boolean, so true would
    // become volume 1.
    if (!it->is_number()) throw std::invalid_argument("volume must be a number");
    source.set_volume(it->get<float>());
  }
  if (const auto it = j.find("mute"); it != j.end() && !it->is_null()) source.set_mute(it->get<bool>());
  if (const auto it = j.find("loop"); it != j.end() && !it->is_null()) source.loop = it->get<bool>();
}

}  // namespace

void AudioComponentTypes::RegisterAll() { ComponentRegistry::Register<AudioSource>("AudioSource", ReadSource); }

}  // namespace plat
