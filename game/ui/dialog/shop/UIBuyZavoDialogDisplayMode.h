#pragma once
// UIBuyZavoDialogDisplayMode: what the buy-UT guide explains: the bridge from an Ethereum
// balance, or that there is nothing to swap.

#include <cstdint>

namespace nerolu {

enum class UIBuyZavoDialogDisplayMode : std::int32_t { OnlyEthereum = 0, NoEth = 1 };

}  // namespace nerolu
