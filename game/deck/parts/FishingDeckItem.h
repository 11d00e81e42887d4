#pragma once
// FishingDeckItem: the item placed on a deck cell: a web or asset picture (UIUrlImage)
// drawn by its own canvas, whose sorting the cell controls. Showing an item binds a new
// image view model and lets the picture load in the background.

#include <memory>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "framework/ui/base/ComponentLink.h"
#include "platform/engine/Component.h"
#include "platform/ui/canvas/Canvas.h"

namespace nerolu {

class UIUrlImage;

class FishingDeckItem : public plat::Cloneable<FishingDeckItem> {
 public:
  FishingDeckItem() = default;
  FishingDeckItem(const FishingDeckItem& other);

  kiv::ComponentLink<UIUrlImage> itemImage;
  kiv::ComponentLink<plat::Canvas> canvas;

  [[nodiscard]] std::shared_ptr<plat::Canvas> Canvas() const { return canvas.Get(*this); }
  /// Binds a new image view model showing `itemImageUrl`; the load is not awaited and ends
  /// with the part. Nothing without an image view.
  void ShowDeckItem(const std::string& itemImageUrl);

 protected:
  void OnDestroy() override;

 private:
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
