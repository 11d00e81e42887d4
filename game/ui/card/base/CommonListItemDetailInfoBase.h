#pragma once
// CommonListItemDetailInfoBase: what every card shares. Three actions hand the card to
// whoever set them (the list row that shows it): tap and long press of the select button,
// and the back-click button. The select frame, the selected mark and the back-click area
// always cover the card's laid-out background: they are fitted when the card starts and
// whenever tapping is enabled or the mark changes. Tapping and back clicking start off,
// so the mark shows nothing until a binding enables tapping.
//
// UIAssetId: one text showing an asset id ("#" and the id for tackles and tackle boxes).

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/button/KivExpansionButton.h"
#include "framework/ui/view/ViewBase.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class CommonListItemDetailInfoBase : public kiv::ViewBase {
 public:
  /// Called with the card.
  using CardAction = std::function<void(const std::shared_ptr<CommonListItemDetailInfoBase>&)>;

  kiv::ComponentLink<plat::RectTransform> bgRect;
  kiv::ComponentLink<plat::RectTransform> selectButtonRect;
  kiv::ComponentLink<kiv::KivExpansionButton> selectExpansionButton;
  kiv::ComponentLink<plat::RectTransform> selectedRect;
  kiv::ComponentLink<kiv::KivExpansionButton> backClickExpansionButton;
  kiv::ComponentLink<plat::RectTransform> backClickRect;
  kiv::ComponentLink<plat::Transform> setInfoArea;
  kiv::ComponentLink<UIText> setInfoText;
  CardAction OnLongSelectAction;
  CardAction OnSelectAction;
  CardAction OnBackClickAction;

  /// True: fits the frames and shows the select frame; false: hides the frame and the mark.
  void SetEnableSelect(bool isEnable);
  /// Shows or hides the back-click button.
  void SetEnableBackClick(bool isEnable);
  /// Fits the frames; while tapping is enabled shows the frame and shows or hides the mark.
  void SetSelectDisplay(bool isSelect);
  /// Shows the info strip with `text`.
  void SetInfoText(const std::string& text);
  /// Lays the background out at once and sizes the three frames to it.
  void FitDynamicLayoutSize();
  /// The button handlers: each calls its action with the card, when set.
  void OnClick();
  void OnLongDown();
  void OnBackClick();
  [[nodiscard]] bool IsEnableSelect() const noexcept { return _isEnableSelect; }
  [[nodiscard]] bool IsEnableBackClick() const noexcept { return _isEnableBackClick; }

 protected:
  CommonListItemDetailInfoBase() = default;
  CommonListItemDetailInfoBase(const CommonListItemDetailInfoBase& other);
  /// Wires the buttons to the handlers and fits the frames once.
  void Start() override;

 private:
  void Invoke(const CardAction& action);

  bool _isEnableSelect = false;
  bool _isEnableBackClick = false;
};

class UIAssetId : public plat::Cloneable<UIAssetId> {
 public:
  UIAssetId() = default;
  UIAssetId(const UIAssetId& other) : Cloneable(other), text(kiv::ComponentLink<UIText>::CopyFor(other.text, other)) {}

  kiv::ComponentLink<UIText> text;

  void SetAssetId(const std::string& assetId);
};

}  // namespace nerolu
