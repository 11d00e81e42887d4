#pragma once
// UITackleBoxDetailStateConst: the tackle box detail page's state ids (each the name hash
// of its state's name) and the address of its state-settings asset.

#include <cstdint>
#include <string_view>

#include "framework/core/util/Kiv.h"

namespace nerolu {

struct UITackleBoxDetailStateConst {
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/TackleBoxDetail/TackleBoxDetailStateSettings.asset";

  static constexpr std::int64_t InitState = kiv::Kiv::H("InitStateSelect");
  static constexpr std::int64_t InitStateSelect = kiv::Kiv::H("InitStateSelect");
  static constexpr std::int64_t TackleBoxEdit = kiv::Kiv::H("TackleBoxEdit");
  static constexpr std::int64_t TackleBoxSell = kiv::Kiv::H("TackleBoxSell");
  static constexpr std::int64_t SellTackleBoxEdit = kiv::Kiv::H("SellTackleBoxEdit");
  static constexpr std::int64_t SellTackleBoxRevoke = kiv::Kiv::H("SellTackleBoxRevoke");
  static constexpr std::int64_t SellTackleBoxEditPrice = kiv::Kiv::H("SellTackleBoxEditPrice");
  static constexpr std::int64_t AlertDialog = kiv::Kiv::H("AlertDialog");
};

}  // namespace nerolu
