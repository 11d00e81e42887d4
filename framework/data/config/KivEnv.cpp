#include "framework/data/config/KivEnv.h"

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"

namespace kiv {

std::string KivEnv::GetConfigAppVersion() { return KivConfig::String(Kiv::H("App.Version"), "1.0.0"); }

}  // namespace kiv
