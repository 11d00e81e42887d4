#pragma once
// UIOtherDetailStateConst: the other-item detail page's state ids (each the name hash of
// its state's name) and the address of its state-settings asset (this page's lies outside
// the "Page" folder the other pages' assets share).

#include <cstdint>
#include <string_view>

#include "framework/core/util/Kiv.h"

namespace nerolu {

struct UIOtherDetailStateConst {
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/OtherDetail/OtherDetailStateSettings.asset";

  static constexpr std::int64_t InitState = kiv::Kiv::H("InitStateSelect");
  static constexpr std::int64_t InitStateSelect = kiv::Kiv::H("InitStateSelect");
  static constexpr std::int64_t OtherEdit = kiv::Kiv::H("OtherEdit");
  static constexpr std::int64_t OtherSell = kiv::Kiv::H("OtherSell");
  static constexpr std::int64_t SellOtherEdit = kiv::Kiv::H("SellOtherEdit");
  static constexpr std::int64_t SellOtherRevoke = kiv::Kiv::H("SellOtherRevoke");
  static constexpr std::int64_t SellOtherEditPrice = kiv::Kiv::H("SellOtherEditPrice");
  static constexpr std::int64_t AlertDialog = kiv::Kiv::H("AlertDialog");
};

}  // namespace nerolu
