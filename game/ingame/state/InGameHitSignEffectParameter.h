#pragma once
// InGameHitSignEffectParameter: what a cell's hit sign shows: the cell, the zavo whose
// shadow it is, and the announced bite time (left at its default for a fake sign).

#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "platform/time/DateTime.h"

namespace nerolu {

struct InGameHitSignEffectParameter {
  InGameHitSignEffectParameter() = default;
  InGameHitSignEffectParameter(::nerolu::DeckPosition position, EZavoType zavoType)
      : DeckPosition(position), ZavoType(zavoType) {}
  InGameHitSignEffectParameter(::nerolu::DeckPosition position, EZavoType zavoType, plat::DateTime hitTime)
      : DeckPosition(position), ZavoType(zavoType), HitTime(hitTime) {}

  ::nerolu::DeckPosition DeckPosition{0};
  EZavoType ZavoType = EZavoType::S;
  plat::DateTime HitTime{};
};

}  // namespace nerolu
