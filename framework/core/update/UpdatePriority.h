#pragma once
// UpdatePriority: the groups of the frame dispatcher, in the order they run each pass.

namespace kiv {

enum class UpdatePriority : int {
  AppScene = 0,            ///< page scene controllers
  View = 1,                ///< UI animations and views
  State = 2,               ///< per-owner state machines
  MainThreadExecuter = 3,  ///< the main-thread executor and the device events
  Default = 4,             ///< everything else
  Num = 5,                 ///< the number of groups
};

}  // namespace kiv
