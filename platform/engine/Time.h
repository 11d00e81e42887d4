#pragma once
// Time and Screen: the frame clock and the display, read by the running code.

#include <cstdint>
#include <string>

namespace plat {

/// The frame clock of the running engine (all zero without one).
class Time {
 public:
  /// Scaled seconds of this frame; the fixed step during a physics step.
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static float fixedDeltaTime();
  static void set_fixedDeltaTime(float step);
  [[nodiscard]] static float timeScale();
  static void set_timeScale(float scale);
  /// Frames started since the engine was created (the first frame is 1).
  [[nodiscard]] static std::int64_t frameCount();
  [[nodiscard]] static double time();
  [[nodiscard]] static double unscaledTime();
  [[nodiscard]] static double realtimeSinceStartup();
  [[nodiscard]] static bool inFixedTimeStep();
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

/// A rectangle in pixels (x, y from the lower left).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

/// The display of the running engine; tests set its size and safe area.
class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  static void SetResolution(int width, int height);
  [[nodiscard]] static Resolution currentResolution();
  static void set_currentResolution(Resolution resolution);
  [[nodiscard]] static ScreenRect safeArea();
  static void set_safeArea(ScreenRect area);
  [[nodiscard]] static float dpi();
};

/// Layer names: 32 layers, the first ones named as the engine names them.
class LayerMask {
 public:
  /// The layer with this name, or -1.
  [[nodiscard]] static int NameToLayer(const std::string& name);
  [[nodiscard]] static std::string LayerToName(int layer);
  /// Names a layer (a setting of the project).
  static void SetLayerName(int layer, std::string name);
};

/// Sorting layers of renderers and canvases, by name and id.
class SortingLayer {
 public:
  /// The id of the sorting layer with this name, or 0 (Default) when unknown.
  [[nodiscard]] static int NameToID(const std::string& name);
  [[nodiscard]] static std::string IDToName(int id);
  [[nodiscard]] static bool IsValid(int id);
  /// Adds a sorting layer (a setting of the project); returns its id.
  static int Add(std::string name);
};

}  // namespace plat
