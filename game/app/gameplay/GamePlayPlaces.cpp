/*
 * Holds two lists of named slots, each created at its first call and then shared by the whole
 * process.
 */
#include "game/app/gameplay/GamePlayPlaces.h"

namespace nerolu {

OrderedSlots<GamePlayPlaces::Registration>& GamePlayPlaces::Places() {
  static OrderedSlots<Registration> slots{
      "UIPageHeaderViewModel",
      "UIPageFooterViewModel",
      "InGameSettings",
      "FishingDeckSettings",
      "FishingDeckViewModel",
      "AnimalService",
      "FishingDeckService",
      "IapPurchaseManager",
  };
  return slots;
}

OrderedSlots<GamePlayPlaces::ServiceEntry>& GamePlayPlaces::ServicePlaces() {
  // The deck starts before the animals, although the registration list has AnimalService ahead of
  // FishingDeckService.
  static OrderedSlots<ServiceEntry> slots{
      "FishingDeckService",
      "AnimalService",
  };
  return slots;
}

}  // namespace nerolu
