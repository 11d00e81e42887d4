#pragma once
// ModifyDeckCellSetInfo: the home page's pending edit of one deck position. An entry whose
// land is valid speaks for all three of its position's values ("-1" in it means empty); an
// entry whose land is "-1" is not in use and its position shows what the server has.

#include "game/protocol/ValueObjects.h"

namespace nerolu {

/// An id of the kind holding the invalid text "-1".
template <class Id>
[[nodiscard]] Id InvalidIdOf() {
  Id id;
  id.SetInvalid();
  return id;
}

struct ModifyDeckCellSetInfo {
  ::nerolu::DeckPosition Position{DeckPosition::InvalidValue};
  ::nerolu::LandId LandId = InvalidIdOf<::nerolu::LandId>();
  ::nerolu::TackleId TackleId = InvalidIdOf<::nerolu::TackleId>();
  /// The last valid tackle a setter wrote; kept when the tackle is taken off, so that a
  /// swap can still hand it on.
  ::nerolu::TackleId LastValidTackleId = InvalidIdOf<::nerolu::TackleId>();
  ::nerolu::ItemId ItemId = InvalidIdOf<::nerolu::ItemId>();
};

}  // namespace nerolu
