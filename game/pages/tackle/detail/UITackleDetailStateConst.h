/*
 * Compile-time constants that code handling the page compares or passes as 64-bit ids, with no
 * object to create and no state kept. The hash input is the whole identity of a state: changing a
 * single letter of a literal changes its id, while renaming the constant alone does not. Because
 * the ids are constant expressions, they can serve as case labels.
 */
#pragma once
// UITackleDetailStateConst: the tackle detail page's state ids (each the name hash of its
// state's name) and the address of its state-settings asset.

#include <cstdint>
#include <string_view>

#include "framework/core/util/Kiv.h"

namespace nerolu {

struct UITackleDetailStateConst {
  static constexpr std::string_view FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/TackleDetail/TackleDetailStateSettings.asset";

  // Same literal as InitStateSelect, so both names hold one value and compare equal. A switch that
  // lists both as case labels does not compile.
  static constexpr std::int64_t InitState = kiv::Kiv::H("InitStateSelect");
  static constexpr std::int64_t InitStateSelect = kiv::Kiv::H("InitStateSelect");
  static constexpr std::int64_t TackleEdit = kiv::Kiv::H("TackleEdit");
  static constexpr std::int64_t TackleAddPoint = kiv::Kiv::H("TackleAddPoint");
  static constexpr std::int64_t TackleLvUp = kiv::Kiv::H("TackleLvUp");
  static constexpr std::int64_t TackleUnlockSkill = kiv::Kiv::H("TackleUnlockSkill");
  static constexpr std::int64_t TacklePowerUp = kiv::Kiv::H("TacklePowerUp");
  static constexpr std::int64_t TackleBoost = kiv::Kiv::H("TackleBoost");
  static constexpr std::int64_t TackleSell = kiv::Kiv::H("TackleSell");
  static constexpr std::int64_t SellTackleEdit = kiv::Kiv::H("SellTackleEdit");
  static constexpr std::int64_t SellTackleRevoke = kiv::Kiv::H("SellTackleRevoke");
  static constexpr std::int64_t SellTackleEditPrice = kiv::Kiv::H("SellTackleEditPrice");
  static constexpr std::int64_t TackleMarketBuy = kiv::Kiv::H("TackleMarketBuy");
  static constexpr std::int64_t AlertDialog = kiv::Kiv::H("AlertDialog");
};

}  // namespace nerolu
