/*
 * Builds the starting record for each save file, mostly as a plain new object with a few fields
 * set on top. The settings record is the only one that looks outside: it asks the platform for the
 * system language and the ProjectLocalizeSettings hook for the matching entry. The read APIs call
 * these functions while they are being constructed, so that hook should be installed before a
 * settings read API is made.
 */
#include "game/protocol/save/SaveDateDefaultValue.h"

#include <nlohmann/json.hpp>

#include "game/protocol/save/SaveDataHooks.h"
#include "platform/engine/Application.h"

namespace nerolu {

// The returned codes must match localeCode in the localisation entries exactly, since they are
// compared as whole strings: "zh-TW" would not match "zh-Hant". A language not listed, such as
// French, gives "en-US".
std::string SaveDateDefaultValue::DeviceLocaleCode() {
  switch (plat::Application::systemLanguage()) {
    case plat::SystemLanguage::Japanese:
      return "ja";
    case plat::SystemLanguage::ChineseSimplified:
      return "zh-CN";
    case plat::SystemLanguage::ChineseTraditional:
      return "zh-Hant";
    default:
      return "en-US";
  }
}

std::shared_ptr<UISettingData> SaveDateDefaultValue::DefaultUISettingData() {
  auto d = std::make_shared<UISettingData>();
  d->Fps = "60Fps";
  d->BgmVolume = DefaultVolume;
  d->SeVolume = DefaultVolume;
  // The same constant is used by ChangeVersionLogic when it fills in AdVolume, so new and migrated
  // settings start at the same level.
  d->AdVolume = DefaultVolume;
  d->IsVibration = DefaultIsVibration;
  // Without the hook, Language keeps its initial value and the other settings still apply.
  if (SaveDataHooks::ProjectLocalizeSettings) {
    const std::string code = DeviceLocaleCode();
    // The returned vector lives until the loop ends, and the key is copied into the record before
    // that. On a Japanese device, the first entry with "ja" gives its localizeKey and the break
    // ignores later ones.
    for (const auto& entry : SaveDataHooks::ProjectLocalizeSettings()) {
      if (entry.localeCode == code) {
        d->Language = entry.localizeKey;
        break;
      }
    }
  }
  return d;
}

// Nothing is set on top here, so the starting values are those of the record type; the one-line
// functions below work the same way.
std::shared_ptr<LocalNotificationData> SaveDateDefaultValue::DefaultLocalNotificationData() {
  return std::make_shared<LocalNotificationData>();
}
std::shared_ptr<WalletTransactionHistoryData> SaveDateDefaultValue::DefaultWalletTransactionHistoryData() {
  return std::make_shared<WalletTransactionHistoryData>();
}
std::shared_ptr<IapPurchaseReceiptSaveData> SaveDateDefaultValue::DefaultIapPurchaseReceiptSaveData() {
  return std::make_shared<IapPurchaseReceiptSaveData>();
}
std::shared_ptr<NewsData> SaveDateDefaultValue::DefaultNewsData() { return std::make_shared<NewsData>(); }
std::shared_ptr<ShopPromotionData> SaveDateDefaultValue::DefaultShopPromotionData() {
  return std::make_shared<ShopPromotionData>();
}
std::shared_ptr<AppReviewData> SaveDateDefaultValue::DefaultAppReviewData() { return std::make_shared<AppReviewData>(); }

std::shared_ptr<UISortFilterAvatarCraftListData> SaveDateDefaultValue::DefaultSortFilterAvatarCraftListData() {
  return std::make_shared<UISortFilterAvatarCraftListData>();
}
std::shared_ptr<UISortFilterZavoListData> SaveDateDefaultValue::DefaultSortFilterZavoListData() {
  auto d = std::make_shared<UISortFilterZavoListData>();
  // Sort orders are stored as text, so this must stay a value that the code reading the record
  // knows.
  d->SortDisplayOrder = "ZavoType";
  return d;
}
std::shared_ptr<UISortFilterItemCraftListData> SaveDateDefaultValue::DefaultSortFilterItemCraftListData() {
  return std::make_shared<UISortFilterItemCraftListData>();
}
std::shared_ptr<UISortFilterLandListData> SaveDateDefaultValue::DefaultSortFilterLandListData() {
  auto d = std::make_shared<UISortFilterLandListData>();
  d->SortDisplayOrder = "ItemID";
  d->FilterDisplayAvailability = 100.0f;
  return d;
}
std::shared_ptr<UISortFilterMarketTackleListData> SaveDateDefaultValue::DefaultSortFilterMarketTackleListData() {
  return std::make_shared<UISortFilterMarketTackleListData>();
}
std::shared_ptr<UISortFilterOtherListData> SaveDateDefaultValue::DefaultSortFilterOtherListData() {
  auto d = std::make_shared<UISortFilterOtherListData>();
  d->SortDisplayOrder = "Collect";
  return d;
}
std::shared_ptr<UISortFilterTackleBoxListData> SaveDateDefaultValue::DefaultSortFilterTackleBoxListData() {
  auto d = std::make_shared<UISortFilterTackleBoxListData>();
  d->SortDisplayOrder = "Collect";
  return d;
}
std::shared_ptr<UISortFilterTackleListData> SaveDateDefaultValue::DefaultSortFilterTackleListData() {
  auto d = std::make_shared<UISortFilterTackleListData>();
  d->SortDisplayOrder = "Collect";
  // The mint-times filter starts as the range from 0 to 7; both ends are set so that the default
  // does not rest on the record's own initial values.
  d->FilterDisplayMintTimesTop = 7.0f;
  d->FilterDisplayMintTimesBottom = 0.0f;
  return d;
}
std::shared_ptr<UISortFilterTokenCraftListData> SaveDateDefaultValue::DefaultSortFilterTokenCraftListData() {
  return std::make_shared<UISortFilterTokenCraftListData>();
}

// Not reached through SaveFileOf: whoever reads the local user data passes this record to the read
// API.
std::shared_ptr<LocalUserData> SaveDateDefaultValue::DefaultLocalUserData() {
  auto d = std::make_shared<LocalUserData>();
  d->MaxOwnedTackleRarity = "Default";
  return d;
}

}  // namespace nerolu
