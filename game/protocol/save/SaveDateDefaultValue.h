#pragma once
// SaveDateDefaultValue: the record each save file starts with when there is none. Every
// call makes a fresh record that the caller may change.

#include <memory>
#include <string>

#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

struct SaveDateDefaultValue {
  static constexpr std::int32_t DefaultVolume = 7;
  static constexpr bool DefaultIsVibration = true;

  /// "60Fps", volumes 7, vibration on, and the localisation key of the first localisation
  /// entry whose locale code is the device language's ("ja", "zh-CN", "zh-Hant", else
  /// "en-US"); empty when no entry has it.
  [[nodiscard]] static std::shared_ptr<UISettingData> DefaultUISettingData();
  [[nodiscard]] static std::shared_ptr<LocalNotificationData> DefaultLocalNotificationData();
  [[nodiscard]] static std::shared_ptr<WalletTransactionHistoryData> DefaultWalletTransactionHistoryData();
  [[nodiscard]] static std::shared_ptr<IapPurchaseReceiptSaveData> DefaultIapPurchaseReceiptSaveData();
  [[nodiscard]] static std::shared_ptr<NewsData> DefaultNewsData();
  [[nodiscard]] static std::shared_ptr<ShopPromotionData> DefaultShopPromotionData();
  [[nodiscard]] static std::shared_ptr<AppReviewData> DefaultAppReviewData();
  [[nodiscard]] static std::shared_ptr<UISortFilterAvatarCraftListData> DefaultSortFilterAvatarCraftListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterZavoListData> DefaultSortFilterZavoListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterItemCraftListData> DefaultSortFilterItemCraftListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterLandListData> DefaultSortFilterLandListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterMarketTackleListData> DefaultSortFilterMarketTackleListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterOtherListData> DefaultSortFilterOtherListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterTackleBoxListData> DefaultSortFilterTackleBoxListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterTackleListData> DefaultSortFilterTackleListData();
  [[nodiscard]] static std::shared_ptr<UISortFilterTokenCraftListData> DefaultSortFilterTokenCraftListData();
  /// MaxOwnedTackleRarity "Default", everything else empty.
  [[nodiscard]] static std::shared_ptr<LocalUserData> DefaultLocalUserData();

  /// The locale code the settings look for on this device ("ja", "zh-CN", "zh-Hant", "en-US").
  [[nodiscard]] static std::string DeviceLocaleCode();
};

}  // namespace nerolu
