#include "game/app/gameplay/GamePlayPlaces.h"

namespace nerolu {

OrderedSlots<GamePlayPlaces::Registration>& GamePlayPlaces::Places() {
  static OrderedSlots<Registration> slots{
      "UIPageHeaderViewModel",
      "UIPageFooterViewModel",
      "InGameSettings",
      "FishingDeckViewModel",
  };
  return slots;
}

}  // namespace nerolu
