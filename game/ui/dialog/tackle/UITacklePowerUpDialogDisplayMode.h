#pragma once
// UITacklePowerUpDialogDisplayMode: the two faces of the power-up dialog: the first try
// (the range only) and a retry (the last increase and the tries left besides).

namespace nerolu {

enum class UITacklePowerUpDialogDisplayMode : int { Default = 0, Retry = 1 };

}  // namespace nerolu
