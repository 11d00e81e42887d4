#pragma once
// The list kinds besides the tackle kind (game/ui/list/tackle): for each, its row view
// model (the screen's, one per row), its kind description and the names of its list and
// row (UICommon<Kind>List, UICommon<Kind>ListItem), all from the templates of
// UICommonKindList.h. Two-card rows hold one or two ListData entries, the left card's
// first (the last row of an odd number holds one). Differences between kinds:
//   Item, Land            the selected mark is restored as the list's selection;
//   Other, TackleBox      Other/TackleBox rows show AssetIdMode, MarketOther/MarketTackleBox
//                         rows BuyMode, a row serving any other kind keeps its mode;
//   ZavoTabButton         the all-zavo tab is selected (reported to the screen) when a row
//                         object first binds it, once per row object;
//   Shop                  the row grows by its card's bonus protrusion, and a row shown
//                         again loads its card's picture when it has none;
//   SwapTokenSelect       no back click; the row writes its card into the row view model;
//   TransferHistory       no back click; the row's explorer button is enabled only for a
//                         transaction hash of "0x" and 64 hex digits with a chain id, and
//                         passes both on unchanged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/member/UIMemberDetailInfo.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/ranking/UIRankingDetailInfo.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/card/whale/UIWhaleHistoryDetailInfo.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/list/kinds/UICommonKindList.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"

namespace nerolu {

// --- row view models ----------------------------------------------------------------------

/// A row view model of two-card kinds: one or two entries, the left card's first.
template <class CardViewModel>
struct UICommonListItemEntry {
  std::shared_ptr<CardViewModel> DetailInfo;
};

class UICommonAvatarCraftListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonAvatarCraftListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIAvatarCraftDetailInfoViewModel> DetailInfo;
};
class UICommonCapsuleCraftListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonCapsuleCraftListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UICapsuleCraftDetailInfoViewModel> DetailInfo;
};
class UICommonZavoListItemViewModel : public kiv::ViewModelBase {
 public:
  using ListData = UICommonListItemEntry<UIZavoDetailInfoViewModel>;
  UICommonZavoListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonZavoListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), ZavoDetailDataList(std::move(entries)) {}
  std::optional<std::vector<ListData>> ZavoDetailDataList;
};
class UICommonZavoTabButtonListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonZavoTabButtonListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIZavoTabButtonViewModel> ZavoTabButton;
};
class UICommonItemCraftListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonItemCraftListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIItemCraftDetailInfoViewModel> DetailInfo;
};
class UICommonItemListItemViewModel : public kiv::ViewModelBase {
 public:
  using ListData = UICommonListItemEntry<UIItemDetailInfoViewModel>;
  UICommonItemListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonItemListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), ItemDetailDataList(std::move(entries)) {}
  std::optional<std::vector<ListData>> ItemDetailDataList;
};
class UICommonLandListItemViewModel : public kiv::ViewModelBase {
 public:
  using ListData = UICommonListItemEntry<UILandDetailInfoViewModel>;
  UICommonLandListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonLandListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), LandDetailDataList(std::move(entries)) {}
  std::optional<std::vector<ListData>> LandDetailDataList;
};
class UICommonMemberListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonMemberListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIMemberDetailInfoViewModel> DetailInfo;
};
class UICommonOtherListItemViewModel : public kiv::ViewModelBase {
 public:
  using ListData = UICommonListItemEntry<UIOtherDetailInfoViewModel>;
  UICommonOtherListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonOtherListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), OtherDetailDataList(std::move(entries)) {}
  std::optional<std::vector<ListData>> OtherDetailDataList;
};
class UICommonRankingListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonRankingListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIRankingDetailInfoViewModel> DetailInfo;
};
class UICommonShopListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonShopListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIShopDetailInfoViewModel> DetailInfo;
};
class UICommonSwapTokenSelectListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonSwapTokenSelectListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UISwapTokenSelectDetailInfoViewModel> DetailInfoViewModel;
  /// The card that shows the entry, written by the row once bound.
  std::weak_ptr<UISwapTokenSelectDetailInfo> DetailInfo;
};
class UICommonTackleBoxListItemViewModel : public kiv::ViewModelBase {
 public:
  using ListData = UICommonListItemEntry<UITackleBoxDetailInfoViewModel>;
  UICommonTackleBoxListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonTackleBoxListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), TackleBoxDetailDataList(std::move(entries)) {}
  std::optional<std::vector<ListData>> TackleBoxDetailDataList;
};
class UICommonTicketListItemViewModel : public kiv::ViewModelBase {
 public:
  using ListData = UICommonListItemEntry<UITicketDetailInfoViewModel>;
  UICommonTicketListItemViewModel() : kiv::ViewModelBase(true) {}
  explicit UICommonTicketListItemViewModel(std::vector<ListData> entries)
      : kiv::ViewModelBase(true), TicketDetailDataList(std::move(entries)) {}
  std::optional<std::vector<ListData>> TicketDetailDataList;
};
class UICommonTokenCraftListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonTokenCraftListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UITokenCraftDetailInfoViewModel> DetailInfo;
};
class UICommonTransferHistoryListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonTransferHistoryListItemViewModel() : kiv::ViewModelBase(true) {}
  /// Called with the entry's transaction hash and chain id.
  std::function<void(const std::string& transactionHash, const std::string& chainId)> OnClickOpenWebViewButtonAction;
  std::shared_ptr<UITokenTransferHistoryDetailInfoViewModel> DetailInfoViewModel;
};
class UICommonTransferNFTListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonTransferNFTListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UITransferNFTViewModel> TransferNftViewModel;
};
class UICommonWhaleHistoryListItemViewModel : public kiv::ViewModelBase {
 public:
  UICommonWhaleHistoryListItemViewModel() : kiv::ViewModelBase(true) {}
  std::shared_ptr<UIWhaleHistoryDetailInfoViewModel> DetailInfo;
};

// --- kind descriptions ----------------------------------------------------------------------

namespace listkind {

template <class C, class Row, auto Field>
struct One {
  using Card = C;
  using RowViewModel = Row;
  static constexpr std::size_t CardCount = 1;
  static auto Cards(const Row& row) { return row.*Field; }
};
template <class C, class Row, auto Field>
struct Two {
  using Card = C;
  using RowViewModel = Row;
  static constexpr std::size_t CardCount = 2;
  static const auto& Cards(const Row& row) { return row.*Field; }
};

using AvatarCraft = One<UIAvatarCraftDetailInfo, UICommonAvatarCraftListItemViewModel, &UICommonAvatarCraftListItemViewModel::DetailInfo>;
using CapsuleCraft =
    One<UICapsuleCraftDetailInfo, UICommonCapsuleCraftListItemViewModel, &UICommonCapsuleCraftListItemViewModel::DetailInfo>;
using Zavo = Two<UIZavoDetailInfo, UICommonZavoListItemViewModel, &UICommonZavoListItemViewModel::ZavoDetailDataList>;
using ZavoTabButton =
    One<UIZavoTabButton, UICommonZavoTabButtonListItemViewModel, &UICommonZavoTabButtonListItemViewModel::ZavoTabButton>;
using ItemCraft = One<UIItemCraftDetailInfo, UICommonItemCraftListItemViewModel, &UICommonItemCraftListItemViewModel::DetailInfo>;
struct Item : Two<UIItemDetailInfo, UICommonItemListItemViewModel, &UICommonItemListItemViewModel::ItemDetailDataList> {
  static constexpr bool RestoresSelection = true;
};
struct Land : Two<UILandDetailInfo, UICommonLandListItemViewModel, &UICommonLandListItemViewModel::LandDetailDataList> {
  static constexpr bool RestoresSelection = true;
};
using Member = One<UIMemberDetailInfo, UICommonMemberListItemViewModel, &UICommonMemberListItemViewModel::DetailInfo>;
struct Other : Two<UIOtherDetailInfo, UICommonOtherListItemViewModel, &UICommonOtherListItemViewModel::OtherDetailDataList> {
  static std::optional<UIOtherDetailInfo::DisplayMode> DisplayModeOf(CommonListType type) noexcept;
};
using Ranking = One<UIRankingDetailInfo, UICommonRankingListItemViewModel, &UICommonRankingListItemViewModel::DetailInfo>;
using Shop = One<UIShopDetailInfo, UICommonShopListItemViewModel, &UICommonShopListItemViewModel::DetailInfo>;
struct SwapTokenSelect : One<UISwapTokenSelectDetailInfo, UICommonSwapTokenSelectListItemViewModel,
                             &UICommonSwapTokenSelectListItemViewModel::DetailInfoViewModel> {
  static constexpr bool HasBackClick = false;
};
struct TackleBox
    : Two<UITackleBoxDetailInfo, UICommonTackleBoxListItemViewModel, &UICommonTackleBoxListItemViewModel::TackleBoxDetailDataList> {
  static std::optional<UITackleBoxDetailInfo::DisplayMode> DisplayModeOf(CommonListType type) noexcept;
};
using Ticket = Two<UITicketDetailInfo, UICommonTicketListItemViewModel, &UICommonTicketListItemViewModel::TicketDetailDataList>;
using TokenCraft = One<UITokenCraftDetailInfo, UICommonTokenCraftListItemViewModel, &UICommonTokenCraftListItemViewModel::DetailInfo>;
struct TransferHistory : One<UITokenTransferHistoryDetailInfo, UICommonTransferHistoryListItemViewModel,
                             &UICommonTransferHistoryListItemViewModel::DetailInfoViewModel> {
  static constexpr bool HasBackClick = false;
};
using TransferNFT =
    One<UITransferNFT, UICommonTransferNFTListItemViewModel, &UICommonTransferNFTListItemViewModel::TransferNftViewModel>;
using WhaleHistory =
    One<UIWhaleHistoryDetailInfo, UICommonWhaleHistoryListItemViewModel, &UICommonWhaleHistoryListItemViewModel::DetailInfo>;

}  // namespace listkind

// --- lists and rows -------------------------------------------------------------------------

using UICommonAvatarCraftList = UICommonKindList<listkind::AvatarCraft>;
using UICommonAvatarCraftListItem = UICommonKindListItem<listkind::AvatarCraft>;
using UICommonCapsuleCraftList = UICommonKindList<listkind::CapsuleCraft>;
using UICommonCapsuleCraftListItem = UICommonKindListItem<listkind::CapsuleCraft>;
using UICommonZavoList = UICommonKindList<listkind::Zavo>;
using UICommonZavoListItem = UICommonKindListItem<listkind::Zavo>;
using UICommonZavoTabButtonList = UICommonKindList<listkind::ZavoTabButton>;
using UICommonItemCraftList = UICommonKindList<listkind::ItemCraft>;
using UICommonItemCraftListItem = UICommonKindListItem<listkind::ItemCraft>;
using UICommonItemList = UICommonKindList<listkind::Item>;
using UICommonItemListItem = UICommonKindListItem<listkind::Item>;
using UICommonLandList = UICommonKindList<listkind::Land>;
using UICommonLandListItem = UICommonKindListItem<listkind::Land>;
using UICommonMemberList = UICommonKindList<listkind::Member>;
using UICommonMemberListItem = UICommonKindListItem<listkind::Member>;
using UICommonOtherList = UICommonKindList<listkind::Other>;
using UICommonOtherListItem = UICommonKindListItem<listkind::Other>;
using UICommonRankingList = UICommonKindList<listkind::Ranking>;
using UICommonRankingListItem = UICommonKindListItem<listkind::Ranking>;
using UICommonShopList = UICommonKindList<listkind::Shop>;
using UICommonSwapTokenSelectList = UICommonKindList<listkind::SwapTokenSelect>;
using UICommonTackleBoxList = UICommonKindList<listkind::TackleBox>;
using UICommonTackleBoxListItem = UICommonKindListItem<listkind::TackleBox>;
using UICommonTicketList = UICommonKindList<listkind::Ticket>;
using UICommonTicketListItem = UICommonKindListItem<listkind::Ticket>;
using UICommonTokenCraftList = UICommonKindList<listkind::TokenCraft>;
using UICommonTokenCraftListItem = UICommonKindListItem<listkind::TokenCraft>;
using UICommonTransferHistoryList = UICommonKindList<listkind::TransferHistory>;
using UICommonTransferNFTList = UICommonKindList<listkind::TransferNFT>;
using UICommonTransferNFTListItem = UICommonKindListItem<listkind::TransferNFT>;
using UICommonWhaleHistoryList = UICommonKindList<listkind::WhaleHistory>;
using UICommonWhaleHistoryListItem = UICommonKindListItem<listkind::WhaleHistory>;

/// The zavo tab row: reports the all-zavo tab to the screen when it first binds it.
class UICommonZavoTabButtonListItem final
    : public plat::Cloneable<UICommonZavoTabButtonListItem, UICommonKindListItemCore<listkind::ZavoTabButton>> {
 public:
  UICommonZavoTabButtonListItem() = default;
  UICommonZavoTabButtonListItem(const UICommonZavoTabButtonListItem& other) = default;
  [[nodiscard]] bool IsSetAllButton() const noexcept { return _isSetAllButton; }

 protected:
  void AfterCardSetUp(const std::shared_ptr<UICommonListSelectableBase>& list, const CardPtr& card,
                      const ModelPtr& cardModel) override;

 private:
  bool _isSetAllButton = false;
};

/// The shop row: sized for its card's bonus balloon; reloads a missing picture when shown again.
class UICommonShopListItem final : public plat::Cloneable<UICommonShopListItem, UICommonKindListItemCore<listkind::Shop>> {
 public:
  UICommonShopListItem() = default;
  UICommonShopListItem(const UICommonShopListItem& other);
  void SetActiveIfLoaded() override;
  /// The row's height and the card's position for the card's bonus protrusion.
  void ApplyBonusReservation();

 protected:
  void AfterCardSetUp(const std::shared_ptr<UICommonListSelectableBase>& list, const CardPtr& card,
                      const ModelPtr& cardModel) override;
  void AfterCardsSetUp() override { ApplyBonusReservation(); }

 private:
  std::weak_ptr<plat::RectTransform> _itemRect;
  std::weak_ptr<plat::RectTransform> _cardRect;
  bool _rectsTaken = false;
  float _baseItemHeight = 0.0f;
  float _baseCardPosY = 0.0f;
  bool _baseCaptured = false;
  std::weak_ptr<UIShopDetailInfo> _currentShopDetailInfo;
};

/// The token choice row: writes its card into the row view model once bound.
class UICommonSwapTokenSelectListItem final
    : public plat::Cloneable<UICommonSwapTokenSelectListItem, UICommonKindListItemCore<listkind::SwapTokenSelect>> {
 public:
  UICommonSwapTokenSelectListItem() = default;
  UICommonSwapTokenSelectListItem(const UICommonSwapTokenSelectListItem& other) = default;

 protected:
  void AfterViewBinding(const ModelPtr& rowModel) override;
};

/// The transfer history row: its explorer button opens the entry's transaction.
class UICommonTransferHistoryListItem final
    : public plat::Cloneable<UICommonTransferHistoryListItem, UICommonKindListItemCore<listkind::TransferHistory>> {
 public:
  UICommonTransferHistoryListItem() = default;
  UICommonTransferHistoryListItem(const UICommonTransferHistoryListItem& other);

  kiv::ComponentLink<plat::Button> openWebViewButton;

  /// Calls the row model's action with the entry's hash and chain id (nothing without one).
  void OnClickOpenWebViewButton();
  /// Whether the explorer may open `transactionHash` on `chainId`: "0x" and 64 hex digits, and a chain id.
  [[nodiscard]] static bool IsOpenableTransaction(std::string_view transactionHash, std::string_view chainId) noexcept;

 protected:
  void Start() override;
  void AfterShown(const ModelPtr& rowModel) override;
};

}  // namespace nerolu
