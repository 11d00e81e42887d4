#pragma once
// FrameworkComponentRegistry: registers every component type that the framework's
// scenes may hold with plat::ComponentRegistry: the framework scope
// ("KivFrameworkLifeTimeScope", see its scene fields), the boot controller
// ("KivBootController": "rebootScene", "reStartScene" as asset references) and the
// component types of the presentation, UI, page, device and chain folders, after the
// platform's own (the engine's, the audio's, the UI toolkit's and the timeline's, each
// named by its library: plat::EngineComponentTypes and the others). With it alone every
// template of the framework's and the application's layers below the game's UI loads.

namespace kiv {

class FrameworkComponentRegistry {
 public:
  /// Registers (or re-registers) every type named above.
  static void RegisterAll();
};

}  // namespace kiv
