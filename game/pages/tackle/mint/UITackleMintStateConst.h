#pragma once
// The tackle mint page's states: the address of its state-settings asset and the state ids.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

struct UITackleMintStateConst {
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/TackleMint/TackleMintStateSettings.asset";
  static constexpr std::int64_t Top = kiv::Kiv::H("Top");
  static constexpr std::int64_t InitState = Top;
  static constexpr std::int64_t TackleList = kiv::Kiv::H("TackleList");
  static constexpr std::int64_t AlertDialog = kiv::Kiv::H("AlertDialog");
};

}  // namespace nerolu
