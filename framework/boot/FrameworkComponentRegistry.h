#pragma once
// FrameworkComponentRegistry: registers every component type that the framework's
// scenes may hold with plat::ComponentRegistry: the framework scope
// ("KivFrameworkLifeTimeScope", see its scene fields), the boot controller
// ("KivBootController": "rebootScene", "reStartScene" as asset references) and the
// component types of the presentation, UI, page, device and chain folders.

namespace kiv {

class FrameworkComponentRegistry {
 public:
  /// Registers (or re-registers) every type named above.
  static void RegisterAll();
};

}  // namespace kiv
