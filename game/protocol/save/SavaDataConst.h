/*
 * Holds the save names and versions shared by the save code, so that reading, writing, deleting
 * and migrating a record all meet on the same constants. The SaveFileOf specialisations pair a
 * name with a version, and ChangeVersionLogic compares against the settings name. Names are
 * strings with one instance for the whole program, while versions are compile-time integers.
 */
#pragma once
// SavaDataConst: the game's save names and the version of each save file. Every version
// is 1 but the settings file's, which is 2.

#include <cstdint>
#include <string>

namespace nerolu {

struct SavaDataConst {
  static inline const std::string GameFlagSaveFileName = "GameFlag";
  static inline const std::string LocalNotificationSaveFileName = "LocalNotificationData";
  static inline const std::string WalletTransactionHistorySaveFileName = "WalletTransactionHistoryData";
  // ChangeVersionLogic recognises the settings record by comparing the save name with this string.
  static inline const std::string SettingSaveFileName = "SettingUISettingSaveFileData";
  static inline const std::string SortFilterLandListSaveFileName = "HomeUISortFilterLandListSaveFileData";
  static inline const std::string SortFilterMarketTackleListSaveFileName = "MarketUISortFilterMarketTackleListSaveFileData";
  // The tackle selection has three names, for the home, tackle list and tackle repair screens. The
  // tackle APIs start with the tackle list one.
  static inline const std::string HomeSortFilterTackleListSaveFileName = "HomeUISortFilterTackleListSaveFileData";
  // A second name for the item-craft selection, whose APIs start with the craft screen's name.
  static inline const std::string HomeSortFilterItemListSaveFileName = "HomeUISortFilterItemCraftListSaveFileData";
  static inline const std::string TackleListSortFilterTackleListSaveFileName = "TackleListUISortFilterTackleListSaveFileData";
  static inline const std::string TackleListSortFilterTackleBoxListSaveFileName =
      "TackleListUISortFilterTackleBoxListSaveFileData";
  static inline const std::string TackleListSortFilterZavoListSaveFileName = "TackleListUISortFilterZavoListSaveFileData";
  static inline const std::string TackleListSortFilterOtherListSaveFileName = "TackleListUISortFilterOtherListSaveFileData";
  static inline const std::string TackleRepairSortFilterTackleListSaveFileName =
      "TackleRepairUISortFilterTackleListSaveFileData";
  static inline const std::string CraftSortFilterTokenCraftListSaveFileName = "CraftUISortFilterTokenCraftListSaveFileData";
  static inline const std::string CraftSortFilterItemCraftListSaveFileName = "CraftUISortFilterItemCraftListSaveFileData";
  static inline const std::string CraftSortFilterAvatarCraftListSaveFileName =
      "CraftUISortFilterAvatarCraftListSaveFileData";
  static inline const std::string IapPurchaseReceiptSaveFileName = "IapPurchaseReceiptSaveData";
  static inline const std::string NewsDataSaveFileName = "HomeNewsDataSaveFileData";
  static inline const std::string ShopPromotionSaveFileName = "ShopShopPromotionSaveFileData";
  static inline const std::string AppReviewSaveFileName = "AppReviewDataSaveFileData";

  // Raising a version needs a matching case in ChangeVersionLogic::OnChangedVersion. Moving
  // NewsData from 1 to 2 without one makes the hook return true, which discards the stored file.
  static constexpr std::int32_t FlagSaveFileVersion = 1;
  static constexpr std::int32_t LocalNotificationSaveFileVersion = 1;
  static constexpr std::int32_t WalletTransactionHistorySaveFileVersion = 1;
  // The migration covers 1 to 2 only. Raising this to 3 would need cases for both 1 to 3 and 2 to
  // 3 to keep existing settings.
  static constexpr std::int32_t SettingSaveFileVersion = 2;
  // One version for the tackle selection under whichever of its names it is stored, so raising it
  // affects them all.
  static constexpr std::int32_t SortFilterTackleListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterLandListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterMarketTackleListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterZavoListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterOtherListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterTackleBoxListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterTokenCraftListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterItemCraftListSaveFileVersion = 1;
  static constexpr std::int32_t SortFilterAvatarCraftListSaveFileVersion = 1;
  static constexpr std::int32_t IapPurchaseReceiptSaveFileVersion = 1;
  static constexpr std::int32_t NewsDataSaveFileVersion = 1;
  static constexpr std::int32_t ShopPromotionSaveFileVersion = 1;
  static constexpr std::int32_t AppReviewSaveFileVersion = 1;
};

}  // namespace nerolu
