#pragma once
// UITShopBuyDialog, key "TShopBuy": the purchase confirmation of one shop item: header,
// name, picture and explanation; the price as a cost row (the ticket count and name on the
// orange button for a ticket, "Free" on the orange button for a free item, the price on the
// blue one otherwise); the pack's amount range with dollar values; its drop rates and drop
// list in pop-ups; the bonus balloon with its stock line. The decision runs the page's
// purchase with the card's ShopItemId, then closes with "Decision" (at once without one; a
// failing purchase leaves the dialog open). Pictures from the web load only from https
// addresses; other addresses name assets.
//
// Template fields (paths from the dialog's object), besides the dialog base's:
// "headerText", "itemNameText", "itemDescriptionText", "bonusBalloonText" (UIText),
// "urlImage" (UIUrlImage), "consumePointValue" (UIConsumePointValue), "scrollRect"
// (ScrollRect), "minMaxValue" (UICommonMinMaxValue), "probabilityPopup", "dropListPopup"
// (UIHelpPopup), "dropListButton" (Button), "confirmButton" (UIButton), "blueButtonImage",
// "orangeButtonImage" (objects), "bonusBalloon" (a rectangle), "bonusIcon" (RawImage), and
// the balloon's layout numbers "bonusBalloonMaxWidth", "bonusIconWidth",
// "bonusIconTextMargin", "bonusBalloonVerticalPadding", "bonusBalloonMinHeight".

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/shop/UICommonMinMaxValue.h"
#include "game/ui/dialog/shop/UITShopBuyDialogViewModel.h"
#include "game/ui/help/UIHelpPopup.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/list/ScrollRect.h"

namespace nerolu {

struct ShopItemPack;

class UITShopBuyDialog : public UIGameDialog<UITShopBuyDialog, UITShopBuyDialogViewModel> {
 public:
  UITShopBuyDialog() = default;
  UITShopBuyDialog(const UITShopBuyDialog& other);
  /// Names the view (and its min-max part) for templates under their class names.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<UIText> headerText;
  kiv::ComponentLink<UIText> itemNameText;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> itemDescriptionText;
  kiv::ComponentLink<UIConsumePointValue> consumePointValue;
  kiv::ComponentLink<plat::ScrollRect> scrollRect;
  kiv::ComponentLink<UICommonMinMaxValue> minMaxValue;
  kiv::ComponentLink<UIHelpPopup> probabilityPopup;
  kiv::ComponentLink<plat::Button> dropListButton;
  kiv::ComponentLink<UIHelpPopup> dropListPopup;
  kiv::ComponentLink<UIButton> confirmButton;
  kiv::ComponentLink<plat::Transform> blueButtonImage;
  kiv::ComponentLink<plat::Transform> orangeButtonImage;
  kiv::ComponentLink<plat::RectTransform> bonusBalloon;
  kiv::ComponentLink<UIText> bonusBalloonText;
  kiv::ComponentLink<plat::RawImage> bonusIcon;
  float bonusBalloonMaxWidth = 850.0f;
  float bonusIconWidth = 96.0f;
  float bonusIconTextMargin = 20.0f;
  float bonusBalloonVerticalPadding = 24.0f;
  float bonusBalloonMinHeight = 80.0f;

  /// The drop-list button's handler registered once, then the view model bound with a
  /// forced refresh.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  /// The drop-rate pop-up's text for `pack` (none when it has no rates).
  [[nodiscard]] static std::optional<std::string> ProbabilityText(const ShopItemPack& pack);
  /// The drop-list pop-up's text for `pack` (none when it has no drop list).
  [[nodiscard]] static std::optional<std::string> DropListText(const ShopItemPack& pack);
  /// True for an address a picture may load from: an https address, or an asset address
  /// (one that does not begin with "http").
  [[nodiscard]] static bool IsLoadablePicture(const std::string& address);

  plat::Task<> SetProbabilityPopup(plat::CancellationToken cancelToken);
  plat::Task<> SetDropListPopup(plat::CancellationToken cancelToken);
  /// The bonus icon's picture (started without waiting).
  plat::Task<> LoadBonusIconAsync(std::string url, plat::CancellationToken cancelToken);

  void OnClickDecision();
  plat::Task<> OnClickDecisionImplAsync(plat::CancellationToken cancelToken);
  void OnClickProbabilityButton();
  void OnClickDropListButton();

  /// The cost row's view model the dialog built last.
  [[nodiscard]] std::shared_ptr<UIConsumePointValueViewModel> ConsumePointValueData() const { return consumePointValueData_; }

 private:
  static void TogglePopup(const std::shared_ptr<UIHelpPopup>& popup);
  void DrawBonusBalloon(const UIShopDetailInfoViewModel& card);

  std::shared_ptr<UIConsumePointValueViewModel> consumePointValueData_;
  bool isDropListHandlerRegistered_ = false;
  std::uint64_t bonusLoads_ = 0;
};

/// The results UITShopBuyDialog closes with.
struct UITShopBuyDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
