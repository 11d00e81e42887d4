#pragma once
// AudioComponentTypes: names the audio's component types for templates and scenes
// (plat::ComponentRegistry):
//   "AudioSource"  {"volume", "mute", "loop"}
// The framework's start calls it (kiv::FrameworkComponentRegistry), as does the lowest
// framework registry whose scenes hold it; registering again replaces the entry with the
// same one. A volume that is not a number fails the read with std::invalid_argument.
// Main thread only.

namespace plat {

class AudioComponentTypes {
 public:
  static void RegisterAll();
};

}  // namespace plat
