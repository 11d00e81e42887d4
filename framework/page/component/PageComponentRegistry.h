#pragma once
// PageComponentRegistry: registers the page layer's scene-object services with
// plat::ComponentRegistry by their class names, so that the framework scene can hold
// them: "ErrorDisplayController" ("errorControlSettings": the settings object inline,
// "TitleMessage", "Message").

namespace kiv {

class PageComponentRegistry {
 public:
  /// Registers (or re-registers) every type named above.
  static void RegisterAll();
};

}  // namespace kiv
