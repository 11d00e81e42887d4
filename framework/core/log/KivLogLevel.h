#pragma once
// KivLogLevel: the levels of the framework logger, lowest first.

namespace kiv {

enum class KivLogLevel : int { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, None = 99 };

}  // namespace kiv
