#include "game/app/gameplay/GamePlayPlaces.h"

namespace nerolu {

OrderedSlots<GamePlayPlaces::Registration>& GamePlayPlaces::Places() {
  static OrderedSlots<Registration> slots{
      "UIPageHeaderViewModel",
      "UIPageFooterViewModel",
      "InGameSettings",
      "FishingDeckSettings",
      "FishingDeckViewModel",
      "FishingDeckService",
  };
  return slots;
}

}  // namespace nerolu
