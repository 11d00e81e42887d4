#pragma once
// UIShopDetailInfo: the card of one shop item: title, picture, an explanation that becomes
// scrollable when it runs past five lines, the remaining stock, the balloon of the ticket
// the player may use, the buy button and a bobbing bonus balloon (text, optional icon).
// Every draw sets all it owns, so a card reused for another item keeps nothing of the
// last one: the buy button, the scroll switch and the line check, the balloons and the
// bonus icon (only the current bonus's icon load may set the texture).
//
// UIShopDetailInfoViewModel: what the card shows; the shop page fills it from the game
// server's shop items.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/page/animation/IAnimatablePageObject.h"
#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/base/CommonListItemDetailInfoBase.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/engine/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/list/ScrollRect.h"

namespace nerolu {

struct ShopItemPack;
struct ShopItemBonus;
struct UserTicket;
class UIShopDetailInfo;

class UIShopDetailInfoViewModel : public kiv::ViewModelBase {
 public:
  UIShopDetailInfoViewModel() : kiv::ViewModelBase(true) {}

  ShopItemId Id;
  bool IsEnableSelect = false;
  bool IsEnableBackClick = false;
  bool BuyAndOpen = false;
  std::string Title;
  std::string ItemExplanation;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::optional<std::int32_t> InitialStockQuantity;
  std::optional<std::int32_t> StockQuantity;
  std::shared_ptr<UIBuyButtonViewModel> BuyButtonViewModel;
  bool IsIap = false;
  std::string IapProductId;
  std::shared_ptr<ShopItemPack> Pack;
  std::shared_ptr<ShopItemBonus> Bonus;
  std::function<plat::Task<>(std::shared_ptr<UIShopDetailInfo>)> OnBuyButtonClicked;
  std::shared_ptr<UserTicket> availableTicket;

  /// A ticket is present and its amount is above 0.
  [[nodiscard]] bool CanUseTicket() const noexcept;
};

class UIShopDetailInfo : public plat::Cloneable<UIShopDetailInfo, CommonListItemDetailInfoBase>,
                         public kiv::IAnimatablePageObject {
 public:
  static constexpr std::int32_t BuyTxtFontSize = 34;
  static constexpr std::int32_t BuyAndOpenTxtFontSize = 30;
  /// The explanation's visible lines; one more makes it scrollable.
  static constexpr std::int32_t LineCount = 5;
  static constexpr const char* kShopTable = "ShopString";

  UIShopDetailInfo() = default;
  UIShopDetailInfo(const UIShopDetailInfo& other);

  kiv::ComponentLink<UIText> titleText;
  kiv::ComponentLink<UIUrlImage> urlImage;
  kiv::ComponentLink<UIText> itemExplanationText;
  kiv::ComponentLink<plat::Transform> balloonArea;
  kiv::ComponentLink<UIText> stockQuantityText;
  kiv::ComponentLink<plat::Transform> ticketBalloonArea;
  kiv::ComponentLink<UIText> ticketStockText;
  kiv::ComponentLink<UIBuyButton> buyButton;
  kiv::ComponentLink<UIText> buyButtonText;
  kiv::ComponentLink<plat::ScrollRect> scrollRect;
  kiv::ComponentLink<plat::Image> scrollViewImage;
  kiv::ComponentLink<plat::RectTransform> bonusBalloon;
  kiv::ComponentLink<UIText> bonusBalloonText;
  kiv::ComponentLink<plat::RawImage> bonusIcon;
  float bonusBalloonMaxWidth = 850.0f;
  float bonusIconWidth = 96.0f;
  float bonusIconTextMargin = 20.0f;
  float bonusBalloonVerticalPadding = 24.0f;
  float bonusBalloonMinHeight = 80.0f;

  /// Tapping and back click, the buy button and the picture (together), then the binding.
  plat::Task<> InitializeAsync(std::shared_ptr<UIShopDetailInfoViewModel> viewModel, plat::CancellationToken token);
  /// Texts, stock, bonus and ticket; completes at once.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// The picture's load, only when it is neither shown nor loading.
  plat::Task<> LoadImageIfNotLoadingAsync(plat::CancellationToken token);
  /// Lays the bonus balloon out again and stores its protrusion.
  void AdjustBonusBalloonSize();
  /// Shows the ticket balloon with "TicketLeft" (one ticket) or "TicketsLeft".
  void SetTicketAppliedUI();
  /// Loads the bonus icon from a web address ("http…") or an asset address.
  plat::Task<> LoadBonusIconAsync(std::string url, plat::CancellationToken token);
  /// The buy button's handler: runs the model's buy handler with the card (not awaited).
  void OnClickBuyButton();

  [[nodiscard]] std::shared_ptr<UIText> StockQuantityText() const { return stockQuantityText.Get(*this); }
  [[nodiscard]] std::shared_ptr<UIBuyButton> BuyButton() const { return buyButton.Get(*this); }
  [[nodiscard]] bool HasBonusIcon() const;
  /// The bonus icon's world position; zero without an icon.
  [[nodiscard]] glm::vec3 BonusIconPosition() const;
  [[nodiscard]] bool IsShowStockQuantity() const;
  [[nodiscard]] float BonusProtrusion() const noexcept { return bonusProtrusion_; }
  [[nodiscard]] bool IsScrollEnabled() const noexcept { return isScrollEnabled_; }
  /// Times the explanation's lines were counted (for the benchmarks: none while nothing changed).
  [[nodiscard]] std::uint64_t LineMeasureCount() const noexcept { return lineMeasureCount_; }
  [[nodiscard]] std::shared_ptr<UIShopDetailInfoViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIShopDetailInfoViewModel>(ViewModel());
  }

  plat::Task<> OpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackOpenAsync(std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> CloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> BackCloseAsync(bool isHide, std::function<void()> callback, plat::CancellationToken token) override;
  plat::Task<> OnPushOpenAnimationAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  plat::Task<> OnPopOpenAnimationAsync(std::string beforePageName, std::string pageName, plat::CancellationToken token) override;

 protected:
  /// The line check: while not scrollable, counts the explanation's lines when its text or
  /// width changed, and makes it scrollable from the sixth line on.
  void Update() override;

 private:
  void ResetScroll();
  plat::Task<> OnClickBuyButtonImplAsync();

  float bonusProtrusion_ = 0.0f;
  bool isScrollEnabled_ = false;
  std::uint64_t bonusIconGeneration_ = 0;
  std::string measuredText_;
  float measuredWidth_ = -1.0f;
  std::uint64_t lineMeasureCount_ = 0;
};

}  // namespace nerolu
