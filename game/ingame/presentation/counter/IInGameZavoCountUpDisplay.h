#pragma once
// IInGameZavoCountUpDisplay: the page's count-up display of a booked catch (the zavo size
// and the yield it brought), as the catch-counter kind asks for it. The in-game page view
// provides it.

#include "game/protocol/Enums.h"
#include "platform/async/Task.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class IInGameZavoCountUpDisplay {
 public:
  virtual ~IInGameZavoCountUpDisplay() = default;
  /// Plays the count-up of a catch of `zavoType` that brought `yieldsAmount` (the server's
  /// amount, exactly).
  virtual plat::Task<> PlayZavoStatusCountUpAnim(EZavoType zavoType, plat::Decimal yieldsAmount,
                                                 plat::CancellationToken cancelToken) = 0;
};

}  // namespace nerolu
