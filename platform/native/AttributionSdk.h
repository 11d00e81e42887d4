#pragma once
// AttributionSdk: the stand-in for the install-attribution SDK's event call. Nothing
// leaves the process: every event is recorded, in call order, where tests read it.

#include <map>
#include <string>
#include <vector>

namespace plat::native {

struct AttributionEvent {
  std::string name;
  std::map<std::string, std::string> parameters;
};

class AttributionSdk {
 public:
  /// Records one event with its text parameters.
  static void LogEvent(std::string name, std::map<std::string, std::string> parameters);
  /// The events recorded so far, oldest first.
  [[nodiscard]] static const std::vector<AttributionEvent>& Events() noexcept;
  /// Forgets the recorded events.
  static void Reset() noexcept;
};

}  // namespace plat::native
