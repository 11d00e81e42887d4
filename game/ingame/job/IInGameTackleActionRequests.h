#pragma once
// IInGameTackleActionRequests: what the hit signs and the tackle and skill action kinds ask
// of the tackle action job: a cell's current and previous tackle action, a request for
// another one, and finishing the current one or one kind if it plays. The tackle action job
// implements it.

#include "game/app/asset/AssetKinds.h"
#include "game/ingame/state/InGameCatchZavoParameter.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class IInGameTackleActionRequests {
 public:
  virtual ~IInGameTackleActionRequests() = default;
  /// The tackle action the cell plays now.
  [[nodiscard]] virtual InGameTackleActionKind TackleActionStateKind(DeckPosition position) const = 0;
  /// The tackle action the cell played before its current one.
  [[nodiscard]] virtual InGameTackleActionKind GetPrevAction(DeckPosition position) const = 0;
  /// Requests `actionKind` on the cell (played at the job's next update unless `isForceUpdate`).
  virtual void PlayAction(DeckPosition position, InGameTackleActionKind actionKind,
                          InGameTackleActionParameter parameter, bool isStopPre, bool isForceChange,
                          bool isForceUpdate) = 0;
  /// Finishes the cell's current action.
  virtual void Finish(DeckPosition position) = 0;
  /// Finishes the cell's player of `actionKind` when it plays.
  virtual void FinishActionIfPlaying(DeckPosition position, InGameTackleActionKind actionKind) = 0;
};

}  // namespace nerolu
