/*
 * Binds each save record type to its file through a traits template. A SaveFileOf<T>
 * specialisation supplies the name, version and default record, and the three GameSave templates
 * hand these to the framework's read, write and delete bases in their default constructors. The
 * empty final classes then give each record its own API types. Reading and writing a record agree
 * on name and version because both take them from the same specialisation. To add a record,
 * specialise SaveFileOf first and then derive its three classes.
 */
#pragma once
// The read, write and delete data APIs of every save file. Each only fills the base's
// fields: the read API the save name, the version and a new default record; the write API
// the save name and version; the delete API the save name. Records kept under several
// names (the tackle and item-craft selections) get their API's default name; callers that
// want another set FileName afterwards. The LocalUserData APIs set nothing: their callers
// give the name "LocalUserData" (and the default record for reading).
//
//   auto read = std::make_shared<UISettingDataReadApi>();
//   co_await kiv::KivDataApi::ExecuteAsync(read, token);
//   if (read->IsVersionChanged) ...

#include <cstdint>
#include <memory>
#include <string>

#include "framework/data/save/SaveFileDataDeleteApi.h"
#include "framework/data/save/SaveFileDataReadApi.h"
#include "framework/data/save/SaveFileDataWriteApi.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/protocol/save/SaveDateDefaultValue.h"
#include "game/protocol/save/SaveRecords.h"

namespace nerolu {

/// The save name, version and default record of a record's file.
template <class T>
struct SaveFileOf;

/// The bases of the API classes, filled from SaveFileOf<T>.
template <class T>
class GameSaveReadApi : public kiv::SaveFileDataReadApi<T> {
 public:
  // Default() runs on each construction, so two read APIs never share a default record and
  // changing one leaves the other alone. SaveFileOf has no general definition, so using this with
  // a type that has no specialisation fails to compile.
  GameSaveReadApi()
      : kiv::SaveFileDataReadApi<T>(SaveFileOf<T>::Name(), SaveFileOf<T>::Version, SaveFileOf<T>::Default()) {}
};
// Passes the same Version constant as the read API, so raising it in SavaDataConst moves both
// together. No record is handed over here, and Default() is not called for a write.
template <class T>
class GameSaveWriteApi : public kiv::SaveFileDataWriteApi<T> {
 public:
  GameSaveWriteApi() : kiv::SaveFileDataWriteApi<T>(SaveFileOf<T>::Name(), SaveFileOf<T>::Version) {}
};
// Needs only the name: neither a version nor a default record plays a part in setting up a delete.
template <class T>
class GameSaveDeleteApi : public kiv::SaveFileDataDeleteApi<T> {
 public:
  GameSaveDeleteApi() : kiv::SaveFileDataDeleteApi<T>(SaveFileOf<T>::Name()) {}
};

// A specialisation has to stand before the first use that instantiates it, which is why each one
// comes ahead of its API classes.
template <>
struct SaveFileOf<LocalNotificationData> {
  // Returns a reference to the static string in SavaDataConst, so nothing is copied here and the
  // reference does not dangle while the program runs. The other specialisations do the same.
  static const std::string& Name() { return SavaDataConst::LocalNotificationSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::LocalNotificationSaveFileVersion;
  static std::shared_ptr<LocalNotificationData> Default() { return SaveDateDefaultValue::DefaultLocalNotificationData(); }
};
class LocalNotificationDataReadApi final : public GameSaveReadApi<LocalNotificationData> {};
class LocalNotificationDataWriteApi final : public GameSaveWriteApi<LocalNotificationData> {};
class LocalNotificationDataDeleteApi final : public GameSaveDeleteApi<LocalNotificationData> {};

// The one record here at version 2. A stored version 1 can be migrated by ChangeVersionLogic,
// which tests for the same SettingSaveFileName constant, so the two must go on sharing it.
template <>
struct SaveFileOf<UISettingData> {
  static const std::string& Name() { return SavaDataConst::SettingSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SettingSaveFileVersion;
  // This default depends on the ProjectLocalizeSettings hook at the moment the read API is
  // constructed. Constructed before the hook is installed, the API carries a default record whose
  // Language was not filled in.
  static std::shared_ptr<UISettingData> Default() { return SaveDateDefaultValue::DefaultUISettingData(); }
};
class UISettingDataReadApi final : public GameSaveReadApi<UISettingData> {};
class UISettingDataWriteApi final : public GameSaveWriteApi<UISettingData> {};
class UISettingDataDeleteApi final : public GameSaveDeleteApi<UISettingData> {};

// The default is a plain new AppReviewData, so its starting values come from the record type
// itself.
template <>
struct SaveFileOf<AppReviewData> {
  static const std::string& Name() { return SavaDataConst::AppReviewSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::AppReviewSaveFileVersion;
  static std::shared_ptr<AppReviewData> Default() { return SaveDateDefaultValue::DefaultAppReviewData(); }
};
class AppReviewDataReadApi final : public GameSaveReadApi<AppReviewData> {};
class AppReviewDataWriteApi final : public GameSaveWriteApi<AppReviewData> {};
class AppReviewDataDeleteApi final : public GameSaveDeleteApi<AppReviewData> {};

// The record type is IapPurchaseReceiptSaveData, but its API classes are named
// IapPurchaseReceiptData, without the "Save".
template <>
struct SaveFileOf<IapPurchaseReceiptSaveData> {
  static const std::string& Name() { return SavaDataConst::IapPurchaseReceiptSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::IapPurchaseReceiptSaveFileVersion;
  static std::shared_ptr<IapPurchaseReceiptSaveData> Default() { return SaveDateDefaultValue::DefaultIapPurchaseReceiptSaveData(); }
};
class IapPurchaseReceiptDataReadApi final : public GameSaveReadApi<IapPurchaseReceiptSaveData> {};
class IapPurchaseReceiptDataWriteApi final : public GameSaveWriteApi<IapPurchaseReceiptSaveData> {};
class IapPurchaseReceiptDataDeleteApi final : public GameSaveDeleteApi<IapPurchaseReceiptSaveData> {};

// The constants carry the NewsData prefix, while the stored name begins with "HomeNewsData"; code
// should go through the constant and not build the name from the type.
template <>
struct SaveFileOf<NewsData> {
  static const std::string& Name() { return SavaDataConst::NewsDataSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::NewsDataSaveFileVersion;
  static std::shared_ptr<NewsData> Default() { return SaveDateDefaultValue::DefaultNewsData(); }
};
class NewsDataReadApi final : public GameSaveReadApi<NewsData> {};
class NewsDataWriteApi final : public GameSaveWriteApi<NewsData> {};
class NewsDataDeleteApi final : public GameSaveDeleteApi<NewsData> {};

// The stored name begins with "ShopShop". It is the key under which the file is kept, so tidying
// the spelling would lose touch with files already saved.
template <>
struct SaveFileOf<ShopPromotionData> {
  static const std::string& Name() { return SavaDataConst::ShopPromotionSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::ShopPromotionSaveFileVersion;
  static std::shared_ptr<ShopPromotionData> Default() { return SaveDateDefaultValue::DefaultShopPromotionData(); }
};
class ShopPromotionDataReadApi final : public GameSaveReadApi<ShopPromotionData> {};
class ShopPromotionDataWriteApi final : public GameSaveWriteApi<ShopPromotionData> {};
class ShopPromotionDataDeleteApi final : public GameSaveDeleteApi<ShopPromotionData> {};

// For the craft selections the name constant has a "Craft" prefix that the version constant lacks,
// so the two have to be paired by hand.
template <>
struct SaveFileOf<UISortFilterAvatarCraftListData> {
  static const std::string& Name() { return SavaDataConst::CraftSortFilterAvatarCraftListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterAvatarCraftListSaveFileVersion;
  static std::shared_ptr<UISortFilterAvatarCraftListData> Default() { return SaveDateDefaultValue::DefaultSortFilterAvatarCraftListData(); }
};
class UISortFilterAvatarCraftListDataReadApi final : public GameSaveReadApi<UISortFilterAvatarCraftListData> {};
class UISortFilterAvatarCraftListDataWriteApi final : public GameSaveWriteApi<UISortFilterAvatarCraftListData> {};
class UISortFilterAvatarCraftListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterAvatarCraftListData> {};

// The default sorts by "ZavoType", unlike the tackle, tackle box and other lists, which start with
// "Collect".
template <>
struct SaveFileOf<UISortFilterZavoListData> {
  static const std::string& Name() { return SavaDataConst::TackleListSortFilterZavoListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterZavoListSaveFileVersion;
  static std::shared_ptr<UISortFilterZavoListData> Default() { return SaveDateDefaultValue::DefaultSortFilterZavoListData(); }
};
class UISortFilterZavoListDataReadApi final : public GameSaveReadApi<UISortFilterZavoListData> {};
class UISortFilterZavoListDataWriteApi final : public GameSaveWriteApi<UISortFilterZavoListData> {};
class UISortFilterZavoListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterZavoListData> {};

// The name here is the craft screen's. To work on the home screen's item selection, set FileName
// to HomeSortFilterItemListSaveFileName on each API object used, since a write left at the default
// goes to the craft name.
template <>
struct SaveFileOf<UISortFilterItemCraftListData> {
  static const std::string& Name() { return SavaDataConst::CraftSortFilterItemCraftListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterItemCraftListSaveFileVersion;
  static std::shared_ptr<UISortFilterItemCraftListData> Default() { return SaveDateDefaultValue::DefaultSortFilterItemCraftListData(); }
};
class UISortFilterItemCraftListDataReadApi final : public GameSaveReadApi<UISortFilterItemCraftListData> {};
class UISortFilterItemCraftListDataWriteApi final : public GameSaveWriteApi<UISortFilterItemCraftListData> {};
class UISortFilterItemCraftListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterItemCraftListData> {};

// The default is not blank: it sorts by "ItemID" and starts FilterDisplayAvailability at 100.
template <>
struct SaveFileOf<UISortFilterLandListData> {
  static const std::string& Name() { return SavaDataConst::SortFilterLandListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterLandListSaveFileVersion;
  static std::shared_ptr<UISortFilterLandListData> Default() { return SaveDateDefaultValue::DefaultSortFilterLandListData(); }
};
class UISortFilterLandListDataReadApi final : public GameSaveReadApi<UISortFilterLandListData> {};
class UISortFilterLandListDataWriteApi final : public GameSaveWriteApi<UISortFilterLandListData> {};
class UISortFilterLandListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterLandListData> {};

// This market selection is a record type of its own, with its own version, and is separate from
// UISortFilterTackleListData even though both concern tackle.
template <>
struct SaveFileOf<UISortFilterMarketTackleListData> {
  static const std::string& Name() { return SavaDataConst::SortFilterMarketTackleListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterMarketTackleListSaveFileVersion;
  static std::shared_ptr<UISortFilterMarketTackleListData> Default() { return SaveDateDefaultValue::DefaultSortFilterMarketTackleListData(); }
};
class UISortFilterMarketTackleListDataReadApi final : public GameSaveReadApi<UISortFilterMarketTackleListData> {};
class UISortFilterMarketTackleListDataWriteApi final : public GameSaveWriteApi<UISortFilterMarketTackleListData> {};
class UISortFilterMarketTackleListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterMarketTackleListData> {};

// The default sorts by "Collect" and leaves the remaining fields as the record type sets them.
template <>
struct SaveFileOf<UISortFilterOtherListData> {
  static const std::string& Name() { return SavaDataConst::TackleListSortFilterOtherListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterOtherListSaveFileVersion;
  static std::shared_ptr<UISortFilterOtherListData> Default() { return SaveDateDefaultValue::DefaultSortFilterOtherListData(); }
};
// The read class is named without "List", unlike the write and delete classes beside it.
class UISortFilterOtherDataReadApi final : public GameSaveReadApi<UISortFilterOtherListData> {};
class UISortFilterOtherListDataWriteApi final : public GameSaveWriteApi<UISortFilterOtherListData> {};
class UISortFilterOtherListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterOtherListData> {};

// Has its own name and version apart from the tackle list, so either can be migrated or deleted
// without the other.
template <>
struct SaveFileOf<UISortFilterTackleBoxListData> {
  static const std::string& Name() { return SavaDataConst::TackleListSortFilterTackleBoxListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterTackleBoxListSaveFileVersion;
  static std::shared_ptr<UISortFilterTackleBoxListData> Default() { return SaveDateDefaultValue::DefaultSortFilterTackleBoxListData(); }
};
class UISortFilterTackleBoxListDataReadApi final : public GameSaveReadApi<UISortFilterTackleBoxListData> {};
class UISortFilterTackleBoxListDataWriteApi final : public GameSaveWriteApi<UISortFilterTackleBoxListData> {};
class UISortFilterTackleBoxListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterTackleBoxListData> {};

// The name here is the tackle list screen's. The home and tackle repair screens have names of
// their own but share this Version and this Default().
template <>
struct SaveFileOf<UISortFilterTackleListData> {
  static const std::string& Name() { return SavaDataConst::TackleListSortFilterTackleListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterTackleListSaveFileVersion;
  static std::shared_ptr<UISortFilterTackleListData> Default() { return SaveDateDefaultValue::DefaultSortFilterTackleListData(); }
};
// A caller that reads under another FileName has to set the same one on the write and delete
// objects too, because each new object starts again from the tackle list name.
class UISortFilterTackleListDataReadApi final : public GameSaveReadApi<UISortFilterTackleListData> {};
class UISortFilterTackleListDataWriteApi final : public GameSaveWriteApi<UISortFilterTackleListData> {};
class UISortFilterTackleListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterTackleListData> {};

// The default is a plain new record with no sort order set here, as for the other two craft
// selections.
template <>
struct SaveFileOf<UISortFilterTokenCraftListData> {
  static const std::string& Name() { return SavaDataConst::CraftSortFilterTokenCraftListSaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::SortFilterTokenCraftListSaveFileVersion;
  static std::shared_ptr<UISortFilterTokenCraftListData> Default() { return SaveDateDefaultValue::DefaultSortFilterTokenCraftListData(); }
};
class UISortFilterTokenCraftListDataReadApi final : public GameSaveReadApi<UISortFilterTokenCraftListData> {};
class UISortFilterTokenCraftListDataWriteApi final : public GameSaveWriteApi<UISortFilterTokenCraftListData> {};
class UISortFilterTokenCraftListDataDeleteApi final : public GameSaveDeleteApi<UISortFilterTokenCraftListData> {};

// The default is a plain new record. Clearing the history together with all save files also
// involves a step owned by another layer, the DeleteWalletTransactionDataAsync hook.
template <>
struct SaveFileOf<WalletTransactionHistoryData> {
  static const std::string& Name() { return SavaDataConst::WalletTransactionHistorySaveFileName; }
  static constexpr std::int32_t Version = SavaDataConst::WalletTransactionHistorySaveFileVersion;
  static std::shared_ptr<WalletTransactionHistoryData> Default() { return SaveDateDefaultValue::DefaultWalletTransactionHistoryData(); }
};
class WalletTransactionHistoryDataReadApi final : public GameSaveReadApi<WalletTransactionHistoryData> {};
class WalletTransactionHistoryDataWriteApi final : public GameSaveWriteApi<WalletTransactionHistoryData> {};
class WalletTransactionHistoryDataDeleteApi final : public GameSaveDeleteApi<WalletTransactionHistoryData> {};

// These derive straight from the framework bases because LocalUserData has no SaveFileOf
// specialisation, and GameSaveReadApi<LocalUserData> would not compile.
// SaveDateDefaultValue::DefaultLocalUserData() makes the default record that a reader has to
// supply.
class LocalUserDataSaveFileReadApi final : public kiv::SaveFileDataReadApi<LocalUserData> {};
class LocalUserDataSaveFileWriteApi final : public kiv::SaveFileDataWriteApi<LocalUserData> {};
class LocalUserDataSaveFileDeleteApi final : public kiv::SaveFileDataDeleteApi<LocalUserData> {};

}  // namespace nerolu
