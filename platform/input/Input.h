#pragma once
// Input: the device's touches, mouse and keys as the running code reads them, written
// by tests (the scripting half) between frames.
//
// Frame rules:
// - A scripted change takes effect from the next frame that begins (frame count + 1)
//   and is read the same way by every part of that frame; between frames the reads
//   answer for the frame that ran last.
// - "Down this frame" and "up this frame" hold for exactly the one frame of the change;
//   held holds from the press frame up to (not including) the release frame.
// - Changes of one key, button or finger go to successive frames: a press and a release
//   scripted together give the press in the next frame and the release in the one
//   after, so nothing is lost between two frames. Moves of a finger scripted for the
//   same frame merge (the delta is their sum).
// - Nothing is cleared by a hook: each change carries its frame number, so no per-frame
//   callback is needed. The state lives as long as the engine it was written under.
// - The mouse position is a plain value, read as it was last set.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace plat {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen in the current frame.
struct Touch {
  int fingerId = 0;
  /// Screen pixels from the lower left.
  glm::vec2 position{0.0f};
  /// Movement since the last frame (zero unless the phase is Moved).
  glm::vec2 deltaPosition{0.0f};
  /// Quick taps at this spot, counting this one.
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

/// Key codes as the engine numbers them (any other value may be passed as well).
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
};

/// Mouse buttons: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

class Input {
 public:
  // --- reads (the running code) --------------------------------------------------------------
  /// Fingers on the screen this frame (at most one while multi-touch is off).
  [[nodiscard]] static int touchCount();
  /// The finger at `index` (0 .. touchCount-1, in the order they began); throws
  /// std::out_of_range for any other index.
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static std::vector<Touch> touches();
  /// When off, only the first finger on the screen is reported (on by default).
  [[nodiscard]] static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool value);

  /// Button pressed this frame, held, released this frame; false for buttons outside 0..2.
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  /// Screen pixels from the lower left; z is 0.
  [[nodiscard]] static glm::vec3 mousePosition();
  /// This frame's wheel movement (y is the usual wheel).
  [[nodiscard]] static glm::vec2 mouseScrollDelta();
  /// The axis "Mouse ScrollWheel" (the wheel's y this frame); 0 for other names.
  [[nodiscard]] static float GetAxis(std::string_view axisName);

  /// Key pressed this frame, held, released this frame.
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKey(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);

  /// Active UI targets under the screen point, through the current event system's
  /// RaycastAll; 0 without an event system.
  [[nodiscard]] static int RaycastCount(glm::vec2 screenPoint);

  // --- scripting (tests) ---------------------------------------------------------------------
  // Each needs a running engine (std::logic_error otherwise).
  /// A finger goes down; throws std::invalid_argument while that finger is down.
  static void BeginTouch(int fingerId, glm::vec2 position, int tapCount = 1);
  /// A finger moves; throws std::invalid_argument when it is not down.
  static void MoveTouch(int fingerId, glm::vec2 position);
  /// A finger lifts (Ended) or the system takes it away (Canceled); throws
  /// std::invalid_argument when it is not down.
  static void EndTouch(int fingerId);
  static void CancelTouch(int fingerId);

  /// Presses or releases a button; pressing a pressed button or releasing a released one
  /// changes nothing. Throws std::out_of_range for buttons outside 0..2.
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void SetMousePosition(glm::vec2 position);
  /// Adds wheel movement for the next frame.
  static void ScrollMouse(glm::vec2 delta);

  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);

  /// Forgets every finger, button, key, the wheel and the mouse position; multi-touch on.
  static void Reset();
};

}  // namespace plat
