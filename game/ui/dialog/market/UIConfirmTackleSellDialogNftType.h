#pragma once
// UIConfirmTackleSellDialogNftType: which kind of item the listing confirmation shows.

#include <cstdint>

namespace nerolu {

enum class UIConfirmTackleSellDialogNftType : std::int32_t { Tackle = 0, TackleBox = 1, Other = 2 };

}  // namespace nerolu
