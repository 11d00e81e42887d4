#pragma once
// KivEnv: facts about the running application that come from its configuration.

#include <string>

namespace kiv {

class KivEnv {
 public:
  /// The config text "App.Version" (KivConfig::String), "1.0.0" when absent; the
  /// version shown with errors.
  [[nodiscard]] static std::string GetConfigAppVersion();
};

}  // namespace kiv
