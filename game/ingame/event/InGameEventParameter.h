#pragma once
// InGameEventParameter: the record of a cell event: the deck cell, the hit id where the
// publisher knows it (empty otherwise) and, from some publishers, the hit record. It
// carries no attributes (the attribute argument of the constructor is not kept), so the
// bus delivers it to every subscriber.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/event/EventParameter.h"
#include "game/ingame/state/InGameHitZavoData.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class InGameEventParameter : public kiv::ParameterChain<InGameEventParameter, kiv::EventParameter> {
 public:
  InGameEventParameter(std::int64_t id, ::nerolu::DeckPosition deckPosition, std::string hitId = {},
                       std::optional<InGameHitZavoData> hitZavoData = std::nullopt,
                       std::int64_t /*attribute*/ = 0)
      : ParameterChain(id),
        DeckPosition(deckPosition),
        HitId(std::move(hitId)),
        HitZavoData(std::move(hitZavoData)) {}

  ::nerolu::DeckPosition DeckPosition;
  std::string HitId;
  std::optional<InGameHitZavoData> HitZavoData;
};

/// Publishes the cell event `id` for the cell, without hit id or record.
void PublishInGameCellEvent(std::int64_t id, DeckPosition deckPosition);

}  // namespace nerolu
