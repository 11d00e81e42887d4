#pragma once
// UICardSelectButton: binds a plain button on a list card to the card's tap handler: each
// click of the Button on the same object calls OnClick of the nearest card at or above it
// (found when the button starts), so a press of the button selects the card as a tap does.

#include <memory>

#include "platform/engine/Component.h"

namespace nerolu {

class CommonListItemDetailInfoBase;

class UICardSelectButton : public plat::Cloneable<UICardSelectButton, plat::Behaviour> {
 public:
  UICardSelectButton() = default;
  /// A copy is bound again when it starts.
  UICardSelectButton(const UICardSelectButton& other) : Cloneable(other) {}

  /// The card the button selects, or null before the start or without one.
  [[nodiscard]] std::shared_ptr<CommonListItemDetailInfoBase> Card() const { return card_.lock(); }

 protected:
  void Start() override;

 private:
  std::weak_ptr<CommonListItemDetailInfoBase> card_;
  bool bound_ = false;
};

}  // namespace nerolu
