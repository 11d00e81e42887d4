/*
 * Binds a picture address to the item's image view and keeps the unawaited load in a task scope
 * that is disposed with the part.
 */
#include "game/deck/parts/FishingDeckItem.h"

#include "game/ui/controls/image/UIUrlImage.h"

namespace nerolu {

// The task scope is not copied, so a clone starts without the source's running loads.
FishingDeckItem::FishingDeckItem(const FishingDeckItem& other)
    : Cloneable(other),
      itemImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.itemImage, other)),
      canvas(kiv::ComponentLink<plat::Canvas>::CopyFor(other.canvas, other)) {}

void FishingDeckItem::ShowDeckItem(const std::string& itemImageUrl) {
  const auto image = itemImage.Get(*this);
  if (!image) return;
  tasks_.Adopt(image->InitializeAsync(std::make_shared<UIUrlImageViewModel>(itemImageUrl), {}));
}

void FishingDeckItem::OnDestroy() { tasks_.Dispose(); }

}  // namespace nerolu
