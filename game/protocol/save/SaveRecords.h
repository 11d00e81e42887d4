#pragma once
// The game's save records: one record type per save file (see SavaDataConst for the
// names), each a SaveFileDataModelBase whose JSON members are `version` and the fields
// below under exactly these names. Enumerations are stored as their integer values, lists
// as arrays; a member the stored JSON lacks keeps the value of a freshly constructed record
// (zero, false, empty text, and the list the constructor makes: an absent optional list
// is written as no member at all). The records' defaults for a first start are in
// SaveDateDefaultValue, not in these constructors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/model/DataModelBase.h"
#include "framework/data/model/SaveFileDataModelBase.h"
#include "game/protocol/Enums.h"
#include "platform/time/DateTime.h"

namespace nerolu {

/// The enumerations of the local records (the wallet history is kept on the device in
/// these numbers).
namespace saved {
enum class ELocalNotificationKind : std::int32_t { EnergyFullRecovery = 0, LevelUpgrade = 1 };
enum class EContractKind : std::int32_t {
  GT = 0, UT = 1, ITEM = 2, LAND = 3, TACKLE = 4, TACKLE_BOX = 5, MARKET_SERVICE = 6, SHOP_SERVICE = 7, NT = 8, NUM = 9
};
enum class ETokenType : std::int32_t { UT = 0, GT = 1, NT = 2, USDC = 3, NUM = 4 };
enum class ENonFungibleTokenType : std::int32_t { TACKLE = 0, TACKLE_BOX = 1, XT1 = 2, ITEM = 3, NUM = 4 };
enum class ESpendingTransferHistoryDirection : std::int32_t { SPENDING_TO_CHAIN = 0, CHAIN_TO_SPENDING = 1 };
enum class ESpendingTransferHistoryStatus : std::int32_t { DONE = 0, TRANSACTING = 1, CANCELED = 2, REVERTED = 3 };
enum class EWalletTransferHistoryDirection : std::int32_t {
  None = 0, WalletToWallet = 1, WalletToSpending = 2, WalletToSameWallet = 3, WalletToBridge = 4
};
/// The chain client's state of a sent transaction.
enum class WalletTransactionStatus : std::int32_t { Pending = 0, Success = 1, Fail = 2, Error = 3 };
}  // namespace saved

/// The player's settings ("SettingUISettingSaveFileData", version 2).
struct UISettingData : kiv::JsonDataModel<UISettingData, kiv::SaveFileDataModelBase> {
  std::string Fps;              // "30Fps" or "60Fps"
  std::int32_t BgmVolume = 0;   // volume steps; the game applies step / 15
  std::int32_t SeVolume = 0;
  std::int32_t AdVolume = 0;
  bool IsVibration = false;
  std::string Language;         // localisation key of the chosen language entry

  friend void to_json(nlohmann::json& j, const UISettingData& d);
  friend void from_json(const nlohmann::json& j, UISettingData& d);
};

struct LocalNotificationScheduleData {
  std::int32_t Id = 0;  // the platform notification id
  saved::ELocalNotificationKind Kind = saved::ELocalNotificationKind::EnergyFullRecovery;
  std::string UniqueId;
  bool operator==(const LocalNotificationScheduleData&) const = default;
};

struct LocalNotificationData : kiv::JsonDataModel<LocalNotificationData, kiv::SaveFileDataModelBase> {
  /// None until a caller makes it.
  std::optional<std::vector<LocalNotificationScheduleData>> ScheduleList;

  friend void to_json(nlohmann::json& j, const LocalNotificationData& d);
  friend void from_json(const nlohmann::json& j, LocalNotificationData& d);
};

/// One wallet transaction kept on the device.
struct LocalUserWalletTransactionData {
  saved::EContractKind contractKind = saved::EContractKind::GT;
  saved::ETokenType paymentTokenType = saved::ETokenType::NUM;
  saved::ENonFungibleTokenType nftType = saved::ENonFungibleTokenType::NUM;
  std::string paymentAmount;  // decimal amount
  saved::ETokenType getTokenType = saved::ETokenType::NUM;
  std::string getAmount;      // decimal amount
  std::string transactionHash;
  saved::ESpendingTransferHistoryDirection direction = saved::ESpendingTransferHistoryDirection::SPENDING_TO_CHAIN;
  std::string fromAddress;
  std::string toAddress;
  std::string nftId;
  std::string nftImageUrl;
  saved::ESpendingTransferHistoryStatus status = saved::ESpendingTransferHistoryStatus::DONE;
  saved::EWalletTransferHistoryDirection sendWalletDirection = saved::EWalletTransferHistoryDirection::None;
  std::string dateString;     // "yyyy-MM-ddTHH:mm:ssZ", through Date
  saved::WalletTransactionStatus walletTransactionStatus = saved::WalletTransactionStatus::Pending;
  std::string chainId;

  /// The current UTC time when dateString is empty; otherwise dateString read as a date
  /// and converted to UTC (a text it cannot read throws std::invalid_argument).
  [[nodiscard]] plat::DateTime Date() const;
  /// Stores `value` as UTC in "yyyy-MM-ddTHH:mm:ssZ" (whole seconds): a Local or
  /// Unspecified value is read as local time and converted first.
  void SetDate(const plat::DateTime& value);

  bool operator==(const LocalUserWalletTransactionData&) const = default;
};

struct WalletTransactionHistoryData : kiv::JsonDataModel<WalletTransactionHistoryData, kiv::SaveFileDataModelBase> {
  std::vector<LocalUserWalletTransactionData> TransactionDataList;

  friend void to_json(nlohmann::json& j, const WalletTransactionHistoryData& d);
  friend void from_json(const nlohmann::json& j, WalletTransactionHistoryData& d);
};

/// A store purchase whose receipt still has to reach the game server.
struct LocalIapPurchaseReceiptData {
  std::int32_t shopItemId = 0;
  std::string productId;
  std::string receipt;
  bool operator==(const LocalIapPurchaseReceiptData&) const = default;
};

struct IapPurchaseReceiptSaveData : kiv::JsonDataModel<IapPurchaseReceiptSaveData, kiv::SaveFileDataModelBase> {
  std::vector<LocalIapPurchaseReceiptData> ReceiptDataList;

  friend void to_json(nlohmann::json& j, const IapPurchaseReceiptSaveData& d);
  friend void from_json(const nlohmann::json& j, IapPurchaseReceiptSaveData& d);
};

struct NewsData : kiv::JsonDataModel<NewsData, kiv::SaveFileDataModelBase> {
  std::string PublishedAtStr;  // newest opened news item, UTC ISO 8601 with 7 fraction digits and Z

  friend void to_json(nlohmann::json& j, const NewsData& d);
  friend void from_json(const nlohmann::json& j, NewsData& d);
};

struct ShopPromotionData : kiv::JsonDataModel<ShopPromotionData, kiv::SaveFileDataModelBase> {
  bool IsPromotionPlayed = false;

  friend void to_json(nlohmann::json& j, const ShopPromotionData& d);
  friend void from_json(const nlohmann::json& j, ShopPromotionData& d);
};

struct AppReviewData : kiv::JsonDataModel<AppReviewData, kiv::SaveFileDataModelBase> {
  std::string LastReviewDateStr;  // UTC, in the form of NewsData::PublishedAtStr

  friend void to_json(nlohmann::json& j, const AppReviewData& d);
  friend void from_json(const nlohmann::json& j, AppReviewData& d);
};

// The sort-filter selections of the list screens: the sort key, the selected filter values
// as texts, and whether the selection survives to the next launch.

struct UISortFilterAvatarCraftListData : kiv::JsonDataModel<UISortFilterAvatarCraftListData, kiv::SaveFileDataModelBase> {
  std::vector<std::string> FilterDisplayGenderList;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterAvatarCraftListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterAvatarCraftListData& d);
};

struct UISortFilterZavoListData : kiv::JsonDataModel<UISortFilterZavoListData, kiv::SaveFileDataModelBase> {
  std::string SortDisplayOrder;
  std::vector<std::string> FilterDisplayTypeList;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterZavoListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterZavoListData& d);
};

struct UISortFilterItemCraftListData : kiv::JsonDataModel<UISortFilterItemCraftListData, kiv::SaveFileDataModelBase> {
  std::string SortDisplayOrder;
  std::vector<std::string> FilterDisplaySkillEffectList;
  std::vector<std::string> FilterDisplaySkillRangeList;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterItemCraftListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterItemCraftListData& d);
};

struct UISortFilterLandListData : kiv::JsonDataModel<UISortFilterLandListData, kiv::SaveFileDataModelBase> {
  std::string SortDisplayOrder;
  std::vector<std::string> FilterDisplayMajorZavoList;
  float FilterDisplayAvailability = 0.0f;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterLandListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterLandListData& d);
};

/// The ten fields of the tackle list selections; the market's constructor makes no lists.
template <class List>
struct TackleListFilterFields {
  std::string SortDisplayOrder;
  List FilterDisplayLureList;
  List FilterDisplayReelList;
  List FilterDisplayRarityList;
  List FilterDisplayAvailableList;
  List FilterDisplaySkillEffectList;
  List FilterDisplaySkillRangeList;
  float FilterDisplayMintTimesTop = 0.0f;
  float FilterDisplayMintTimesBottom = 0.0f;
  bool IsSaveFilter = false;
};

struct UISortFilterMarketTackleListData : kiv::JsonDataModel<UISortFilterMarketTackleListData, kiv::SaveFileDataModelBase>,
                                          TackleListFilterFields<std::optional<std::vector<std::string>>> {
  friend void to_json(nlohmann::json& j, const UISortFilterMarketTackleListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterMarketTackleListData& d);
};

struct UISortFilterOtherListData : kiv::JsonDataModel<UISortFilterOtherListData, kiv::SaveFileDataModelBase> {
  std::string SortDisplayOrder;
  std::vector<std::string> FilterDisplayTypeList;
  std::vector<std::string> FilterDisplaySkillEffectList;
  std::vector<std::string> FilterDisplaySkillRangeList;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterOtherListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterOtherListData& d);
};

struct UISortFilterTackleBoxListData : kiv::JsonDataModel<UISortFilterTackleBoxListData, kiv::SaveFileDataModelBase> {
  std::string SortDisplayOrder;
  std::vector<std::string> FilterDisplayRarityList;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterTackleBoxListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterTackleBoxListData& d);
};

struct UISortFilterTackleListData : kiv::JsonDataModel<UISortFilterTackleListData, kiv::SaveFileDataModelBase>,
                                    TackleListFilterFields<std::vector<std::string>> {
  friend void to_json(nlohmann::json& j, const UISortFilterTackleListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterTackleListData& d);
};

struct UISortFilterTokenCraftListData : kiv::JsonDataModel<UISortFilterTokenCraftListData, kiv::SaveFileDataModelBase> {
  std::string SortDisplayOrder;
  std::vector<std::string> FilterDisplayZavoTypeList;
  bool IsSaveFilter = false;

  friend void to_json(nlohmann::json& j, const UISortFilterTokenCraftListData& d);
  friend void from_json(const nlohmann::json& j, UISortFilterTokenCraftListData& d);
};

/// The device-local user record (save name "LocalUserData", version 1). Its access token,
/// pass code and two-step secret and URI are secrets: ToString and the data layer's log
/// forms mask them.
struct LocalUserData : kiv::JsonDataModel<LocalUserData, kiv::SaveFileDataModelBase> {
  std::string UserId;
  std::string AccessToken;
  bool IsEnableBiometric = false;
  std::string PassCode;
  std::string TowStepVerificationSecretKey;
  std::string TowStepVerificationOtpUri;
  std::optional<std::vector<std::string>> SendToServerTransactionHashList;
  bool IsStartGame = false;
  bool IsLoadedRemoteMaster = false;
  std::string MaxOwnedTackleRarity;  // an ETackleRarity member name, or "Default"
  std::string DownloadAssetVersion;
  /// The wrong pass-code entries in a row, and the time (DateTime ticks, UTC) before which no
  /// entry is checked; both absent while nothing is held against the player.
  std::optional<std::int32_t> PassCodeFailedCount;
  std::optional<std::int64_t> PassCodeLockedUntilTicks;

  /// MaxOwnedTackleRarity as a member name (case-sensitive); anything else, "Default" and
  /// the empty text included, is COMMON.
  [[nodiscard]] ETackleRarity MaxOwnedTackleRarityValue() const;
  /// Stores the member's name.
  void SetMaxOwnedTackleRarityValue(ETackleRarity value);

  /// The record's JSON with every secret masked, for logs and debugging.
  [[nodiscard]] std::string ToString() const;

  friend void to_json(nlohmann::json& j, const LocalUserData& d);
  friend void from_json(const nlohmann::json& j, LocalUserData& d);
};

}  // namespace nerolu
