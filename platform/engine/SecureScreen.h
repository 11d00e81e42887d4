#pragma once
// SecureScreen: the application's secure-screen flag. While it is set the platform bars
// screen capture and recording of the application's window (and hides its content in the
// task switcher); screens that show a secret set it for as long as the secret is shown.
// Headless there is no window: every change is recorded for tests. Main thread only.

#include <vector>

namespace plat {

class SecureScreen {
 public:
  [[nodiscard]] static bool isSet();
  /// Sets or clears the flag; a change (not a repeat) is recorded.
  static void set(bool secure);
  /// Every change of the flag since the record was last cleared, oldest first.
  [[nodiscard]] static std::vector<bool> Changes();
  /// Clears the flag and its record (a test's start).
  static void Reset();
};

}  // namespace plat
