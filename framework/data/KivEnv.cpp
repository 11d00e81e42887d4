/*
 * Reads the app version from KivConfig under a hashed key, passing "1.0.0" as the fallback.
 */
#include "framework/data/KivEnv.h"

#include "framework/core/Kiv.h"
#include "framework/data/KivConfig.h"

namespace kiv {

std::string KivEnv::GetConfigAppVersion() { return KivConfig::String(Kiv::H("App.Version"), "1.0.0"); }

}  // namespace kiv
