#pragma once
// EUITipsDialogDisplayMode: what the tips dialog shows: the tutorial's pages (Default) or the
// one tip before the first fishing game (FirstFishing).

#include <cstdint>

namespace nerolu {

enum class EUITipsDialogDisplayMode : std::int32_t {
  Default = 0,
  FirstFishing = 1,
};

}  // namespace nerolu
